#include "support/FakeGitHubBrain.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace pellory::test {

namespace {

QByteArray repoBase(const QByteArray& owner, const QByteArray& name)
{
    return "/repos/" + owner + '/' + name;
}

} // namespace

FakeGitHubBrain::FakeGitHubBrain()
{
    server.on("/user/repos", [this](const FakeHttpServer::Request&) {
        if (m_reposAnswer)
            return *m_reposAnswer;
        QByteArray list = "[";
        for (const Repo& repo : m_repos)
            list += (list.size() > 1 ? "," : "") + repoJson(repo);
        return FakeHttpServer::Response::json(200, list + ']');
    });
}

void FakeGitHubBrain::addRepo(Repo repo)
{
    m_repos.append(std::move(repo));
}

void FakeGitHubBrain::repos(FakeHttpServer::Response response)
{
    m_reposAnswer = std::move(response);
}

void FakeGitHubBrain::readme(const QByteArray& owner, const QByteArray& name, FakeHttpServer::Response response)
{
    server.on(repoBase(owner, name) + "/readme", std::move(response));
}

void FakeGitHubBrain::commits(const QByteArray& owner, const QByteArray& name, FakeHttpServer::Response response)
{
    server.on(repoBase(owner, name) + "/commits", std::move(response));
}

void FakeGitHubBrain::pulls(const QByteArray& owner, const QByteArray& name, FakeHttpServer::Response response)
{
    server.on(repoBase(owner, name) + "/pulls", std::move(response));
}

void FakeGitHubBrain::tree(const QByteArray& owner, const QByteArray& name, const QByteArray& branch,
                           FakeHttpServer::Response response)
{
    server.on(repoBase(owner, name) + "/git/trees/" + branch, std::move(response));
}

void FakeGitHubBrain::contents(const QByteArray& owner, const QByteArray& name, const QByteArray& encodedPath,
                               FakeHttpServer::Response response)
{
    server.on(repoBase(owner, name) + "/contents/" + encodedPath, std::move(response));
}

QByteArray FakeGitHubBrain::repoJson(const Repo& repo)
{
    QJsonObject object{{"id", repo.id},
                       {"name", QString::fromUtf8(repo.name)},
                       {"full_name", QString::fromUtf8(repo.owner + '/' + repo.name)},
                       {"private", false},
                       {"stargazers_count", 0},
                       {"default_branch", QString::fromUtf8(repo.defaultBranch)},
                       {"owner", QJsonObject{{"id", repo.id + 1000}, {"login", QString::fromUtf8(repo.owner)}}}};
    object.insert("description", repo.description ? QJsonValue(QString::fromUtf8(*repo.description)) : QJsonValue());
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QByteArray FakeGitHubBrain::commitsJson(const QList<Commit>& commits)
{
    QJsonArray list;
    for (const Commit& commit : commits) {
        QJsonObject author{{"name", QString::fromUtf8(commit.author)}};
        if (!commit.date.isEmpty())
            author.insert("date", QString::fromUtf8(commit.date));
        list.append(QJsonObject{{"sha", QString::fromUtf8(commit.sha)},
                                {"commit", QJsonObject{{"message", QString::fromUtf8(commit.message)}, {"author", author}}}});
    }
    return QJsonDocument(list).toJson(QJsonDocument::Compact);
}

QByteArray FakeGitHubBrain::pullsJson(int count)
{
    QJsonArray list;
    for (int i = 1; i <= count; ++i) {
        list.append(QJsonObject{{"id", i},
                                {"number", i},
                                {"title", QStringLiteral("PR %1").arg(i)},
                                {"state", "open"},
                                {"user", QJsonObject{{"id", 7}, {"login", "dev"}}},
                                {"created_at", "2026-12-01T10:00:00Z"},
                                {"updated_at", "2026-12-02T10:00:00Z"},
                                {"draft", false},
                                {"head", QJsonObject{{"ref", "feature"}, {"sha", "abc"}}},
                                {"base", QJsonObject{{"ref", "main"}, {"sha", "def"}}},
                                {"html_url", "https://example.invalid/pr"},
                                {"labels", QJsonArray{}}});
    }
    return QJsonDocument(list).toJson(QJsonDocument::Compact);
}

FakeHttpServer::Response FakeGitHubBrain::error(int status, const QByteArray& message)
{
    const QJsonObject object{{"message", QString::fromUtf8(message)},
                             {"documentation_url", "https://docs.example.invalid/rest"}};
    return FakeHttpServer::Response::json(status, QJsonDocument(object).toJson(QJsonDocument::Compact));
}

FakeHttpServer::Response FakeGitHubBrain::file(const QByteArray& content)
{
    const QByteArray base64 = content.toBase64();
    QByteArray wrapped;
    for (qsizetype i = 0; i < base64.size(); i += 60)
        wrapped += base64.mid(i, 60) + '\n';
    const QJsonObject object{{"content", QString::fromLatin1(wrapped)}, {"encoding", "base64"}, {"size", content.size()}};
    return FakeHttpServer::Response::json(200, QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QList<FakeHttpServer::Request> FakeGitHubBrain::requestsTo(const QByteArray& path) const
{
    QList<FakeHttpServer::Request> matching;
    for (const FakeHttpServer::Request& request : server.requests()) {
        if (request.path() == path)
            matching.append(request);
    }
    return matching;
}

} // namespace pellory::test
