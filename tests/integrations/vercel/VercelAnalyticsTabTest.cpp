// The account's Analytics tab against the loopback Vercel fake: the two
// period requests, plan refusals, the summaries and their ratings, the build
// points and the axis labels.
#include "integrations/vercel/VercelTestWorld.h"

#include "core/time/Clock.h"
#include "integrations/vercel/tabs/VercelAnalyticsTabModel.h"
#include "support/QmlScene.h"
#include "support/RunTask.h"
#include "support/WaitUntil.h"
#include "ui/design/UrlOpener.h"

#include <QUrlQuery>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

Q_IMPORT_QML_PLUGIN(Pellory_ChartsPlugin)

using namespace pellory;
using namespace pellory::test;
using namespace pellory::vercel;
using Response = FakeHttpServer::Response;

namespace {

const QDateTime fixedNow(QDate(2026, 3, 14), QTime(12, 0, 0, 789), Qt::UTC);

VercelProject project(const char* id, double updatedAt)
{
    VercelProject p;
    p.id = QString::fromLatin1(id);
    p.name = p.id;
    p.updatedAt = updatedAt;
    return p;
}

QVariantMap cell(const VercelAnalyticsTabModel& model, const char* label)
{
    for (const QVariant& v : model.metrics())
        if (v.toMap().value(QStringLiteral("label")).toString() == QLatin1String(label))
            return v.toMap();
    return {};
}

class AnalyticsTab : public ::testing::Test {
protected:
    AnalyticsTab()
        : world({{QStringLiteral("acc-a"), QStringLiteral("tok-a")}, {QStringLiteral("acc-b"), QStringLiteral("tok-b")}})
    {
        world.appState.setVercelToken(QStringLiteral("app-tok"));
        world.service->setProjectsByConnection({{QStringLiteral("acc-a"), {project("p1", 5)}},
                                                {QStringLiteral("acc-b"), {project("p2", 50)}}});
        model.setService(world.service.get());
        model.setConnectionId(QStringLiteral("acc-a"));
        model.setSettings(&world.settings);
    }

    // The current period answers `current`, the previous one `previous`.
    void answer(Response current, Response previous)
    {
        const qint64 currentFrom = fixedNow.toMSecsSinceEpoch() - VercelAnalyticsTabModel::spanSeconds(model.timeRange()) * 1000;
        world.fake.respond("GET", "/v1/web-analytics/timeseries", [=](const FakeHttpServer::Request& request) {
            const QUrlQuery query(QString::fromUtf8(request.query()));
            return query.queryItemValue(QStringLiteral("from")).toLongLong() == currentFrom ? current : previous;
        });
    }

    QList<FakeHttpServer::Request> analyticsRequests() const { return world.fake.requestsTo("/v1/web-analytics/timeseries"); }

    time::ManualClock clock{fixedNow};
    time::ClockOverride clockOverride{clock};
    VercelWorld world;
    VercelAnalyticsTabModel model;
};

} // namespace

TEST_F(AnalyticsTab, SevenDaysAsksForThisWeekThenTheWeekBeforeInWholeMilliseconds)
{
    answer(Response::json(200, R"({"points":[{"date":1,"lcp":2200}]})"), Response::json(200, R"({"data":[{"date":0,"lcp":2000}]})"));
    model.selectProject(QStringLiteral("p2"));
    runTask(waitUntil(&model, &VercelAnalyticsTabModel::stateChanged, [&] { return !model.isLoading(); }));
    const auto sent = analyticsRequests();
    ASSERT_EQ(sent.size(), 2);
    const qint64 t = fixedNow.toMSecsSinceEpoch();
    EXPECT_EQ(sent[0].query(), "projectId=p2&from=" + QByteArray::number(t - 604800000) + "&to=" + QByteArray::number(t)
                                   + "&granularity=day");
    EXPECT_EQ(sent[1].query(), "projectId=p2&from=" + QByteArray::number(t - 1209600000) + "&to="
                                   + QByteArray::number(t - 604800000) + "&granularity=day");
    EXPECT_EQ(FakeVercel::tokenOf(sent[0]), "tok-a");
    EXPECT_EQ(FakeVercel::tokenOf(sent[1]), "tok-a");
    const QVariantMap lcp = cell(model, "LCP");
    EXPECT_EQ(lcp.value(QStringLiteral("value")).toString(), QStringLiteral("2200"));
    EXPECT_TRUE(lcp.value(QStringLiteral("changeUp")).toBool());
    EXPECT_EQ(lcp.value(QStringLiteral("changeText")).toString(), QStringLiteral("10.0%"));
    EXPECT_EQ(lcp.value(QStringLiteral("changeTone")).toString(), QStringLiteral("danger"));
    EXPECT_FALSE(model.isLoading());
}

TEST_F(AnalyticsTab, OpeningSelectsTheNewestProjectAndRunsOneLoad)
{
    answer(Response::json(200, R"({"points":[]})"), Response::json(200, R"({"points":[]})"));
    model.appear();
    runTask(waitUntil(&model, &VercelAnalyticsTabModel::stateChanged, [&] { return !model.isLoading(); }));
    EXPECT_EQ(model.selectedProjectId(), QStringLiteral("p2"));
    EXPECT_EQ(analyticsRequests().size(), 2);
}

class AnalyticsRefusal : public AnalyticsTab, public ::testing::WithParamInterface<int> {};

TEST_P(AnalyticsRefusal, PlanRefusalsShowTheUnavailableViewAndAskNothingMore)
{
    answer(FakeVercel::error(GetParam(), "Upgrade"), Response::json(200, "{}"));
    model.selectProject(QStringLiteral("p1"));
    runTask(waitUntil(&model, &VercelAnalyticsTabModel::stateChanged, [&] { return !model.isLoading(); }));
    EXPECT_EQ(model.isUnavailable(), GetParam() != 500);
    EXPECT_EQ(analyticsRequests().size(), 1);
    EXPECT_EQ(world.reported(GetParam()), GetParam() == 500);
    EXPECT_FALSE(model.analytics().has_value());
}

INSTANTIATE_TEST_SUITE_P(Statuses, AnalyticsRefusal, ::testing::Values(402, 403, 500));

TEST_F(AnalyticsTab, AFailedPreviousPeriodKeepsTheCurrentFiguresWithoutComparison)
{
    answer(Response::json(200, R"({"points":[{"date":1,"lcp":1234.9}]})"), FakeVercel::error(500, "later"));
    model.selectProject(QStringLiteral("p1"));
    runTask(model.loadAnalyticsTask());
    EXPECT_TRUE(model.analytics().has_value());
    EXPECT_FALSE(model.prevAnalytics().has_value());
    EXPECT_EQ(cell(model, "LCP").value(QStringLiteral("value")).toString(), QStringLiteral("1234"));
    EXPECT_FALSE(cell(model, "LCP").value(QStringLiteral("hasChange")).toBool());
}

TEST_F(AnalyticsTab, AFailedLoadKeepsTheEarlierFigures)
{
    answer(Response::json(200, R"({"points":[{"date":1,"cls":0.0734,"pageviews":3},{"date":2,"pageviews":4}]})"),
           Response::json(200, "{}"));
    model.selectProject(QStringLiteral("p1"));
    runTask(model.loadAnalyticsTask());
    answer(FakeVercel::error(500, "down"), FakeVercel::error(500, "down"));
    model.setTimeRange(QStringLiteral("90d"));
    runTask(model.loadAnalyticsTask());
    EXPECT_FALSE(model.isUnavailable());
    EXPECT_EQ(cell(model, "CLS").value(QStringLiteral("value")).toString(), QStringLiteral("0.073"));
    EXPECT_EQ(model.pageviewsText(), QStringLiteral("7"));
    EXPECT_EQ(model.vitalsSubtitle(), QStringLiteral("Average over 90d"));
}

TEST_F(AnalyticsTab, ChoosingNoProjectSendsNothing)
{
    model.selectProject(QString());
    runTask(model.loadAnalyticsTask());
    EXPECT_TRUE(analyticsRequests().isEmpty());
}

TEST_F(AnalyticsTab, UpgradeOpensThePricingAddressFromTheSettings)
{
    world.settings.setValue(QStringLiteral("vercel.pricingUrl"), QStringLiteral("https://pricing.example/vercel"));
    QList<QUrl> opened;
    UrlOpener::shared().setBrowser([&](const QUrl& url) { opened.append(url); return true; });
    model.openPricing();
    UrlOpener::shared().setBrowser({});
    EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://pricing.example/vercel"))});
}

struct RatingCase {
    const char* metric;
    double value;
    const char* rating;
};

class AnalyticsRatings : public ::testing::TestWithParam<RatingCase> {};

TEST_P(AnalyticsRatings, ThresholdsFallIntoTheWorseClass)
{
    EXPECT_EQ(VercelAnalyticsTabModel::rating(QString::fromLatin1(GetParam().metric), GetParam().value),
              QString::fromUtf8(GetParam().rating));
}

INSTANTIATE_TEST_SUITE_P(Cases, AnalyticsRatings,
                         ::testing::Values(RatingCase{"LCP", 2499.9, "Good"}, RatingCase{"LCP", 2500, "Needs Improvement"},
                                           RatingCase{"LCP", 3999.9, "Needs Improvement"}, RatingCase{"LCP", 4000, "Poor"},
                                           RatingCase{"CLS", 0.0999, "Good"}, RatingCase{"CLS", 0.1, "Needs Improvement"},
                                           RatingCase{"CLS", 0.25, "Poor"}, RatingCase{"INP", 500, "Poor"},
                                           RatingCase{"TBT", 199, "Good"}));

TEST(AnalyticsText, NumbersHoldUnderAGermanLocale)
{
    const char* before = std::setlocale(LC_ALL, nullptr);
    const std::string saved = before ? before : "C";
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(VercelAnalyticsTabModel::valueText(QStringLiteral("CLS"), 0.0734), QStringLiteral("0.073"));
    EXPECT_EQ(VercelAnalyticsTabModel::valueText(QStringLiteral("CLS"), 0.1), QStringLiteral("0.100"));
    EXPECT_EQ(VercelAnalyticsTabModel::valueText(QStringLiteral("LCP"), 2450.7), QStringLiteral("2450"));
    EXPECT_EQ(VercelAnalyticsTabModel::valueText(QStringLiteral("LCP"), 12345), QStringLiteral("12345"));
    EXPECT_EQ(VercelAnalyticsTabModel::changeText(2200, 2000), QStringLiteral("10.0%"));
    EXPECT_EQ(VercelAnalyticsTabModel::changeText(2200, 2400), QStringLiteral("8.3%"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(AnalyticsText, SummaryAveragesOnlyThePointsThatCarryAMetric)
{
    QList<VercelAnalyticsPoint> points(3);
    points[0].lcp = 1000;
    points[1].lcp = 2000;
    points[2].cls = 0.2;
    const auto summary = VercelAnalyticsTabModel::summarize(points, fixedNow);
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->lcp, 1500);
    EXPECT_EQ(summary->cls, 0.2);
    EXPECT_FALSE(summary->fcp);
    EXPECT_EQ(summary->date, double(fixedNow.toMSecsSinceEpoch()));
    EXPECT_FALSE(VercelAnalyticsTabModel::summarize({}, fixedNow));
}

TEST(AnalyticsText, AxisLabels)
{
    EXPECT_EQ(VercelAnalyticsTabModel::secondsAxisLabel(59.9), QStringLiteral("59s"));
    EXPECT_EQ(VercelAnalyticsTabModel::secondsAxisLabel(60), QStringLiteral("1m"));
    EXPECT_EQ(VercelAnalyticsTabModel::secondsAxisLabel(150), QStringLiteral("2m"));
    EXPECT_EQ(VercelAnalyticsTabModel::secondsAxisLabel(std::nan("")), QString());
}

TEST(AnalyticsText, BuildPointsAreSortedStablyAndNeedABuild)
{
    const qint64 now = fixedNow.toMSecsSinceEpoch();
    const auto deployment = [&](const char* id, qint64 createdAgoMs, std::optional<double> building, std::optional<double> ready) {
        VercelDeployment d;
        d.id = QString::fromLatin1(id);
        d.createdAt = double(now - createdAgoMs);
        d.buildingAt = building;
        d.ready = ready;
        return d;
    };
    const QList<VercelDeployment> list = {
        deployment("late", 1000, 0, 30000),  deployment("same-a", 5000, 0, 10000), deployment("same-b", 5000, 0, 20000),
        deployment("equal", 2000, 5, 5),     deployment("no-ready", 2000, 5, std::nullopt),
        deployment("eight-days", 8 * 86400000LL, 0, 1000)};
    const auto week = VercelAnalyticsTabModel::buildPoints(list, QStringLiteral("7d"), fixedNow);
    ASSERT_EQ(week.size(), 3);
    EXPECT_EQ(week[0].seconds, 10);
    EXPECT_EQ(week[1].seconds, 20);
    EXPECT_EQ(week[2].seconds, 30);
    EXPECT_EQ(VercelAnalyticsTabModel::buildPoints(list, QStringLiteral("30d"), fixedNow).size(), 4);
}

TEST_F(AnalyticsTab, TheViewLoadsCleanWithPanelsAndChart)
{
    answer(Response::json(200, R"({"points":[{"date":1,"lcp":2100,"fcp":900,"cls":0.05,"pageviews":120}]})"),
           Response::json(200, R"({"points":[{"date":0,"lcp":2000,"fcp":1000,"cls":0.06}]})"));
    VercelDeployment d;
    d.id = QStringLiteral("d");
    d.createdAt = double(fixedNow.toMSecsSinceEpoch() - 86400000);
    d.buildingAt = 0;
    d.ready = 75000;
    world.service->setCachedAllDeployments({d});
    QmlScene scene(QSize(900, 700));
    ASSERT_TRUE(scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Vercel/tabs/VercelAnalyticsTab.qml")),
                                {{QStringLiteral("connectionId"), QStringLiteral("acc-a")},
                                 {QStringLiteral("service"), QVariant::fromValue(world.service.get())}}));
    auto* tab = qobject_cast<VercelAnalyticsTabModel*>(scene.rootObject()->property("viewModel").value<QObject*>());
    ASSERT_TRUE(tab);
    runTask(waitUntil(tab, &VercelAnalyticsTabModel::stateChanged, [tab] { return !tab->isLoading(); }));
    (void)scene.grab();
    scene.expectNoWarnings();
}

TEST_F(AnalyticsTab, ALateAnswerForTheProjectLeftBehindNeverLands)
{
    world.fake.respond("GET", "/v1/web-analytics/timeseries", [](const FakeHttpServer::Request& request) {
        if (request.query().startsWith("projectId=p1"))
            return Response(200).header("Content-Type", "application/json").pause(std::chrono::milliseconds(400))
                .body(R"({"points":[{"date":1,"lcp":1000}]})");
        return Response::json(200, R"({"points":[{"date":1,"lcp":2000}]})");
    });
    model.selectProject(QStringLiteral("p1"));
    model.selectProject(QStringLiteral("p2"));
    runTask(waitUntil(&model, &VercelAnalyticsTabModel::stateChanged, [&] { return !model.isLoading(); }));
    runTask(waitUntil(&world.fake.server, &FakeHttpServer::clientClosed, [&] { return world.fake.server.openConnections() == 0; }));
    EXPECT_EQ(cell(model, "LCP").value(QStringLiteral("value")).toString(), QStringLiteral("2000"));
    EXPECT_FALSE(model.isLoading());
}
