#pragma once

// GitHub's REST answers for the workspace screens, served by a FakeHttpServer
// on loopback: repositories and the user, and per repository its open pull
// requests and their files, issues, commits and workflow runs; the
// notifications with their mark-as-read requests. Lists honour "per_page"
// as GitHub does, so a repository with 150 issues answers 100. Each
// repository can answer late, so a test can switch repositories while an
// older reply is still on its way.
//
//   FakeGitHub gh(world.github);
//   gh.repos({{"octo", "app"}, {"octo", "web"}});
//   gh.issues("octo", "app", 150);
//   gh.delay("octo", "app", 400ms);

#include "support/FakeHttpServer.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>

#include <chrono>
#include <utility>

namespace pellory::test {

class FakeGitHub {
public:
    explicit FakeGitHub(FakeHttpServer& server);

    // "user/repos": one repository per pair, ids 1, 2, ... in order; a status
    // other than 200 answers a GitHub error. A later call replaces the answer.
    void repos(const QList<std::pair<QByteArray, QByteArray>>& ownerAndName, int status = 200);
    // "user": the signed-in login; status other than 200 answers a GitHub
    // error. A later call replaces the answer.
    void user(const QByteArray& login, int status = 200);

    // Replies for owner/name start after `delay`.
    void delay(const QByteArray& owner, const QByteArray& name, std::chrono::milliseconds delay);

    // `count` open pull requests, numbers 1..count, titles "<name> PR <n>".
    void pulls(const QByteArray& owner, const QByteArray& name, int count);
    // The files of pull request `number`, as given (a JSON array).
    void pullFiles(const QByteArray& owner, const QByteArray& name, int number, const QByteArray& filesJson);
    // `count` open issues titled "<name> issue <n>"; the second one is a pull request.
    void issues(const QByteArray& owner, const QByteArray& name, int count);
    // The commits as given (a JSON array), or `count` made-up ones.
    void commits(const QByteArray& owner, const QByteArray& name, const QByteArray& commitsJson);
    void commits(const QByteArray& owner, const QByteArray& name, int count);
    // Runs as given (a JSON array of runs), or `count` made-up ones cycling
    // through every status and conclusion mix.
    void runs(const QByteArray& owner, const QByteArray& name, const QByteArray& runsJson);
    void runs(const QByteArray& owner, const QByteArray& name, int count);
    // Any list path of owner/name answers `status`.
    void fail(const QByteArray& owner, const QByteArray& name, int status);

    // "notifications": as given (a JSON array); PATCH of each listed thread
    // and PUT of all answer `markStatus`.
    void notifications(const QByteArray& json, int markStatus = 205);

    // One record each, for tests that build their own lists.
    static QByteArray repoJson(int id, const QByteArray& owner, const QByteArray& name);
    static QByteArray prJson(int number, const QByteArray& title, bool draft = false);
    static QByteArray issueJson(int number, const QByteArray& title, bool pullRequest = false);
    static QByteArray commitJson(const QByteArray& sha, const QByteArray& message, const QDateTime& date);
    static QByteArray runJson(int id, const QByteArray& status, const QByteArray& conclusion,
                              const QByteArray& name = "CI");
    static QByteArray notificationJson(const QByteArray& id, const QByteArray& repoFullName, const QByteArray& title,
                                       const QByteArray& type);
    // A JSON array of the items.
    static QByteArray array(const QList<QByteArray>& items);

private:
    // Serves `items` at `path`, cut to the request's per_page.
    void serveList(const QByteArray& owner, const QByteArray& name, const QByteArray& path, QList<QByteArray> items,
                   const QByteArray& wrapKey = {});

    FakeHttpServer& m_server;
    FakeHttpServer::Response m_repos;
    FakeHttpServer::Response m_user;
    bool m_reposRouted = false;
    bool m_userRouted = false;
    QHash<QByteArray, std::chrono::milliseconds> m_delays;
    QHash<QByteArray, int> m_failures;
};

} // namespace pellory::test
