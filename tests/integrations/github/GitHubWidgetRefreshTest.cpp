// The GitHub widgets' age text and refresh steps. The steps write through the
// widget snapshot store to a suite file in each test's own folder, with the
// cache and notifications from the loopback GitHub fake.
#include "GitHubTestWorld.h"

#include "integrations/github/GitHubRepoCache.h"
#include "integrations/github/GitHubWidgetRefresh.h"
#include "support/RunTask.h"
#include "widgets/shared/GitHubActionsSnapshot.h"
#include "widgets/shared/GitHubNotificationsSnapshot.h"
#include "widgets/shared/WidgetSnapshotStore.h"

#include <gtest/gtest.h>

using namespace pellory::github;
using namespace Qt::StringLiterals;

TEST(TimeAgo, BandsRoundDown)
{
    const QDateTime now(QDate(2025, 6, 1), QTime(12, 0), Qt::UTC);
    struct Case {
        qint64 msecsBefore;
        QString text;
    };
    const Case cases[] = {
        {-5'000, u"just now"_s},
        {0, u"just now"_s},
        {59'999, u"just now"_s},
        {60'000, u"1m ago"_s},
        {3'599'000, u"59m ago"_s},
        {3'600'000, u"1h ago"_s},
        {86'399'000, u"23h ago"_s},
        {86'400'000, u"1d ago"_s},
        {10LL * 86'400'000 + 3'000, u"10d ago"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.msecsBefore);
        EXPECT_EQ(timeAgo(now.addMSecs(-c.msecsBefore), now), c.text);
    }
}

namespace {

using pellory::test::FakeHttpServer;
using Response = FakeHttpServer::Response;
using pellory::widgets::GitHubActionsSnapshot;
using pellory::widgets::GitHubNotificationsSnapshot;
using pellory::widgets::WidgetSnapshotStore;

const QDateTime kNow(QDate(2025, 6, 1), QTime(12, 0), Qt::UTC);

// A cache and a snapshot suite of its own, both real INI files in the
// world's folder; timeline reloads are recorded.
struct RefreshWorld : pellory::test::GitHubWorld {
    RefreshWorld()
    {
        WidgetSnapshotStore::setSuiteFilePath(home.filePath(u"group.widgets.ini"_s));
        WidgetSnapshotStore::setTimelineReload([this](const QString& kind) { reloads.append(kind); });
    }
    ~RefreshWorld()
    {
        WidgetSnapshotStore::setTimelineReload({});
        WidgetSnapshotStore::setSuiteFilePath({});
    }

    // Repository `name` with `prs` open pull requests (the cache orders by
    // that count) and one page of workflow runs.
    void serveRepo(qint64 id, const QString& name, int prs, const QByteArray& runs)
    {
        pellory::github::GitHubRepo repo;
        repo.id = id;
        repo.name = name;
        repo.fullName = u"o/"_s + name;
        repo.defaultBranch = u"main"_s;
        repo.owner = {1, u"o"_s, std::nullopt};
        repos.append(repo);
        QList<QByteArray> pulls;
        for (int i = 1; i <= prs; ++i)
            pulls.append(R"({"id":)" + QByteArray::number(i) + R"(,"number":)" + QByteArray::number(i)
                         + R"(,"title":"t","state":"open","user":{"id":2,"login":"u"},"labels":[],)"
                           R"("created_at":"2025-01-01T00:00:00Z","updated_at":"2025-01-01T00:00:00Z","draft":false})");
        const QByteArray base = "/repos/o/" + name.toUtf8();
        github.on("GET", base + "/pulls", Response::json(200, "[" + pulls.join(',') + "]"));
        github.on("GET", base + "/actions/runs", Response::json(200, R"({"total_count":1,"workflow_runs":)" + runs + "}"));
        github.on("GET", base + "/issues", Response::json(200, "[]"));
    }
    void fillCache()
    {
        cache.setRepos(repos);
        pellory::test::runTask(cache.refresh());
    }

    pellory::github::GitHubRepoCache cache{service, appState};
    QList<pellory::github::GitHubRepo> repos;
    QStringList reloads;
};

// One latest run; the fields GitHub may leave out are left out when empty.
QByteArray run(qint64 id, const QByteArray& status, const QByteArray& conclusion, const QByteArray& name = "CI",
               const QByteArray& headBranch = {}, const QByteArray& updatedAt = "2025-06-01T10:00:00Z")
{
    QByteArray json = R"({"id":)" + QByteArray::number(id) + R"(,"status":")" + status + R"(","conclusion":)"
        + (conclusion.isEmpty() ? QByteArray("null") : "\"" + conclusion + "\"")
        + R"(,"created_at":"2025-06-01T09:00:00Z","updated_at":")" + updatedAt + "\"";
    if (!name.isEmpty())
        json += R"(,"name":")" + name + "\"";
    if (!headBranch.isEmpty())
        json += R"(,"head_branch":")" + headBranch + "\"";
    return "[" + json + "}]";
}

QByteArray notification(int id, const QByteArray& reason, bool unread)
{
    return R"({"id":")" + QByteArray::number(id) + R"(","reason":")" + reason + R"(","unread":)"
        + (unread ? "true" : "false") + R"(,"subject":{"title":"Subject )" + QByteArray::number(id)
        + R"(","type":"Issue"},"repository":{"full_name":"o/r"},"updated_at":"2025-06-01T10:00:00Z"})";
}

} // namespace

TEST(RefreshGitHubActions, SummarisesTheLatestRunOfEachCachedRepository)
{
    using Run = GitHubActionsSnapshot::WorkflowRun;
    struct Repo {
        QString name;
        QByteArray runs;
    };
    struct Case {
        const char* name;
        QString token;
        QList<Repo> repos; // most open pull requests first, so this is the cache's order
        GitHubActionsSnapshot expected;
    };
    const Case cases[] = {
        {"no token", QString(), {{u"a"_s, run(1, "completed", "failure")}}, {{}, 0, 1.0, false, kNow}},
        {"no latest runs", u"t0ken"_s, {{u"a"_s, "[]"}, {u"b"_s, "[]"}}, {{}, 0, 1.0, true, kNow}},
        {"mixed",
         u"t0ken"_s,
         {
             {u"a"_s, run(11, "completed", "failure", "Build", "feature/x")},
             {u"b"_s, run(12, "completed", "success")},
             {u"c"_s, "[]"},
             {u"d"_s, run(14, "in_progress", {})},
             {u"e"_s, run(15, "completed", "failure", {}, {}, "2025-05-29T11:00:00Z")},
             {u"f"_s, run(16, "queued", {})},
             {u"g"_s, run(17, "completed", "cancelled")},
         },
         {{Run{11, u"Build"_s, u"a"_s, u"feature/x"_s, u"failure"_s, u"2h ago"_s, 11},
           Run{15, u"Workflow"_s, u"e"_s, u"main"_s, u"failure"_s, u"3d ago"_s, 15}},
          2,
          1.0 / 6.0,
          true,
          kNow}},
        {"all succeeded", u"t0ken"_s, {{u"a"_s, run(1, "completed", "success")}}, {{}, 0, 1.0, true, kNow}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RefreshWorld world;
        int prs = int(c.repos.size());
        qint64 id = 100;
        for (const auto& repo : c.repos)
            world.serveRepo(++id, repo.name, prs--, repo.runs);
        world.fillCache();
        world.appState.setGithubToken(c.token);

        refreshGitHubActions(world.appState, world.cache, kNow);

        const auto stored = WidgetSnapshotStore::read<GitHubActionsSnapshot>(u"snapshot.githubActions"_s);
        ASSERT_TRUE(stored.has_value());
        EXPECT_EQ(stored->failingWorkflows, c.expected.failingWorkflows);
        EXPECT_EQ(stored->runningCount, c.expected.runningCount);
        EXPECT_DOUBLE_EQ(stored->successRateToday, c.expected.successRateToday);
        EXPECT_EQ(stored->isConnected, c.expected.isConnected);
        EXPECT_EQ(stored->generatedAt, c.expected.generatedAt);
        EXPECT_TRUE(world.reloads.isEmpty());
    }
}

TEST(RefreshGitHubNotifications, CountsTheUnreadOnes)
{
    struct Case {
        const char* name;
        QList<QByteArray> notifications;
        GitHubNotificationsSnapshot expected;
    };
    const Case cases[] = {
        {"none", {}, {0, 0, {}, {}, true, kNow}},
        {"mixed",
         {notification(1, "mention", true), notification(2, "review_requested", true), notification(3, "mention", false),
          notification(4, "subscribed", true), notification(5, "mention", true), notification(6, "review_requested", true),
          notification(7, "review_requested", true)},
         {6,
          2,
          {{u"mention"_s, 2}, {u"review_requested"_s, 3}, {u"subscribed"_s, 1}},
          {u"Subject 1"_s, u"Subject 2"_s, u"Subject 4"_s, u"Subject 5"_s, u"Subject 6"_s},
          true,
          kNow}},
        {"no mention",
         {notification(8, "author", true), notification(9, "mention", false)},
         {1, 0, {{u"author"_s, 1}}, {u"Subject 8"_s}, true, kNow}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RefreshWorld world;
        world.github.on("GET", "/notifications", Response::json(200, "[" + c.notifications.join(',') + "]"));

        pellory::test::runTask(refreshGitHubNotifications(world.appState, world.service, [] { return kNow; }));

        ASSERT_EQ(world.github.requests().size(), 1);
        EXPECT_EQ(world.github.requests()[0].method, "GET");
        EXPECT_EQ(world.github.requests()[0].target, "/notifications?per_page=50");
        EXPECT_EQ(WidgetSnapshotStore::read<GitHubNotificationsSnapshot>(u"snapshot.githubNotifications"_s), c.expected);
        EXPECT_TRUE(world.reloads.isEmpty());
    }
}

TEST(RefreshGitHubNotifications, WithoutTokenStoresDisconnectedAndAsksNothing)
{
    RefreshWorld world;
    world.appState.setGithubToken(QString());
    pellory::test::runTask(refreshGitHubNotifications(world.appState, world.service, [] { return kNow; }));
    EXPECT_TRUE(world.github.requests().isEmpty());
    const GitHubNotificationsSnapshot disconnected{0, 0, {}, {}, false, kNow};
    EXPECT_EQ(WidgetSnapshotStore::read<GitHubNotificationsSnapshot>(u"snapshot.githubNotifications"_s), disconnected);
}

TEST(RefreshGitHubNotifications, AFailedRequestKeepsThePreviousSnapshot)
{
    struct Case {
        const char* name;
        Response reply;
    };
    const Case cases[] = {
        {"server error", Response::json(500, R"({"message":"boom"})")},
        {"unauthorised", Response::json(401, R"({"message":"Bad credentials"})")},
        {"numeric id", Response::json(200, R"([{"id":1,"reason":"mention","unread":true,"subject":{"title":"x","type":"Issue"},)"
                                           R"("repository":{"full_name":"o/r"},"updated_at":"2025-06-01T10:00:00Z"}])")},
        {"not JSON", Response::json(200, "<html>")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RefreshWorld world;
        const GitHubNotificationsSnapshot previous{3, 1, {{u"mention"_s, 1}}, {u"Old"_s}, true, kNow.addDays(-1)};
        WidgetSnapshotStore::write(previous, u"snapshot.githubNotifications"_s);
        world.github.on("GET", "/notifications", c.reply);

        pellory::test::runTask(refreshGitHubNotifications(world.appState, world.service, [] { return kNow; }));

        EXPECT_EQ(world.github.requests().size(), 1);
        EXPECT_EQ(WidgetSnapshotStore::read<GitHubNotificationsSnapshot>(u"snapshot.githubNotifications"_s), previous);
    }
}
