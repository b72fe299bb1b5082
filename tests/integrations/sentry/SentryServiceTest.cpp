// The Sentry client against the loopback fake: the configuration, requests as
// sent, each load's reduction and publishing, the load-all order and every
// failure with its report.
#include "SentryTestWorld.h"

#include "support/RunTask.h"

#include <gtest/gtest.h>

#include <QTimeZone>

#include <QSignalSpy>
#include <QTimer>

using namespace pellory::sentry;
using pellory::test::FakeHttpServer;
using pellory::test::FakeSentry;
using pellory::test::SentryConnectionSpec;
using pellory::test::SentryWorld;
using pellory::test::runTask;
using Items = QList<std::pair<QString, QString>>;
using namespace std::chrono_literals;

namespace {

QMap<QString, QString> withHost(const QString& host)
{
    auto config = SentryWorld::usual();
    config.insert(QStringLiteral("host"), host);
    return config;
}

} // namespace

TEST(SentryConfigRead, StripsSlashesAroundTheHost)
{
    SentryWorld world({{QStringLiteral("s-1"), true, withHost(QStringLiteral("https://sentry.example.org//"))}});
    ASSERT_TRUE(world.client->config());
    EXPECT_EQ(world.client->config()->baseURL, "https://sentry.example.org/api/0/");
    EXPECT_FALSE(world.client->config()->project);
}

TEST(SentryConfigRead, NoHostGivesTheHostedAddress)
{
    auto config = SentryWorld::usual();
    config.remove(QStringLiteral("host"));
    config.insert(QStringLiteral("project"), QStringLiteral("web"));
    SentryWorld world({{QStringLiteral("s-1"), true, config}});
    ASSERT_TRUE(world.client->config());
    EXPECT_EQ(world.client->config()->baseURL, "https://hosted.sentry.test/api/0/");
    EXPECT_EQ(world.client->config()->project, QStringLiteral("web"));
}

TEST(SentryConfigRead, TakesTheConnectedOneOfTwo)
{
    auto first = withHost(QStringLiteral("https://first.example.org"));
    SentryWorld world({{QStringLiteral("s-1"), false, first}, {QStringLiteral("s-2"), true, SentryWorld::usual()}});
    ASSERT_TRUE(world.client->config());
    EXPECT_EQ(world.client->config()->baseURL, world.fake.host() + "/api/0/");
}

struct Unconfigured {
    const char* name;
    QList<SentryConnectionSpec> connections;
};

class SentryUnconfigured : public testing::TestWithParam<Unconfigured> {};

TEST_P(SentryUnconfigured, SendsNothingAndReportsNothing)
{
    SentryWorld world(GetParam().connections);
    world.fake.scriptEmptyAnswers();
    QSignalSpy flag(world.client.get(), &SentryService::isLoadingIssuesChanged);
    EXPECT_FALSE(world.client->config());
    runTask(world.client->fetchIssues());
    runTask(world.client->loadAll());
    runTask(world.registry->loadServiceData(pellory::data::IntegrationType::sentry));
    EXPECT_TRUE(world.fake.requests().isEmpty());
    EXPECT_EQ(world.reportCount, 0);
    EXPECT_EQ(flag.count(), 2) << "set and cleared again";
    EXPECT_FALSE(world.client->isLoadingIssues());
}

namespace {
QMap<QString, QString> without(const char* key)
{
    auto config = SentryWorld::usual();
    config.remove(QString::fromLatin1(key));
    return config;
}
} // namespace

INSTANTIATE_TEST_SUITE_P(
    Cases, SentryUnconfigured,
    testing::Values(Unconfigured{"noConnection", {}},
                    Unconfigured{"notConnected", {{QStringLiteral("s-1"), false, SentryWorld::usual()}}},
                    Unconfigured{"noToken", {{QStringLiteral("s-1"), true, without("authToken")}}},
                    Unconfigured{"noOrg", {{QStringLiteral("s-1"), true, without("org")}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SentryRequest, SendsRepeatedNamesInOrderAndNoQuestionMarkWithoutQuery)
{
    SentryWorld world;
    world.fake.script("sessions/", FakeSentry::json(R"J({"groups":[]})J"));
    world.fake.script("monitors/", FakeSentry::json("[]"));
    runTask(world.client->fetchSessionHealth());
    runTask(world.client->fetchMonitors());
    ASSERT_EQ(world.fake.requests().size(), 2);
    const auto& sessions = world.fake.requests().first();
    EXPECT_EQ(sessions.header("Authorization"), "Bearer sntrys_secret");
    EXPECT_EQ(FakeSentry::queryItems(sessions),
              (Items{{"field", "crash_free_rate(session)"}, {"field", "crash_free_rate(user)"}, {"field", "sum(session)"},
                     {"statsPeriod", "24h"}, {"includeTotals", "1"}, {"includeSeries", "0"}}));
    EXPECT_EQ(world.fake.requests().last().target, "/api/0/organizations/acme/monitors/");
}

struct StatusCase {
    const char* name;
    int status;
    QString key;
    QStringList toasts;
};

class SentryStatus : public testing::TestWithParam<StatusCase> {};

TEST_P(SentryStatus, IsReportedOnceAndKeepsTheIssues)
{
    SentryWorld world;
    world.fake.script("issues/", {FakeSentry::json('[' + FakeSentry::issue("1") + ']'), FakeSentry::json("{}", GetParam().status)});
    runTask(world.client->fetchIssues());
    runTask(world.client->fetchIssues());
    runTask(world.client->fetchIssues());
    EXPECT_EQ(world.client->issues().size(), 1);
    EXPECT_EQ(world.reportCount, 1);
    EXPECT_TRUE(world.errors.recentErrors().contains(GetParam().key));
    EXPECT_EQ(world.presenter->toasts, GetParam().toasts);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SentryStatus,
    testing::Values(StatusCase{"unauthorized", 401, QStringLiteral("sentry.401"),
                               {QStringLiteral("Sentry authentication failed — please reconnect.")}},
                    StatusCase{"notModified", 304, QStringLiteral("sentry.304"), {}},
                    StatusCase{"notFound", 404, QStringLiteral("sentry.404"), {}},
                    StatusCase{"rateLimited", 429, QStringLiteral("sentry.429"),
                               {QStringLiteral("Sentry rate limit reached — retrying shortly.")}},
                    StatusCase{"serverError", 500, QStringLiteral("sentry.500"), {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SentryRequest, ATransportFailureIsAnInfoReport)
{
    SentryWorld world({{QStringLiteral("s-1"), true, withHost(QStringLiteral("sentry.example.org"))}});
    runTask(world.client->fetchIssues());
    EXPECT_TRUE(world.errors.recentErrors().contains(QStringLiteral("sentry.0")));
    EXPECT_TRUE(world.presenter->toasts.isEmpty());
    EXPECT_FALSE(world.client->isLoadingIssues());
}

TEST(SentryRequest, ACancelledLoadReportsNothing)
{
    SentryWorld world;
    world.fake.script("issues/", FakeHttpServer::Response::never());
    std::stop_source stop;
    QTimer::singleShot(100ms, [&stop] { stop.request_stop(); });
    runTask(world.client->fetchIssues(stop.get_token()));
    EXPECT_EQ(world.reportCount, 0);
    EXPECT_FALSE(world.client->isLoadingIssues());
}

TEST(SentryIssuesLoad, PublishesTheListAndTheUnresolvedCount)
{
    SentryWorld world;
    world.fake.script("issues/", FakeSentry::json('[' + FakeSentry::issue("1") + ',' + FakeSentry::issue("2", "fatal", "ignored") + ']'));
    QSignalSpy issues(world.client.get(), &SentryService::issuesChanged);
    QSignalSpy unresolved(world.client.get(), &SentryService::unresolvedCountChanged);
    runTask(world.client->fetchIssues());
    runTask(world.client->fetchIssues());
    EXPECT_EQ(world.client->issues().size(), 2);
    EXPECT_EQ(world.client->unresolvedCount(), 1);
    EXPECT_EQ(issues.count(), 2) << "lists notify on every write";
    EXPECT_EQ(unresolved.count(), 1) << "scalars only on change";
    EXPECT_EQ(FakeSentry::queryItems(world.fake.requests().first()),
              (Items{{"query", "is:unresolved"}, {"statsPeriod", "14d"}, {"sort", "freq"}, {"per_page", "50"}}));
}

struct StrictCase {
    const char* name;
    QByteArray second;
};

class SentryIssuesStrict : public testing::TestWithParam<StrictCase> {};

TEST_P(SentryIssuesStrict, OneBadElementKeepsTheOldList)
{
    SentryWorld world;
    world.fake.script("issues/", {FakeSentry::json('[' + FakeSentry::issue("1") + ']'),
                                  FakeSentry::json('[' + FakeSentry::issue("2") + ',' + GetParam().second + ']')});
    runTask(world.client->fetchIssues());
    QSignalSpy issues(world.client.get(), &SentryService::issuesChanged);
    runTask(world.client->fetchIssues());
    EXPECT_EQ(issues.count(), 0);
    ASSERT_EQ(world.client->issues().size(), 1);
    EXPECT_EQ(world.client->issues().first().id, "1");
    EXPECT_EQ(world.reportCount, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SentryIssuesStrict,
    testing::Values(StrictCase{"numberCount", FakeSentry::issue("3", "error", "unresolved", "12")},
                    StrictCase{"textUserCount", FakeSentry::issue("3", "error", "unresolved", "\"1\"", R"J("userCount":"3")")},
                    StrictCase{"badAssignee", FakeSentry::issue("3", "error", "unresolved", "\"1\"", R"("assignedTo":{"type":"user"})J")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SentryIssuesLoad, MalformedJsonAndHtmlAreDroppedQuietly)
{
    SentryWorld world;
    world.fake.script("issues/", {FakeSentry::json('[' + FakeSentry::issue("1") + ']'), FakeSentry::json("[{"),
                                  FakeHttpServer::Response(200).header("Content-Type", "text/html").body("<html/>")});
    for (int i = 0; i < 3; ++i)
        runTask(world.client->fetchIssues());
    EXPECT_EQ(world.client->issues().size(), 1);
    EXPECT_EQ(world.reportCount, 0);
}

TEST(SentrySessions, TakesTheFirstGroupWithTotalsAndKeepsOmittedRates)
{
    SentryWorld world;
    world.fake.script("sessions/",
                      {FakeSentry::json(R"J({"groups":[{"by":{}},{"totals":{"crash_free_rate(session)":0.98,"sum(session)":1200}},{"totals":{"crash_free_rate(session)":0.5,"crash_free_rate(user)":0.4}}]})J"),
                       FakeSentry::json(R"J({"groups":[{"totals":{"crash_free_rate(session)":0.99,"crash_free_rate(user)":"high"}}]})J")});
    runTask(world.client->fetchSessionHealth());
    EXPECT_EQ(world.client->crashFreeSession(), 0.98);
    EXPECT_FALSE(world.client->crashFreeUser()) << "absent on the first load";
    EXPECT_EQ(world.client->totalSessions(), 1200);
    runTask(world.client->fetchSessionHealth());
    EXPECT_EQ(world.client->crashFreeSession(), 0.99);
    EXPECT_FALSE(world.client->crashFreeUser());
    EXPECT_EQ(world.client->totalSessions(), 1200);
}

TEST(SentryQuota, TalliesAcceptedAndAllOutcomes)
{
    SentryWorld world;
    world.fake.script("stats_v2/", FakeSentry::json(R"J({"groups":[
        {"by":{"category":"error","outcome":"accepted"},"totals":{"sum(quantity)":5}},
        {"by":{"category":"error","outcome":"filtered"},"totals":{"sum(quantity)":3}},
        {"by":{"category":"transaction","outcome":"accepted"},"totals":{"sum(quantity)":10}},
        {"by":{"category":"replay","outcome":"rate_limited"},"totals":{"sum(quantity)":2}},
        {"by":{"category":"profile","outcome":"accepted"},"totals":{"sum(quantity)":1.5}},
        {"by":{"category":"attachment"},"totals":{"sum(quantity)":7}}]})J"));
    runTask(world.client->fetchQuotaStats());
    EXPECT_EQ(world.client->quotaCategories(),
              (QList<SentryQuotaCategory>{{"transaction", 10, 10}, {"error", 5, 8}}));
    EXPECT_EQ(world.client->totalAcceptedEvents(), 15);
    EXPECT_EQ(FakeSentry::queryItems(world.fake.requests().first()),
              (Items{{"field", "sum(quantity)"}, {"groupBy", "category"}, {"groupBy", "outcome"}, {"statsPeriod", "30d"}, {"interval", "1d"}}));
}

TEST(SentryPerformance, DropsRowsWithoutATransaction)
{
    SentryWorld world;
    world.fake.script("events/", FakeSentry::json(R"J({"data":[
        {"transaction":"/api/users","count()":120.9,"p50(transaction.duration)":85.4,"p95(transaction.duration)":300,"p99(transaction.duration)":1500,"failure_rate()":0.02},
        {"count()":4},
        {"transaction":"/health"}]})J"));
    runTask(world.client->fetchPerformance());
    ASSERT_EQ(world.client->performanceRows().size(), 2);
    EXPECT_EQ(world.client->performanceRows()[0], (SentryPerfRow{"/api/users", 120, 85.4, 300, 1500, 0.02}));
    EXPECT_EQ(world.client->performanceRows()[1], (SentryPerfRow{"/health", 0, 0, 0, 0, 0}));
    const Items sent = FakeSentry::queryItems(world.fake.requests().first());
    ASSERT_EQ(sent.size(), 10);
    EXPECT_EQ(sent[1], (std::pair<QString, QString>{"field", "transaction"}));
    EXPECT_EQ(sent[6], (std::pair<QString, QString>{"field", "failure_rate()"}));
}

TEST(SentryErrorTrend, SkipsEntriesWithoutACount)
{
    SentryWorld world;
    world.fake.script("events-timeseries/", FakeSentry::json(R"J({"data":[
        [1717200000,[{"count":3}]],
        [1717286400,[]],
        ["x",[{"count":1}]],
        [1717372800,[{"other":1}]],
        [1717459200,[{"count":4.7}]],
        [1717545600]]})J"));
    runTask(world.client->fetchErrorTrend());
    ASSERT_EQ(world.client->errorTrend().size(), 2);
    EXPECT_EQ(world.client->errorTrend()[0].date, QDateTime::fromSecsSinceEpoch(1717200000, Qt::UTC));
    EXPECT_EQ(world.client->errorTrend()[0].count, 3);
    EXPECT_EQ(world.client->errorTrend()[1].count, 4);
    EXPECT_EQ(world.client->errorTrend()[0].id(), "1717200000.0");
}

TEST(SentryLists, ReleasesMonitorsAndRulesReplaceOnlyOnDecode)
{
    SentryWorld world;
    world.fake.script("releases/", {FakeSentry::json('[' + FakeSentry::release("2.0.0", 3) + ']'), FakeSentry::json(R"J([{"id":1}])J")});
    world.fake.script("monitors/", FakeSentry::json(R"J([{"id":"m","slug":"nightly","name":"Nightly","status":"Active"}])J"));
    world.fake.script("alert-rules/", FakeSentry::json(R"J([{"id":"r","name":"Errors","aggregate":"count()","timeWindow":60,"triggers":[{"id":"t","label":"CRITICAL","alertThreshold":10}],"projects":["web"],"environment":null,"dateCreated":"2024-01-01T00:00:00Z"}])J"));
    runTask(world.client->fetchReleases());
    runTask(world.client->fetchReleases());
    runTask(world.client->fetchMonitors());
    runTask(world.client->fetchAlertRules());
    ASSERT_EQ(world.client->releases().size(), 1);
    EXPECT_EQ(world.client->releases().first().newGroups, 3);
    EXPECT_EQ(world.client->unhealthyMonitors().size(), 1) << "statuses are case-sensitive";
    EXPECT_EQ(world.client->monitors().first().statusIcon(), "circle");
    EXPECT_EQ(world.client->criticalAlertRules().size(), 1);
}

TEST(SentryLoadAll, RunsTheEightLoadsStrictlyInOrder)
{
    SentryWorld world;
    world.fake.scriptEmptyAnswers();
    int inFlight = 0;
    int most = 0;
    QObject::connect(world.client.get(), &SentryService::isLoadingIssuesChanged, [&] { world.client->isLoadingIssues() ? ++inFlight : --inFlight; most = std::max(most, inFlight); });
    QObject::connect(world.client.get(), &SentryService::isLoadingSessionChanged, [&] { world.client->isLoadingSession() ? ++inFlight : --inFlight; most = std::max(most, inFlight); });
    runTask(world.registry->loadServiceData(pellory::data::IntegrationType::sentry));
    QByteArrayList endpoints;
    for (const auto& r : world.fake.requests())
        endpoints << r.path().mid(world.fake.pathOf("").size());
    EXPECT_EQ(endpoints, (QByteArrayList{"issues/", "sessions/", "releases/", "monitors/", "alert-rules/", "stats_v2/",
                                         "events/", "events-timeseries/"}));
    EXPECT_EQ(most, 1);
}

TEST(SentryFormat, MillisecondsAndCounts)
{
    EXPECT_EQ(formatMilliseconds(999.6), "1000ms");
    EXPECT_EQ(formatMilliseconds(1000), "1.0s");
    EXPECT_EQ(formatMilliseconds(1500), "1.5s");
    EXPECT_EQ(formatMilliseconds(85.4), "85ms");
    SentryIssue issue;
    for (const auto& [text, value] : std::initializer_list<std::pair<const char*, qint64>>{
             {"1234", 1234}, {"+7", 7}, {"-3", -3}, {"12k", 0}, {"", 0}, {"99999999999999999999", 0}}) {
        issue.count = QString::fromLatin1(text);
        EXPECT_EQ(issue.countValue(), value) << text;
    }
}
