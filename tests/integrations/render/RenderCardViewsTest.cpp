// The cron job, database health, deploy and deploy timeline cards offscreen
// over the real client and the loopback fake, on a pinned clock: which state
// each shows, what the rows read, and what appearing and the buttons send.
// Any QML warning fails.
#include "RenderTestWorld.h"

#include "core/time/Clock.h"
#include "integrations/render/RenderCards.h"
#include "integrations/render/cards/RenderCardModels.h"
#include "support/PollUntil.h"
#include "support/QmlScene.h"
#include "support/RunTask.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QQuickItem>

using namespace pellory;
using pellory::render::RenderCards;
using pellory::render::RenderCronJobModel;
using pellory::render::RenderCronRuns;
using pellory::render::RenderDatabaseHealthModel;
using pellory::render::RenderDeployCardModel;
using pellory::render::RenderDeployTimelineModel;
using pellory::test::FakeRender;
using pellory::test::QmlScene;
using pellory::test::RenderConnectionSpec;
using pellory::test::RenderWorld;
using pellory::test::runTask;

namespace {

const QDateTime kNow(QDate(2024, 6, 1), QTime(12, 0), Qt::UTC);

class RenderCardViewsTest : public testing::Test {
protected:
    explicit RenderCardViewsTest(QList<RenderConnectionSpec> connections = {{QStringLiteral("c-1"), true, QStringLiteral("rnd_key")}})
        : world(std::move(connections))
    {
        RenderCards::setService(world.client.get());
    }
    ~RenderCardViewsTest() override { RenderCards::setService(nullptr); }

    std::unique_ptr<QmlScene> show(const char* type, QSize size = QSize(420, 420))
    {
        auto scene = std::make_unique<QmlScene>(size);
        EXPECT_TRUE(scene->loadClean(
            QUrl(QStringLiteral("qrc:/Pellory/Integrations/Render/Cards/%1.qml").arg(QLatin1String(type)))))
            << type;
        QCoreApplication::processEvents();
        return scene;
    }

    static void collect(QQuickItem* from, const QString& name, QList<QQuickItem*>& out)
    {
        for (QQuickItem* child : from->childItems()) {
            if (child->objectName() == name)
                out.append(child);
            collect(child, name, out);
        }
    }
    static QList<QQuickItem*> visibleItems(QmlScene& scene, const char* name)
    {
        QList<QQuickItem*> all;
        collect(scene.rootItem(), QString::fromLatin1(name), all);
        QList<QQuickItem*> out;
        for (QQuickItem* i : all) {
            if (i->isVisible())
                out.append(i);
        }
        return out;
    }
    template<typename Model>
    static Model* modelOf(QmlScene& scene)
    {
        return scene.rootItem()->findChild<Model*>();
    }

    void loadServices(const QByteArrayList& services)
    {
        world.fake.script("GET", "/v1/services", FakeRender::json(FakeRender::page("service", services)));
        runTask(world.client->fetchServices());
    }

    time::ManualClock clock{kNow};
    time::ClockOverride pinned{clock};
    RenderWorld world;
};

class RenderCardViewsNotConnected : public RenderCardViewsTest {
protected:
    RenderCardViewsNotConnected() : RenderCardViewsTest({{QStringLiteral("c-1"), false, QStringLiteral("rnd_key")}}) {}
};

QVariantMap row(const QVariantList& rows, int index) { return rows.value(index).toMap(); }

} // namespace

TEST_F(RenderCardViewsNotConnected, EveryCardShowsNotConnectedAndLoadsNothingEvenWithDataHeld)
{
    for (const char* type : {"RenderCronJobCard", "RenderDatabaseHealthCard", "RenderDeployCard", "RenderDeployTimelineWidget"}) {
        auto scene = show(type);
        EXPECT_EQ(scene->rootItem()->property("mode").toString(), "notConnected") << type;
        scene->expectNoWarnings();
    }
    EXPECT_TRUE(world.fake.requests().isEmpty());

    // Data loaded while connected before (the fetch itself asks no registry): no count, no refresh.
    world.fake.script("GET", "/v1/services", FakeRender::json(FakeRender::page("service", {FakeRender::service("j", "job", "cron_job")})));
    runTask(world.client->fetchServices());
    auto cron = show("RenderCronJobCard");
    EXPECT_TRUE(visibleItems(*cron, "cronCount").isEmpty());
    EXPECT_EQ(cron->rootItem()->property("mode").toString(), "notConnected");
    auto timeline = show("RenderDeployTimelineWidget");
    EXPECT_EQ(visibleItems(*timeline, "connectRender").size(), 1);
    EXPECT_TRUE(visibleItems(*timeline, "picker").isEmpty());
}

TEST_F(RenderCardViewsTest, CronJobsListWithDotsScheduleAndLastRun)
{
    loadServices({FakeRender::service("w", "api"),
                  FakeRender::service("j1", "nightly", "cron_job", "suspended", R"("schedule":"0 3 * * *","lastSuccessfulRunAt":"2024-06-01T11:00:00.250Z")"),
                  FakeRender::service("j2", "hourly", "cron_job", "Suspended", R"("lastSuccessfulRunAt":"2024-06-01T11:55:00Z")"),
                  FakeRender::service("j3", "weekly", "cron_job", "not_suspended", R"("lastSuccessfulRunAt":"2024-06-01T11:55:00")")});
    auto scene = show("RenderCronJobCard");
    EXPECT_EQ(scene->rootItem()->property("mode").toString(), "list");
    const auto counts = visibleItems(*scene, "cronCount");
    ASSERT_EQ(counts.size(), 1);
    EXPECT_EQ(counts.first()->property("text").toString(), "3");

    const QVariantList rows = modelOf<RenderCronJobModel>(*scene)->rows();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(row(rows, 0).value("schedule").toString(), "0 3 * * *");
    EXPECT_EQ(row(rows, 0).value("lastRun").toString(), "Last: 59m ago");
    EXPECT_EQ(row(rows, 1).value("schedule").toString(), "");
    EXPECT_EQ(row(rows, 1).value("lastRun").toString(), "Last: 5m ago");
    EXPECT_EQ(row(rows, 2).value("lastRun").toString(), "") << "a time without a zone is no internet date-time";

    const auto dots = visibleItems(*scene, "statusDot");
    const auto buttons = visibleItems(*scene, "runNow");
    ASSERT_EQ(dots.size(), 3);
    ASSERT_EQ(buttons.size(), 3);
    EXPECT_NE(dots[0]->property("color"), dots[1]->property("color")) << "only the exact word \"suspended\" suspends";
    EXPECT_EQ(dots[1]->property("color"), dots[2]->property("color"));
    EXPECT_FALSE(buttons[0]->property("enabledRun").toBool());
    EXPECT_TRUE(buttons[1]->property("enabledRun").toBool());
    scene->expectNoWarnings();
}

TEST_F(RenderCardViewsTest, ARefusedRunIsReportedOnceReloadsOnceAndOutlivesTheCard)
{
    loadServices({FakeRender::service("job", "nightly", "cron_job")});
    world.fake.script("POST", "/v1/services/job/jobs/cron/run", FakeRender::json(R"({"message":"forbidden"})", 403));
    const qsizetype servicesBefore = world.fake.requestsTo("/v1/services").size();

    auto scene = show("RenderCronJobCard");
    auto* model = modelOf<RenderCronJobModel>(*scene);
    EXPECT_TRUE(visibleItems(*scene, "runNow").size() == 1);
    model->run(QStringLiteral("job"));
    EXPECT_TRUE(model->triggeringIds().contains(QStringLiteral("job")));
    QCoreApplication::processEvents();
    EXPECT_TRUE(visibleItems(*scene, "runNow").isEmpty()) << "the indicator replaces the button";
    ASSERT_TRUE(test::pollUntil([&] { return model->triggeringIds().isEmpty(); }));
    EXPECT_EQ(world.fake.requestsTo("/v1/services/job/jobs/cron/run").size(), 1);
    EXPECT_EQ(world.fake.requestsTo("/v1/services").size(), servicesBefore + 1);
    EXPECT_EQ(world.reportCount, 1);
    EXPECT_EQ(visibleItems(*scene, "runNow").size(), 1);

    // The card goes while its run is in flight: the run and its reload still finish.
    world.fake.script("POST", "/v1/services/job/jobs/cron/run", FakeRender::json("{}", 202));
    modelOf<RenderCronJobModel>(*scene)->run(QStringLiteral("job"));
    scene.reset();
    ASSERT_TRUE(test::pollUntil([&] { return RenderCronRuns::running() == 0; }));
    EXPECT_EQ(world.fake.requestsTo("/v1/services/job/jobs/cron/run").size(), 2);
    EXPECT_EQ(world.fake.requestsTo("/v1/services").size(), servicesBefore + 2);
}

TEST_F(RenderCardViewsTest, CronCardWithoutCronJobsOffersTheDashboardAndASingleJobHasNoDivider)
{
    loadServices({FakeRender::service("w", "api")});
    auto scene = show("RenderCronJobCard");
    EXPECT_EQ(scene->rootItem()->property("mode").toString(), "empty");
    EXPECT_EQ(visibleItems(*scene, "openDashboard").size(), 1);
    EXPECT_TRUE(visibleItems(*scene, "cronCount").isEmpty());

    loadServices({FakeRender::service("j", "only", "cron_job")});
    QCoreApplication::processEvents();
    EXPECT_EQ(scene->rootItem()->property("mode").toString(), "list");
    EXPECT_EQ(visibleItems(*scene, "cronRow").size(), 1);
    EXPECT_TRUE(visibleItems(*scene, "HVDivider").isEmpty());
    scene->expectNoWarnings();
}

TEST_F(RenderCardViewsTest, DatabaseHealthColoursCountsAndSections)
{
    world.fake.script("GET", "/v1/postgres", FakeRender::json(FakeRender::page("postgres", {
        R"({"id":"pg-1","name":"main","status":"updating","plan":"standard plan","region":"oregon","version":"16","createdAt":"t","updatedAt":"t"})",
        R"({"id":"pg-2","name":"old","status":"suspended","plan":"free","region":"ohio","createdAt":"t","updatedAt":"t"})"})));
    world.fake.script("GET", "/v1/kv", FakeRender::json(FakeRender::page("keyvalue", {
        R"({"id":"kv-1","name":"cache","status":"updating","plan":"starter","region":"oregon","createdAt":"t","updatedAt":"t"})",
        R"({"id":"kv-2","name":"queue","status":"AVAILABLE","plan":"starter","region":"oregon","createdAt":"t","updatedAt":"t"})"})));
    auto scene = show("RenderDatabaseHealthCard");
    ASSERT_TRUE(test::pollUntil([&] { return world.client->keyValueInstances().size() == 2 && !world.client->isLoadingDatabases(); }));
    QCoreApplication::processEvents();
    auto* model = modelOf<RenderDatabaseHealthModel>(*scene);
    EXPECT_EQ(model->mode(), "list");
    EXPECT_EQ(model->countText(), "2 PostgreSQL, 2 KV");
    const QVariantList pg = model->postgresRows();
    const QVariantList kv = model->keyValueRows();
    EXPECT_EQ(row(pg, 0).value("color").toString(), "hvWarning");
    EXPECT_EQ(row(pg, 0).value("version").toString(), "v16");
    EXPECT_EQ(row(pg, 0).value("plan").toString(), "Standard Plan");
    EXPECT_EQ(row(pg, 1).value("color").toString(), "secondary");
    EXPECT_EQ(row(pg, 1).value("version").toString(), "");
    EXPECT_EQ(row(kv, 0).value("color").toString(), "hvDanger") << "Key-Value knows no \"updating\"";
    EXPECT_EQ(row(kv, 1).value("color").toString(), "hvSuccess");
    EXPECT_EQ(visibleItems(*scene, "sectionDivider").size(), 1);
    EXPECT_EQ(visibleItems(*scene, "healthDot").size(), 4);
    scene->expectNoWarnings();
}

TEST_F(RenderCardViewsTest, DatabaseHealthWithOnlyKeyValueHasNoDividerAndNoPostgresTitle)
{
    world.fake.script("GET", "/v1/postgres", FakeRender::json("[]"));
    world.fake.script("GET", "/v1/kv", FakeRender::json(FakeRender::page("keyvalue", {
        R"({"id":"kv-1","name":"cache","status":"creating","plan":"starter","region":"oregon","createdAt":"t","updatedAt":"t"})"})));
    runTask(world.client->fetchDatabases());
    const qsizetype before = world.fake.requests().size();
    auto scene = show("RenderDatabaseHealthCard");
    EXPECT_EQ(world.fake.requests().size(), before) << "lists held: nothing is loaded";
    auto* model = modelOf<RenderDatabaseHealthModel>(*scene);
    EXPECT_EQ(model->countText(), "0 PostgreSQL, 1 KV");
    EXPECT_TRUE(visibleItems(*scene, "sectionDivider").isEmpty());
    EXPECT_TRUE(visibleItems(*scene, "postgresTitle").isEmpty());
    EXPECT_EQ(visibleItems(*scene, "keyValueTitle").size(), 1);

    // A reload hides the rows behind the skeleton; the count stays.
    for (const QByteArray path : {QByteArray("/v1/postgres"), QByteArray("/v1/kv")}) {
        test::FakeHttpServer::Response slow(200);
        slow.pause(std::chrono::milliseconds(300)).header("Content-Type", "application/json").body("[]");
        world.fake.script("GET", path, slow);
    }
    startDetached("test reload", world.client->fetchDatabases());
    QCoreApplication::processEvents();
    EXPECT_EQ(model->mode(), "loading");
    EXPECT_EQ(model->countText(), "0 PostgreSQL, 1 KV");
    ASSERT_TRUE(test::pollUntil([&] { return !world.client->isLoadingDatabases(); }));
    scene->expectNoWarnings();
}

TEST_F(RenderCardViewsTest, TheDeployCardShowsTheSixNewestWithDurationsAndDetails)
{
    loadServices({FakeRender::service("a", "api"), FakeRender::service("b", "")});
    QByteArrayList first, second;
    first << FakeRender::deploy("d1", "live", "2024-06-01T11:59:00Z", R"("finishedAt":"2024-06-01T11:59:59Z","commit":{"id":"abc","message":"Fix login\nmore"})")
          << FakeRender::deploy("d2", "canceled", "2024-06-01T11:58:00.5Z", R"("finishedAt":"2024-06-01T11:59:00.5Z","trigger":"new_commit")")
          << FakeRender::deploy("d3", "pre_deploy_in_progress", "2024-06-01T11:57:00Z", R"("finishedAt":"2024-06-01T11:59:05Z")")
          << FakeRender::deploy("d4", "build_failed", "2024-06-01T11:56:00Z", R"("finishedAt":"2024-06-01T11:55:00Z")")
          << FakeRender::deploy("d5", "live", "2024-06-01T11:55:00Z");
    second << FakeRender::deploy("e1", "live", "2024-06-01T11:54:00Z") << FakeRender::deploy("e2", "live", "2024-06-01T11:53:00Z");
    world.fake.script("GET", "/v1/services/a/deploys", FakeRender::json(FakeRender::page("deploy", first)));
    world.fake.script("GET", "/v1/services/b/deploys", FakeRender::json(FakeRender::page("deploy", second)));
    auto scene = show("RenderDeployCard");
    ASSERT_TRUE(test::pollUntil([&] { return world.client->recentDeploys().size() == 7; }));
    QCoreApplication::processEvents();
    auto* model = modelOf<RenderDeployCardModel>(*scene);
    const QVariantList rows = model->rows();
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(row(rows, 0).value("duration").toString(), "59s");
    EXPECT_EQ(row(rows, 1).value("duration").toString(), "1m 0s");
    EXPECT_EQ(row(rows, 2).value("duration").toString(), "2m 5s");
    EXPECT_EQ(row(rows, 3).value("duration").toString(), "") << "finished before it started";
    EXPECT_EQ(row(rows, 0).value("detail").toString(), "Fix login");
    EXPECT_EQ(row(rows, 1).value("detail").toString(), "New Commit");
    EXPECT_EQ(row(rows, 2).value("detail").toString(), "");
    EXPECT_EQ(row(rows, 1).value("statusText").toString(), "Canceled");
    EXPECT_EQ(row(rows, 1).value("statusColor").toString(), "secondary");
    EXPECT_EQ(row(rows, 2).value("statusText").toString(), "Pre-Deploy");
    EXPECT_EQ(row(rows, 2).value("statusColor").toString(), "hvWarning");
    EXPECT_EQ(row(rows, 0).value("ago").toString(), "1m ago");
    EXPECT_EQ(row(rows, 5).value("service").toString(), "b") << "no name: the service id";
    EXPECT_EQ(visibleItems(*scene, "deployRow").size(), 6);
    EXPECT_EQ(visibleItems(*scene, "HVDivider").size(), 0);
    EXPECT_TRUE(model->showRefresh());
    scene->expectNoWarnings();
}

TEST_F(RenderCardViewsTest, TheTimelineSelectsTheDefaultAsksForFiftyAndShowsLongHashesOnly)
{
    loadServices({FakeRender::service("c", "job", "cron_job"), FakeRender::service("w", "worker", "background_worker"),
                  FakeRender::service("a", "api", "web_service", "suspended")});
    world.fake.script("GET", "/v1/services/a/deploys", FakeRender::json(FakeRender::page("deploy", {
        FakeRender::deploy("d1", "live", "2024-06-01T11:00:00Z", R"("trigger":"deploy_hook","commit":{"id":"abcdef","message":"Six"})"),
        FakeRender::deploy("d2", "build_failed", "2024-06-01T10:00:00Z", R"("commit":{"id":"abcdef12345","message":"Seven\nbody"})")})));
    auto scene = show("RenderDeployTimelineWidget", QSize(420, 480));
    auto* model = modelOf<RenderDeployTimelineModel>(*scene);
    ASSERT_TRUE(test::pollUntil([&] { return model->deployHistory().size() == 2 && !model->isLoadingHistory(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(model->selectedServiceIdText(), "a");
    const auto requests = world.fake.requestsTo("/v1/services/a/deploys");
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(FakeRender::queryItems(requests.first()), (QList<std::pair<QString, QString>>{{"limit", "50"}}));

    const QVariantList chips = model->chips();
    ASSERT_EQ(chips.size(), 2) << "no cron job chip";
    EXPECT_EQ(row(chips, 0).value("icon").toString(), "cpu");
    EXPECT_TRUE(row(chips, 1).value("selected").toBool());
    const QVariantList rows = model->rows();
    EXPECT_EQ(row(rows, 0).value("hash").toString(), "");
    EXPECT_EQ(row(rows, 1).value("hash").toString(), "abcdef1");
    EXPECT_EQ(row(rows, 0).value("trigger").toString(), "Deploy Hook");
    EXPECT_EQ(row(rows, 1).value("message").toString(), "Seven");
    EXPECT_EQ(model->mode(), "timeline");
    EXPECT_EQ(visibleItems(*scene, "refresh").size(), 1);
    EXPECT_EQ(visibleItems(*scene, "hashChip").size(), 1);

    // Another chip: the old rows stay until its (empty) history arrives.
    world.fake.script("GET", "/v1/services/w/deploys", FakeRender::json("[]"));
    model->selectService(QStringLiteral("w"));
    EXPECT_EQ(model->mode(), "timeline");
    ASSERT_TRUE(test::pollUntil([&] { return !model->isLoadingHistory(); }));
    EXPECT_EQ(model->mode(), "empty");
    scene->expectNoWarnings();
}

TEST_F(RenderCardViewsTest, TheTimelineTakesTheFirstWebServiceWhenServicesArriveLater)
{
    auto scene = show("RenderDeployTimelineWidget");
    auto* model = modelOf<RenderDeployTimelineModel>(*scene);
    ASSERT_TRUE(test::pollUntil([&] { return !world.client->isLoadingServices(); }));
    EXPECT_EQ(model->mode(), "select") << "the first load failed (404)";
    world.fake.script("GET", "/v1/services/web/deploys", FakeRender::json("[]"));
    loadServices({FakeRender::service("w", "worker", "background_worker"), FakeRender::service("web", "site")});
    EXPECT_EQ(model->selectedServiceIdText(), "web");
    ASSERT_TRUE(test::pollUntil([&] { return world.fake.requestsTo("/v1/services/web/deploys").size() == 1; }));
    scene->expectNoWarnings();
}
