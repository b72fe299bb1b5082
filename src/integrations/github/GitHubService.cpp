#include "integrations/github/GitHubService.h"

#include "core/http/UrlEncoding.h"
#include "engine/supervisor/ErrorNotificationService.h"
#include "state/AppState.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringDecoder>

using namespace Qt::StringLiterals;

namespace pellory::github {

namespace {

constexpr QByteArrayView rateLimitHeader = "X-RateLimit-Remaining";

// GitHub's fields after the credentials; Content-Type only with a body.
http::HeaderList githubHeaders(bool withBody)
{
    http::HeaderList headers{
        {"Accept", "application/vnd.github+json"},
        {"X-GitHub-Api-Version", "2022-11-28"},
        {"User-Agent", "Pellory/1.0"},
    };
    if (withBody)
        headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
    return headers;
}

QByteArray jsonBody(const QJsonObject& object)
{
    return json::serialize(object);
}

} // namespace

// ---- Wrapper records ----

GitHubService::Response GitHubService::Response::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<QList<GitHubWorkflowRun>>("workflow_runs"_L1)};
}

GitHubService::IssueResponse GitHubService::IssueResponse::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<QList<GitHubLabel>>("labels"_L1)};
}

GitHubService::CommitResponse GitHubService::CommitResponse::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.optional<QList<GitHubPRFile>>("files"_L1)};
}

GitHubService::CompareResponse GitHubService::CompareResponse::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.optional<QList<GitHubPRFile>>("files"_L1)};
}

GitHubService::ContentResponse GitHubService::ContentResponse::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<QString>("content"_L1), o.required<QString>("encoding"_L1)};
}

GitHubService::Tag GitHubService::Tag::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<QString>("name"_L1)};
}

GitHubService::MergeResponse GitHubService::MergeResponse::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.optional<QString>("sha"_L1)};
}

// ---- The pipeline ----

GitHubService::GitHubService(Dependencies dependencies)
    : m_appState(dependencies.appState)
    , m_errors(dependencies.errors)
{
    http::Hooks hooks;
    hooks.credentials = [this] { return credentials(); };
    hooks.rateLimitHeader = rateLimitHeader.toByteArray();
    hooks.rateLimit = [this](qint64 remaining) {
        if (m_appState)
            m_appState->setGithubRateLimitRemaining(remaining);
    };
    hooks.errorReport = [this](const http::Response& answer) {
        if (m_errors)
            m_errors->reportHTTPError(ErrorNotificationService::Service::github, answer.statusCode,
                                      u"badServerResponse"_s);
    };
    m_pipeline = http::Pipeline(dependencies.baseUrl, hooks);

    // The notification writes read no rate limit and report nothing.
    http::Hooks plainHooks;
    plainHooks.credentials = [this] { return credentials(); };
    m_plainPipeline = http::Pipeline(dependencies.baseUrl, plainHooks);
}

GitHubService& GitHubService::shared()
{
    static GitHubService service({AppState::shared(), ErrorNotificationService::shared(), defaultBaseUrl()});
    return service;
}

QUrl GitHubService::defaultBaseUrl()
{
    return QUrl(u"https://api.github.com"_s);
}

json::DateRule GitHubService::dateRule()
{
    return json::DateRule::internetDateTime(time::FractionalSeconds::Forbidden);
}

std::optional<QString> GitHubService::token() const
{
    const QString current = m_appState ? m_appState->githubToken() : QString();
    if (current.isEmpty())
        return std::nullopt;
    return current;
}

http::HeaderList GitHubService::credentials() const
{
    const std::optional<QString> current = token();
    if (!current)
        throw GitHubError::authenticationRequired();
    return {{"Authorization", "Bearer " + current->toUtf8()}};
}

QCoro::Task<QByteArray> GitHubService::send(QString path, QByteArray method, std::optional<QByteArray> body)
{
    http::Request request(std::move(method), std::move(path), body, githubHeaders(body.has_value()));
    http::Response answer;
    try {
        answer = co_await m_pipeline.send(std::move(request));
    } catch (const http::TransportError& error) {
        if (error.kind() == http::TransportError::Kind::BadURL)
            throw GitHubError::badURL();
        throw;
    }
    if (!answer.isSuccess()) {
        const QString code = QString::number(answer.statusCode);
        QString description;
        try {
            const GitHubAPIError apiError = json::decode<GitHubAPIError>(answer.body);
            description = u"GitHub API error ("_s + code + u"): "_s + apiError.message;
        } catch (const json::DecodeError&) {
            description = u"GitHub API returned HTTP "_s + code;
        }
        throw GitHubError(GitHubError::Code::badServerResponse, description, answer.statusCode);
    }
    co_return answer.body;
}

QCoro::Task<> GitHubService::plainRequest(QString path, QByteArray method, std::optional<QByteArray> body)
{
    http::Request request(std::move(method), std::move(path), body, githubHeaders(body.has_value()));
    http::Response answer;
    try {
        answer = co_await m_plainPipeline.send(std::move(request));
    } catch (const http::TransportError& error) {
        if (error.kind() == http::TransportError::Kind::BadURL)
            throw GitHubError::badURL();
        throw;
    }
    if (answer.statusCode == 401)
        throw GitHubError::authenticationRequired();
}

QCoro::Task<GitHubUser> GitHubService::authenticate(QString token)
{
    QPointer<AppState> state = m_appState;
    const QString previous = state ? state->githubToken() : QString();
    if (state)
        state->setGithubToken(token);
    try {
        const QString path = u"user"_s;
        co_return co_await request<GitHubUser>(path);
    } catch (...) {
        if (state)
            state->setGithubToken(previous);
        throw;
    }
}

// ---- Endpoints ----

QString GitHubService::repoPath(const QString& owner, const QString& repo)
{
    return u"repos/"_s + http::encodePathSegment(owner) + u'/' + http::encodePathSegment(repo);
}

std::optional<QString> GitHubService::decodeBase64Text(const QString& content)
{
    QByteArray encoded = content.toUtf8();
    encoded.replace('\n', QByteArray());
    const QByteArray::FromBase64Result decoded
        = QByteArray::fromBase64Encoding(encoded, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(*decoded);
    if (utf8.hasError())
        return std::nullopt;
    return text;
}

QCoro::Task<QList<GitHubPR>> GitHubService::listPullRequests(QString owner, QString repo, QString state)
{
    const QString path = repoPath(owner, repo) + u"/pulls?state="_s + http::encodeQueryValue(state) + u"&per_page=100"_s;
    co_return co_await request<QList<GitHubPR>>(path);
}

QCoro::Task<QList<GitHubIssue>> GitHubService::listIssues(QString owner, QString repo, QString state)
{
    const QString path = repoPath(owner, repo) + u"/issues?state="_s + http::encodeQueryValue(state) + u"&per_page=100"_s;
    co_return co_await request<QList<GitHubIssue>>(path);
}

QCoro::Task<QList<GitHubCommit>> GitHubService::listCommits(QString owner, QString repo, std::optional<QString> sha)
{
    QString path = repoPath(owner, repo) + u"/commits?per_page=50"_s;
    if (sha)
        path += u"&sha="_s + http::encodeQueryValue(*sha);
    co_return co_await request<QList<GitHubCommit>>(path);
}

QCoro::Task<QList<GitHubWorkflowRun>> GitHubService::listWorkflowRuns(QString owner, QString repo)
{
    const QString path = repoPath(owner, repo) + u"/actions/runs?per_page=30"_s;
    const Response answer = co_await request<Response>(path);
    co_return answer.workflowRuns;
}

QCoro::Task<GitHubRelease> GitHubService::latestRelease(QString owner, QString repo)
{
    const QString path = repoPath(owner, repo) + u"/releases/latest"_s;
    co_return co_await request<GitHubRelease>(path);
}

QCoro::Task<QList<GitHubDeployment>> GitHubService::listDeployments(QString owner, QString repo)
{
    const QString path = repoPath(owner, repo) + u"/deployments?per_page=5"_s;
    co_return co_await request<QList<GitHubDeployment>>(path);
}

QCoro::Task<> GitHubService::updateIssueLabels(QString owner, QString repo, qint64 number, QString add,
                                               QStringList remove)
{
    const QString issuePath = repoPath(owner, repo) + u"/issues/"_s + QString::number(number);
    const IssueResponse issue = co_await request<IssueResponse>(issuePath);
    QJsonArray names;
    for (const GitHubLabel& label : issue.labels)
        if (!remove.contains(label.name))
            names.append(label.name);
    names.append(add);
    const QString labelsPath = issuePath + u"/labels"_s;
    const QByteArray body = jsonBody(QJsonObject{{u"labels"_s, names}});
    const QByteArray put = "PUT";
    co_await request<QList<GitHubLabel>>(labelsPath, put, body);
}

QCoro::Task<> GitHubService::markNotificationRead(QString threadId)
{
    const QString path = u"notifications/threads/"_s + http::encodePathSegment(threadId);
    const QByteArray patch = "PATCH";
    co_await plainRequest(path, patch, std::nullopt);
}

QCoro::Task<> GitHubService::markAllNotificationsRead()
{
    const QString path = u"notifications"_s;
    const QByteArray put = "PUT";
    const QByteArray body = jsonBody(QJsonObject{{u"read"_s, true}});
    co_await plainRequest(path, put, body);
}

QCoro::Task<QList<GitHubBranch>> GitHubService::listBranches(QString owner, QString repo)
{
    const QString path = repoPath(owner, repo) + u"/branches?per_page=100"_s;
    co_return co_await request<QList<GitHubBranch>>(path);
}

QCoro::Task<QMap<QString, qint64>> GitHubService::listLanguages(QString owner, QString repo)
{
    const QString path = repoPath(owner, repo) + u"/languages"_s;
    co_return co_await request<QMap<QString, qint64>>(path);
}

QCoro::Task<QList<GitHubContributor>> GitHubService::listContributors(QString owner, QString repo)
{
    const QString path = repoPath(owner, repo) + u"/contributors?per_page=10"_s;
    co_return co_await request<QList<GitHubContributor>>(path);
}

QCoro::Task<QList<GitHubSecurityAlert>> GitHubService::listSecurityAlerts(QString owner, QString repo)
{
    const QString path = repoPath(owner, repo) + u"/dependabot/alerts?state=open&per_page=25"_s;
    co_return co_await request<QList<GitHubSecurityAlert>>(path);
}

QCoro::Task<QList<GitHubPRFile>> GitHubService::listPullRequestFiles(QString owner, QString repo, qint64 number)
{
    const QString path = repoPath(owner, repo) + u"/pulls/"_s + QString::number(number) + u"/files?per_page=100"_s;
    co_return co_await request<QList<GitHubPRFile>>(path);
}

QCoro::Task<QList<GitHubPRFile>> GitHubService::commitDetail(QString owner, QString repo, QString sha)
{
    const QString path = repoPath(owner, repo) + u"/commits/"_s + http::encodePathSegment(sha);
    const CommitResponse answer = co_await request<CommitResponse>(path);
    co_return answer.files.value_or(QList<GitHubPRFile>());
}

QCoro::Task<QString> GitHubService::fileContent(QString owner, QString repo, QString path, QString ref)
{
    const QString requestPath = repoPath(owner, repo) + u"/contents/"_s + http::encodePath(path) + u"?ref="_s
        + http::encodeQueryValue(ref);
    const ContentResponse answer = co_await request<ContentResponse>(requestPath);
    if (answer.encoding == u"base64"_s) {
        if (std::optional<QString> text = decodeBase64Text(answer.content))
            co_return *text;
    }
    co_return answer.content;
}

QCoro::Task<QStringList> GitHubService::listBranchNames(QString owner, QString repo)
{
    const QList<GitHubBranch> branches = co_await listBranches(owner, repo);
    QStringList names;
    for (const GitHubBranch& branch : branches)
        names.append(branch.name);
    co_return names;
}

QCoro::Task<QStringList> GitHubService::listTags(QString owner, QString repo)
{
    const QString path = repoPath(owner, repo) + u"/tags?per_page=100"_s;
    const QList<Tag> tags = co_await request<QList<Tag>>(path);
    QStringList names;
    for (const Tag& tag : tags)
        names.append(tag.name);
    co_return names;
}

QCoro::Task<GitHubUser> GitHubService::currentUser()
{
    const QString path = u"user"_s;
    co_return co_await request<GitHubUser>(path);
}

QCoro::Task<QList<GitHubRepo>> GitHubService::listRepositories()
{
    const QString path = u"user/repos?per_page=100&sort=updated&affiliation=owner,collaborator"_s;
    co_return co_await request<QList<GitHubRepo>>(path);
}

QCoro::Task<QList<GitHubNotification>> GitHubService::listNotifications()
{
    const QString path = u"notifications?per_page=50"_s;
    co_return co_await request<QList<GitHubNotification>>(path);
}

QCoro::Task<GitHubRepoDetail> GitHubService::repositoryDetail(QString owner, QString repo)
{
    const QString path = repoPath(owner, repo);
    co_return co_await request<GitHubRepoDetail>(path);
}

QCoro::Task<QList<GitHubCommit>> GitHubService::listFileCommits(QString owner, QString repo, QString filePath, int count)
{
    const QString path = repoPath(owner, repo) + u"/commits?path="_s + http::encodeQueryValue(filePath)
        + u"&per_page="_s + QString::number(count);
    co_return co_await request<QList<GitHubCommit>>(path);
}

QCoro::Task<QList<GitHubPRFile>> GitHubService::compareFiles(QString owner, QString repo, QString base, QString head)
{
    const QString path = repoPath(owner, repo) + u"/compare/"_s + http::encodePath(base) + u"..."_s + http::encodePath(head);
    const CompareResponse answer = co_await request<CompareResponse>(path);
    co_return answer.files.value_or(QList<GitHubPRFile>());
}

QCoro::Task<GitHubComparison> GitHubService::compareRefs(QString owner, QString repo, QString base, QString head)
{
    const QString path = repoPath(owner, repo) + u"/compare/"_s + http::encodePath(base) + u"..."_s + http::encodePath(head);
    co_return co_await request<GitHubComparison>(path);
}

QCoro::Task<GitHubIssue> GitHubService::createIssue(QString owner, QString repo, QString title,
                                                    std::optional<QString> body, QStringList labels)
{
    QJsonObject object{{u"title"_s, title}};
    if (body && !body->isEmpty())
        object.insert(u"body"_s, *body);
    if (!labels.isEmpty())
        object.insert(u"labels"_s, QJsonArray::fromStringList(labels));
    const QString path = repoPath(owner, repo) + u"/issues"_s;
    const QByteArray post = "POST";
    co_return co_await request<GitHubIssue>(path, post, jsonBody(object));
}

QCoro::Task<GitHubRef> GitHubService::createBranch(QString owner, QString repo, QString name, QString sha)
{
    const QJsonObject object{{u"ref"_s, u"refs/heads/"_s + name}, {u"sha"_s, sha}};
    const QString path = repoPath(owner, repo) + u"/git/refs"_s;
    const QByteArray post = "POST";
    co_return co_await request<GitHubRef>(path, post, jsonBody(object));
}

QCoro::Task<GitHubPR> GitHubService::createPullRequest(QString owner, QString repo, QString title, QString head,
                                                       QString base, std::optional<QString> body, bool draft)
{
    QJsonObject object{{u"title"_s, title}, {u"head"_s, head}, {u"base"_s, base}, {u"draft"_s, draft}};
    if (body)
        object.insert(u"body"_s, *body);
    const QString path = repoPath(owner, repo) + u"/pulls"_s;
    const QByteArray post = "POST";
    co_return co_await request<GitHubPR>(path, post, jsonBody(object));
}

QCoro::Task<> GitHubService::mergePullRequest(QString owner, QString repo, qint64 number)
{
    const QString path = repoPath(owner, repo) + u"/pulls/"_s + QString::number(number) + u"/merge"_s;
    const QByteArray put = "PUT";
    const QByteArray body = jsonBody(QJsonObject{{u"merge_method"_s, u"merge"_s}});
    co_await request<MergeResponse>(path, put, body);
}

} // namespace pellory::github
