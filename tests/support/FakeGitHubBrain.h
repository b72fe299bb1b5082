#pragma once

// A loopback stand-in for the parts of GitHub's REST interface the project
// brain reads: "user/repos", and per repository "readme", "commits", "pulls",
// "git/trees/<branch>" and "contents/<path>". Repositories added to the model
// are listed by "user/repos"; every per-repository answer is scripted.
//
//   FakeGitHubBrain github;
//   github.addRepo({1, "acme", "web", "Shop front"});
//   github.commits("acme", "web", FakeHttpServer::Response::json(200, FakeGitHubBrain::commitsJson({...})));
//   github.readme("acme", "web", FakeHttpServer::Response::text(200, "# Web"));

#include "support/FakeHttpServer.h"

#include <QByteArray>
#include <QList>
#include <QUrl>

#include <optional>

namespace pellory::test {

class FakeGitHubBrain {
public:
    struct Repo {
        qint64 id = 0;
        QByteArray owner;
        QByteArray name;
        std::optional<QByteArray> description;
        QByteArray defaultBranch = "main";
    };
    struct Commit {
        QByteArray sha;
        QByteArray message;
        QByteArray author;
        QByteArray date; // ISO 8601; empty: no date
    };

    FakeGitHubBrain();

    [[nodiscard]] QUrl baseUrl() const { return server.baseUrl(); }

    // Listed by "user/repos" in the order added.
    void addRepo(Repo repo);
    // Replaces the "user/repos" answer.
    void repos(FakeHttpServer::Response response);

    void readme(const QByteArray& owner, const QByteArray& name, FakeHttpServer::Response response);
    void commits(const QByteArray& owner, const QByteArray& name, FakeHttpServer::Response response);
    void pulls(const QByteArray& owner, const QByteArray& name, FakeHttpServer::Response response);
    void tree(const QByteArray& owner, const QByteArray& name, const QByteArray& branch,
              FakeHttpServer::Response response);
    // `encodedPath` as it appears in the request target.
    void contents(const QByteArray& owner, const QByteArray& name, const QByteArray& encodedPath,
                  FakeHttpServer::Response response);

    // A repository as "user/repos" lists it.
    [[nodiscard]] static QByteArray repoJson(const Repo& repo);
    [[nodiscard]] static QByteArray commitsJson(const QList<Commit>& commits);
    // `count` open pull requests.
    [[nodiscard]] static QByteArray pullsJson(int count);
    // GitHub's error object: {"message": ..., "documentation_url": ...}.
    [[nodiscard]] static FakeHttpServer::Response error(int status, const QByteArray& message);
    // A contents answer for one file, Base64 with a line feed every 60 characters.
    [[nodiscard]] static FakeHttpServer::Response file(const QByteArray& content);

    [[nodiscard]] QList<FakeHttpServer::Request> requestsTo(const QByteArray& path) const;

    FakeHttpServer server;

private:
    QList<Repo> m_repos;
    std::optional<FakeHttpServer::Response> m_reposAnswer;
};

} // namespace pellory::test
