#include "WeeklyFixture.h"

#include "core/json/Json.h"
#include "tools/weekly/WeeklyInsight.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace pellory::weekly::test {
namespace {

using WeeklyServiceTest = WeeklyFixture;

AgentSession session(const QDateTime& started, qint64 input, qint64 output, std::optional<double> spent = std::nullopt)
{
    AgentSession s;
    s.id = u"s"_s;
    s.status = AgentSession::Status::completed;
    s.startedAt = started;
    s.inputTokens = input;
    s.outputTokens = output;
    s.spentUSD = spent;
    return s;
}

QString storedText(const WeeklyInsight& insight)
{
    return QString::fromUtf8(QJsonDocument(insight.toJson()).toJson(QJsonDocument::Compact));
}

TEST_F(WeeklyServiceTest, FreshStoreStartsEmptyAndWritesTheSwitchTrue)
{
    auto service = makeService();
    EXPECT_FALSE(service->currentInsight());
    EXPECT_TRUE(service->insightHistory().isEmpty());
    EXPECT_FALSE(service->isGenerating());
    EXPECT_TRUE(service->weeklyReportEnabled());
    EXPECT_EQ(settings.find<bool>(u"weeklyReportEnabled"_s), true);
}

TEST_F(WeeklyServiceTest, SwitchStoredAsOtherTextCountsAsAbsent)
{
    settings.setValue<QString>(u"weeklyReportEnabled"_s, u"yes"_s);
    auto service = makeService();
    EXPECT_TRUE(service->weeklyReportEnabled());
    EXPECT_EQ(settings.find<bool>(u"weeklyReportEnabled"_s), true);

    settings.setValue(u"weeklyReportEnabled"_s, false);
    EXPECT_FALSE(makeService()->weeklyReportEnabled());
}

TEST_F(WeeklyServiceTest, SwitchIsStoredOnEveryAssignmentButNotifiesOnlyOnChange)
{
    auto service = makeService();
    QSignalSpy spy(service.get(), &WeeklyInsightService::weeklyReportEnabledChanged);
    settings.remove(u"weeklyReportEnabled"_s);
    service->setWeeklyReportEnabled(true);
    EXPECT_EQ(settings.find<bool>(u"weeklyReportEnabled"_s), true);
    EXPECT_EQ(spy.count(), 0);
    service->setWeeklyReportEnabled(false);
    EXPECT_EQ(settings.find<bool>(u"weeklyReportEnabled"_s), false);
    EXPECT_EQ(spy.count(), 1);
}

TEST_F(WeeklyServiceTest, GenerationCountsThisWeeksSessionsAndTheirCost)
{
    sessions = {session(at(9), 100'000, 20'000, 1.5), session(at(10), 100'000, 20'000), session(at(11, 1), 100'000, 20'000),
                session(at(7, 23), 5'000'000, 0)}; // Saturday 7 June: last week
    auto service = makeService();
    runTask(service->generate());

    ASSERT_TRUE(service->currentInsight());
    const WeeklyInsight& report = *service->currentInsight();
    EXPECT_NEAR(report.agentCostTotal, 2.7, 1e-9);
    EXPECT_EQ(report.agentRunCount, 3);
    EXPECT_EQ(report.parallelTasksCompleted, 3);
    EXPECT_EQ(report.weekStartDate, QDateTime(QDate(2025, 6, 8), QTime(0, 0)));
    EXPECT_EQ(report.weekEndDate, QDateTime(QDate(2025, 6, 14), QTime(0, 0)));
    EXPECT_EQ(report.weekLabel(), u"Jun 8 \u2013 Jun 14"_s);
    EXPECT_EQ(report.unmeasured, WeeklyInsight::unmeasuredFigures());
    EXPECT_EQ(report.id, report.id.toUpper());
    EXPECT_EQ(report.id.size(), 36);
    EXPECT_FALSE(service->isGenerating());
    EXPECT_EQ(service->insightHistory(), QList<WeeklyInsight>{report});
}

TEST_F(WeeklyServiceTest, WeekStartFollowsTheLocale)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto service = makeService();
    runTask(service->generate());
    EXPECT_EQ(service->currentInsight()->weekStartDate, QDateTime(QDate(2025, 6, 9), QTime(0, 0)));
    EXPECT_EQ(service->currentInsight()->weekEndDate, QDateTime(QDate(2025, 6, 15), QTime(0, 0)));
}

TEST_F(WeeklyServiceTest, VelocityComesFromTheActiveSprintElseTheTruncatedAverage)
{
    activeSprint = std::pair{u"Ship auth"_s, qint64(0)};
    averageVelocity = 30;
    auto service = makeService();
    runTask(service->generate());
    EXPECT_EQ(service->currentInsight()->sprintVelocity, 0);
    EXPECT_EQ(service->currentInsight()->sprintGoal, u"Ship auth"_s);
    EXPECT_FALSE(service->currentInsight()->keyWins.contains(u"Sprint velocity: 0 points"_s));

    activeSprint.reset();
    averageVelocity = 0;
    runTask(service->generate());
    EXPECT_EQ(service->currentInsight()->sprintVelocity, 0);
    EXPECT_EQ(service->currentInsight()->sprintGoal, u"No active sprint"_s);

    averageVelocity = 12.9;
    runTask(service->generate());
    EXPECT_EQ(service->currentInsight()->sprintVelocity, 12);
    EXPECT_EQ(service->currentInsight()->keyWins, QStringList{u"Sprint velocity: 12 points"_s});
    EXPECT_EQ(service->currentInsight()->summaryHeadline, u"Good progress this week."_s);
}

TEST_F(WeeklyServiceTest, TenCallsTogetherAddOneReport)
{
    auto service = makeService();
    QSignalSpy generating(service.get(), &WeeklyInsightService::isGeneratingChanged);
    std::vector<QCoro::Task<>> calls;
    for (int i = 0; i < 10; ++i)
        calls.push_back(service->generate());
    EXPECT_TRUE(service->isGenerating());
    for (auto& call : calls)
        runTask(std::move(call));
    EXPECT_EQ(service->insightHistory().size(), 1);
    EXPECT_FALSE(service->isGenerating());
    EXPECT_EQ(generating.count(), 2);

    runTask(service->generate());
    EXPECT_EQ(service->insightHistory().size(), 2); // a later call is a new run
    EXPECT_NE(service->insightHistory().at(0).id, service->insightHistory().at(1).id);
}

TEST_F(WeeklyServiceTest, TheThirteenthReportDropsTheOldestAlsoFromTheStore)
{
    auto service = makeService();
    for (int i = 0; i < 13; ++i)
        runTask(service->generate());
    ASSERT_EQ(service->insightHistory().size(), 12);
    EXPECT_EQ(service->insightHistory().first(), *service->currentInsight());

    auto reopened = makeService();
    EXPECT_EQ(reopened->insightHistory(), service->insightHistory());
    EXPECT_EQ(reopened->currentInsight(), service->currentInsight());
}

TEST_F(WeeklyServiceTest, AnUndecodableHistoryStartsEmptyButKeepsTheCurrentReport)
{
    auto first = makeService();
    runTask(first->generate());
    const WeeklyInsight report = *first->currentInsight();

    QJsonObject broken = report.toJson();
    broken.remove(u"sprintGoal"_s);
    const QString storedHistory = QString::fromUtf8(QJsonDocument(QJsonArray{report.toJson(), broken}).toJson(QJsonDocument::Compact));
    settings.setValue<QString>(u"weeklyInsights.v1"_s, storedHistory);

    auto service = makeService();
    EXPECT_TRUE(service->insightHistory().isEmpty());
    EXPECT_EQ(service->currentInsight(), report);
    EXPECT_EQ(settings.find<QString>(u"weeklyInsights.v1"_s), storedHistory); // left in place
}

TEST_F(WeeklyServiceTest, AnUndecodableCurrentReportLeavesTheHistory)
{
    auto first = makeService();
    runTask(first->generate());
    settings.setValue<QString>(u"weeklyInsight.current.v1"_s, u"{\"id\":1}"_s);
    auto service = makeService();
    EXPECT_FALSE(service->currentInsight());
    EXPECT_EQ(service->insightHistory().size(), 1);
}

TEST_F(WeeklyServiceTest, AnEqualHistoryNotifiesNobody)
{
    auto service = makeService();
    runTask(service->generate());
    QSignalSpy spy(service.get(), &WeeklyInsightService::insightHistoryChanged);
    service->setInsightHistory(QList<WeeklyInsight>(service->insightHistory()));
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(WeeklyServiceTest, NothingMeasuresCiSoTheTrendIsEmpty)
{
    auto service = makeService();
    EXPECT_TRUE(service->ciPassRateTrend(7).isEmpty());
    runTask(service->generate());
    EXPECT_TRUE(service->ciPassRateTrend(7).isEmpty());
}

TEST_F(WeeklyServiceTest, TheWeekLabelCrossesTheYearWithoutOne)
{
    WeeklyInsight insight;
    insight.weekStartDate = QDateTime(QDate(2025, 12, 28), QTime(0, 0));
    insight.weekEndDate = QDateTime(QDate(2026, 1, 3), QTime(0, 0));
    EXPECT_EQ(insight.weekLabel(), u"Dec 28 \u2013 Jan 3"_s);
}

TEST_F(WeeklyServiceTest, RecordRoundTripsAndRequiresEveryKey)
{
    WeeklyInsight insight;
    insight.id = u"A"_s;
    insight.weekStartDate = at(8, 0);
    insight.weekEndDate = at(14, 0);
    insight.topContributors = {{u"ana"_s, 4, 120, 30}};
    insight.keyWins = {u"x"_s};
    const QByteArray bytes = QJsonDocument(insight.toJson()).toJson();
    EXPECT_EQ(json::decode<WeeklyInsight>(QByteArrayView(bytes)), insight);
    EXPECT_FALSE(insight.toJson().contains(u"unmeasured"_s));
    EXPECT_EQ(insight.toJson().size(), 19);

    QJsonObject wrongType = insight.toJson();
    wrongType.insert(u"totalCommits"_s, u"12"_s);
    EXPECT_THROW((void)json::decode<WeeklyInsight>(QByteArrayView(QJsonDocument(wrongType).toJson())), json::DecodeError);
}

} // namespace
} // namespace pellory::weekly::test
