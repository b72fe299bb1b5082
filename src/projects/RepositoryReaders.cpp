#include "projects/RepositoryReaders.h"

#include "core/http/HttpPipeline.h"
#include "core/json/Json.h"
#include "integrations/github/GitHubError.h"
#include "integrations/github/GitHubService.h"
#include "projects/FileExplainer.h"
#include "state/AppState.h"

#include <QJsonObject>
#include <QStringDecoder>

using namespace Qt::StringLiterals;

namespace pellory::projects {

namespace {

struct TreeItem {
    QString path;
    QString type;
    QString sha;
    static TreeItem fromJson(const json::Value& value)
    {
        const json::Object o(value);
        return {o.required<QString>("path"_L1), o.required<QString>("type"_L1), o.required<QString>("sha"_L1)};
    }
};

struct TreeResponse {
    QList<TreeItem> tree;
    static TreeResponse fromJson(const json::Value& value)
    {
        const json::Object o(value);
        return {o.required<QList<TreeItem>>("tree"_L1)};
    }
};

struct ContentItem {
    QString name;
    QString path;
    QString type;
    QString sha;
    static ContentItem fromJson(const json::Value& value)
    {
        const json::Object o(value);
        return {o.required<QString>("name"_L1), o.required<QString>("path"_L1), o.required<QString>("type"_L1),
                o.required<QString>("sha"_L1)};
    }
};

struct FileContent {
    std::optional<QString> content;
    std::optional<QString> encoding;
    std::optional<qint64> size;
    static FileContent fromJson(const json::Value& value)
    {
        const json::Object o(value);
        return {o.optional<QString>("content"_L1), o.optional<QString>("encoding"_L1), o.optional<qint64>("size"_L1)};
    }
};

GitHubTreeNode node(QString id, QString name, QString path, bool isFolder)
{
    GitHubTreeNode n;
    n.id = std::move(id);
    n.name = std::move(name);
    n.path = std::move(path);
    n.type = isFolder ? GitHubTreeNode::NodeKind::tree : GitHubTreeNode::NodeKind::blob;
    if (isFolder)
        n.children = QList<GitHubTreeNode>{};
    return n;
}

// Decodes the answer; when it does not decode and GitHub said why (its error
// object's "message"), the error carries the status and that message.
template <class T>
T decodeAnswer(const QByteArray& body, int status)
{
    try {
        return json::decode<T>(body, github::GitHubService::dateRule());
    } catch (const json::DecodeError& error) {
        const std::optional<QJsonValue> parsed = json::tryParse(body);
        if (parsed && parsed->isObject() && parsed->toObject().value("message"_L1).isString()) {
            const QString said = parsed->toObject().value("message"_L1).toString();
            throw json::DecodeError(error.kind(), error.codingPath(), QString(),
                                    u"GitHub answered %1: %2"_s.arg(status).arg(said));
        }
        throw;
    }
}

const QString noTokenExplanation = u"Connect GitHub to explain files."_s;
const QString undecodableExplanation = u"Could not decode file content."_s;

} // namespace

RepositoryReaders::RepositoryReaders(Dependencies dependencies)
    : m_appState(dependencies.appState)
    , m_baseUrl(dependencies.baseUrl.isEmpty() ? github::GitHubService::defaultBaseUrl() : dependencies.baseUrl)
{
}

std::optional<QString> RepositoryReaders::githubToken() const
{
    const QString token = m_appState ? m_appState->githubToken() : QString();
    if (token.isEmpty())
        return std::nullopt;
    return token;
}

QString RepositoryReaders::requireToken() const
{
    std::optional<QString> token = githubToken();
    if (!token)
        throw github::GitHubError::authenticationRequired();
    return *token;
}

QString RepositoryReaders::encodeContentsPath(const QString& path)
{
    // What a URL path may hold besides letters, digits and "-._~".
    return QString::fromLatin1(path.toUtf8().toPercentEncoding("!$&'()*+,;=:@/"));
}

QCoro::Task<QByteArray> RepositoryReaders::get(QString token, QString owner, QString repo, QString suffix,
                                               QByteArray accept, int* status) const
{
    http::Hooks hooks;
    hooks.credentials = [token] { return http::HeaderList{{"Authorization", "Bearer " + token.toUtf8()}}; };
    const http::Pipeline pipeline(m_baseUrl, hooks);
    http::Request request("GET", u"/repos/"_s + owner + u'/' + repo + suffix, std::nullopt, {{"Accept", accept}});
    request.timeout = std::chrono::seconds(60);
    const http::Response answer = co_await pipeline.send(std::move(request));
    if (status)
        *status = answer.statusCode;
    co_return answer.body;
}

QCoro::Task<QList<GitHubTreeNode>> RepositoryReaders::fetchRootTree(QString owner, QString repo, QString branch) const
{
    const QString token = requireToken();
    int status = 0;
    const QByteArray body = co_await get(token, owner, repo, u"/git/trees/"_s + branch + u"?recursive=0"_s,
                                         "application/vnd.github+json", &status);
    const TreeResponse answer = decodeAnswer<TreeResponse>(body, status);
    QList<GitHubTreeNode> nodes;
    for (const TreeItem& item : answer.tree) {
        if (item.path.contains(u'/'))
            continue;
        nodes.append(node(item.sha, item.path, item.path, item.type == u"tree"_s));
    }
    sortTreeNodes(nodes);
    co_return nodes;
}

QCoro::Task<QList<GitHubTreeNode>> RepositoryReaders::fetchDirectoryContents(QString owner, QString repo,
                                                                             QString path) const
{
    const QString token = requireToken();
    int status = 0;
    const QByteArray body = co_await get(token, owner, repo, u"/contents/"_s + encodeContentsPath(path),
                                         "application/vnd.github+json", &status);
    const QList<ContentItem> items = decodeAnswer<QList<ContentItem>>(body, status);
    QList<GitHubTreeNode> nodes;
    for (const ContentItem& item : items)
        nodes.append(node(item.sha, item.name, item.path, item.type == u"dir"_s));
    sortTreeNodes(nodes);
    co_return nodes;
}

QCoro::Task<std::optional<QString>> RepositoryReaders::fetchReadme(QString owner, QString repo) const
{
    const std::optional<QString> token = githubToken();
    if (!token)
        co_return std::nullopt;
    int status = 0;
    const QByteArray body = co_await get(*token, owner, repo, u"/readme"_s, "application/vnd.github.raw+json", &status);
    if (status != 200)
        co_return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(body);
    if (utf8.hasError())
        co_return std::nullopt;
    co_return text;
}

QCoro::Task<QList<github::GitHubCommit>> RepositoryReaders::fetchRecentCommits(QString owner, QString repo) const
{
    const QString token = requireToken();
    int status = 0;
    const QByteArray body
        = co_await get(token, owner, repo, u"/commits?per_page=10"_s, "application/vnd.github+json", &status);
    co_return decodeAnswer<QList<github::GitHubCommit>>(body, status);
}

QCoro::Task<QList<github::GitHubPR>> RepositoryReaders::fetchOpenPullRequests(QString owner, QString repo) const
{
    const QString token = requireToken();
    int status = 0;
    const QByteArray body
        = co_await get(token, owner, repo, u"/pulls?state=open&per_page=5"_s, "application/vnd.github+json", &status);
    co_return decodeAnswer<QList<github::GitHubPR>>(body, status);
}

QCoro::Task<QString> RepositoryReaders::explainFile(QString owner, QString repo, QString path) const
{
    const std::optional<QString> token = githubToken();
    if (!token)
        co_return noTokenExplanation;
    int status = 0;
    const QByteArray body = co_await get(*token, owner, repo, u"/contents/"_s + encodeContentsPath(path),
                                         "application/vnd.github+json", &status);
    const FileContent file = decodeAnswer<FileContent>(body, status);
    if (!file.content)
        co_return undecodableExplanation;
    QByteArray encoded = file.content->toUtf8();
    encoded.replace('\n', QByteArray());
    const QByteArray::FromBase64Result decoded
        = QByteArray::fromBase64Encoding(encoded, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        co_return undecodableExplanation;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(*decoded);
    if (utf8.hasError())
        text.clear();
    co_return describeFile(path, firstCharacters(text, 3000));
}

} // namespace pellory::projects
