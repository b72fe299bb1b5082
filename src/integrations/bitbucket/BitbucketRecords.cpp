#include "integrations/bitbucket/BitbucketRecords.h"

using namespace Qt::StringLiterals;

namespace pellory::bitbucket {

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// Only spaces and tabs go: a line break is part of the text.
QString trimSpacesAndTabs(QStringView text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isBlank(text[start]))
        ++start;
    while (end > start && isBlank(text[end - 1]))
        --end;
    return text.sliced(start, end - start).toString();
}

} // namespace

json::DateRule bitbucketDateRule()
{
    return json::DateRule::internetDateTime(time::FractionalSeconds::Optional, json::DateRule::FailureText::CannotDecode);
}

json::DateRule bitbucketWriteDateRule()
{
    return json::DateRule::internetDateTime(time::FractionalSeconds::Required, json::DateRule::FailureText::CannotDecode);
}

// ---- BBRepo ----

QString BBRepo::slug() const
{
    const qsizetype slash = fullName.lastIndexOf(u'/');
    return slash < 0 ? fullName : fullName.sliced(slash + 1);
}

QString BBRepo::workspace() const
{
    const qsizetype slash = fullName.indexOf(u'/');
    return slash < 0 ? fullName : fullName.first(slash);
}

BBRepo BBRepo::fromJson(const json::Value& value)
{
    const json::Object o(value);
    BBRepo r;
    r.uuid = o.required<QString>("uuid"_L1);
    r.fullName = o.required<QString>("full_name"_L1);
    r.isPrivate = o.required<bool>("is_private"_L1);
    r.scm = o.required<QString>("scm"_L1);
    r.updatedOn = o.required<QDateTime>("updated_on"_L1);
    return r;
}

QJsonObject BBRepo::toJson() const
{
    json::ObjectWriter w;
    w.put("uuid"_L1, uuid);
    w.put("full_name"_L1, fullName);
    w.put("is_private"_L1, isPrivate);
    w.put("scm"_L1, scm);
    w.put("updated_on"_L1, updatedOn);
    return w.take();
}

size_t qHash(const BBRepo& repo, size_t seed)
{
    return qHashMulti(seed, repo.uuid, repo.fullName, repo.isPrivate, repo.scm, repo.updatedOn);
}

// ---- Pull requests ----

BBAuthor BBAuthor::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<QString>("display_name"_L1)};
}

QJsonObject BBAuthor::toJson() const
{
    return json::ObjectWriter().put("display_name"_L1, displayName).take();
}

BBBranch::BBBranchName BBBranch::BBBranchName::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<QString>("name"_L1)};
}

QJsonObject BBBranch::BBBranchName::toJson() const
{
    return json::ObjectWriter().put("name"_L1, name).take();
}

BBBranch BBBranch::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<BBBranchName>("branch"_L1)};
}

QJsonObject BBBranch::toJson() const
{
    return json::ObjectWriter().put("branch"_L1, branch).take();
}

BBHref BBHref::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<QString>("href"_L1)};
}

QJsonObject BBHref::toJson() const
{
    return json::ObjectWriter().put("href"_L1, href).take();
}

BBLinks BBLinks::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<BBHref>("html"_L1)};
}

QJsonObject BBLinks::toJson() const
{
    return json::ObjectWriter().put("html"_L1, html).take();
}

BBPullRequest BBPullRequest::fromJson(const json::Value& value)
{
    const json::Object o(value);
    BBPullRequest r;
    r.id = o.required<qint64>("id"_L1);
    r.title = o.required<QString>("title"_L1);
    r.description = o.required<QString>("description"_L1);
    r.state = o.required<QString>("state"_L1);
    r.author = o.required<BBAuthor>("author"_L1);
    r.source = o.required<BBBranch>("source"_L1);
    r.destination = o.required<BBBranch>("destination"_L1);
    r.createdOn = o.required<QDateTime>("created_on"_L1);
    r.updatedOn = o.required<QDateTime>("updated_on"_L1);
    r.links = o.required<BBLinks>("links"_L1);
    return r;
}

QJsonObject BBPullRequest::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id);
    w.put("title"_L1, title);
    w.put("description"_L1, description);
    w.put("state"_L1, state);
    w.put("author"_L1, author);
    w.put("source"_L1, source);
    w.put("destination"_L1, destination);
    w.put("created_on"_L1, createdOn);
    w.put("updated_on"_L1, updatedOn);
    w.put("links"_L1, links);
    return w.take();
}

// ---- Pipelines ----

BBPipelineResult BBPipelineResult::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<QString>("name"_L1)};
}

QJsonObject BBPipelineResult::toJson() const
{
    return json::ObjectWriter().put("name"_L1, name).take();
}

BBPipelineState BBPipelineState::fromJson(const json::Value& value)
{
    const json::Object o(value);
    BBPipelineState r;
    r.name = o.required<QString>("name"_L1);
    r.result = o.optional<BBPipelineResult>("result"_L1);
    return r;
}

QJsonObject BBPipelineState::toJson() const
{
    json::ObjectWriter w;
    w.put("name"_L1, name);
    w.put("result"_L1, result);
    return w.take();
}

BBPipelineTarget BBPipelineTarget::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.optional<QString>("ref_name"_L1)};
}

QJsonObject BBPipelineTarget::toJson() const
{
    return json::ObjectWriter().put("ref_name"_L1, refName).take();
}

BBPipeline BBPipeline::fromJson(const json::Value& value)
{
    const json::Object o(value);
    BBPipeline r;
    r.uuid = o.required<QString>("uuid"_L1);
    r.buildNumber = o.required<qint64>("build_number"_L1);
    r.state = o.required<BBPipelineState>("state"_L1);
    r.createdOn = o.required<QDateTime>("created_on"_L1);
    r.completedOn = o.optional<QDateTime>("completed_on"_L1);
    r.target = o.required<BBPipelineTarget>("target"_L1);
    return r;
}

QJsonObject BBPipeline::toJson() const
{
    json::ObjectWriter w;
    w.put("uuid"_L1, uuid);
    w.put("build_number"_L1, buildNumber);
    w.put("state"_L1, state);
    w.put("created_on"_L1, createdOn);
    w.put("completed_on"_L1, completedOn);
    w.put("target"_L1, target);
    return w.take();
}

// ---- Commits ----

BBMinimalUser BBMinimalUser::fromJson(const json::Value& value)
{
    const json::Object o(value);
    BBMinimalUser r;
    r.displayName = o.required<QString>("display_name"_L1);
    r.accountId = o.optional<QString>("account_id"_L1);
    return r;
}

QJsonObject BBMinimalUser::toJson() const
{
    json::ObjectWriter w;
    w.put("display_name"_L1, displayName);
    w.put("account_id"_L1, accountId);
    return w.take();
}

QString BBCommitAuthor::displayName() const
{
    if (user)
        return user->displayName;
    const qsizetype bracket = raw.indexOf(u'<');
    return trimSpacesAndTabs(bracket < 0 ? QStringView(raw) : QStringView(raw).first(bracket));
}

BBCommitAuthor BBCommitAuthor::fromJson(const json::Value& value)
{
    const json::Object o(value);
    BBCommitAuthor r;
    r.raw = o.required<QString>("raw"_L1);
    r.user = o.optional<BBMinimalUser>("user"_L1);
    return r;
}

QJsonObject BBCommitAuthor::toJson() const
{
    json::ObjectWriter w;
    w.put("raw"_L1, raw);
    w.put("user"_L1, user);
    return w.take();
}

BBCommit BBCommit::fromJson(const json::Value& value)
{
    const json::Object o(value);
    BBCommit r;
    r.hash = o.required<QString>("hash"_L1);
    r.message = o.required<QString>("message"_L1);
    r.date = o.required<QDateTime>("date"_L1);
    r.author = o.required<BBCommitAuthor>("author"_L1);
    return r;
}

QJsonObject BBCommit::toJson() const
{
    json::ObjectWriter w;
    w.put("hash"_L1, hash);
    w.put("message"_L1, message);
    w.put("date"_L1, date);
    w.put("author"_L1, author);
    return w.take();
}

} // namespace pellory::bitbucket
