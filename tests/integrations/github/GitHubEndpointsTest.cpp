// The named GitHub operations: the address, method and body each sends, and
// how answers are unwrapped.
#include "GitHubTestWorld.h"

#include "support/RunTask.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include <functional>

using namespace pellory;
using namespace pellory::github;
using namespace pellory::test;
using namespace Qt::StringLiterals;
using Response = FakeHttpServer::Response;

namespace {

QJsonObject bodyOf(const FakeHttpServer::Request& request)
{
    return QJsonDocument::fromJson(request.body).object();
}

} // namespace

TEST(GitHubEndpoints, AddressesAndMethods)
{
    struct Case {
        const char* name;
        std::function<QCoro::Task<>(GitHubService&)> call;
        QByteArray method;
        QByteArray target;
        QByteArray answer = "[]";
    };
    const QByteArray object = "{}";
    const Case cases[] = {
        {"commits without a sha", [](GitHubService& s) -> QCoro::Task<> { co_await s.listCommits(u"o"_s, u"r"_s); },
         "GET", "/repos/o/r/commits?per_page=50"},
        {"commits with a sha", [](GitHubService& s) -> QCoro::Task<> { co_await s.listCommits(u"o"_s, u"r"_s, u"main"_s); },
         "GET", "/repos/o/r/commits?per_page=50&sha=main"},
        {"pull requests", [](GitHubService& s) -> QCoro::Task<> { co_await s.listPullRequests(u"o"_s, u"r"_s, u"open"_s); },
         "GET", "/repos/o/r/pulls?state=open&per_page=100"},
        {"issues", [](GitHubService& s) -> QCoro::Task<> { co_await s.listIssues(u"o"_s, u"r"_s, u"all"_s); },
         "GET", "/repos/o/r/issues?state=all&per_page=100"},
        {"an owner with # stays one segment",
         [](GitHubService& s) -> QCoro::Task<> { co_await s.listPullRequests(u"a#b"_s, u"r"_s, u"open"_s); },
         "GET", "/repos/a%23b/r/pulls?state=open&per_page=100"},
        {"a repository with / and space stays one segment",
         [](GitHubService& s) -> QCoro::Task<> { co_await s.listBranches(u"o"_s, u"x/y z"_s); },
         "GET", "/repos/o/x%2Fy%20z/branches?per_page=100"},
        {"deployments", [](GitHubService& s) -> QCoro::Task<> { co_await s.listDeployments(u"o"_s, u"r"_s); },
         "GET", "/repos/o/r/deployments?per_page=5"},
        {"contributors", [](GitHubService& s) -> QCoro::Task<> { co_await s.listContributors(u"o"_s, u"r"_s); },
         "GET", "/repos/o/r/contributors?per_page=10"},
        {"security alerts", [](GitHubService& s) -> QCoro::Task<> { co_await s.listSecurityAlerts(u"o"_s, u"r"_s); },
         "GET", "/repos/o/r/dependabot/alerts?state=open&per_page=25"},
        {"pull request files", [](GitHubService& s) -> QCoro::Task<> { co_await s.listPullRequestFiles(u"o"_s, u"r"_s, 12); },
         "GET", "/repos/o/r/pulls/12/files?per_page=100"},
        {"tags", [](GitHubService& s) -> QCoro::Task<> { co_await s.listTags(u"o"_s, u"r"_s); },
         "GET", "/repos/o/r/tags?per_page=100"},
        {"repositories", [](GitHubService& s) -> QCoro::Task<> { co_await s.listRepositories(); },
         "GET", "/user/repos?per_page=100&sort=updated&affiliation=owner,collaborator"},
        {"notifications", [](GitHubService& s) -> QCoro::Task<> { co_await s.listNotifications(); },
         "GET", "/notifications?per_page=50"},
        {"languages", [](GitHubService& s) -> QCoro::Task<> { co_await s.listLanguages(u"o"_s, u"r"_s); },
         "GET", "/repos/o/r/languages", object},
        {"file commits", [](GitHubService& s) -> QCoro::Task<> { co_await s.listFileCommits(u"o"_s, u"r"_s, u"docs/read me.md"_s, 80); },
         "GET", "/repos/o/r/commits?path=docs/read%20me.md&per_page=80"},
        {"compare files", [](GitHubService& s) -> QCoro::Task<> { co_await s.compareFiles(u"o"_s, u"r"_s, u"main"_s, u"feature/a b"_s); },
         "GET", "/repos/o/r/compare/main...feature/a%20b", object},
        {"commit detail", [](GitHubService& s) -> QCoro::Task<> { co_await s.commitDetail(u"o"_s, u"r"_s, u"abc"_s); },
         "GET", "/repos/o/r/commits/abc", object},
        {"notification read", [](GitHubService& s) -> QCoro::Task<> { co_await s.markNotificationRead(u"9"_s); },
         "PATCH", "/notifications/threads/9", object},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GitHubWorld world;
        world.github.enqueue(Response::json(200, c.answer));
        runTask(c.call(world.service));
        ASSERT_EQ(world.github.requests().size(), 1);
        EXPECT_EQ(world.github.requests()[0].method, c.method);
        EXPECT_EQ(world.github.requests()[0].target, c.target);
    }
}

TEST(GitHubEndpoints, FileContentDecodesBase64TextOrKeepsTheContent)
{
    struct Case {
        const char* name;
        QByteArray answer;
        QString text;
    };
    const Case cases[] = {
        {"base64 over lines", R"({"content":"aGVs\nbG8g\nd29y\nbGQ=\n","encoding":"base64"})", u"hello world"_s},
        {"another encoding", R"({"content":"aGk=\n","encoding":"none"})", u"aGk=\n"_s},
        {"not UTF-8", R"({"content":"/w==","encoding":"base64"})", u"/w=="_s},
        {"carriage returns", R"({"content":"aGk=\r\n","encoding":"base64"})", u"aGk=\r\n"_s},
        {"bad base64", R"({"content":"a*b","encoding":"base64"})", u"a*b"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GitHubWorld world;
        world.github.enqueue(Response::json(200, c.answer));
        EXPECT_EQ(runTask(world.service.fileContent(u"o"_s, u"r"_s, u"docs/read me.md"_s, u"main"_s)), c.text);
        EXPECT_EQ(world.github.requests()[0].target, "/repos/o/r/contents/docs/read%20me.md?ref=main");
    }
}

TEST(GitHubEndpoints, UpdateIssueLabelsReplacesTheList)
{
    struct Case {
        const char* name;
        QByteArray labels;
        QStringList written;
    };
    const Case cases[] = {
        {"moves a card", R"([{"id":1,"name":"backend","color":"a"},{"id":2,"name":"stage: review","color":"b"}])",
         {u"backend"_s, u"stage: shipped"_s}},
        {"keeps a duplicate", R"([{"id":1,"name":"stage: shipped","color":"a"}])", {u"stage: shipped"_s, u"stage: shipped"_s}},
        {"case-sensitive removal", R"([{"id":1,"name":"Stage: Review","color":"a"}])", {u"Stage: Review"_s, u"stage: shipped"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GitHubWorld world;
        world.github.on("GET", "/repos/o/r/issues/5", Response::json(200, "{\"labels\":" + c.labels + "}"));
        world.github.on("PUT", "/repos/o/r/issues/5/labels", Response::json(200, "[]"));
        runTask(world.service.updateIssueLabels(u"o"_s, u"r"_s, 5, u"stage: shipped"_s,
                                                {u"stage: review"_s, u"stage: building"_s}));
        ASSERT_EQ(world.github.requests().size(), 2);
        EXPECT_EQ(world.github.requests()[1].method, "PUT");
        EXPECT_EQ(bodyOf(world.github.requests()[1]).value(u"labels"_s).toVariant().toStringList(), c.written);
    }

    GitHubWorld failing;
    failing.github.on("GET", "/repos/o/r/issues/5", Response::json(404, R"({"message":"Not Found"})"));
    EXPECT_THROW(runTask(failing.service.updateIssueLabels(u"o"_s, u"r"_s, 5, u"x"_s, {})), GitHubError);
    EXPECT_EQ(failing.github.requests().size(), 1);
}

TEST(GitHubEndpoints, AnswersAreUnwrapped)
{
    GitHubWorld world;
    world.github.on("/repos/o/r/commits/abc", Response::json(200, R"({"sha":"abc"})"));
    world.github.on("/repos/o/r/branches", Response::json(200, R"([{"name":"main"},{"name":"dev","commit":{"sha":"1"}}])"));
    world.github.on("/repos/o/r/tags", Response::json(200, R"([{"name":"v2"},{"name":"v1"}])"));
    world.github.on("/repos/o/r/actions/runs", Response::json(200, R"({"total_count":0})"));
    world.github.on("/repos/o/r/compare/a...b", Response::json(200, R"({"files":[{"filename":"x","status":"added","additions":1,"deletions":0}]})"));
    world.github.on("/repos/o/r/languages", Response::json(200, R"({"C++":100,"QML":20})"));

    EXPECT_TRUE(runTask(world.service.commitDetail(u"o"_s, u"r"_s, u"abc"_s)).isEmpty());
    EXPECT_EQ(runTask(world.service.listBranchNames(u"o"_s, u"r"_s)), (QStringList{u"main"_s, u"dev"_s}));
    EXPECT_EQ(runTask(world.service.listTags(u"o"_s, u"r"_s)), (QStringList{u"v2"_s, u"v1"_s}));
    EXPECT_THROW(runTask(world.service.listWorkflowRuns(u"o"_s, u"r"_s)), json::DecodeError);
    EXPECT_EQ(runTask(world.service.compareFiles(u"o"_s, u"r"_s, u"a"_s, u"b"_s)).size(), 1);
    const QMap<QString, qint64> languages = runTask(world.service.listLanguages(u"o"_s, u"r"_s));
    EXPECT_EQ(languages.value(u"QML"_s), 20);
}

TEST(GitHubEndpoints, WriteBodies)
{
    GitHubWorld world;
    const QByteArray pr = R"({"id":1,"number":2,"title":"t","state":"open","user":{"id":1,"login":"o"},"labels":[],
        "created_at":"2024-03-05T10:00:00Z","updated_at":"2024-03-05T10:00:00Z","draft":true})";
    const QByteArray issue = R"({"id":1,"number":3,"title":"t","state":"open","user":{"id":1,"login":"o"},"labels":[],
        "assignees":[],"created_at":"2024-03-05T10:00:00Z","updated_at":"2024-03-05T10:00:00Z"})";
    world.github.on("/repos/o/r/pulls", Response::json(201, pr));
    world.github.on("/repos/o/r/issues", Response::json(201, issue));
    world.github.on("/repos/o/r/git/refs", Response::json(201, R"({"ref":"refs/heads/x","object":{"sha":"s"}})"));
    world.github.on("/repos/o/r/pulls/2/merge", Response::json(200, R"({"sha":"m","merged":true})"));

    runTask(world.service.createPullRequest(u"o"_s, u"r"_s, u"t"_s, u"feat"_s, u"main"_s, std::nullopt, true));
    runTask(world.service.createPullRequest(u"o"_s, u"r"_s, u"t"_s, u"feat"_s, u"main"_s, u""_s, false));
    runTask(world.service.createIssue(u"o"_s, u"r"_s, u"t"_s, u"b"_s, {u"bug"_s}));
    EXPECT_EQ(runTask(world.service.createBranch(u"o"_s, u"r"_s, u"x"_s, u"s"_s)).object.sha, u"s"_s);
    runTask(world.service.mergePullRequest(u"o"_s, u"r"_s, 2));

    const auto& requests = world.github.requests();
    ASSERT_EQ(requests.size(), 5);
    EXPECT_EQ(bodyOf(requests[0]), (QJsonObject{{u"title"_s, u"t"_s}, {u"head"_s, u"feat"_s}, {u"base"_s, u"main"_s}, {u"draft"_s, true}}));
    EXPECT_EQ(bodyOf(requests[1]).value(u"body"_s), u""_s);
    EXPECT_EQ(bodyOf(requests[2]), (QJsonObject{{u"title"_s, u"t"_s}, {u"body"_s, u"b"_s}, {u"labels"_s, QJsonArray{u"bug"_s}}}));
    EXPECT_EQ(bodyOf(requests[3]), (QJsonObject{{u"ref"_s, u"refs/heads/x"_s}, {u"sha"_s, u"s"_s}}));
    EXPECT_EQ(requests[4].method, "PUT");
    EXPECT_EQ(bodyOf(requests[4]), (QJsonObject{{u"merge_method"_s, u"merge"_s}}));
}
