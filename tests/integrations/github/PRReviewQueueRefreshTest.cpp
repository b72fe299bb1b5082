// The review-queue refresh step: the cache filled from the loopback GitHub
// fake, the snapshot written to a suite file in the test's own folder.
#include "GitHubTestWorld.h"

#include "integrations/github/GitHubRepoCache.h"
#include "integrations/github/GitHubWidgetRefresh.h"
#include "support/RunTask.h"
#include "widgets/shared/PRReviewQueueSnapshot.h"
#include "widgets/shared/WidgetSnapshotStore.h"

#include <gtest/gtest.h>

using namespace pellory::github;
using namespace Qt::StringLiterals;
using pellory::test::FakeHttpServer;
using pellory::widgets::PRReviewQueueSnapshot;
using pellory::widgets::WidgetSnapshotStore;
using Response = FakeHttpServer::Response;
using CIStatus = PRReviewQueueSnapshot::CIStatus;

namespace {

const QDateTime kNow(QDate(2025, 6, 1), QTime(12, 0), Qt::UTC);

struct PR {
    qint64 id;
    QByteArray author;
    QDateTime updatedAt;
    QDateTime createdAt = kNow.addDays(-1);
};

struct QueueWorld : pellory::test::GitHubWorld {
    QueueWorld()
    {
        WidgetSnapshotStore::setSuiteFilePath(home.filePath(u"group.widgets.ini"_s));
        WidgetSnapshotStore::setTimelineReload([this](const QString& kind) { reloads.append(kind); });
    }
    ~QueueWorld()
    {
        WidgetSnapshotStore::setTimelineReload({});
        WidgetSnapshotStore::setSuiteFilePath({});
    }

    // A repository with its open pull requests and, when `run` is not empty,
    // one latest workflow run.
    void serveRepo(const QString& name, const QList<PR>& prs, const QByteArray& run = {})
    {
        GitHubRepo repo;
        repo.id = 100 + repos.size();
        repo.name = name;
        repo.fullName = u"o/"_s + name;
        repo.defaultBranch = u"main"_s;
        repo.owner = {1, u"o"_s, std::nullopt};
        repos.append(repo);
        QList<QByteArray> pulls;
        for (const PR& pr : prs)
            pulls.append(R"({"id":)" + QByteArray::number(pr.id) + R"(,"number":)" + QByteArray::number(pr.id + 1000)
                         + R"(,"title":"PR )" + QByteArray::number(pr.id) + R"(","state":"open","user":{"id":2,"login":")"
                         + pr.author + R"("},"labels":[],"created_at":")" + pr.createdAt.toString(Qt::ISODate).toUtf8()
                         + R"(","updated_at":")" + pr.updatedAt.toString(Qt::ISODate).toUtf8() + R"(","draft":false})");
        const QByteArray base = "/repos/o/" + name.toUtf8();
        github.on("GET", base + "/pulls", Response::json(200, "[" + pulls.join(',') + "]"));
        github.on("GET", base + "/actions/runs",
                  Response::json(200, R"({"total_count":1,"workflow_runs":[)" + run + "]}"));
        github.on("GET", base + "/issues", Response::json(200, "[]"));
    }
    PRReviewQueueSnapshot refresh()
    {
        cache.setRepos(repos);
        pellory::test::runTask(cache.refresh());
        refreshPRReviewQueue(appState, cache, kNow);
        const auto stored = WidgetSnapshotStore::read<PRReviewQueueSnapshot>(u"snapshot.prReviewQueue"_s);
        EXPECT_TRUE(stored.has_value());
        return stored.value_or(PRReviewQueueSnapshot{{}, {}, false, {}});
    }

    GitHubRepoCache cache{service, appState};
    QList<GitHubRepo> repos;
    QStringList reloads;
};

QByteArray run(const QByteArray& status, const QByteArray& conclusion)
{
    return R"({"id":9,"name":"CI","status":")" + status + R"(","conclusion":)"
        + (conclusion.isEmpty() ? QByteArray("null") : "\"" + conclusion + "\"")
        + R"(,"created_at":"2025-06-01T09:00:00Z","updated_at":"2025-06-01T10:00:00Z"})";
}

QList<qint64> idsOf(const QList<PRReviewQueueSnapshot::PRItem>& items)
{
    QList<qint64> ids;
    for (const auto& item : items)
        ids.append(item.id);
    return ids;
}

} // namespace

TEST(RefreshPRReviewQueue, SignedOutWritesTwoEmptyListsDisconnected)
{
    QueueWorld world;
    world.serveRepo(u"a"_s, {{1, "someone", kNow}});
    world.appState.setGithubToken(QString());
    const PRReviewQueueSnapshot snapshot = world.refresh();
    EXPECT_TRUE(snapshot.reviewRequested.isEmpty());
    EXPECT_TRUE(snapshot.myOpenPRs.isEmpty());
    EXPECT_FALSE(snapshot.isConnected);
    EXPECT_EQ(snapshot.generatedAt, kNow);
    EXPECT_TRUE(world.reloads.isEmpty());
}

TEST(RefreshPRReviewQueue, TwelveByOthersAndSevenOfMineGiveTenAndFiveNewestFirst)
{
    QueueWorld world;
    world.appState.setGithubUsername(u"Ada"_s);
    QList<PR> a;
    QList<PR> b;
    // Others: ids 1..12, mine: 21..27, updated at spread-out hours; the
    // logins of mine in several letter cases.
    const QByteArray mineSpellings[] = {"ada", "ADA", "Ada", "aDa"};
    for (int i = 1; i <= 12; ++i)
        (i % 2 ? a : b).append({i, "other" + QByteArray::number(i), kNow.addSecs(-3600 * i)});
    for (int i = 21; i <= 27; ++i)
        (i % 2 ? a : b).append({i, mineSpellings[i % 4], kNow.addSecs(-3600 * (i - 20) - 1800)});
    world.serveRepo(u"a"_s, a);
    world.serveRepo(u"b"_s, b);
    const PRReviewQueueSnapshot snapshot = world.refresh();

    EXPECT_TRUE(snapshot.isConnected);
    EXPECT_EQ(idsOf(snapshot.reviewRequested), (QList<qint64>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(idsOf(snapshot.myOpenPRs), (QList<qint64>{21, 22, 23, 24, 25}));
    for (const auto& item : snapshot.reviewRequested)
        EXPECT_FALSE(item.isMine);
    for (const auto& item : snapshot.myOpenPRs) {
        EXPECT_TRUE(item.isMine);
        EXPECT_EQ(item.ciStatus, CIStatus::none);
    }
    // The author as GitHub spells it.
    EXPECT_EQ(snapshot.myOpenPRs[1].author, u"Ada"_s);
    EXPECT_EQ(snapshot.myOpenPRs[0].repoName, u"a"_s);
    EXPECT_EQ(snapshot.myOpenPRs[1].repoName, u"b"_s);
}

TEST(RefreshPRReviewQueue, WithoutALoginEveryPullRequestWaitsForReview)
{
    QueueWorld world;
    world.appState.setGithubUsername(std::nullopt);
    QList<PR> prs;
    for (int i = 1; i <= 12; ++i)
        prs.append({i, i % 2 ? "me" : "", kNow.addSecs(-60 * i)});
    world.serveRepo(u"a"_s, prs);
    const PRReviewQueueSnapshot snapshot = world.refresh();
    EXPECT_EQ(snapshot.reviewRequested.size(), 10);
    EXPECT_TRUE(snapshot.myOpenPRs.isEmpty());
}

TEST(RefreshPRReviewQueue, CIStatusComesFromTheRepositoryLatestRun)
{
    struct Case {
        const char* name;
        QByteArray run;
        CIStatus expected;
    };
    const Case cases[] = {
        {"success", run("completed", "success"), CIStatus::passing},
        {"failure", run("completed", "failure"), CIStatus::failing},
        {"Failure differs in case", run("completed", "Failure"), CIStatus::none},
        {"cancelled", run("completed", "cancelled"), CIStatus::none},
        {"queued without conclusion", run("queued", {}), CIStatus::none},
        {"in_progress without conclusion", run("in_progress", {}), CIStatus::pending},
        {"no runs", {}, CIStatus::none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QueueWorld world;
        world.appState.setGithubUsername(u"me"_s);
        world.serveRepo(u"svc"_s, {{5, "other", kNow}}, c.run);
        const PRReviewQueueSnapshot snapshot = world.refresh();
        ASSERT_EQ(snapshot.reviewRequested.size(), 1);
        EXPECT_EQ(snapshot.reviewRequested[0].ciStatus, c.expected);
    }
}

TEST(RefreshPRReviewQueue, ItemFieldsAndAgeInWholeHours)
{
    QueueWorld world;
    world.appState.setGithubUsername(u"me"_s);
    world.serveRepo(u"svc"_s, {{5, "Other", kNow, kNow.addSecs(-119 * 60)},
                               {6, "other", kNow.addSecs(-10), kNow.addSecs(3 * 3600)}},
                    run("completed", "success"));
    const PRReviewQueueSnapshot snapshot = world.refresh();
    ASSERT_EQ(snapshot.reviewRequested.size(), 2);
    EXPECT_EQ(snapshot.reviewRequested[0],
              (PRReviewQueueSnapshot::PRItem{5, u"PR 5"_s, u"svc"_s, u"Other"_s, 1, CIStatus::passing,
                                             PRReviewQueueSnapshot::ReviewStatus::pending, false, 1005}));
    // Created in the future (clock skew): a negative age.
    EXPECT_EQ(snapshot.reviewRequested[1].ageHours, -3);
}
