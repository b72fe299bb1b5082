#include "integrations/github/GitHubFileDataSource.h"

#include "core/http/UrlEncoding.h"
#include "integrations/github/GitHubService.h"
#include "state/AppState.h"

#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace pellory::github {

const QString GitHubFileDataSource::binaryPlaceholder = u"[Binary file — cannot display]"_s;

GitHubFileDataSource::GitHubFileDataSource(QString owner, QString repo, QString branch, GitHubService& service,
                                           AppState* appState)
    : m_owner(std::move(owner))
    , m_repo(std::move(repo))
    , m_branch(std::move(branch))
    , m_service(service)
    , m_appState(appState)
{
}

QString GitHubFileDataSource::contentsPath(const QString& path) const
{
    return GitHubService::repoPath(m_owner, m_repo) + u"/contents/"_s + http::encodePath(path);
}

QCoro::Task<QList<files::FileTreeItem>> GitHubFileDataSource::listDirectory(QString path)
{
    const QString ref = u"?ref="_s + http::encodeQueryValue(m_branch);
    const QString requestPath = path.isEmpty() ? GitHubService::repoPath(m_owner, m_repo) + u"/contents"_s + ref
                                               : contentsPath(path) + ref;
    const QString token = m_appState ? m_appState->githubToken() : QString();
    if (token.isEmpty())
        throw GitHubError::authenticationRequired();

    // Its own request: three fields, no rate limit, no report, any status.
    http::Hooks hooks;
    hooks.credentials = [token] { return http::HeaderList{{"Authorization", "Bearer " + token.toUtf8()}}; };
    const http::Pipeline pipeline(m_service.baseUrl(), hooks);
    http::Request request("GET", requestPath, std::nullopt,
                          {{"Accept", "application/vnd.github+json"}, {"X-GitHub-Api-Version", "2022-11-28"}});
    http::Response answer;
    try {
        answer = co_await pipeline.send(std::move(request));
    } catch (const http::TransportError& error) {
        if (error.kind() == http::TransportError::Kind::BadURL)
            throw GitHubError::badURL();
        throw;
    }
    co_return json::decode<QList<files::FileTreeItem>>(answer.body);
}

QCoro::Task<files::FileText> GitHubFileDataSource::readFile(QString path)
{
    const QString requestPath = contentsPath(path) + u"?ref="_s + http::encodeQueryValue(m_branch);
    const GitHubFileContent file = co_await m_service.request<GitHubFileContent>(requestPath);
    files::FileText text;
    text.sha = file.sha;
    if (!file.content) {
        text.content = binaryPlaceholder;
        text.isBinaryPlaceholder = true;
    } else if (file.encoding == u"base64"_s) {
        if (std::optional<QString> decoded = GitHubService::decodeBase64Text(*file.content)) {
            text.content = *decoded;
        } else {
            text.content = binaryPlaceholder;
            text.isBinaryPlaceholder = true;
        }
    } else {
        text.content = *file.content;
    }
    co_return text;
}

QCoro::Task<files::FileWriteResult> GitHubFileDataSource::writeFile(QString path, QString content, QString message,
                                                                     std::optional<QString> sha)
{
    const QJsonObject object{
        {u"message"_s, message},
        {u"content"_s, QString::fromLatin1(content.toUtf8().toBase64())},
        {u"sha"_s, sha.value_or(QString())},
        {u"branch"_s, m_branch},
    };
    const QByteArray put = "PUT";
    const GitHubFileCommitResponse answer
        = co_await m_service.request<GitHubFileCommitResponse>(contentsPath(path), put, json::serialize(object));
    files::FileWriteResult result;
    result.status = u"Committed: "_s + answer.commit.sha.left(7);
    if (answer.content)
        result.sha = answer.content->sha;
    co_return result;
}

QCoro::Task<> GitHubFileDataSource::deleteFile(QString path, QString message, QString sha)
{
    const QJsonObject object{{u"message"_s, message}, {u"sha"_s, sha}, {u"branch"_s, m_branch}};
    const QByteArray method = "DELETE";
    co_await m_service.request<GitHubFileCommitResponse>(contentsPath(path), method, json::serialize(object));
}

} // namespace pellory::github
