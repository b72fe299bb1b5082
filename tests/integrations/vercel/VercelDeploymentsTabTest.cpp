// The account's Deployments tab against the loopback Vercel fake: filters,
// build times, load more, copy, cancel and the confirmed redeploy.
#include "integrations/vercel/VercelTestWorld.h"

#include "core/time/Clock.h"
#include "integrations/vercel/tabs/VercelDeploymentsTabModel.h"
#include "support/QmlScene.h"
#include "support/RunTask.h"
#include "support/WaitUntil.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>

#include <gtest/gtest.h>

using namespace pellory;
using namespace pellory::test;
using namespace pellory::vercel;
using Response = FakeHttpServer::Response;

namespace {

const QDateTime fixedNow(QDate(2026, 3, 14), QTime(15, 0), Qt::UTC);

QByteArray row(const QByteArray& id, const QByteArray& state, std::optional<qint64> ageSeconds,
               const QByteArray& branch = {}, const QByteArray& extra = {})
{
    QByteArray out = R"({"uid":")" + id + R"(","name":"web-)" + id + R"(","readyState":")" + state + '"';
    if (ageSeconds)
        out += R"(,"createdAt":)" + QByteArray::number(fixedNow.toMSecsSinceEpoch() - *ageSeconds * 1000);
    if (!branch.isEmpty())
        out += R"(,"meta":{"githubCommitRef":")" + branch + R"(","githubCommitMessage":"Fix it"})";
    return out + extra + '}';
}

QByteArray list(const QList<QByteArray>& rows)
{
    return R"({"deployments":[)" + rows.join(',') + "]}";
}

QStringList ids(const VercelDeploymentsTabModel& model)
{
    QStringList out;
    for (const VercelDeployment& d : model.filteredDeployments())
        out.append(d.id);
    return out;
}

class DeploymentsTab : public ::testing::Test {
protected:
    DeploymentsTab()
        : world({{QStringLiteral("acc-a"), QStringLiteral("tok-a")}, {QStringLiteral("acc-b"), QStringLiteral("tok-b")}})
    {
        world.appState.setVercelToken(QStringLiteral("app-tok"));
        world.service->setTeamId(QStringLiteral("team_1"));
        model.setService(world.service.get());
        model.setConnectionId(QStringLiteral("acc-b"));
        model.setReloadDelay(std::chrono::milliseconds(0));
    }

    void load(const QByteArray& body)
    {
        world.fake.script("GET", "/v6/deployments", Response::json(200, body));
        runTask(model.loadDeploymentsTask(50));
    }

    time::ManualClock clock{fixedNow};
    time::ClockOverride clockOverride{clock};
    VercelWorld world;
    VercelDeploymentsTabModel model;
};

} // namespace

TEST_F(DeploymentsTab, LoadsFiftyWithTheConnectionsTokenAndTheTeam)
{
    load(list({row("d1", "READY", 60)}));
    const auto requests = world.fake.requestsTo("/v6/deployments");
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].query(), "limit=50&teamId=team_1");
    EXPECT_EQ(FakeVercel::tokenOf(requests[0]), "tok-b");
    EXPECT_EQ(ids(model), QStringList{QStringLiteral("d1")});
    EXPECT_FALSE(model.isLoading());
}

TEST_F(DeploymentsTab, AFailedLoadKeepsTheListAndSaysNothing)
{
    load(list({row("d1", "READY", 60)}));
    world.fake.script("GET", "/v6/deployments", FakeVercel::error(500, "boom"));
    runTask(model.loadDeploymentsTask(50));
    EXPECT_EQ(ids(model), QStringList{QStringLiteral("d1")});
    EXPECT_TRUE(model.actionResult().isEmpty());
    EXPECT_FALSE(model.isLoading());
}

struct FilterCase {
    const char* status;
    const char* branch;
    const char* range;
    QStringList expected;
};

class DeploymentsTabFilters : public DeploymentsTab, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(DeploymentsTabFilters, ListOnlyWhatPassesAllThree)
{
    // 15:00 UTC; local midnight depends on TZ, so "today" rows are minutes old.
    load(list({row("ready", "READY", 60, "Main"), row("queued", "QUEUED", 120, "maintenance"),
               row("building", "BUILDING", 180, "feature/x"), row("old", "ERROR", 8 * 86400, "main"),
               row("undated", "CANCELED", std::nullopt), row("spaced", "READY", 300, "my branch")}));
    const FilterCase& c = GetParam();
    model.setStatusFilter(QString::fromLatin1(c.status));
    model.setBranchFilter(QString::fromLatin1(c.branch));
    model.setDateRange(QString::fromLatin1(c.range));
    EXPECT_EQ(ids(model), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeploymentsTabFilters,
    ::testing::Values(
        FilterCase{"All", "", "7d", {"ready", "queued", "building", "undated", "spaced"}},
        FilterCase{"All", "", "30d", {"ready", "queued", "building", "old", "undated", "spaced"}},
        FilterCase{"Building", "", "All", {"building"}},
        FilterCase{"All", "main", "All", {"ready", "queued", "old"}},
        FilterCase{"All", " ", "All", {"spaced"}},
        FilterCase{"Canceled", "", "Today", {"undated"}},
        FilterCase{"Error", "", "7d", {}},
        FilterCase{"Ready", "MAIN", "All", {"ready"}}),
    [](const ::testing::TestParamInfo<FilterCase>& info) { return "case" + std::to_string(info.index); });

TEST(DeploymentsTabDates, TodayStartsAtLocalMidnight)
{
    const QDateTime now(QDate(2026, 3, 14), QTime(15, 30), Qt::LocalTime);
    const auto cutoff = VercelDeploymentsTabModel::cutoffDate(QStringLiteral("Today"), now.toUTC());
    ASSERT_TRUE(cutoff);
    EXPECT_EQ(*cutoff, QDateTime(QDate(2026, 3, 14), QTime(0, 0), Qt::LocalTime));
    EXPECT_EQ(*VercelDeploymentsTabModel::cutoffDate(QStringLiteral("7d"), now), now.addSecs(-604800));
    EXPECT_FALSE(VercelDeploymentsTabModel::cutoffDate(QStringLiteral("All"), now));
}

TEST(DeploymentsTabText, BuildTimes)
{
    const auto text = [](std::optional<double> ready, std::optional<double> building) {
        VercelDeployment d;
        d.ready = ready;
        d.buildingAt = building;
        return VercelDeploymentsTabModel::buildTimeText(d);
    };
    EXPECT_EQ(text(42'900, 0), QStringLiteral("42s build time"));
    EXPECT_EQ(text(192'000, 0), QStringLiteral("3m 12s build time"));
    EXPECT_EQ(text(60'000, 0), QStringLiteral("1m 0s build time"));
    EXPECT_EQ(text(std::nullopt, 0), QString());
    EXPECT_EQ(text(5, std::nullopt), QString());
}

TEST_F(DeploymentsTab, LoadMoreNeedsFiftyFilteredRowsAndAsksForLoadedPlusFifty)
{
    QList<QByteArray> rows;
    for (int i = 0; i < 50; ++i)
        rows.append(row("d" + QByteArray::number(i), i == 0 ? "ERROR" : "READY", 60));
    load(list(rows));
    EXPECT_TRUE(model.showLoadMore());
    model.setStatusFilter(QStringLiteral("Ready"));
    EXPECT_FALSE(model.showLoadMore());
    runTask(model.loadDeploymentsTask(int(model.deployments().size()) + 50));
    EXPECT_EQ(world.fake.requestsTo("/v6/deployments").last().query(), "limit=100&teamId=team_1");
}

TEST_F(DeploymentsTab, RowsShowTheirActionsByState)
{
    load(list({row("r", "READY", 60, {}, R"(,"url":"r.vercel.app","creator":{"email":"eve@x.io"})"),
               row("q", "QUEUED", 60, {}, R"(,"url":"http://q.example")"), row("c", "CANCELED", 60),
               R"({"uid":"u","createdAt":)" + QByteArray::number(fixedNow.toMSecsSinceEpoch()) + "}"}));
    const QVariantList rows = model.rows();
    ASSERT_EQ(rows.size(), 4);
    const auto field = [&](int i, const char* key) { return rows[i].toMap().value(QString::fromLatin1(key)); };
    EXPECT_EQ(field(0, "address").toString(), QStringLiteral("https://r.vercel.app"));
    EXPECT_EQ(field(0, "initial").toString(), QStringLiteral("E"));
    EXPECT_TRUE(field(0, "canRedeploy").toBool());
    EXPECT_FALSE(field(0, "canCancel").toBool());
    EXPECT_EQ(field(1, "address").toString(), QStringLiteral("http://q.example"));
    EXPECT_TRUE(field(1, "canCancel").toBool());
    EXPECT_EQ(field(1, "tone").toString(), QStringLiteral("warning"));
    EXPECT_FALSE(field(2, "canCancel").toBool());
    EXPECT_FALSE(field(2, "canRedeploy").toBool());
    EXPECT_EQ(field(2, "tone").toString(), QStringLiteral("secondary"));
    EXPECT_EQ(field(3, "name").toString(), QStringLiteral("Deployment"));
    EXPECT_EQ(field(3, "tone").toString(), QStringLiteral("secondary"));
    EXPECT_FALSE(field(3, "canRedeploy").toBool());
}

TEST_F(DeploymentsTab, ExpandingOneRowClosesTheOther)
{
    load(list({row("a", "READY", 60), row("b", "READY", 60)}));
    model.toggleExpanded(QStringLiteral("a"));
    model.toggleExpanded(QStringLiteral("b"));
    EXPECT_EQ(model.expandedId(), QStringLiteral("b"));
    model.toggleExpanded(QStringLiteral("b"));
    EXPECT_TRUE(model.expandedId().isEmpty());
}

TEST_F(DeploymentsTab, CopyUrlWritesTheClipboard)
{
    model.copyUrl(QStringLiteral("https://r.vercel.app"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("https://r.vercel.app"));
    EXPECT_EQ(model.actionResult(), QStringLiteral("URL copied!"));
    EXPECT_EQ(model.actionTone(), QStringLiteral("success"));
}

TEST_F(DeploymentsTab, ConfirmedCancelReloadsFifty)
{
    load(list({row("q", "BUILDING", 60)}));
    world.fake.script("PATCH", "/v12/now/deployments/q/cancel", Response::json(200, "{}"));
    runTask(model.loadDeploymentsTask(100));
    model.requestCancel(QStringLiteral("q"));
    EXPECT_TRUE(model.hasCancelTarget());
    model.keepDeployment();
    EXPECT_FALSE(model.hasCancelTarget());
    EXPECT_TRUE(world.fake.requestsTo("/v12/now/deployments/q/cancel").isEmpty());
    runTask(model.performCancelTask(model.deployments().first()));
    const auto cancel = world.fake.requestsTo("/v12/now/deployments/q/cancel");
    ASSERT_EQ(cancel.size(), 1);
    EXPECT_EQ(cancel[0].body, "{}");
    EXPECT_EQ(FakeVercel::tokenOf(cancel[0]), "app-tok");
    EXPECT_EQ(model.actionResult(), QStringLiteral("Deployment canceled."));
    EXPECT_EQ(world.fake.requestsTo("/v6/deployments").last().query(), "limit=50&teamId=team_1");
}

TEST_F(DeploymentsTab, AFailedCancelSaysErrorAndDoesNotReload)
{
    load(list({row("q", "BUILDING", 60)}));
    world.fake.script("PATCH", "/v12/now/deployments/q/cancel", FakeVercel::error(409, "Already done"));
    runTask(model.performCancelTask(model.deployments().first()));
    EXPECT_EQ(model.actionResult(), QStringLiteral("Error: Already done"));
    EXPECT_EQ(model.actionTone(), QStringLiteral("danger"));
    EXPECT_EQ(world.fake.requestsTo("/v6/deployments").size(), 1);
}

TEST_F(DeploymentsTab, RedeployAsksFirstThenSendsProductionAndReloads)
{
    load(list({row("r", "ERROR", 60, "main")}));
    model.requestRedeploy(QStringLiteral("r"));
    EXPECT_EQ(model.redeployQuestion(), QStringLiteral("Redeploy web-r (main) to production?"));
    EXPECT_TRUE(world.fake.requestsTo("/v13/deployments/r/redeploy").isEmpty());
    world.fake.script("POST", "/v13/deployments/r/redeploy", Response::json(200, R"({"uid":"new"})"));
    runTask(model.performRedeployTask(model.deployments().first()));
    const auto sent = world.fake.requestsTo("/v13/deployments/r/redeploy");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(QJsonDocument::fromJson(sent[0].body).object(), QJsonObject({{QStringLiteral("target"), QStringLiteral("production")}}));
    EXPECT_EQ(model.actionResult(), QStringLiteral("Redeploy triggered."));
    EXPECT_FALSE(model.hasRedeployTarget());
    EXPECT_EQ(world.fake.requestsTo("/v6/deployments").size(), 2);
}

TEST_F(DeploymentsTab, AFailedRedeploySaysErrorWithoutReload)
{
    load(list({row("r", "READY", 60)}));
    world.fake.script("POST", "/v13/deployments/r/redeploy", FakeVercel::error(500, "Build quota reached"));
    runTask(model.performRedeployTask(model.deployments().first()));
    EXPECT_EQ(model.actionResult(), QStringLiteral("Error: Build quota reached"));
    EXPECT_EQ(world.fake.requestsTo("/v6/deployments").size(), 1);
}

TEST_F(DeploymentsTab, TheViewLoadsCleanWithARowOpen)
{
    world.fake.script("GET", "/v6/deployments",
                      Response::json(200, list({row("r", "READY", 60, "main", R"(,"url":"r.vercel.app","ready":3000,"buildingAt":1000)")})));
    QmlScene scene(QSize(900, 600));
    ASSERT_TRUE(scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Vercel/tabs/VercelDeploymentsTabView.qml")),
                                {{QStringLiteral("connectionId"), QStringLiteral("acc-a")},
                                 {QStringLiteral("service"), QVariant::fromValue(world.service.get())}}));
    auto* tab = qobject_cast<VercelDeploymentsTabModel*>(scene.rootObject()->property("viewModel").value<QObject*>());
    ASSERT_TRUE(tab);
    runTask(waitUntil(tab, &VercelDeploymentsTabModel::stateChanged, [tab] { return tab->rows().size() == 1; }));
    tab->toggleExpanded(QStringLiteral("r"));
    (void)scene.grab();
    scene.expectNoWarnings();
    EXPECT_EQ(FakeVercel::tokenOf(world.fake.requestsTo("/v6/deployments").first()), "tok-a");
}

TEST_F(DeploymentsTab, CancelAndRedeployAskInTheirDialogsFirst)
{
    world.fake.script("GET", "/v6/deployments",
                      Response::json(200, list({row("b", "BUILDING", 60, "main"), row("r", "READY", 60, "main")})));
    QmlScene scene(QSize(900, 600));
    ASSERT_TRUE(scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Vercel/tabs/VercelDeploymentsTabView.qml")),
                                {{QStringLiteral("connectionId"), QStringLiteral("acc-a")},
                                 {QStringLiteral("service"), QVariant::fromValue(world.service.get())}}));
    auto* tab = qobject_cast<VercelDeploymentsTabModel*>(scene.rootObject()->property("viewModel").value<QObject*>());
    ASSERT_TRUE(tab);
    runTask(waitUntil(tab, &VercelDeploymentsTabModel::stateChanged, [tab] { return tab->rows().size() == 2; }));
    tab->requestCancel(QStringLiteral("b"));
    (void)scene.grab();
    QObject* cancelDialog = scene.rootObject()->findChild<QObject*>(QStringLiteral("cancelDialog"));
    ASSERT_TRUE(cancelDialog);
    EXPECT_TRUE(cancelDialog->property("opened").toBool() || cancelDialog->property("visible").toBool());
    EXPECT_EQ(cancelDialog->property("title").toString(), QStringLiteral("Cancel Deployment?"));
    EXPECT_EQ(cancelDialog->property("message").toString(), QStringLiteral("This will stop the current build."));
    EXPECT_EQ(cancelDialog->property("confirmTitle").toString(), QStringLiteral("Cancel Deployment"));
    EXPECT_EQ(cancelDialog->property("cancelTitle").toString(), QStringLiteral("Keep"));
    tab->keepDeployment();
    tab->requestRedeploy(QStringLiteral("r"));
    (void)scene.grab();
    QObject* redeployDialog = scene.rootObject()->findChild<QObject*>(QStringLiteral("redeployDialog"));
    ASSERT_TRUE(redeployDialog);
    EXPECT_EQ(redeployDialog->property("title").toString(), QStringLiteral("Redeploy web-r (main) to production?"));
    EXPECT_TRUE(world.fake.requestsTo("/v13/deployments/r/redeploy").isEmpty());
    EXPECT_TRUE(world.fake.requestsTo("/v12/now/deployments/b/cancel").isEmpty());
    scene.expectNoWarnings();
}
