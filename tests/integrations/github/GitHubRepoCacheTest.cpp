// The repository cache against the loopback GitHub fake: the 15-repository
// cap, failures per request, overlap, finish-order ties, the derived lists
// and the auto-refresh timer.
#include "GitHubTestWorld.h"

#include "core/time/Clock.h"
#include "integrations/github/GitHubRepoCache.h"
#include "support/PollUntil.h"
#include "support/RunTask.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QSignalSpy>

#include <chrono>
#include <cmath>
#include <limits>

using namespace pellory;
using namespace pellory::github;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using test::FakeHttpServer;
using Response = FakeHttpServer::Response;

namespace {

GitHubRepo makeRepo(qint64 id, const QString& name)
{
    GitHubRepo repo;
    repo.id = id;
    repo.name = name;
    repo.fullName = u"o/"_s + name;
    repo.defaultBranch = u"main"_s;
    repo.owner = {1, u"o"_s, std::nullopt};
    return repo;
}

QByteArray prJson(qint64 id, const QByteArray& updatedAt = "2024-03-05T10:00:00Z")
{
    return R"({"id":)" + QByteArray::number(id) + R"(,"number":)" + QByteArray::number(id)
        + R"(,"title":"t","state":"open","user":{"id":2,"login":"u"},"labels":[],)"
          R"("created_at":"2024-01-01T00:00:00Z","updated_at":")" + updatedAt + R"(","draft":false})";
}

// `count` open issues.
QByteArray issues(int count)
{
    QList<QByteArray> items;
    for (int i = 1; i <= count; ++i)
        items.append(R"({"id":)" + QByteArray::number(i) + R"(,"number":)" + QByteArray::number(i)
                     + R"(,"title":"t","state":"open","user":{"id":2,"login":"u"},"labels":[],"assignees":[],)"
                       R"("created_at":"2024-01-01T00:00:00Z","updated_at":"2024-01-01T00:00:00Z"})");
    return "[" + items.join(',') + "]";
}

QByteArray list(const QList<QByteArray>& items)
{
    return "[" + items.join(',') + "]";
}

QByteArray runsJson(const QByteArray& conclusion)
{
    return R"({"total_count":2,"workflow_runs":[{"id":70,"name":"CI","status":"completed","conclusion":)" + conclusion
        + R"(,"created_at":"2024-03-05T10:00:00Z","updated_at":"2024-03-05T10:05:00Z"},)"
          R"({"id":69,"name":"CI","status":"completed","conclusion":"failure",)"
          R"("created_at":"2024-03-04T10:00:00Z","updated_at":"2024-03-04T10:05:00Z"}]})";
}

// One repository's three answers, each held back by `delay`.
void serve(FakeHttpServer& server, const QString& name, const QByteArray& pulls, const QByteArray& runs,
           const QByteArray& issues, std::chrono::milliseconds delay = 0ms)
{
    const QByteArray base = "/repos/o/" + name.toUtf8();
    server.on("GET", base + "/pulls", Response(200).pause(delay).header("Content-Type", "application/json").body(pulls));
    server.on("GET", base + "/actions/runs", Response(200).pause(delay).header("Content-Type", "application/json").body(runs));
    server.on("GET", base + "/issues", Response(200).pause(delay).header("Content-Type", "application/json").body(issues));
}

QStringList names(const QList<GitHubRepoCache::RepoSnapshot>& snapshots)
{
    QStringList out;
    for (const auto& snapshot : snapshots)
        out.append(snapshot.repo.name);
    return out;
}

QList<qint64> ids(const QList<GitHubPR>& prs)
{
    QList<qint64> out;
    for (const auto& pr : prs)
        out.append(pr.id);
    return out;
}

struct CacheWorld : test::GitHubWorld {
    GitHubRepoCache cache{service, appState};
};

} // namespace

TEST(GitHubRepoCache, StartsEmptyAndIdle)
{
    CacheWorld world;
    EXPECT_TRUE(world.cache.repos().isEmpty());
    EXPECT_TRUE(world.cache.snapshots().isEmpty());
    EXPECT_FALSE(world.cache.isRefreshing());
    EXPECT_FALSE(world.cache.lastRefreshedAt().has_value());
    EXPECT_EQ(world.cache.autoRefreshTimer(), nullptr);
    EXPECT_EQ(world.cache.totalOpenIssues(), 0);
}

TEST(GitHubRepoCache, SummarisesEachRepositoryFromItsThreeRequests)
{
    CacheWorld world;
    serve(world.github, u"a"_s, list({prJson(1), prJson(2)}), runsJson(R"("success")"), issues(3));
    world.cache.setRepos({makeRepo(10, u"a"_s)});
    test::runTask(world.cache.refresh());

    ASSERT_EQ(world.cache.snapshots().size(), 1);
    const auto& snapshot = world.cache.snapshots().first();
    EXPECT_EQ(snapshot.id(), 10);
    EXPECT_EQ(ids(snapshot.openPRs), (QList<qint64>{1, 2}));
    ASSERT_TRUE(snapshot.latestRun.has_value());
    EXPECT_EQ(snapshot.latestRun->id, 70);
    EXPECT_EQ(snapshot.openIssueCount, 3);
    EXPECT_EQ(world.cache.totalOpenIssues(), 3);

    QStringList targets;
    for (const auto& request : world.github.requests())
        targets.append(QString::fromUtf8(request.target));
    targets.sort();
    EXPECT_EQ(targets, (QStringList{u"/repos/o/a/actions/runs?per_page=30"_s, u"/repos/o/a/issues?state=open&per_page=100"_s,
                                    u"/repos/o/a/pulls?state=open&per_page=100"_s}));
}

TEST(GitHubRepoCache, EachFailedRequestEmptiesOnlyItsOwnField)
{
    struct Case {
        const char* name;
        int pullsStatus, runsStatus, issuesStatus;
        qsizetype prs;
        bool run;
        qint64 issues;
    };
    const Case cases[] = {
        {"all fail", 500, 404, 403, 0, false, 0},
        {"pulls fail", 500, 200, 200, 0, true, 2},
        {"runs fail", 200, 502, 200, 1, false, 2},
        {"issues fail", 200, 200, 401, 1, true, 0},
    };
    for (const auto& c : cases) {
        CacheWorld world;
        const auto answer = [](int status, const QByteArray& body) {
            return status == 200 ? Response::json(200, body) : Response::json(status, R"({"message":"no"})");
        };
        world.github.on("GET", "/repos/o/a/pulls", answer(c.pullsStatus, list({prJson(1)})));
        world.github.on("GET", "/repos/o/a/actions/runs", answer(c.runsStatus, runsJson("null")));
        world.github.on("GET", "/repos/o/a/issues", answer(c.issuesStatus, issues(2)));
        serve(world.github, u"b"_s, list({prJson(5)}), runsJson(R"("success")"), issues(1));
        world.cache.setRepos({makeRepo(1, u"a"_s), makeRepo(2, u"b"_s)});
        test::runTask(world.cache.refresh());

        ASSERT_EQ(world.cache.snapshots().size(), 2) << c.name;
        const auto& snapshots = world.cache.snapshots();
        const auto& a = snapshots.at(names(snapshots).indexOf(u"a"_s));
        const auto& b = snapshots.at(names(snapshots).indexOf(u"b"_s));
        EXPECT_EQ(a.openPRs.size(), c.prs) << c.name;
        EXPECT_EQ(a.latestRun.has_value(), c.run) << c.name;
        EXPECT_EQ(a.openIssueCount, c.issues) << c.name;
        EXPECT_EQ(b.openPRs.size(), 1) << c.name;
        EXPECT_TRUE(b.latestRun.has_value()) << c.name;
        EXPECT_EQ(b.openIssueCount, 1) << c.name;
        EXPECT_FALSE(world.cache.isRefreshing()) << c.name;
        EXPECT_TRUE(world.cache.lastRefreshedAt().has_value()) << c.name;
    }
}

TEST(GitHubRepoCache, AnEmptyRunListGivesNoLatestRun)
{
    CacheWorld world;
    serve(world.github, u"a"_s, "[]", R"({"total_count":0,"workflow_runs":[]})", "[]");
    world.cache.setRepos({makeRepo(1, u"a"_s)});
    test::runTask(world.cache.refresh());
    ASSERT_EQ(world.cache.snapshots().size(), 1);
    EXPECT_FALSE(world.cache.snapshots().first().latestRun.has_value());
}

TEST(GitHubRepoCache, OnlyTheFirstFifteenRepositoriesAreFetched)
{
    CacheWorld world;
    QList<GitHubRepo> repos;
    for (int i = 0; i < 20; ++i) {
        const QString name = u"r%1"_s.arg(i);
        serve(world.github, name, "[]", R"({"workflow_runs":[]})", "[]");
        repos.append(makeRepo(100 + i, name));
    }
    world.cache.setRepos(repos);
    test::runTask(world.cache.refresh());

    EXPECT_EQ(world.cache.snapshots().size(), 15);
    QSet<QString> asked;
    for (const auto& request : world.github.requests())
        asked.insert(QString::fromUtf8(request.path()).section(u'/', 3, 3));
    QSet<QString> expected;
    for (int i = 0; i < 15; ++i)
        expected.insert(u"r%1"_s.arg(i));
    EXPECT_EQ(asked, expected);
    EXPECT_EQ(world.github.requests().size(), 45);
}

TEST(GitHubRepoCache, EmptyReposKeepsTheEarlierSnapshots)
{
    CacheWorld world;
    serve(world.github, u"a"_s, list({prJson(1)}), runsJson(R"("success")"), issues(1));
    world.cache.setRepos({makeRepo(1, u"a"_s)});
    test::runTask(world.cache.refresh());
    ASSERT_EQ(world.cache.snapshots().size(), 1);

    const QDateTime later(QDate(2030, 1, 2), QTime(3, 4, 5), Qt::UTC);
    time::ManualClock clock(later);
    const time::ClockOverride use(clock);
    world.cache.setRepos({});
    QSignalSpy refreshing(&world.cache, &GitHubRepoCache::isRefreshingChanged);
    QSignalSpy snapshots(&world.cache, &GitHubRepoCache::snapshotsChanged);
    const auto requestsBefore = world.github.requests().size();
    test::runTask(world.cache.refresh());

    EXPECT_EQ(refreshing.size(), 2); // set, then cleared
    EXPECT_EQ(snapshots.size(), 0);
    EXPECT_FALSE(world.cache.isRefreshing());
    EXPECT_EQ(world.cache.lastRefreshedAt(), later);
    ASSERT_EQ(world.cache.snapshots().size(), 1);
    EXPECT_EQ(world.cache.snapshots().first().repo.name, u"a"_s);
    EXPECT_EQ(world.github.requests().size(), requestsBefore);
}

TEST(GitHubRepoCache, ARefreshWhileOneRunsReturnsAtOnceAndChangesNothing)
{
    CacheWorld world;
    serve(world.github, u"a"_s, list({prJson(1)}), runsJson(R"("success")"), "[]", 400ms);
    world.cache.setRepos({makeRepo(1, u"a"_s)});

    auto first = world.cache.refresh();
    EXPECT_TRUE(world.cache.isRefreshing());
    ASSERT_TRUE(test::pollUntil([&] { return world.github.requests().size() == 3; }));

    QSignalSpy refreshing(&world.cache, &GitHubRepoCache::isRefreshingChanged);
    QSignalSpy refreshed(&world.cache, &GitHubRepoCache::lastRefreshedAtChanged);
    test::runTask(world.cache.refresh()); // finishes although the first is still waiting
    EXPECT_TRUE(world.cache.isRefreshing());
    EXPECT_EQ(refreshing.size(), 0);
    EXPECT_EQ(refreshed.size(), 0);
    EXPECT_TRUE(world.cache.snapshots().isEmpty());
    EXPECT_FALSE(world.cache.lastRefreshedAt().has_value());

    test::runTask(std::move(first));
    EXPECT_FALSE(world.cache.isRefreshing());
    EXPECT_EQ(world.cache.snapshots().size(), 1);
    EXPECT_EQ(world.github.requests().size(), 3);
}

TEST(GitHubRepoCache, MostPullRequestsFirstAndTiesInFinishOrder)
{
    CacheWorld world;
    // "slow" and "fast" tie on one pull request; "fast" finishes first.
    serve(world.github, u"slow"_s, list({prJson(1)}), R"({"workflow_runs":[]})", "[]", 500ms);
    serve(world.github, u"none"_s, "[]", R"({"workflow_runs":[]})", "[]", 250ms);
    serve(world.github, u"fast"_s, list({prJson(2)}), R"({"workflow_runs":[]})", "[]");
    serve(world.github, u"many"_s, list({prJson(3), prJson(4)}), R"({"workflow_runs":[]})", "[]", 350ms);
    world.cache.setRepos({makeRepo(1, u"slow"_s), makeRepo(2, u"none"_s), makeRepo(3, u"fast"_s), makeRepo(4, u"many"_s)});
    test::runTask(world.cache.refresh());
    EXPECT_EQ(names(world.cache.snapshots()), (QStringList{u"many"_s, u"fast"_s, u"slow"_s, u"none"_s}));
}

TEST(GitHubRepoCache, FailingSnapshotsNeedTheExactConclusionFailure)
{
    struct Case {
        QByteArray conclusion;
        bool failing;
    };
    const Case cases[] = {
        {R"("failure")", true}, {R"("Failure")", false}, {R"("FAILURE")", false},
        {"null", false}, {R"("success")", false}, {R"("cancelled")", false},
    };
    for (const auto& c : cases) {
        CacheWorld world;
        serve(world.github, u"a"_s, "[]", runsJson(c.conclusion), "[]");
        serve(world.github, u"b"_s, "[]", R"({"workflow_runs":[]})", "[]");
        world.cache.setRepos({makeRepo(1, u"a"_s), makeRepo(2, u"b"_s)});
        test::runTask(world.cache.refresh());
        const auto failing = world.cache.failingSnapshots();
        EXPECT_EQ(names(failing), c.failing ? QStringList{u"a"_s} : QStringList{}) << c.conclusion.toStdString();
    }
}

TEST(GitHubRepoCache, OpenPullRequestsNewestFirstAndStaleBeforeTheCutOff)
{
    CacheWorld world;
    // Ten days of February: no daylight-saving change in most zones.
    const QDateTime now(QDate(2024, 2, 20), QTime(10, 0), Qt::UTC);
    time::ManualClock clock(now);
    const time::ClockOverride use(clock);
    serve(world.github, u"a"_s,
          list({prJson(1, "2024-02-13T10:00:00Z"), prJson(2, "2024-02-19T08:00:00Z"), prJson(3, "2024-02-13T09:59:59Z")}),
          R"({"workflow_runs":[]})", issues(2), 300ms);
    serve(world.github, u"b"_s, list({prJson(4, "2024-02-19T08:00:00Z"), prJson(5, "2024-01-01T00:00:00Z")}),
          R"({"workflow_runs":[]})", issues(1));
    world.cache.setRepos({makeRepo(1, u"a"_s), makeRepo(2, u"b"_s)});
    test::runTask(world.cache.refresh());

    ASSERT_EQ(names(world.cache.snapshots()), (QStringList{u"a"_s, u"b"_s}));
    // Equal times keep the order of snapshots: 2 (from "a") before 4.
    EXPECT_EQ(ids(world.cache.allOpenPRs()), (QList<qint64>{2, 4, 1, 3, 5}));
    // Exactly seven days old is not stale; a second more is.
    EXPECT_EQ(ids(world.cache.stalePRs()), (QList<qint64>{3, 5}));
    EXPECT_EQ(world.cache.totalOpenIssues(), 3);
}

TEST(GitHubRepoCache, AutoRefreshIntervalComesFromTheSettings)
{
    struct Case {
        const char* name;
        std::optional<double> stored;
        int expectedMs;
    };
    const Case cases[] = {
        {"nothing stored", std::nullopt, 3'600'000},
        {"zero", 0.0, 3'600'000},
        {"negative", -5.0, 3'600'000},
        {"not a number", std::numeric_limits<double>::quiet_NaN(), 3'600'000},
        {"120 seconds", 120.0, 120'000},
    };
    for (const auto& c : cases) {
        CacheWorld world;
        if (c.stored)
            world.appState.setGithubRefreshInterval(*c.stored);
        world.cache.startAutoRefresh();
        const QTimer* timer = world.cache.autoRefreshTimer();
        ASSERT_NE(timer, nullptr) << c.name;
        EXPECT_TRUE(timer->isActive()) << c.name;
        EXPECT_FALSE(timer->isSingleShot()) << c.name;
        EXPECT_EQ(timer->interval(), c.expectedMs) << c.name;
    }
}

TEST(GitHubRepoCache, StartingAgainLeavesOnlyTheNewTimer)
{
    CacheWorld world;
    world.appState.setGithubRefreshInterval(120);
    world.cache.startAutoRefresh();
    QPointer<const QTimer> first(world.cache.autoRefreshTimer());
    ASSERT_TRUE(first);

    // The interval is read at start only.
    world.appState.setGithubRefreshInterval(300);
    EXPECT_EQ(first->interval(), 120'000);
    world.cache.startAutoRefresh();
    EXPECT_TRUE(first.isNull());
    ASSERT_NE(world.cache.autoRefreshTimer(), nullptr);
    EXPECT_TRUE(world.cache.autoRefreshTimer()->isActive());
    EXPECT_EQ(world.cache.autoRefreshTimer()->interval(), 300'000);
}

TEST(GitHubRepoCache, TicksRefreshButStartingDoesNot)
{
    CacheWorld world;
    serve(world.github, u"a"_s, list({prJson(1)}), R"({"workflow_runs":[]})", "[]");
    world.cache.setRepos({makeRepo(1, u"a"_s)});
    world.appState.setGithubRefreshInterval(0.05);
    world.cache.startAutoRefresh();
    EXPECT_FALSE(world.cache.isRefreshing());
    EXPECT_FALSE(world.cache.lastRefreshedAt().has_value());
    EXPECT_TRUE(world.github.requests().isEmpty());

    QSignalSpy refreshed(&world.cache, &GitHubRepoCache::lastRefreshedAtChanged);
    ASSERT_TRUE(test::pollUntil([&] { return refreshed.size() >= 2; }));
    EXPECT_EQ(world.cache.snapshots().size(), 1);
}
