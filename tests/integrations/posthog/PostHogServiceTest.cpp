#include "PostHogFixture.h"

#include "integrations/posthog/client/PostHogRegistryHook.h"
#include "support/PollUntil.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

using namespace std::chrono_literals;
using pellory::posthog::PostHogService;

namespace pellory::test {
namespace {

using Kind = FakePostHogServer::QueryKind;
using Response = FakeHttpServer::Response;

class PostHogServiceTest : public PostHogFixture {};

// ---- configuration ----

TEST_F(PostHogServiceTest, asksTheProjectListOnceAndTakesTheFirstProject)
{
    fake.projects(R"({"count":2,"results":[{"id":7,"name":"Web"},{"id":8,"name":"Other"}]})");
    fake.collection(7, "surveys/", FakePostHogServer::page("[]"));
    PostHogService& s = start();
    runTask(s.loadSurveys());
    runTask(s.loadSurveys());
    ASSERT_EQ(fake.requestsTo("/api/projects/").size(), 1);
    EXPECT_EQ(fake.requestsTo("/api/projects/").first().header("Authorization"), "Bearer phc_1");
    ASSERT_EQ(to("surveys/").size(), 2);
    EXPECT_EQ(to("surveys/").first().query(), "limit=100");
    EXPECT_EQ(s.projectName(), QStringLiteral("Web"));
    ASSERT_TRUE(s.cachedConfig());
    EXPECT_EQ(s.cachedConfig()->projectId, 7);
    EXPECT_EQ(fake.requestsTo("/api/projects/8/surveys/").size(), 0);
}

TEST_F(PostHogServiceTest, trailingSlashesOfTheHostAreDropped)
{
    PostHogService& s = start({.host = fake.baseUrl().toString() + QStringLiteral("//")});
    EXPECT_TRUE(runTask(s.resolveConfig()));
    ASSERT_EQ(fake.requests().size(), 1);
    EXPECT_EQ(fake.requests().first().target, "/api/projects/");
    EXPECT_EQ(s.cachedConfig()->host, fake.baseUrl().toString());
}

struct Unusable {
    const char* name;
    PostHogFixture::Setup setup;
};

class PostHogUnusableTest : public PostHogFixture, public ::testing::WithParamInterface<Unusable> {};

TEST_P(PostHogUnusableTest, sendsNothingAndNoFlagTurnsOn)
{
    PostHogService& s = start(GetParam().setup);
    QSignalSpy flags(&s, &PostHogService::isLoadingSurveysChanged);
    QSignalSpy analytics(&s, &PostHogService::isLoadingAnalyticsChanged);
    runTask(s.refreshAll());
    runTask(s.loadSurveys());
    runTask(s.loadAnalytics());
    runTask(s.loadFunnels());
    EXPECT_TRUE(fake.requests().isEmpty());
    EXPECT_EQ(flags.count(), 0);
    EXPECT_EQ(analytics.count(), 0);
    EXPECT_FALSE(s.cachedConfig());
    EXPECT_FALSE(runTask(s.get(QStringLiteral("surveys/"))));
}

INSTANTIATE_TEST_SUITE_P(Cases, PostHogUnusableTest,
                         ::testing::Values(Unusable{"noConnection", {.apiKey = std::nullopt}},
                                           Unusable{"disconnected", {.connected = false}},
                                           Unusable{"emptyKey", {.apiKey = QString()}},
                                           Unusable{"slashHost", {.host = QStringLiteral("/")}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PostHogServiceTest, getWithoutItemsHasNoQueryAnd204IsASuccess)
{
    fake.collection(7, "surveys/", Response(204));
    PostHogService& s = start();
    ASSERT_TRUE(runTask(s.resolveConfig()));
    const std::optional<QByteArray> body = runTask(s.get(QStringLiteral("surveys/")));
    ASSERT_TRUE(body);
    EXPECT_TRUE(body->isEmpty());
    EXPECT_EQ(to("surveys/").first().target, "/api/projects/7/surveys/");
}

TEST_F(PostHogServiceTest, aNewKeyResolvesAgainAndRemovalStopsRequests)
{
    fake.collection(7, "cohorts/", FakePostHogServer::page("[]"));
    PostHogService& s = start();
    runTask(s.loadCohorts());
    ASSERT_TRUE(runTask(registry->updateCredentials(QStringLiteral("conn-posthog"), QStringLiteral("PostHog"),
                                                    {{QStringLiteral("apiKey"), QStringLiteral("phc_2")}})));
    EXPECT_FALSE(s.cachedConfig());
    runTask(s.loadCohorts());
    const auto lookups = fake.requestsTo("/api/projects/");
    ASSERT_EQ(lookups.size(), 2);
    EXPECT_EQ(lookups.at(1).header("Authorization"), "Bearer phc_2");
    EXPECT_EQ(to("cohorts/").last().header("Authorization"), "Bearer phc_2");

    const qsizetype sent = fake.requests().size();
    registry->disconnect(QStringLiteral("conn-posthog"));
    EXPECT_FALSE(s.cachedConfig());
    EXPECT_FALSE(s.projectName());
    runTask(s.loadCohorts());
    runTask(s.refreshAll());
    EXPECT_EQ(fake.requests().size(), sent);
}

TEST_F(PostHogServiceTest, refreshRunsTheListsAfterTheFirstThreeAndInsightsLast)
{
    const auto slow = [](const QByteArray& results) {
        return FakePostHogServer::page(results, 150ms);
    };
    for (const Kind kind : {Kind::trendsTotal, Kind::trendsDau, Kind::topEvents, Kind::lastHour})
        fake.query(7, kind, FakePostHogServer::json(200, R"({"results":[]})", 50ms));
    fake.collection(7, "feature_flags/", slow("[]"));
    fake.collection(7, "experiments/", slow("[]"));
    for (const QByteArray path : {"cohorts/", "session_recordings/", "surveys/", "event_definitions/", "insights/"})
        fake.collection(7, path, FakePostHogServer::page("[]"));
    PostHogService& s = start();
    runTask(s.refreshAll());

    QList<QByteArray> order;
    for (const FakeHttpServer::Request& r : fake.requests())
        order.append(r.path().mid(QByteArray("/api/projects/7/").size()));
    ASSERT_EQ(order.size(), 1 + 4 + 2 + 5) << order.join(' ').toStdString();
    const auto at = [&order](const QByteArray& p) { return order.indexOf(p); };
    EXPECT_GT(at("cohorts/"), order.lastIndexOf("query/"));
    EXPECT_GT(at("cohorts/"), at("feature_flags/"));
    EXPECT_GT(at("cohorts/"), at("experiments/"));
    EXPECT_EQ(order.last(), "insights/");
    EXPECT_TRUE(fake.queries(Kind::funnel).isEmpty());
    EXPECT_TRUE(fake.queries(Kind::retention).isEmpty());
    EXPECT_FALSE(s.isLoadingAnalytics());
}

// ---- analytics ----

TEST_F(PostHogServiceTest, analyticsStepsReadTheirAnswers)
{
    fake.query(7, Kind::trendsTotal, R"({"results":[{"data":[]}]})");
    QByteArray days = "[";
    QByteArray data = "[";
    for (int i = 0; i < 15; ++i)
        days += (i ? ",\"d" : "\"d") + QByteArray::number(i) + '"';
    for (int i = 0; i < 14; ++i)
        data += (i ? "," : "") + QByteArray::number(i + 1) + (i == 13 ? ".9" : "");
    fake.query(7, Kind::trendsDau, R"({"results":[{"data":)" + data + R"(],"days":)" + days + "]}]}");
    fake.query(7, Kind::topEvents, R"({"results":[["A",120],["B",7.0],[null,3],["C"]]})");
    fake.query(7, Kind::lastHour, R"({"results":[]})");
    PostHogService& s = start();
    s.setEventsToday(5);
    s.setEventHourlyCount(9);
    runTask(s.loadAnalytics());
    EXPECT_EQ(s.eventsToday(), 0);
    EXPECT_EQ(s.eventsYesterday(), 0);
    ASSERT_EQ(s.dauSparkline().size(), 14);
    EXPECT_EQ(s.dauSparkline().first().label, QStringLiteral("d0"));
    EXPECT_EQ(s.dauToday(), 14); // 14.9 truncated
    EXPECT_EQ(s.dauYesterday(), 13);
    ASSERT_EQ(s.topEvents().size(), 2);
    EXPECT_EQ(s.topEvents().at(0).name, QStringLiteral("A"));
    EXPECT_EQ(s.topEvents().at(0).count, 120);
    EXPECT_EQ(s.topEvents().at(1).id, QStringLiteral("B"));
    EXPECT_EQ(s.topEvents().at(1).count, 7);
    EXPECT_EQ(s.eventHourlyCount(), 9);
    EXPECT_FALSE(s.isLoadingAnalytics());

    const QJsonObject dauQuery = QJsonDocument::fromJson(fake.queries(Kind::trendsDau).first().body).object();
    EXPECT_EQ(dauQuery["query"].toObject()["dateRange"].toObject()["date_from"].toString(), QStringLiteral("-14d"));
    EXPECT_EQ(fake.queries(Kind::trendsDau).first().header("Content-Type"), "application/json");
}

TEST_F(PostHogServiceTest, aFailedOrOddStepLeavesOnlyItsOwnValues)
{
    fake.query(7, Kind::trendsTotal, R"({"results":[{"data":[3,41.9]}]})");
    fake.query(7, Kind::trendsDau, R"({"results":[{"data":[1,2]}]})"); // no days
    fake.query(7, Kind::topEvents, Response(500).body("boom"));
    fake.query(7, Kind::lastHour, R"({"results":[[1e300]]})");
    PostHogService& s = start();
    s.setDauToday(4);
    s.setTopEvents({{QStringLiteral("x"), QStringLiteral("x"), 1}});
    s.setEventHourlyCount(2);
    runTask(s.loadAnalytics());
    EXPECT_EQ(s.eventsToday(), 41);
    EXPECT_EQ(s.eventsYesterday(), 3);
    EXPECT_EQ(s.dauToday(), 4);
    EXPECT_TRUE(s.dauSparkline().isEmpty());
    EXPECT_EQ(s.topEvents().size(), 1);
    EXPECT_EQ(s.eventHourlyCount(), 2);
    EXPECT_FALSE(s.isLoadingAnalytics());
}

TEST_F(PostHogServiceTest, eventsDeltaPercent)
{
    PostHogService& s = start();
    s.setEventsToday(5);
    EXPECT_EQ(s.eventsDeltaPercent(), 0.0);
    s.setEventsYesterday(1);
    s.setEventsToday(0);
    EXPECT_EQ(s.eventsDeltaPercent(), -100.0);
    s.setEventsToday(150);
    s.setEventsYesterday(120);
    EXPECT_EQ(s.eventsDeltaPercent(), 25.0);
}

// ---- lists ----

struct FlagPage {
    const char* name;
    QByteArray results;
    bool decodes;
};

class PostHogFlagPageTest : public PostHogFixture, public ::testing::WithParamInterface<FlagPage> {};

TEST_P(PostHogFlagPageTest, oneBadFlagFailsThePage)
{
    fake.collection(7, "feature_flags/", FakePostHogServer::page(GetParam().results));
    PostHogService& s = start();
    posthog::PHFeatureFlag old;
    old.key = QStringLiteral("old");
    s.setFeatureFlags({old});
    runTask(s.loadFeatureFlags());
    EXPECT_EQ(s.featureFlags().first().key != QStringLiteral("old"), GetParam().decodes);
    EXPECT_FALSE(s.isLoadingFlags());
    EXPECT_EQ(to("feature_flags/").first().query(), "limit=100&deleted=false");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PostHogFlagPageTest,
    ::testing::Values(
        FlagPage{"whole", R"([{"id":1,"key":"a","active":true,"deleted":false,"created_at":"x","rollout_percentage":50.0}])", true},
        FlagPage{"fraction", R"([{"id":1,"key":"a","active":true,"deleted":false,"created_at":"x","rollout_percentage":50.5}])", false},
        FlagPage{"variantWithoutRollout",
                 R"([{"id":1,"key":"a","active":true,"deleted":false,"created_at":"x","filters":{"multivariate":{"variants":[{"key":"v"}]}}}])",
                 false},
        FlagPage{"noCreatedAt", R"([{"id":1,"key":"a","active":true,"deleted":false}])", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PostHogServiceTest, failuresKeepTheListsAndClearTheFlags)
{
    fake.collection(7, "cohorts/", Response::json(200, R"({"results":[]})")); // no count
    fake.collection(7, "surveys/", Response(500).body("no"));
    fake.collection(7, "session_recordings/", FakePostHogServer::page(R"([{"id":5,"start_time":"2024-05-01T10:00:00Z"}])"));
    fake.collection(7, "experiments/", FakeHttpServer::Response::drop());
    PostHogService& s = start();
    posthog::PHCohort cohort;
    cohort.name = QStringLiteral("kept");
    s.setCohorts({cohort});
    s.setSurveys({posthog::PHSurvey{}});
    s.setSessionsTodayCount(3);
    runTask(s.loadCohorts());
    runTask(s.loadSurveys());
    runTask(s.loadRecordings());
    runTask(s.loadExperiments());
    EXPECT_EQ(s.cohorts().size(), 1);
    EXPECT_EQ(s.surveys().size(), 1);
    EXPECT_EQ(s.sessionsTodayCount(), 3);
    EXPECT_FALSE(s.isLoadingCohorts() || s.isLoadingSurveys() || s.isLoadingRecordings() || s.isLoadingExperiments());
}

TEST_F(PostHogServiceTest, surveysDropArchivedAndEventDefinitionsKeepTheirOrder)
{
    fake.collection(7, "surveys/", FakePostHogServer::page(R"([
        {"id":"a","name":"A","type":"popover","archived":false,"created_at":"x","start_date":"2024-01-01"},
        {"id":"b","name":"B","type":"popover","archived":true,"created_at":"x"},
        {"id":"c","name":"C","type":"popover","archived":false,"created_at":"x","start_date":"s","end_date":"e"}])"));
    fake.collection(7, "event_definitions/", FakePostHogServer::page(R"([
        {"id":"1","name":"x","volume_30_day":1200},{"id":"2","name":"y","volume30Day":3}])"));
    PostHogService& s = start();
    runTask(s.loadSurveys());
    runTask(s.loadEventDefinitions());
    ASSERT_EQ(s.surveys().size(), 2);
    EXPECT_EQ(s.surveys().at(1).id, QStringLiteral("c"));
    ASSERT_EQ(s.activeSurveys().size(), 1);
    EXPECT_EQ(s.activeSurveys().first().id, QStringLiteral("a"));
    ASSERT_EQ(s.eventDefinitions().size(), 2);
    EXPECT_EQ(s.eventDefinitions().at(0).volume30Day, 1200);
    EXPECT_EQ(s.eventDefinitions().at(1).volume30Day, 3);
    EXPECT_EQ(to("event_definitions/").first().query(), "limit=50&ordering=-volume_30_day");
}

TEST_F(PostHogServiceTest, experimentResultsReplaceOnlyTheirEntry)
{
    fake.collection(7, "experiments/42/results/",
                    Response::json(200, R"({"result":{"a_b":{"probability":0.3},"c":{"probability":0.7}}})"));
    fake.collection(7, "experiments/43/results/", Response(500));
    PostHogService& s = start();
    posthog::PHExperimentResults earlier;
    earlier.significanceCode = QStringLiteral("old");
    s.setExperimentResults({{43, earlier}});
    runTask(s.loadExperimentResults(42));
    runTask(s.loadExperimentResults(43));
    ASSERT_EQ(s.experimentResults().size(), 2);
    EXPECT_EQ(s.experimentResults().value(43).significanceCode, QStringLiteral("old"));
    EXPECT_EQ(s.experimentResults().value(42).sortedVariants().first().first, QStringLiteral("c"));
}

// ---- recordings ----

TEST_F(PostHogServiceTest, todaysSessionsCountOnlyZonedTimesFromMidnight)
{
    // 2024-05-01 00:00 in Berlin is 2024-04-30 22:00 UTC.
    fake.collection(7, "session_recordings/", FakePostHogServer::page(R"([
        {"id":"1","start_time":"2024-04-30T22:30:00.123Z","recording_duration":30,"console_error_count":3},
        {"id":"2","start_time":"2024-04-30T23:00:00Z","console_error_count":0},
        {"id":"3","start_time":"2024-05-01T08:00:00Z","recording_duration":90},
        {"id":"4","start_time":"2024-04-30T21:59:59Z","recording_duration":1000,"console_error_count":1},
        {"id":"5","start_time":"2024-05-01 08:00","recording_duration":1000}])"));
    PostHogService& s = start();
    runTask(s.loadRecordings());
    EXPECT_EQ(s.recordings().size(), 5);
    EXPECT_EQ(s.sessionsTodayCount(), 3);
    EXPECT_EQ(s.sessionAvgDurationSeconds(), 60.0);
    EXPECT_EQ(s.avgSessionDurationText(), QStringLiteral("1m 0s"));
    EXPECT_EQ(s.sessionErrorCount(), 1);
    EXPECT_EQ(to("session_recordings/").first().query(), "limit=50&ordering=-start_time");
}

TEST_F(PostHogServiceTest, todayFollowsASummerTimeChange)
{
    // 2024-03-31 in Berlin begins at 23:00 UTC the day before, before the clocks go forward.
    clock = QDateTime(QDate(2024, 3, 31), QTime(12, 0), zone);
    fake.collection(7, "session_recordings/", FakePostHogServer::page(R"([
        {"id":"1","start_time":"2024-03-30T23:00:00Z"},{"id":"2","start_time":"2024-03-30T22:59:59Z"}])"));
    PostHogService& s = start();
    s.setSessionAvgDurationSeconds(5);
    runTask(s.loadRecordings());
    EXPECT_EQ(s.sessionsTodayCount(), 1);
    EXPECT_EQ(s.sessionAvgDurationSeconds(), 0.0);
    EXPECT_EQ(s.avgSessionDurationText(), QStringLiteral("\u2014"));
}

// ---- funnels and retention ----

TEST_F(PostHogServiceTest, funnelRates)
{
    fake.query(7, Kind::funnel, R"({"results":[[{"name":"a","count":200},{"custom_name":"b","count":50},{"count":0}]]})");
    PostHogService& s = start();
    runTask(s.loadFunnels());
    const auto& steps = s.funnelSteps();
    ASSERT_EQ(steps.size(), 3);
    EXPECT_EQ(steps.at(1).name, QStringLiteral("b"));
    EXPECT_EQ(steps.at(2).name, QStringLiteral("Step 3"));
    EXPECT_EQ(steps.at(0).conversionRate, 1.0);
    EXPECT_EQ(steps.at(1).conversionRate, 0.25);
    EXPECT_EQ(steps.at(2).conversionRate, 0.0);
    EXPECT_EQ(steps.at(0).dropOffRate, 0.0);
    EXPECT_EQ(steps.at(1).dropOffRate, 0.75);
    EXPECT_EQ(steps.at(2).dropOffRate, 1.0);
    const QJsonObject query = QJsonDocument::fromJson(fake.queries(Kind::funnel).first().body).object()["query"].toObject();
    EXPECT_EQ(query["series"].toArray().size(), 3);
    EXPECT_EQ(query["series"].toArray().at(0).toObject()["event"].toString(), QStringLiteral("$pageview"));
}

TEST_F(PostHogServiceTest, funnelWithAnEmptyFirstStepAndUnnestedResults)
{
    fake.query(7, Kind::funnel, R"({"results":[[{"count":0},{"count":5},{"count":2}]]})");
    PostHogService& s = start();
    runTask(s.loadFunnels());
    ASSERT_EQ(s.funnelSteps().size(), 3);
    for (const auto& step : s.funnelSteps())
        EXPECT_EQ(step.conversionRate, 0.0);
    EXPECT_EQ(s.funnelSteps().at(1).dropOffRate, 0.0);

    fake.query(7, Kind::funnel, R"({"results":[{"count":9}]})");
    runTask(s.loadFunnels());
    EXPECT_EQ(s.funnelSteps().first().count, 0);
    EXPECT_FALSE(s.isLoadingFunnels());
}

TEST_F(PostHogServiceTest, retentionRows)
{
    fake.query(7, Kind::retention,
               R"({"result":[{"label":"Week A","values":[{"count":40},{"count":10},{"count":4}]},{}]})");
    PostHogService& s = start();
    runTask(s.loadRetention());
    ASSERT_EQ(s.retentionCohorts().size(), 2);
    EXPECT_EQ(s.retentionCohorts().at(0).size, 40);
    EXPECT_EQ(s.retentionCohorts().at(0).values, (QList<double>{1.0, 0.25, 0.1}));
    EXPECT_EQ(s.retentionCohorts().at(1).label, QStringLiteral("Week 1"));
    EXPECT_EQ(s.retentionCohorts().at(1).size, 0);

    fake.query(7, Kind::retention, R"({"results":[]})");
    runTask(s.loadRetention());
    EXPECT_EQ(s.retentionCohorts().size(), 2);
}

// ---- notify rules ----

TEST_F(PostHogServiceTest, notifyRules)
{
    PostHogService& s = start();
    QSignalSpy events(&s, &PostHogService::eventsTodayChanged);
    QSignalSpy flags(&s, &PostHogService::featureFlagsChanged);
    QSignalSpy experiments(&s, &PostHogService::experimentsChanged);
    QSignalSpy average(&s, &PostHogService::sessionAvgDurationSecondsChanged);
    s.setEventsToday(0);
    s.setEventsToday(3);
    s.setEventsToday(3);
    posthog::PHFeatureFlag flag;
    flag.tags = QList<QString>{QStringLiteral("a"), QStringLiteral("b")};
    s.setFeatureFlags({flag});
    s.setFeatureFlags({flag});
    posthog::PHFeatureFlag swapped = flag;
    swapped.tags = QList<QString>{QStringLiteral("b"), QStringLiteral("a")};
    s.setFeatureFlags({swapped});
    s.setExperiments({});
    s.setExperiments({});
    s.setSessionAvgDurationSeconds(std::nan(""));
    s.setSessionAvgDurationSeconds(std::nan(""));
    EXPECT_EQ(events.count(), 1);
    EXPECT_EQ(flags.count(), 2);
    EXPECT_EQ(experiments.count(), 2);
    EXPECT_EQ(average.count(), 2);
}

TEST_F(PostHogServiceTest, aStoppedLoadPublishesNothing)
{
    fake.collection(7, "cohorts/", FakePostHogServer::page(R"([{"id":1,"name":"c","created_at":"x"}])", 300ms));
    PostHogService& s = start();
    ASSERT_TRUE(runTask(s.resolveConfig()));
    QSignalSpy cohorts(&s, &PostHogService::cohortsChanged);
    std::stop_source stop;
    QTimer::singleShot(50ms, [&stop] { stop.request_stop(); });
    runTask(s.loadCohorts(stop.get_token()));
    EXPECT_EQ(cohorts.count(), 0);
    EXPECT_FALSE(s.isLoadingCohorts());
}

} // namespace
} // namespace pellory::test

namespace pellory::test {
namespace {

TEST_F(PostHogServiceTest, theRegistryRefreshOfPostHogRefreshesTheClient)
{
    fake.collection(7, "insights/", FakePostHogServer::page(R"([{"id":1,"short_id":"s","name":"Signups","favorited":false}])"));
    data::IntegrationHooks::setDefaultPostHogClient(std::make_shared<posthog::PostHogRegistryHook>());
    PostHogService& s = start();
    data::IntegrationHooks::setDefaultPostHogClient(nullptr);
    PostHogService::setShared(&s);
    runTask(registry->loadServiceData(data::IntegrationType::postHog));
    PostHogService::setShared(nullptr);
    ASSERT_EQ(s.insightTitles().size(), 1);
    EXPECT_EQ(s.insightTitles().first().displayName(), QStringLiteral("Signups"));
    EXPECT_EQ(to("insights/").first().query(), "limit=50&deleted=false");
}

} // namespace
} // namespace pellory::test
