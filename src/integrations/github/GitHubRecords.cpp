#include "integrations/github/GitHubRecords.h"

using namespace Qt::StringLiterals;

namespace pellory::github {

namespace {

// A URL member must hold text that reads as an address.
QUrl readUrl(const json::Value& value)
{
    const QString text = value.string();
    const QUrl url(text, QUrl::StrictMode);
    if (text.isEmpty() || !url.isValid())
        value.dataCorrupted(u"Cannot read URL: "_s + text);
    return url;
}

std::optional<QUrl> optionalUrl(const json::Object& o, QLatin1StringView key)
{
    const std::optional<json::Value> member = o.member(key);
    if (!member || member->isNull())
        return std::nullopt;
    return readUrl(*member);
}

void putUrl(json::ObjectWriter& w, QLatin1StringView key, const std::optional<QUrl>& url)
{
    if (url)
        w.put(key, url->toString(QUrl::FullyEncoded));
}

template <class T>
size_t hashOptional(const std::optional<T>& value, size_t seed)
{
    return value ? qHashMulti(seed, 1, *value) : qHashMulti(seed, 0);
}

} // namespace

// ---- GitHubUser ----

GitHubUser GitHubUser::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<qint64>("id"_L1), o.required<QString>("login"_L1), optionalUrl(o, "avatar_url"_L1)};
}

QJsonObject GitHubUser::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id).put("login"_L1, login);
    putUrl(w, "avatar_url"_L1, avatarURL);
    return w.take();
}

size_t qHash(const GitHubUser& user, size_t seed)
{
    return hashOptional(user.avatarURL, qHashMulti(seed, user.id, user.login));
}

// ---- GitHubRepo ----

GitHubRepo GitHubRepo::fromJson(const json::Value& value)
{
    const json::Object o(value);
    GitHubRepo r;
    r.id = o.required<qint64>("id"_L1);
    r.name = o.required<QString>("name"_L1);
    r.fullName = o.required<QString>("full_name"_L1);
    r.description = o.optional<QString>("description"_L1);
    r.isPrivate = o.required<bool>("private"_L1);
    r.stargazersCount = o.required<qint64>("stargazers_count"_L1);
    r.updatedAt = o.optional<QDateTime>("updated_at"_L1);
    r.defaultBranch = o.required<QString>("default_branch"_L1);
    r.htmlURL = optionalUrl(o, "html_url"_L1);
    r.owner = o.required<GitHubUser>("owner"_L1);
    return r;
}

QJsonObject GitHubRepo::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id)
        .put("name"_L1, name)
        .put("full_name"_L1, fullName)
        .put("description"_L1, description)
        .put("private"_L1, isPrivate)
        .put("stargazers_count"_L1, stargazersCount)
        .put("updated_at"_L1, updatedAt)
        .put("default_branch"_L1, defaultBranch);
    putUrl(w, "html_url"_L1, htmlURL);
    w.put("owner"_L1, owner);
    return w.take();
}

size_t qHash(const GitHubRepo& repo, size_t seed)
{
    seed = qHashMulti(seed, repo.id, repo.name, repo.fullName);
    seed = hashOptional(repo.description, seed);
    seed = qHashMulti(seed, repo.isPrivate, repo.stargazersCount);
    seed = hashOptional(repo.updatedAt, seed);
    seed = qHash(repo.defaultBranch, seed);
    seed = hashOptional(repo.htmlURL, seed);
    return qHash(repo.owner, seed);
}

// ---- GitHubRepoDetail ----

GitHubRepoDetail::LicenseInfo GitHubRepoDetail::LicenseInfo::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<QString>("key"_L1), o.required<QString>("name"_L1), o.optional<QString>("spdx_id"_L1)};
}

QJsonObject GitHubRepoDetail::LicenseInfo::toJson() const
{
    json::ObjectWriter w;
    w.put("key"_L1, key).put("name"_L1, name).put("spdx_id"_L1, spdxId);
    return w.take();
}

GitHubRepoDetail GitHubRepoDetail::fromJson(const json::Value& value)
{
    const json::Object o(value);
    GitHubRepoDetail r;
    r.id = o.required<qint64>("id"_L1);
    r.name = o.required<QString>("name"_L1);
    r.fullName = o.required<QString>("full_name"_L1);
    r.description = o.optional<QString>("description"_L1);
    r.isPrivate = o.required<bool>("private"_L1);
    r.stargazersCount = o.required<qint64>("stargazers_count"_L1);
    r.forksCount = o.required<qint64>("forks_count"_L1);
    r.openIssuesCount = o.required<qint64>("open_issues_count"_L1);
    r.watchersCount = o.required<qint64>("watchers_count"_L1);
    r.size = o.required<qint64>("size"_L1);
    r.defaultBranch = o.required<QString>("default_branch"_L1);
    r.language = o.optional<QString>("language"_L1);
    r.topics = o.optional<QList<QString>>("topics"_L1);
    r.license = o.optional<LicenseInfo>("license"_L1);
    r.archived = o.required<bool>("archived"_L1);
    r.htmlURL = optionalUrl(o, "html_url"_L1);
    r.owner = o.required<GitHubUser>("owner"_L1);
    return r;
}

QJsonObject GitHubRepoDetail::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id)
        .put("name"_L1, name)
        .put("full_name"_L1, fullName)
        .put("description"_L1, description)
        .put("private"_L1, isPrivate)
        .put("stargazers_count"_L1, stargazersCount)
        .put("forks_count"_L1, forksCount)
        .put("open_issues_count"_L1, openIssuesCount)
        .put("watchers_count"_L1, watchersCount)
        .put("size"_L1, size)
        .put("default_branch"_L1, defaultBranch)
        .put("language"_L1, language)
        .put("topics"_L1, topics)
        .put("license"_L1, license)
        .put("archived"_L1, archived);
    putUrl(w, "html_url"_L1, htmlURL);
    w.put("owner"_L1, owner);
    return w.take();
}

// ---- GitHubLabel ----

GitHubLabel GitHubLabel::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<qint64>("id"_L1), o.required<QString>("name"_L1), o.required<QString>("color"_L1)};
}

QJsonObject GitHubLabel::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id).put("name"_L1, name).put("color"_L1, color);
    return w.take();
}

// ---- GitHubPR ----

GitHubPR GitHubPR::fromJson(const json::Value& value)
{
    const json::Object o(value);
    GitHubPR p;
    p.id = o.required<qint64>("id"_L1);
    p.number = o.required<qint64>("number"_L1);
    p.title = o.required<QString>("title"_L1);
    p.body = o.optional<QString>("body"_L1);
    p.state = o.required<QString>("state"_L1);
    p.user = o.required<GitHubUser>("user"_L1);
    p.labels = o.required<QList<GitHubLabel>>("labels"_L1);
    p.createdAt = o.required<QDateTime>("created_at"_L1);
    p.updatedAt = o.required<QDateTime>("updated_at"_L1);
    p.htmlURL = optionalUrl(o, "html_url"_L1);
    p.draft = o.required<bool>("draft"_L1);
    p.mergedAt = o.optional<QDateTime>("merged_at"_L1);
    p.additions = o.optional<qint64>("additions"_L1);
    p.deletions = o.optional<qint64>("deletions"_L1);
    p.changedFiles = o.optional<qint64>("changed_files"_L1);
    p.mergeableState = o.optional<QString>("mergeable_state"_L1);
    return p;
}

QJsonObject GitHubPR::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id)
        .put("number"_L1, number)
        .put("title"_L1, title)
        .put("body"_L1, body)
        .put("state"_L1, state)
        .put("user"_L1, user)
        .put("labels"_L1, labels)
        .put("created_at"_L1, createdAt)
        .put("updated_at"_L1, updatedAt);
    putUrl(w, "html_url"_L1, htmlURL);
    w.put("draft"_L1, draft)
        .put("merged_at"_L1, mergedAt)
        .put("additions"_L1, additions)
        .put("deletions"_L1, deletions)
        .put("changed_files"_L1, changedFiles)
        .put("mergeable_state"_L1, mergeableState);
    return w.take();
}

// ---- GitHubIssue ----

GitHubIssue GitHubIssue::fromJson(const json::Value& value)
{
    const json::Object o(value);
    GitHubIssue i;
    i.id = o.required<qint64>("id"_L1);
    i.number = o.required<qint64>("number"_L1);
    i.title = o.required<QString>("title"_L1);
    i.body = o.optional<QString>("body"_L1);
    i.state = o.required<QString>("state"_L1);
    i.user = o.required<GitHubUser>("user"_L1);
    i.labels = o.required<QList<GitHubLabel>>("labels"_L1);
    i.assignees = o.required<QList<GitHubUser>>("assignees"_L1);
    i.createdAt = o.required<QDateTime>("created_at"_L1);
    i.updatedAt = o.required<QDateTime>("updated_at"_L1);
    i.htmlURL = optionalUrl(o, "html_url"_L1);
    return i;
}

QJsonObject GitHubIssue::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id)
        .put("number"_L1, number)
        .put("title"_L1, title)
        .put("body"_L1, body)
        .put("state"_L1, state)
        .put("user"_L1, user)
        .put("labels"_L1, labels)
        .put("assignees"_L1, assignees)
        .put("created_at"_L1, createdAt)
        .put("updated_at"_L1, updatedAt);
    putUrl(w, "html_url"_L1, htmlURL);
    return w.take();
}

data::UnifiedIssue unifiedIssue(const GitHubIssue& issue, const QString& repoName, const QString& repoOwner,
                                const QString& repoSlug, const QString& column)
{
    data::UnifiedIssue u;
    u.id = u"gh-"_s + repoOwner + u'-' + repoSlug + u'-' + QString::number(issue.number);
    u.source = data::IssueSource::github;
    u.remoteNumber = issue.number;
    u.title = issue.title;
    u.body = issue.body.value_or(QString());
    u.column = column;
    u.state = issue.state;
    for (const GitHubLabel& label : issue.labels)
        u.labels.append({QString::number(label.id), label.name, label.color});
    for (const GitHubUser& person : issue.assignees)
        u.assignees.append({QString::number(person.id), person.login, person.avatarURL});
    u.repoName = repoName;
    u.repoOwner = repoOwner;
    u.repoSlug = repoSlug;
    u.priority = data::TaskPriority::medium;
    u.url = issue.htmlURL;
    u.createdAt = issue.createdAt;
    u.updatedAt = issue.updatedAt;
    u.commentCount = 0;
    return u;
}

// ---- GitHubCommit ----

GitHubCommit::CommitAuthor GitHubCommit::CommitAuthor::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<QString>("name"_L1), o.optional<QDateTime>("date"_L1)};
}

QJsonObject GitHubCommit::CommitAuthor::toJson() const
{
    json::ObjectWriter w;
    w.put("name"_L1, name).put("date"_L1, date);
    return w.take();
}

GitHubCommit::CommitDetail GitHubCommit::CommitDetail::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<QString>("message"_L1), o.required<CommitAuthor>("author"_L1)};
}

QJsonObject GitHubCommit::CommitDetail::toJson() const
{
    json::ObjectWriter w;
    w.put("message"_L1, message).put("author"_L1, author);
    return w.take();
}

GitHubCommit GitHubCommit::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<QString>("sha"_L1), o.required<CommitDetail>("commit"_L1), optionalUrl(o, "html_url"_L1)};
}

QJsonObject GitHubCommit::toJson() const
{
    json::ObjectWriter w;
    w.put("sha"_L1, sha).put("commit"_L1, commit);
    putUrl(w, "html_url"_L1, htmlURL);
    return w.take();
}

// ---- GitHubPRFile ----

GitHubPRFile GitHubPRFile::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<QString>("filename"_L1), o.required<QString>("status"_L1), o.required<qint64>("additions"_L1),
            o.required<qint64>("deletions"_L1), o.optional<QString>("patch"_L1),
            o.optional<QString>("previous_filename"_L1)};
}

QJsonObject GitHubPRFile::toJson() const
{
    json::ObjectWriter w;
    w.put("filename"_L1, filename)
        .put("status"_L1, status)
        .put("additions"_L1, additions)
        .put("deletions"_L1, deletions)
        .put("patch"_L1, patch)
        .put("previous_filename"_L1, previousFilename);
    return w.take();
}

// ---- GitHubComparison ----

GitHubComparison::ComparisonFile GitHubComparison::ComparisonFile::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<QString>("sha"_L1),       o.required<QString>("filename"_L1),
            o.required<QString>("status"_L1),    o.required<qint64>("additions"_L1),
            o.required<qint64>("deletions"_L1),  o.required<qint64>("changes"_L1),
            o.optional<QString>("patch"_L1)};
}

QJsonObject GitHubComparison::ComparisonFile::toJson() const
{
    json::ObjectWriter w;
    w.put("sha"_L1, sha)
        .put("filename"_L1, filename)
        .put("status"_L1, status)
        .put("additions"_L1, additions)
        .put("deletions"_L1, deletions)
        .put("changes"_L1, changes)
        .put("patch"_L1, patch);
    return w.take();
}

GitHubComparison GitHubComparison::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<QString>("status"_L1), o.required<qint64>("ahead_by"_L1), o.required<qint64>("behind_by"_L1),
            o.required<qint64>("total_commits"_L1), o.optional<QList<ComparisonFile>>("files"_L1)};
}

QJsonObject GitHubComparison::toJson() const
{
    json::ObjectWriter w;
    w.put("status"_L1, status)
        .put("ahead_by"_L1, aheadBy)
        .put("behind_by"_L1, behindBy)
        .put("total_commits"_L1, totalCommits)
        .put("files"_L1, files);
    return w.take();
}

// ---- GitHubWorkflowRun ----

GitHubWorkflowRun GitHubWorkflowRun::fromJson(const json::Value& value)
{
    const json::Object o(value);
    GitHubWorkflowRun r;
    r.id = o.required<qint64>("id"_L1);
    r.name = o.optional<QString>("name"_L1);
    r.status = o.required<QString>("status"_L1);
    r.conclusion = o.optional<QString>("conclusion"_L1);
    r.createdAt = o.required<QDateTime>("created_at"_L1);
    r.updatedAt = o.required<QDateTime>("updated_at"_L1);
    r.htmlURL = optionalUrl(o, "html_url"_L1);
    r.headBranch = o.optional<QString>("head_branch"_L1);
    return r;
}

QJsonObject GitHubWorkflowRun::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id)
        .put("name"_L1, name)
        .put("status"_L1, status)
        .put("conclusion"_L1, conclusion)
        .put("created_at"_L1, createdAt)
        .put("updated_at"_L1, updatedAt);
    putUrl(w, "html_url"_L1, htmlURL);
    w.put("head_branch"_L1, headBranch);
    return w.take();
}

// ---- GitHubRelease ----

GitHubRelease GitHubRelease::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<qint64>("id"_L1), o.required<QString>("tag_name"_L1), o.optional<QString>("name"_L1),
            o.optional<QDateTime>("published_at"_L1), optionalUrl(o, "html_url"_L1)};
}

QJsonObject GitHubRelease::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id).put("tag_name"_L1, tagName).put("name"_L1, name).put("published_at"_L1, publishedAt);
    putUrl(w, "html_url"_L1, htmlURL);
    return w.take();
}

// ---- GitHubDeployment ----

GitHubDeployment GitHubDeployment::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<qint64>("id"_L1), o.required<QString>("environment"_L1), o.required<QDateTime>("created_at"_L1)};
}

QJsonObject GitHubDeployment::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id).put("environment"_L1, environment).put("created_at"_L1, createdAt);
    return w.take();
}

// ---- GitHubContributor ----

GitHubContributor GitHubContributor::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<qint64>("id"_L1), o.required<QString>("login"_L1), optionalUrl(o, "avatar_url"_L1),
            o.required<qint64>("contributions"_L1)};
}

QJsonObject GitHubContributor::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id).put("login"_L1, login);
    putUrl(w, "avatar_url"_L1, avatarURL);
    w.put("contributions"_L1, contributions);
    return w.take();
}

// ---- GitHubBranch ----

GitHubBranch::CommitAuthorDate GitHubBranch::CommitAuthorDate::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.optional<QDateTime>("date"_L1)};
}

QJsonObject GitHubBranch::CommitAuthorDate::toJson() const
{
    json::ObjectWriter w;
    w.put("date"_L1, date);
    return w.take();
}

GitHubBranch::BranchCommitDetail GitHubBranch::BranchCommitDetail::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.optional<CommitAuthorDate>("author"_L1)};
}

QJsonObject GitHubBranch::BranchCommitDetail::toJson() const
{
    json::ObjectWriter w;
    w.put("author"_L1, author);
    return w.take();
}

GitHubBranch::BranchCommitRef GitHubBranch::BranchCommitRef::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<QString>("sha"_L1), o.optional<BranchCommitDetail>("commit"_L1)};
}

QJsonObject GitHubBranch::BranchCommitRef::toJson() const
{
    json::ObjectWriter w;
    w.put("sha"_L1, sha).put("commit"_L1, commit);
    return w.take();
}

std::optional<QDateTime> GitHubBranch::lastCommitDate() const
{
    if (!commit || !commit->commit || !commit->commit->author)
        return std::nullopt;
    return commit->commit->author->date;
}

GitHubBranch GitHubBranch::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<QString>("name"_L1), o.optional<BranchCommitRef>("commit"_L1)};
}

QJsonObject GitHubBranch::toJson() const
{
    json::ObjectWriter w;
    w.put("name"_L1, name).put("commit"_L1, commit);
    return w.take();
}

size_t qHash(const GitHubBranch::CommitAuthorDate& value, size_t seed)
{
    return hashOptional(value.date, seed);
}

size_t qHash(const GitHubBranch::BranchCommitDetail& value, size_t seed)
{
    return hashOptional(value.author, seed);
}

size_t qHash(const GitHubBranch::BranchCommitRef& value, size_t seed)
{
    return hashOptional(value.commit, qHash(value.sha, seed));
}

size_t qHash(const GitHubBranch& branch, size_t seed)
{
    return hashOptional(branch.commit, qHash(branch.name, seed));
}

// ---- GitHubRef ----

GitHubRef::RefObject GitHubRef::RefObject::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<QString>("sha"_L1)};
}

QJsonObject GitHubRef::RefObject::toJson() const
{
    json::ObjectWriter w;
    w.put("sha"_L1, sha);
    return w.take();
}

GitHubRef GitHubRef::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<QString>("ref"_L1), o.required<RefObject>("object"_L1)};
}

QJsonObject GitHubRef::toJson() const
{
    json::ObjectWriter w;
    w.put("ref"_L1, ref).put("object"_L1, object);
    return w.take();
}

// ---- GitHubNotification ----

GitHubNotification::NotificationSubject GitHubNotification::NotificationSubject::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<QString>("title"_L1), o.required<QString>("type"_L1)};
}

QJsonObject GitHubNotification::NotificationSubject::toJson() const
{
    json::ObjectWriter w;
    w.put("title"_L1, title).put("type"_L1, type);
    return w.take();
}

GitHubNotification::NotificationRepo GitHubNotification::NotificationRepo::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<QString>("full_name"_L1)};
}

QJsonObject GitHubNotification::NotificationRepo::toJson() const
{
    json::ObjectWriter w;
    w.put("full_name"_L1, fullName);
    return w.take();
}

GitHubNotification GitHubNotification::fromJson(const json::Value& value)
{
    const json::Object o(value);
    GitHubNotification n;
    n.id = o.required<QString>("id"_L1);
    n.reason = o.required<QString>("reason"_L1);
    n.unread = o.required<bool>("unread"_L1);
    n.subject = o.required<NotificationSubject>("subject"_L1);
    n.repository = o.required<NotificationRepo>("repository"_L1);
    n.updatedAt = o.required<QDateTime>("updated_at"_L1);
    return n;
}

QJsonObject GitHubNotification::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id)
        .put("reason"_L1, reason)
        .put("unread"_L1, unread)
        .put("subject"_L1, subject)
        .put("repository"_L1, repository)
        .put("updated_at"_L1, updatedAt);
    return w.take();
}

// ---- GitHubSecurityAlert ----

GitHubSecurityAlert::AdvisoryInfo GitHubSecurityAlert::AdvisoryInfo::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<QString>("summary"_L1), o.required<QString>("severity"_L1)};
}

QJsonObject GitHubSecurityAlert::AdvisoryInfo::toJson() const
{
    json::ObjectWriter w;
    w.put("summary"_L1, summary).put("severity"_L1, severity);
    return w.take();
}

GitHubSecurityAlert::PackageInfo GitHubSecurityAlert::PackageInfo::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<QString>("name"_L1)};
}

QJsonObject GitHubSecurityAlert::PackageInfo::toJson() const
{
    json::ObjectWriter w;
    w.put("name"_L1, name);
    return w.take();
}

GitHubSecurityAlert::DependencyInfo GitHubSecurityAlert::DependencyInfo::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.optional<PackageInfo>("package"_L1)};
}

QJsonObject GitHubSecurityAlert::DependencyInfo::toJson() const
{
    json::ObjectWriter w;
    w.put("package"_L1, package);
    return w.take();
}

GitHubSecurityAlert GitHubSecurityAlert::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<qint64>("number"_L1), o.required<QString>("state"_L1),
            o.optional<DependencyInfo>("dependency"_L1), o.optional<AdvisoryInfo>("security_advisory"_L1)};
}

QJsonObject GitHubSecurityAlert::toJson() const
{
    json::ObjectWriter w;
    w.put("number"_L1, number)
        .put("state"_L1, state)
        .put("dependency"_L1, dependency)
        .put("security_advisory"_L1, securityAdvisory);
    return w.take();
}

// ---- GitHubFileContent ----

GitHubFileContent GitHubFileContent::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<QString>("name"_L1),       o.required<QString>("path"_L1),
            o.required<QString>("sha"_L1),        o.required<qint64>("size"_L1),
            o.optional<QString>("content"_L1),    o.optional<QString>("encoding"_L1),
            optionalUrl(o, "html_url"_L1)};
}

QJsonObject GitHubFileContent::toJson() const
{
    json::ObjectWriter w;
    w.put("name"_L1, name)
        .put("path"_L1, path)
        .put("sha"_L1, sha)
        .put("size"_L1, size)
        .put("content"_L1, content)
        .put("encoding"_L1, encoding);
    putUrl(w, "html_url"_L1, htmlURL);
    return w.take();
}

// ---- GitHubFileCommitResponse ----

GitHubFileCommitResponse::FileRef GitHubFileCommitResponse::FileRef::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<QString>("name"_L1), o.required<QString>("path"_L1), o.required<QString>("sha"_L1)};
}

QJsonObject GitHubFileCommitResponse::FileRef::toJson() const
{
    json::ObjectWriter w;
    w.put("name"_L1, name).put("path"_L1, path).put("sha"_L1, sha);
    return w.take();
}

GitHubFileCommitResponse::CommitRef GitHubFileCommitResponse::CommitRef::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<QString>("sha"_L1), o.required<QString>("message"_L1)};
}

QJsonObject GitHubFileCommitResponse::CommitRef::toJson() const
{
    json::ObjectWriter w;
    w.put("sha"_L1, sha).put("message"_L1, message);
    return w.take();
}

GitHubFileCommitResponse GitHubFileCommitResponse::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.optional<FileRef>("content"_L1), o.required<CommitRef>("commit"_L1)};
}

QJsonObject GitHubFileCommitResponse::toJson() const
{
    json::ObjectWriter w;
    w.put("content"_L1, content).put("commit"_L1, commit);
    return w.take();
}

// ---- GitHubAPIError ----

GitHubAPIError GitHubAPIError::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<QString>("message"_L1)};
}

} // namespace pellory::github
