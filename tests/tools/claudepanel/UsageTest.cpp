// The usage tab's figures: token texts, agent and tool rankings, chart
// heights and the 30-day series.
#include "tools/claudepanel/ClaudeAggregates.h"
#include "tools/claudepanel/ClaudeHomeDashboardModel.h"
#include "tools/claudepanel/ClaudeUsageModel.h"

#include "core/time/Clock.h"

#include <gtest/gtest.h>

using namespace pellory;
using namespace pellory::claude;

TEST(ClaudeUsage, TokenTextsRoundToWholeThousands)
{
    EXPECT_EQ(ClaudeHomeDashboardModel::formatTokens(999), u"999"_qs);
    EXPECT_EQ(ClaudeHomeDashboardModel::formatTokens(12'600), u"13K"_qs);
    EXPECT_EQ(ClaudeHomeDashboardModel::formatTokens(999'999), u"1000K"_qs);
    EXPECT_EQ(ClaudeHomeDashboardModel::formatTokens(2'000'000), u"2.0M"_qs);
}

TEST(ClaudeUsage, AgentTypesRankByCountThenName)
{
    const QList<CountEntry> ranked = rankedCounts({{u"plan"_qs, 2}, {u"explore"_qs, 5}, {u"custom"_qs, 2}});
    EXPECT_EQ(ranked, (QList<CountEntry>{{u"explore"_qs, 5}, {u"custom"_qs, 2}, {u"plan"_qs, 2}}));
    EXPECT_EQ(agentChartHeight(ranked.size()), 108);
    EXPECT_EQ(agentChartHeight(1), 100);
    EXPECT_EQ(agentChartHeight(0), 100);
}

TEST(ClaudeUsage, FourteenToolsGiveTheTenHighest)
{
    Counts tools;
    for (int i = 0; i < 14; ++i)
        tools.insert(u"tool%1"_qs.arg(i, 2, 10, QChar(u'0')), i);
    const QList<CountEntry> ranked = rankedCounts(tools, shownTools);
    ASSERT_EQ(ranked.size(), 10);
    EXPECT_EQ(ranked.front().count, 13);
    EXPECT_EQ(ranked.back().count, 4);
    EXPECT_EQ(toolChartHeight(ranked.size()), 320);
}

TEST(ClaudeUsage, TodaysSessionsLandOnTheLastPoint)
{
    time::ManualClock clock{QDateTime(QDate(2026, 3, 20), QTime(23, 30), Qt::LocalTime)};
    time::ClockOverride pin{clock};
    ClaudeProjectData project;
    ClaudeSessionSummary today;
    today.timestamp = QDateTime(QDate(2026, 3, 20), QTime(8, 0), Qt::LocalTime);
    today.inputTokens = 100;
    ClaudeSessionSummary old;
    old.timestamp = QDateTime(QDate(2026, 1, 2), QTime(8, 0), Qt::LocalTime);
    project.sessions = {today, old};
    const QList<ClaudeActivityPoint> points = dailyActivity(project, activityDays);
    ASSERT_EQ(points.size(), 30);
    EXPECT_EQ(points.back().date.date(), QDate(2026, 3, 20));
    EXPECT_EQ(points.back().sessionCount, 1);
    EXPECT_EQ(points.back().tokenCount, 100);
    EXPECT_EQ(points.front().date.date(), QDate(2026, 2, 19));
    qint64 total = 0;
    for (const auto& p : points)
        total += p.sessionCount;
    EXPECT_EQ(total, 1);
}
