// The four-tab Render screen offscreen over the real client and the loopback
// fake: what opening it and each tab loads, the pills and sections of the
// Overview and Databases tabs, and the service chips, history and metrics of
// the Deploys and Metrics tabs. Any QML warning fails.
#include "RenderTestWorld.h"

#include "core/time/Clock.h"
#include "integrations/render/RenderCards.h"
#include "integrations/render/detail/RenderDetailModel.h"
#include "support/PollUntil.h"
#include "support/QmlScene.h"
#include "support/RunTask.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QQuickItem>

using namespace pellory;
using pellory::render::RenderCards;
using pellory::render::RenderDetailModel;
using pellory::test::FakeHttpServer;
using pellory::test::FakeRender;
using pellory::test::QmlScene;
using pellory::test::RenderConnectionSpec;
using pellory::test::RenderWorld;
using pellory::test::runTask;

namespace {

const QDateTime kNow(QDate(2024, 6, 1), QTime(12, 0), Qt::UTC);

class RenderDetailViewTest : public testing::Test {
protected:
    explicit RenderDetailViewTest(QList<RenderConnectionSpec> connections = {{QStringLiteral("c-1"), true, QStringLiteral("rnd_key")}})
        : world(std::move(connections))
    {
        RenderCards::setService(world.client.get());
    }
    ~RenderDetailViewTest() override { RenderCards::setService(nullptr); }

    void open()
    {
        scene = std::make_unique<QmlScene>(QSize(900, 700));
        EXPECT_TRUE(scene->loadClean(QUrl(QStringLiteral("qrc:/Pellory/Integrations/Render/Detail/RenderDetailView.qml"))));
        QCoreApplication::processEvents();
        model = scene->rootItem()->findChild<RenderDetailModel*>();
        ASSERT_NE(model, nullptr);
    }
    void tab(const char* title)
    {
        model->selectTab(QString::fromLatin1(title));
        QCoreApplication::processEvents();
    }

    static void collect(QQuickItem* from, const QString& name, QList<QQuickItem*>& out)
    {
        for (QQuickItem* child : from->childItems()) {
            if (child->objectName() == name && child->isVisible())
                out.append(child);
            collect(child, name, out);
        }
    }
    QList<QQuickItem*> shown(const char* name) const
    {
        QList<QQuickItem*> out;
        collect(scene->rootItem(), QString::fromLatin1(name), out);
        return out;
    }
    QStringList shownTitles(const char* name, const char* property) const
    {
        QStringList out;
        for (QQuickItem* i : shown(name))
            out << i->property(property).toString();
        return out;
    }

    void loadServices(const QByteArrayList& services)
    {
        world.fake.script("GET", "/v1/services", FakeRender::json(FakeRender::page("service", services)));
        runTask(world.client->fetchServices());
    }

    time::ManualClock clock{kNow};
    time::ClockOverride pinned{clock};
    RenderWorld world;
    std::unique_ptr<QmlScene> scene;
    RenderDetailModel* model = nullptr;
};

class RenderDetailViewWithoutKey : public RenderDetailViewTest {
protected:
    RenderDetailViewWithoutKey() : RenderDetailViewTest({{QStringLiteral("c-1"), true, QString()}}) {}
};

QStringList pillTexts(const QVariantList& pills)
{
    QStringList out;
    for (const QVariant& p : pills)
        out << p.toMap().value("label").toString() + '=' + p.toMap().value("value").toString();
    return out;
}

} // namespace

TEST_F(RenderDetailViewTest, ServicesHeldAlreadyStartNoRequest)
{
    loadServices({FakeRender::service("a", "api")});
    const qsizetype before = world.fake.requests().size();
    open();
    QCoreApplication::processEvents();
    EXPECT_EQ(world.fake.requests().size(), before);
    EXPECT_EQ(model->servicesState(), "grid");
    EXPECT_EQ(model->servicesSubtitle(), "1 total");
    scene->expectNoWarnings();
}

TEST_F(RenderDetailViewWithoutKey, NoKeyShowsZeroPillsAndSyncSendsNothing)
{
    open();
    EXPECT_EQ(pillTexts(model->pills()), (QStringList{"Services=0", "Live=0", "Databases=0"}));
    EXPECT_EQ(shown("pill").size(), 3);
    EXPECT_TRUE(shown("servicesHeader").isEmpty());
    EXPECT_TRUE(shown("recentHeader").isEmpty());
    model->refresh();
    test::pollUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_TRUE(world.fake.requests().isEmpty());
    EXPECT_EQ(shown("syncArrow").size(), 1);
    scene->expectNoWarnings();
}

TEST_F(RenderDetailViewTest, OpeningLoadsTheFourListsAndTheOverviewShowsTenOfTwelveDeploys)
{
    world.fake.script("GET", "/v1/services", FakeRender::json(FakeRender::page("service", {
        FakeRender::service("a", "api"), FakeRender::service("b", "site", "static_site"),
        FakeRender::service("c", "worker", "background_worker"), FakeRender::service("s", "old", "web_service", "suspended")})));
    for (const char* id : {"a", "b", "c"}) {
        QByteArrayList deploys;
        for (int i = 0; i < 4; ++i)
            deploys << FakeRender::deploy(QByteArray(id) + QByteArray::number(i), "live",
                                          "2024-06-01T1" + QByteArray::number(i) + ":00:0" + QByteArray(id).replace('a', '1').replace('b', '2').replace('c', '3') + "Z");
        world.fake.script("GET", "/v1/services/" + QByteArray(id) + "/deploys", FakeRender::json(FakeRender::page("deploy", deploys)));
    }
    world.fake.script("GET", "/v1/postgres", FakeRender::json(FakeRender::page("postgres", {
        R"({"id":"p","name":"db","status":"available","plan":"free","region":"oregon","createdAt":"t","updatedAt":"t"})"})));
    world.fake.script("GET", "/v1/kv", FakeRender::json("[]"));
    world.fake.script("GET", "/v1/env-groups", FakeRender::json("[]"));
    open();
    ASSERT_TRUE(test::pollUntil([&] { return world.fake.requestsTo("/v1/env-groups").size() == 1 && !world.client->isLoadingDatabases(); }));
    QCoreApplication::processEvents();
    ASSERT_EQ(world.client->recentDeploys().size(), 12);
    EXPECT_EQ(pillTexts(model->pills()), (QStringList{"Services=4", "Live=3", "Suspended=1", "Databases=1"}));
    EXPECT_EQ(shown("recentRow").size(), 10);
    EXPECT_EQ(shown("recentDivider").size(), 9);
    EXPECT_EQ(shown("servicesHeader").size(), 1);

    tab("Databases");
    EXPECT_EQ(model->postgresSubtitle(), "1 instances");
    EXPECT_EQ(world.fake.requestsTo("/v1/postgres").size(), 1) << "instances held: the tab loads nothing";
    EXPECT_EQ(shown("databaseDivider").size(), 2);
    scene->expectNoWarnings();
}

TEST_F(RenderDetailViewTest, TheDatabasesTabLoadsWhenEmptyAndShowsThreeEmptyStates)
{
    loadServices({FakeRender::service("a", "api")});
    world.fake.script("GET", "/v1/postgres", FakeRender::json("[]"));
    world.fake.script("GET", "/v1/kv", FakeRender::json("[]"));
    world.fake.script("GET", "/v1/env-groups", FakeRender::json("[]"));
    open();
    tab("Databases");
    ASSERT_TRUE(test::pollUntil([&] { return world.fake.requestsTo("/v1/env-groups").size() == 1; }));
    ASSERT_TRUE(test::pollUntil([&] { return !world.client->isLoadingDatabases(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(shownTitles("sectionEmpty", "title"),
              (QStringList{"No PostgreSQL Instances", "No Key-Value Stores", "No Env Groups"}));
    EXPECT_EQ(shown("databaseDivider").size(), 2);
    EXPECT_FALSE(model->databasesLoading());
    scene->expectNoWarnings();
}

TEST_F(RenderDetailViewTest, TheDeploysTabPicksTheFirstWebServiceAndAsksForFifty)
{
    loadServices({FakeRender::service("c", "job", "cron_job"), FakeRender::service("w", "worker", "background_worker"),
                  FakeRender::service("a", "A"), FakeRender::service("b", "B")});
    QByteArrayList three;
    for (int i = 0; i < 3; ++i)
        three << FakeRender::deploy("d" + QByteArray::number(i), "live", "2024-06-01T10:00:00Z");
    world.fake.script("GET", "/v1/services/a/deploys", FakeRender::json(FakeRender::page("deploy", three)));
    open();
    tab("Deploys");
    EXPECT_EQ(model->selectedServiceIdText(), "a");
    QStringList chips;
    for (const QVariant& c : model->deployChips())
        chips << c.toMap().value("name").toString() + (c.toMap().value("selected").toBool() ? "*" : "");
    EXPECT_EQ(chips, (QStringList{"worker", "A*", "B"}));
    ASSERT_TRUE(test::pollUntil([&] { return model->historyState() == "list"; }));
    QCoreApplication::processEvents();
    const auto requests = world.fake.requestsTo("/v1/services/a/deploys");
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(FakeRender::queryItems(requests.first()), (QList<std::pair<QString, QString>>{{"limit", "50"}}));
    EXPECT_EQ(shown("historyRow").size(), 3);
    EXPECT_EQ(shown("historyDivider").size(), 2);
    EXPECT_EQ(shown("deployChip").size(), 3);

    // Back and forth keeps the choice and loads nothing again.
    tab("Overview");
    tab("Deploys");
    EXPECT_EQ(world.fake.requestsTo("/v1/services/a/deploys").size(), 1);
    scene->expectNoWarnings();
}

TEST_F(RenderDetailViewTest, ALateHistoryForAServiceNoLongerChosenIsDropped)
{
    loadServices({FakeRender::service("a", "A"), FakeRender::service("b", "B")});
    FakeHttpServer::Response slow(200);
    slow.pause(std::chrono::milliseconds(400)).header("Content-Type", "application/json")
        .body(FakeRender::page("deploy", {FakeRender::deploy("late", "live", "2024-06-01T10:00:00Z")}));
    world.fake.script("GET", "/v1/services/a/deploys", slow);
    world.fake.script("GET", "/v1/services/b/deploys", FakeRender::json(FakeRender::page("deploy", {
        FakeRender::deploy("mine", "build_failed", "2024-06-01T11:00:00Z")})));
    open();
    tab("Deploys");
    EXPECT_EQ(model->historyState(), "loading");
    model->selectDeployService(QStringLiteral("b"));
    ASSERT_TRUE(test::pollUntil([&] { return model->historyState() == "list"; }));
    test::pollUntil([] { return false; }, std::chrono::milliseconds(600));
    ASSERT_EQ(model->serviceDeployHistory().size(), 1);
    EXPECT_EQ(model->serviceDeployHistory().first().id, "mine");
    scene->expectNoWarnings();
}

TEST_F(RenderDetailViewTest, WithoutServicesBothTabsAskForAServiceAndNothingIsSent)
{
    world.fake.script("GET", "/v1/services", FakeRender::json("[]"));
    world.fake.script("GET", "/v1/postgres", FakeRender::json("[]"));
    world.fake.script("GET", "/v1/kv", FakeRender::json("[]"));
    world.fake.script("GET", "/v1/env-groups", FakeRender::json("[]"));
    open();
    ASSERT_TRUE(test::pollUntil([&] { return world.fake.requestsTo("/v1/env-groups").size() == 1; }));
    const qsizetype before = world.fake.requests().size();
    tab("Deploys");
    EXPECT_EQ(model->historyState(), "select");
    EXPECT_TRUE(shown("deployChip").isEmpty());
    tab("Metrics");
    EXPECT_EQ(model->metricsState(), "select");
    EXPECT_TRUE(shown("metricsChip").isEmpty());
    EXPECT_EQ(world.fake.requests().size(), before);
    scene->expectNoWarnings();
}

TEST_F(RenderDetailViewTest, TheMetricsTabChartsTheFirstWebService)
{
    loadServices({FakeRender::service("w", "worker", "background_worker"), FakeRender::service("a", "A"), FakeRender::service("b", "B")});
    world.fake.script("GET", "/v1/metrics/cpu", FakeRender::json('[' + FakeRender::series({{"2024-06-01T11:00:00Z", 12.5}}) + ']'));
    open();
    tab("Metrics");
    EXPECT_EQ(model->metricsServiceIdText(), "a");
    ASSERT_TRUE(test::pollUntil([&] { return !world.client->isLoadingMetrics() && !world.fake.requestsTo("/v1/metrics/cpu").isEmpty(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(model->metricsState(), "charts");
    EXPECT_EQ(shown("metricsChip").size(), 2);
    EXPECT_EQ(shown("cpuChart").size(), 1);
    EXPECT_EQ(world.client->cpuMetrics().size(), 1);
    // The chart came up empty; its time axis still moves to the series that arrived.
    QQuickItem* line = nullptr;
    for (QQuickItem* i : shown("cpuChart").first()->findChildren<QQuickItem*>()) {
        if (i->property("axisMin").isValid())
            line = i;
    }
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->property("axisMin").toDateTime(), QDateTime(QDate(2024, 6, 1), QTime(11, 0), Qt::UTC));
    scene->expectNoWarnings();
}
