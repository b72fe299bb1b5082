// The Render client against the loopback fake: the key lookup, requests as
// sent, each load's publishing rules, the derived summary, the cron run and
// every failure with its report.
#include "RenderTestWorld.h"

#include "core/time/Clock.h"
#include "support/ClosedPort.h"
#include "support/RunTask.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTimer>

using namespace pellory::render;
using pellory::test::FakeHttpServer;
using pellory::test::FakeRender;
using pellory::test::RenderConnectionSpec;
using pellory::test::RenderWorld;
using pellory::test::runTask;
using namespace std::chrono_literals;

namespace {

FakeHttpServer::Response servicesAnswer(const QByteArrayList& services)
{
    return FakeRender::json(FakeRender::page("service", services));
}

FakeHttpServer::Response deploysAnswer(const QByteArrayList& deploys)
{
    return FakeRender::json(FakeRender::page("deploy", deploys));
}

// Loads `services` into the client through the fake.
void loadServices(RenderWorld& world, const QByteArrayList& services)
{
    world.fake.script("GET", "/v1/services", servicesAnswer(services));
    runTask(world.client->fetchServices());
    ASSERT_EQ(world.client->services().size(), services.size());
}

} // namespace

TEST(RenderClient, SendsTheBearerKeyToTheAddressFromSettings)
{
    RenderWorld world;
    EXPECT_EQ(world.client->baseUrl(), world.fake.baseUrl());
    world.fake.script("GET", "/v1/services", servicesAnswer({FakeRender::service("srv-1", "api")}));
    runTask(world.client->fetchServices());

    ASSERT_EQ(world.fake.requests().size(), 1);
    const auto& sent = world.fake.requests().first();
    EXPECT_EQ(sent.method, "GET");
    EXPECT_EQ(sent.target, "/v1/services?limit=100");
    EXPECT_EQ(sent.header("Authorization"), "Bearer rnd_key");
    EXPECT_EQ(world.client->services().first().id, "srv-1");
}

struct Unconfigured {
    const char* name;
    QList<RenderConnectionSpec> connections;
};

class RenderClientUnconfigured : public testing::TestWithParam<Unconfigured> {};

TEST_P(RenderClientUnconfigured, SendsNothingAndReportsNothing)
{
    RenderWorld world(GetParam().connections);
    world.fake.script("GET", "/v1/services", servicesAnswer({FakeRender::service("srv-1", "api")}));
    EXPECT_FALSE(world.client->apiToken());
    runTask(world.client->fetchServices());
    runTask(world.client->fetchRecentDeploys());
    runTask(world.client->fetchDatabases());
    runTask(world.client->triggerCronJob(QStringLiteral("srv-1")));
    EXPECT_TRUE(world.fake.requests().isEmpty());
    EXPECT_EQ(world.reportCount, 0);
    EXPECT_FALSE(world.client->isLoadingServices());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RenderClientUnconfigured,
    testing::Values(Unconfigured{"noConnection", {}},
                    Unconfigured{"notConnected", {{QStringLiteral("c-1"), false, QStringLiteral("rnd_key")}}},
                    Unconfigured{"emptyKey", {{QStringLiteral("c-1"), true, QString()}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RenderClient, TakesTheConnectedOneOfTwoConnections)
{
    RenderWorld world({{QStringLiteral("c-1"), false, QStringLiteral("old_key")}, {QStringLiteral("c-2"), true, QStringLiteral("new_key")}});
    EXPECT_EQ(world.client->apiToken(), QStringLiteral("new_key"));
}

TEST(RenderClient, AnEmptyQueryAddsNoQuestionMark)
{
    RenderWorld world;
    const auto body = runTask(world.client->request(QStringLiteral("owners"), {}));
    EXPECT_FALSE(body);
    ASSERT_EQ(world.fake.requests().size(), 1);
    EXPECT_EQ(world.fake.requests().first().target, "/v1/owners");
}

TEST(RenderClient, AnEmpty2xxBodyIsReturnedAndThenFailsToDecodeQuietly)
{
    RenderWorld world;
    loadServices(world, {FakeRender::service("srv-1", "api")});
    world.fake.script("GET", "/v1/services", FakeHttpServer::Response(200));
    const auto body = runTask(world.client->request(QStringLiteral("services"), {{QStringLiteral("limit"), QStringLiteral("100")}}));
    ASSERT_TRUE(body);
    EXPECT_TRUE(body->isEmpty());
    runTask(world.client->fetchServices());
    EXPECT_EQ(world.client->services().size(), 1);
    EXPECT_EQ(world.reportCount, 0);
}

struct StatusCase {
    const char* name;
    int status;
    QString key;
    QStringList toasts;
};

class RenderClientStatus : public testing::TestWithParam<StatusCase> {};

TEST_P(RenderClientStatus, IsReportedOnceWithItsStatusAndKeepsTheList)
{
    RenderWorld world;
    loadServices(world, {FakeRender::service("srv-1", "api")});
    QSignalSpy changed(world.client.get(), &RenderService::servicesChanged);
    world.fake.script("GET", "/v1/services", FakeRender::json(R"({"message":"no"})", GetParam().status));
    runTask(world.client->fetchServices());
    runTask(world.client->fetchServices()); // the same key within 300 s is dropped
    EXPECT_EQ(world.reportCount, 1);
    EXPECT_TRUE(world.errors.recentErrors().contains(GetParam().key));
    EXPECT_EQ(world.presenter->toasts, GetParam().toasts);
    EXPECT_EQ(world.client->services().size(), 1);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(world.client->isLoadingServices());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RenderClientStatus,
    testing::Values(StatusCase{"unauthorized", 401, QStringLiteral("render.401"),
                               {QStringLiteral("Render authentication failed — please reconnect.")}},
                    StatusCase{"rateLimited", 429, QStringLiteral("render.429"),
                               {QStringLiteral("Render rate limit reached — retrying shortly.")}},
                    StatusCase{"notFound", 404, QStringLiteral("render.404"), {}},
                    StatusCase{"notModified", 304, QStringLiteral("render.304"), {}},
                    StatusCase{"serverError", 500, QStringLiteral("render.500"), {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RenderClient, A401AfterThe300SecondWindowIsReportedAgain)
{
    RenderWorld world;
    world.fake.script("GET", "/v1/services", {FakeRender::json("{}", 401), FakeRender::json("{}", 401)});
    runTask(world.client->fetchServices());
    world.now = world.now.addSecs(299);
    runTask(world.client->fetchServices());
    EXPECT_EQ(world.presenter->toasts.size(), 1);
    world.now = world.now.addSecs(2);
    runTask(world.client->fetchServices());
    EXPECT_EQ(world.presenter->toasts.size(), 2);
}

TEST(RenderClient, ATransportFailureIsAnInfoReportShownNowhere)
{
    pellory::test::ClosedPort closed;
    RenderWorld world;
    RenderService client({world.registry.get(), &world.errors, QUrl(QStringLiteral("http://127.0.0.1:%1/v1/").arg(closed.port()))});
    runTask(client.fetchServices());
    EXPECT_EQ(world.reportCount, 1);
    EXPECT_TRUE(world.errors.recentErrors().contains(QStringLiteral("render.0")));
    EXPECT_TRUE(world.presenter->toasts.isEmpty());
}

TEST(RenderClient, ACancelledRequestReportsNothing)
{
    RenderWorld world;
    world.fake.script("GET", "/v1/services", FakeHttpServer::Response::never());
    std::stop_source stop;
    QTimer::singleShot(100ms, [&stop] { stop.request_stop(); });
    runTask(world.client->fetchServices(stop.get_token()));
    EXPECT_EQ(world.reportCount, 0);
    EXPECT_FALSE(world.client->isLoadingServices());
}

TEST(RenderServicesLoad, OneBadElementKeepsTheOldListAndReportsNothing)
{
    RenderWorld world;
    loadServices(world, {FakeRender::service("srv-1", "api")});
    world.fake.script("GET", "/v1/services", servicesAnswer({FakeRender::service("srv-2", "web"), FakeRender::service("srv-3", "x", "lambda")}));
    runTask(world.client->fetchServices());
    EXPECT_EQ(world.client->services().first().id, "srv-1");
    EXPECT_EQ(world.reportCount, 0);
}

TEST(RenderServicesLoad, NotifiesOnlyWhenTheListDiffers)
{
    RenderWorld world;
    QSignalSpy changed(world.client.get(), &RenderService::servicesChanged);
    QSignalSpy loading(world.client.get(), &RenderService::isLoadingServicesChanged);
    loadServices(world, {FakeRender::service("srv-1", "api")});
    runTask(world.client->fetchServices());
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(loading.count(), 4);
    loadServices(world, {FakeRender::service("srv-1", "api-renamed")});
    EXPECT_EQ(changed.count(), 2);
}

struct SelectionCase {
    const char* name;
    QByteArrayList services;
    std::optional<QString> preset;
    std::optional<QString> expected;
};

class RenderSelection : public testing::TestWithParam<SelectionCase> {};

TEST_P(RenderSelection, DefaultsToTheFirstWebService)
{
    RenderWorld world;
    if (GetParam().preset)
        world.client->setSelectedServiceId(GetParam().preset);
    world.fake.script("GET", "/v1/services", servicesAnswer(GetParam().services));
    runTask(world.client->fetchServices());
    EXPECT_EQ(world.client->selectedServiceId(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RenderSelection,
    testing::Values(
        SelectionCase{"webAfterCron", {FakeRender::service("a", "cron", "cron_job"), FakeRender::service("b", "web")}, std::nullopt, QStringLiteral("b")},
        SelectionCase{"onlyCron", {FakeRender::service("a", "cron", "cron_job")}, std::nullopt, QStringLiteral("a")},
        SelectionCase{"empty", {}, std::nullopt, std::nullopt},
        SelectionCase{"kept", {FakeRender::service("b", "web")}, QStringLiteral("gone"), QStringLiteral("gone")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RenderRecentDeploys, AsksTheFirstFiveEligibleServicesOneAfterAnother)
{
    RenderWorld world;
    QByteArrayList services{FakeRender::service("cron", "c", "cron_job"), FakeRender::service("held", "h", "web_service", "suspended")};
    for (int i = 1; i <= 7; ++i)
        services.append(FakeRender::service("s" + QByteArray::number(i), "svc" + QByteArray::number(i), i % 2 ? "web_service" : "background_worker"));
    loadServices(world, services);
    for (int i = 1; i <= 7; ++i) {
        const QByteArray id = "s" + QByteArray::number(i);
        world.fake.script("GET", "/v1/services/" + id + "/deploys",
                          FakeHttpServer::Response(200).header("Content-Type", "application/json").pause(30ms)
                              .body(FakeRender::page("deploy", {FakeRender::deploy("d" + id, "live", "2024-01-0" + QByteArray::number(i) + "T00:00:00Z")})));
    }
    const qsizetype before = world.fake.requests().size();
    runTask(world.client->fetchRecentDeploys());

    QByteArrayList asked;
    for (qsizetype i = before; i < world.fake.requests().size(); ++i) {
        asked.append(world.fake.requests()[i].path());
        EXPECT_EQ(world.fake.requests()[i].query(), "limit=5");
    }
    EXPECT_EQ(asked, (QByteArrayList{"/v1/services/s1/deploys", "/v1/services/s2/deploys", "/v1/services/s3/deploys",
                                     "/v1/services/s4/deploys", "/v1/services/s5/deploys"}));
    const auto& deploys = world.client->recentDeploys();
    ASSERT_EQ(deploys.size(), 5);
    EXPECT_EQ(deploys.first().id, "ds5") << "newest first";
    EXPECT_EQ(deploys.first().serviceName, "svc5");
    EXPECT_EQ(deploys.first().serviceId, "s5");
    EXPECT_EQ(deploys.last().id, "ds1");
}

TEST(RenderRecentDeploys, TheNextServiceIsAskedOnlyAfterTheAnswer)
{
    RenderWorld world;
    loadServices(world, {FakeRender::service("s1", "a"), FakeRender::service("s2", "b"), FakeRender::service("s3", "c")});
    world.fake.script("GET", "/v1/services/s1/deploys", deploysAnswer({}));
    world.fake.script("GET", "/v1/services/s2/deploys", FakeHttpServer::Response::never());
    world.fake.script("GET", "/v1/services/s3/deploys", deploysAnswer({}));
    std::stop_source stop;
    QObject::connect(&world.fake.server, &FakeHttpServer::requestReceived, [&] {
        if (world.fake.requests().last().path() == "/v1/services/s2/deploys")
            QTimer::singleShot(300ms, [&stop] { stop.request_stop(); });
    });
    runTask(world.client->fetchRecentDeploys(stop.get_token()));
    EXPECT_EQ(world.fake.requestsTo("/v1/services/s2/deploys").size(), 1);
    EXPECT_TRUE(world.fake.requestsTo("/v1/services/s3/deploys").isEmpty()) << "s3 waits for s2's answer";
    EXPECT_FALSE(world.client->isLoadingDeploys());
    EXPECT_EQ(world.reportCount, 0);
}

TEST(RenderRecentDeploys, SortsNewestFirstStablyWithUnreadableTimesLast)
{
    QList<RenderDeploy> deploys(5);
    const char* stamps[] = {"garbage", "2024-01-01T00:00:00Z", "2024-03-01T00:00:00.500Z", "2024-01-01T00:00:00.000Z", ""};
    for (int i = 0; i < 5; ++i) {
        deploys[i].id = QString::number(i);
        deploys[i].createdAt = QString::fromLatin1(stamps[i]);
    }
    RenderService::sortNewestFirst(deploys);
    QStringList order;
    for (const auto& d : deploys)
        order << d.id;
    EXPECT_EQ(order, (QStringList{"2", "1", "3", "0", "4"}));
}

TEST(RenderRecentDeploys, IsAlwaysReplacedEvenWhenEmpty)
{
    RenderWorld world;
    loadServices(world, {FakeRender::service("s1", "api")});
    world.fake.script("GET", "/v1/services/s1/deploys", deploysAnswer({FakeRender::deploy("d1", "live", "2024-01-01T00:00:00Z")}));
    runTask(world.client->fetchRecentDeploys());
    ASSERT_EQ(world.client->recentDeploys().size(), 1);
    world.fake.script("GET", "/v1/services/s1/deploys", FakeRender::json("{}", 500));
    runTask(world.client->fetchRecentDeploys());
    EXPECT_TRUE(world.client->recentDeploys().isEmpty());
    EXPECT_FALSE(world.client->isLoadingDeploys());
}

TEST(RenderServiceDeploys, AnUnknownServiceSendsNothing)
{
    RenderWorld world;
    loadServices(world, {FakeRender::service("s1", "api")});
    const qsizetype before = world.fake.requests().size();
    EXPECT_TRUE(runTask(world.client->fetchServiceDeploys(QStringLiteral("nope"), 50)).isEmpty());
    EXPECT_EQ(world.fake.requests().size(), before);

    world.fake.script("GET", "/v1/services/s1/deploys", deploysAnswer({FakeRender::deploy("old", "live", "2024-01-01T00:00:00Z"), FakeRender::deploy("new", "live", "2024-02-01T00:00:00Z")}));
    const auto deploys = runTask(world.client->fetchServiceDeploys(QStringLiteral("s1"), 50));
    ASSERT_EQ(deploys.size(), 2);
    EXPECT_EQ(deploys.first().id, "old") << "answer order, not re-sorted";
    EXPECT_EQ(deploys.first().serviceName, "api");
    EXPECT_EQ(world.fake.requests().last().query(), "limit=50");
    EXPECT_TRUE(world.client->recentDeploys().isEmpty());
}

TEST(RenderDatabases, PublishesEachAnswerOnItsOwnAfterBoth)
{
    RenderWorld world;
    const QByteArray pg = R"({"id":"p1","name":"db","status":"available","plan":"free","region":"oregon","createdAt":"t","updatedAt":"t"})";
    const QByteArray kv = R"({"id":"k1","name":"cache","status":"available","plan":"free","region":"oregon","createdAt":"t","updatedAt":"t"})";
    world.fake.script("GET", "/v1/postgres", FakeRender::json(FakeRender::page("postgres", {pg})));
    world.fake.script("GET", "/v1/kv", FakeHttpServer::Response(200).header("Content-Type", "application/json").pause(150ms).body(FakeRender::page("keyvalue", {kv})));
    QElapsedTimer sinceStart;
    qint64 postgresPublishedAt = -1;
    QStringList order;
    QObject::connect(world.client.get(), &RenderService::postgresInstancesChanged, [&] {
        postgresPublishedAt = sinceStart.elapsed();
        order << "postgres";
    });
    QObject::connect(world.client.get(), &RenderService::keyValueInstancesChanged, [&] { order << "kv"; });
    sinceStart.start();
    runTask(world.client->fetchDatabases());
    EXPECT_GE(postgresPublishedAt, 150) << "PostgreSQL waits for the slower key-value answer";
    EXPECT_EQ(order, (QStringList{"postgres", "kv"}));
    EXPECT_EQ(world.fake.requestsTo("/v1/postgres").first().query(), "limit=100");
    EXPECT_EQ(world.client->postgresInstances().size(), 1);
    EXPECT_EQ(world.client->keyValueInstances().size(), 1);

    // A failed PostgreSQL answer keeps its list while key-value is replaced.
    world.fake.script("GET", "/v1/postgres", FakeRender::html(502));
    world.fake.script("GET", "/v1/kv", FakeRender::json("[]"));
    runTask(world.client->fetchDatabases());
    EXPECT_EQ(world.client->postgresInstances().size(), 1);
    EXPECT_TRUE(world.client->keyValueInstances().isEmpty());
    EXPECT_FALSE(world.client->isLoadingDatabases());
}

TEST(RenderEnvGroups, KeepTheOldListOnMalformedJson)
{
    RenderWorld world;
    const QByteArray group = R"({"id":"g","name":"shared","ownerId":"o","createdAt":"t","updatedAt":"t"})";
    world.fake.script("GET", "/v1/env-groups", {FakeRender::json(FakeRender::page("envGroup", {group})), FakeRender::json("[{\"cursor\":")});
    runTask(world.client->fetchEnvGroups());
    runTask(world.client->fetchEnvGroups());
    EXPECT_EQ(world.client->envGroups().size(), 1);
    EXPECT_EQ(world.fake.requests().last().target, "/v1/env-groups?limit=100");
}

TEST(RenderMetricsLoad, SendsFiveRequestsAndPublishesByTheRules)
{
    RenderWorld world;
    pellory::time::ManualClock clock(QDateTime(QDate(2024, 6, 1), QTime(12, 0), Qt::UTC));
    pellory::time::ClockOverride pin(clock);
    const QByteArray stamp = "2024-06-01T11:00:00Z";
    world.fake.script("GET", "/v1/metrics/cpu", FakeRender::json('[' + FakeRender::series({{stamp, 0.25}}) + ']'));
    world.fake.script("GET", "/v1/metrics/memory", FakeRender::json('[' + FakeRender::series({{stamp, 268435456.0}}) + ']'));
    world.fake.script("GET", "/v1/metrics/http-requests", FakeRender::json('[' + FakeRender::series({{stamp, 12}}) + ']'));
    world.fake.script("GET", "/v1/metrics/bandwidth", FakeRender::json('[' + FakeRender::series({{stamp, 99}}) + ']'));
    world.fake.script("GET", "/v1/metrics/http-latency",
                      {FakeRender::json('[' + FakeRender::series({{stamp, 40}}, R"({"quantile":"0.5"})") + ','
                                        + FakeRender::series({{stamp, 90}}, R"({"quantile":"0.95"})") + ']'),
                       FakeRender::json('[' + FakeRender::series({{stamp, 120}}, R"({"quantile":"0.95"})") + ']')});
    runTask(world.client->fetchMetrics(QStringLiteral("srv-1")));

    ASSERT_EQ(world.fake.requests().size(), 5);
    for (const auto& sent : world.fake.requests()) {
        EXPECT_EQ(FakeRender::queryItems(sent),
                  (QList<std::pair<QString, QString>>{{"resource[]", "srv-1"}, {"startTime", "2024-06-01T06:00:00Z"},
                                                      {"endTime", "2024-06-01T12:00:00Z"}, {"step", "300"}}));
    }
    EXPECT_EQ(world.client->cpuMetrics().first().value, 0.25);
    EXPECT_EQ(world.client->memoryMetrics().first().value, 256);
    EXPECT_EQ(world.client->httpLatencyP50().first().value, 40);
    EXPECT_EQ(world.client->httpLatencyP95().first().value, 90);

    // Second load: cpu fails, latency holds only "0.95".
    world.fake.script("GET", "/v1/metrics/cpu", FakeRender::json("{}", 500));
    QSignalSpy requestsChanged(world.client.get(), &RenderService::httpRequestMetricsChanged);
    QSignalSpy p50Changed(world.client.get(), &RenderService::httpLatencyP50Changed);
    runTask(world.client->fetchMetrics(QStringLiteral("srv-1")));
    EXPECT_TRUE(world.client->cpuMetrics().isEmpty());
    EXPECT_EQ(world.client->httpRequestMetrics().size(), 1);
    EXPECT_EQ(requestsChanged.count(), 1) << "a series notifies even when equal";
    EXPECT_EQ(p50Changed.count(), 0);
    EXPECT_EQ(world.client->httpLatencyP50().first().value, 40);
    EXPECT_EQ(world.client->httpLatencyP95().first().value, 120);
    EXPECT_FALSE(world.client->isLoadingMetrics());
}

struct SummaryCase {
    const char* name;
    QByteArrayList services;
    QByteArrayList deploys; // all for the first service
    QString text;
    RenderTone tone;
};

class RenderSummary : public testing::TestWithParam<SummaryCase> {};

TEST_P(RenderSummary, ReadsTheLoadedState)
{
    RenderWorld world;
    world.fake.script("GET", "/v1/services", servicesAnswer(GetParam().services));
    runTask(world.client->fetchServices());
    if (!GetParam().services.isEmpty()) {
        const QByteArray first = world.client->services().first().id.toUtf8();
        world.fake.script("GET", "/v1/services/" + first + "/deploys", deploysAnswer(GetParam().deploys));
        runTask(world.client->fetchRecentDeploys());
    }
    EXPECT_EQ(world.client->overallStatusText(), GetParam().text);
    EXPECT_EQ(world.client->overallStatusColor(), GetParam().tone);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RenderSummary,
    testing::Values(
        SummaryCase{"failed", {FakeRender::service("a", "api"), FakeRender::service("b", "web")},
                    {FakeRender::deploy("d1", "build_failed", "2024-01-01T00:00:00Z"), FakeRender::deploy("d2", "build_in_progress", "2024-01-02T00:00:00Z")},
                    QStringLiteral("1 failed"), RenderTone::danger},
        SummaryCase{"building", {FakeRender::service("a", "api")}, {FakeRender::deploy("d1", "update_in_progress", "2024-01-01T00:00:00Z")},
                    QStringLiteral("Building"), RenderTone::warning},
        SummaryCase{"suspended", {FakeRender::service("a", "api"), FakeRender::service("b", "x", "web_service", "suspended"), FakeRender::service("c", "y", "web_service", "suspended")},
                    {}, QStringLiteral("2 suspended"), RenderTone::warning},
        SummaryCase{"none", {}, {}, QStringLiteral("No services"), RenderTone::success},
        SummaryCase{"live", {FakeRender::service("a", "api"), FakeRender::service("b", "web"), FakeRender::service("c", "job", "cron_job")},
                    {FakeRender::deploy("d1", "canceled", "2024-01-01T00:00:00Z")}, QStringLiteral("3 live"), RenderTone::success}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RenderCronJob, ARefusedRunIsReportedOnceAndReloadsTheServices)
{
    RenderWorld world;
    loadServices(world, {FakeRender::service("job", "nightly", "cron_job")});
    world.fake.script("POST", "/v1/services/job/jobs/cron/run", FakeRender::json(R"({"message":"forbidden"})", 403));
    const qsizetype before = world.fake.requests().size();
    runTask(world.client->triggerCronJob(QStringLiteral("job")));
    ASSERT_EQ(world.fake.requests().size(), before + 2);
    EXPECT_EQ(world.fake.requests()[before].method, "POST");
    EXPECT_EQ(world.fake.requests()[before].target, "/v1/services/job/jobs/cron/run");
    EXPECT_EQ(world.fake.requests()[before].header("Authorization"), "Bearer rnd_key");
    EXPECT_EQ(world.fake.requests()[before + 1].target, "/v1/services?limit=100");
    EXPECT_EQ(world.presenter->toasts, QStringList{QStringLiteral("Render authentication failed — please reconnect.")});

    world.now = world.now.addSecs(120);
    runTask(world.client->triggerCronJob(QStringLiteral("job")));
    EXPECT_EQ(world.presenter->toasts.size(), 1) << "the same refusal within 300 s is not shown again";
    EXPECT_EQ(world.fake.requestsTo("/v1/services").size(), 3);
}

TEST(RenderRegistryRefresh, RunsTheFourLoadsInOrderWhenAKeyExists)
{
    RenderWorld world;
    world.fake.script("GET", "/v1/services", servicesAnswer({FakeRender::service("s1", "api")}));
    world.fake.script("GET", "/v1/services/s1/deploys", deploysAnswer({}));
    world.fake.script("GET", "/v1/postgres", FakeRender::json("[]"));
    world.fake.script("GET", "/v1/kv", FakeRender::json("[]"));
    world.fake.script("GET", "/v1/env-groups", FakeRender::json("[]"));
    runTask(world.registry->loadServiceData(pellory::data::IntegrationType::render));
    QByteArrayList paths;
    for (const auto& r : world.fake.requests())
        paths << r.path();
    ASSERT_EQ(paths.size(), 5);
    EXPECT_EQ(paths.mid(0, 2), (QByteArrayList{"/v1/services", "/v1/services/s1/deploys"}));
    EXPECT_EQ(paths.last(), "/v1/env-groups");
    EXPECT_EQ(world.client->services().size(), 1);
}

TEST(RenderRegistryRefresh, WithoutAKeyLoadsNothing)
{
    RenderWorld world({{QStringLiteral("c-1"), true, QString()}});
    runTask(world.registry->loadServiceData(pellory::data::IntegrationType::render));
    EXPECT_TRUE(world.fake.requests().isEmpty());
}
