// Derived issue and cycle figures and the three widget snapshots, judged
// against a pinned clock in UTC and in New York.
#include "LinearTestWorld.h"

#include "core/time/Clock.h"
#include "core/time/DateFamily.h"
#include "integrations/linear/LinearFigures.h"
#include "integrations/linear/LinearWidgetRefresh.h"
#include "support/RunTask.h"
#include "support/ScratchDir.h"
#include "widgets/shared/LinearSnapshots.h"
#include "widgets/shared/SnapshotKeys.h"
#include "widgets/shared/WidgetSnapshotStore.h"

#include <gtest/gtest.h>

using namespace pellory;
using data::LinearCycle;
using data::LinearIssue;

namespace {

const QDateTime kNow(QDate(2024, 3, 14), QTime(15, 0), Qt::UTC);

LinearIssue issue(QString id, QString state, qint64 priority, std::optional<QDateTime> due,
                  std::optional<QString> assignee = QStringLiteral("Ada"), std::optional<qint64> cycle = std::nullopt)
{
    return {std::move(id), QStringLiteral("Title ") + id, std::move(state), priority, std::move(assignee), cycle,
            std::move(due), QStringLiteral("https://linear.example/x")};
}

LinearCycle cycle(QString id, qint64 number, QDateTime starts, QDateTime ends, std::optional<QDateTime> completed = {},
                  qint64 total = 12, qint64 done = 5)
{
    return {std::move(id), number, std::nullopt, std::move(starts), std::move(ends), std::move(completed), total, done};
}

// ---- closed states ----

struct StateCase {
    const char* state;
    bool closed;
    const char* category;
};

class States : public ::testing::TestWithParam<StateCase> {};

TEST_P(States, ClosedOnlyForTheFourWordsAndCategoriesByTheirParts)
{
    EXPECT_EQ(linear::figures::isClosedState(QString::fromUtf8(GetParam().state)), GetParam().closed);
    EXPECT_EQ(widgets::linearStateCategory(QString::fromUtf8(GetParam().state)), GetParam().category);
}

INSTANTIATE_TEST_SUITE_P(Linear, States,
                         ::testing::Values(StateCase{"Done", true, "done"}, StateCase{"DONE", true, "done"},
                                           StateCase{"Completed", true, "done"},
                                           StateCase{"Canceled", true, "canceled"},
                                           StateCase{"Cancelled", true, "canceled"},
                                           StateCase{"Done ", false, "done"}, StateCase{"In Review", false, "inProgress"},
                                           StateCase{"In Progress", false, "inProgress"},
                                           StateCase{"Review done", false, "inProgress"},
                                           StateCase{"Todo", false, "todo"}, StateCase{"Backlog", false, "todo"},
                                           StateCase{"Not done yet", false, "done"}));

// ---- figures ----

TEST(LinearFigures, DueExactlyNowIsNotOverdueAMillisecondEarlierIs)
{
    EXPECT_FALSE(linear::figures::isOverdue(issue("A", "Todo", 3, kNow), kNow));
    EXPECT_TRUE(linear::figures::isOverdue(issue("A", "Todo", 3, kNow.addMSecs(-1)), kNow));
    EXPECT_FALSE(linear::figures::isOverdue(issue("A", "Done", 3, kNow.addDays(-3)), kNow));
    EXPECT_TRUE(linear::figures::isOverdue(issue("A", "Done ", 3, kNow.addDays(-3)), kNow)) << "trailing space: open";
    EXPECT_FALSE(linear::figures::isOverdue(issue("A", "Todo", 3, std::nullopt), kNow));
}

TEST(LinearFigures, OpenAssignedAndUrgentSelections)
{
    const QList<LinearIssue> issues{
        issue("A", "Todo", 0, {}),           issue("B", "Done", 1, {}),
        issue("C", "In Review", 2, {}, {}),  issue("D", "Todo", 1, {}, QString()),
        issue("E", "cancelled", 2, {}),      issue("F", "Todo", 3, {}),
    };
    QStringList open, urgent;
    for (const auto& i : linear::figures::openAssigned(issues))
        open << i.id;
    for (const auto& i : linear::figures::urgent(issues))
        urgent << i.id;
    EXPECT_EQ(open, QStringList({"A", "D", "F"})) << "an empty assignee name counts";
    EXPECT_EQ(urgent, QStringList({"C", "D"})) << "no assignee needed; priority 0 never urgent";
}

TEST(LinearFigures, ActiveCycleBothEndsInclusiveFirstWinsCompletedNever)
{
    using linear::figures::activeCycle;
    EXPECT_FALSE(activeCycle({}, kNow));
    EXPECT_EQ(activeCycle({cycle("end", 1, kNow.addDays(-7), kNow)}, kNow)->id, "end");
    EXPECT_EQ(activeCycle({cycle("start", 1, kNow, kNow.addDays(7))}, kNow)->id, "start");
    EXPECT_FALSE(activeCycle({cycle("done", 1, kNow.addDays(-1), kNow.addDays(1), kNow)}, kNow));
    EXPECT_FALSE(activeCycle({cycle("past", 1, kNow.addDays(-9), kNow.addMSecs(-1))}, kNow));
    EXPECT_EQ(activeCycle({cycle("done", 1, kNow.addDays(-1), kNow.addDays(1), kNow),
                           cycle("one", 2, kNow.addDays(-1), kNow.addDays(1)),
                           cycle("two", 3, kNow.addDays(-2), kNow.addDays(2))},
                          kNow)
                  ->id,
              "one");
}

TEST(LinearFigures, ActiveProjectsAreExactlyStarted)
{
    linear::LinearProject started, shouting;
    started.id = "a";
    started.stateType = "started";
    shouting.id = "b";
    shouting.stateType = "Started";
    const auto active = linear::figures::activeProjects({started, shouting});
    ASSERT_EQ(active.size(), 1);
    EXPECT_EQ(active[0].id, "a");
}

TEST(LinearFigures, WholeDaysCountCompleteDaysOnly)
{
    const QTimeZone utc = QTimeZone::utc();
    EXPECT_EQ(time::wholeDaysBetween(kNow, kNow.addSecs(23 * 3600), utc), 0);
    EXPECT_EQ(time::wholeDaysBetween(kNow, kNow.addSecs(47 * 3600), utc), 1);
    EXPECT_EQ(time::wholeDaysBetween(kNow, kNow.addSecs(48 * 3600), utc), 2);
    EXPECT_EQ(time::wholeDaysBetween(kNow, kNow.addSecs(-47 * 3600), utc), -1);
    const QTimeZone newYork("America/New_York");
    // Across the spring clock change (10 March 2024) a calendar day is 23 hours long.
    const QDateTime before(QDate(2024, 3, 9), QTime(12, 0), newYork);
    EXPECT_EQ(time::wholeDaysBetween(before, before.addSecs(23 * 3600), newYork), 1);
}

// ---- snapshots ----

class Zones : public ::testing::TestWithParam<const char*> {
protected:
    QTimeZone zone() const { return QTimeZone(GetParam()); }
};

TEST_P(Zones, APlainDueDateIsDueTodayOnTheLocalDayItFallsOn)
{
    // 2024-03-15 as a plain date is midnight UTC: the evening of 14 March in New York.
    const QDateTime due(QDate(2024, 3, 15), QTime(0, 0), Qt::UTC);
    const QDateTime eveningBefore(QDate(2024, 3, 14), QTime(22, 0), Qt::UTC); // 18:00 in New York
    const QDateTime onTheDay(QDate(2024, 3, 15), QTime(16, 0), Qt::UTC);     // 12:00 in New York
    const widgets::LinearIssueFacts facts{"ENG-1", "t", "Todo", 2, {}, due, false};
    const bool newYork = QByteArray(GetParam()) == "America/New_York";

    const auto before = widgets::buildLinearMyIssuesSnapshot({facts}, true, eveningBefore, zone());
    EXPECT_EQ(before.issues[0].isDueToday, newYork);
    EXPECT_FALSE(before.issues[0].isOverdue);
    const auto on = widgets::buildLinearMyIssuesSnapshot({facts}, true, onTheDay, zone());
    EXPECT_EQ(on.issues[0].isDueToday, !newYork);
    EXPECT_TRUE(on.issues[0].isOverdue) << "an open issue due earlier is overdue";
}

TEST_P(Zones, SprintDaysRemainingCountWholeDays)
{
    auto sprint = [&](qint64 hours) {
        const widgets::LinearCycleFacts c{7, std::nullopt, kNow.addSecs(hours * 3600), 26, 13};
        return widgets::buildLinearSprintSnapshot(c, {}, true, kNow, zone());
    };
    EXPECT_EQ(sprint(23).daysRemaining, 0);
    EXPECT_EQ(sprint(47).daysRemaining, 1);
    EXPECT_EQ(sprint(0).daysRemaining, 0);
    EXPECT_EQ(sprint(47).cycleName, "Sprint 7");
}

INSTANTIATE_TEST_SUITE_P(Linear, Zones, ::testing::Values("UTC", "America/New_York"),
                         [](const auto& info) { return info.param[0] == 'U' ? std::string("UTC") : std::string("NewYork"); });

TEST(LinearSnapshots, NineOpenIssuesGiveEight)
{
    QList<widgets::LinearIssueFacts> open;
    for (int i = 0; i < 9; ++i)
        open.append({QStringLiteral("ENG-%1").arg(i), "t", "In Review", i % 5, {}, {}, false});
    const auto snapshot = widgets::buildLinearMyIssuesSnapshot(open, false, kNow);
    ASSERT_EQ(snapshot.issues.size(), 8);
    EXPECT_EQ(snapshot.issues.last().id, "ENG-7");
    EXPECT_EQ(snapshot.issues.last().identifier, "ENG-7");
    EXPECT_EQ(snapshot.issues.first().stateCategory, "inProgress");
    EXPECT_FALSE(snapshot.issues.first().teamName);
    EXPECT_FALSE(snapshot.isConnected);
    EXPECT_TRUE(widgets::buildLinearMyIssuesSnapshot({}, true, kNow).issues.isEmpty());
}

TEST(LinearSnapshots, SparklineRisesEvenlyToTheCompletionFraction)
{
    const widgets::LinearCycleFacts half{7, QStringLiteral(""), kNow.addDays(3), 26, 13};
    const auto snapshot = widgets::buildLinearSprintSnapshot(half, {}, true, kNow, QTimeZone::utc());
    EXPECT_EQ(snapshot.cycleName, "") << "an empty name is still the name";
    EXPECT_DOUBLE_EQ(snapshot.completionPercent, 0.5);
    const QList<double> expected{0, 1.0 / 12, 1.0 / 6, 1.0 / 4, 1.0 / 3, 5.0 / 12, 1.0 / 2};
    ASSERT_EQ(snapshot.burndownSparkline.size(), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_NEAR(snapshot.burndownSparkline[i], expected[i], 1e-12) << i;

    const widgets::LinearCycleFacts empty{7, {}, kNow.addDays(3), 0, 0};
    const auto zero = widgets::buildLinearSprintSnapshot(empty, {}, true, kNow, QTimeZone::utc());
    EXPECT_EQ(zero.burndownSparkline, QList<double>(7, 0.0));
    const auto none = widgets::buildLinearSprintSnapshot(std::nullopt, {}, true, kNow, QTimeZone::utc());
    EXPECT_EQ(none.cycleName, "");
    EXPECT_TRUE(none.burndownSparkline.isEmpty());
}

TEST(LinearSnapshots, SlaListsOverdueThenAtRiskWithinTwoHours)
{
    QList<widgets::LinearIssueFacts> overdue{{"O1", "o1", "Todo", 1, 7, kNow.addSecs(-1800), false},
                                             {"O2", "o2", "Todo", 1, {}, kNow.addSecs(-7200), false}};
    QList<widgets::LinearIssueFacts> all = overdue;
    for (int i = 0; i < 5; ++i)
        all.append({QStringLiteral("R%1").arg(i), "r", "Todo", 2, {}, kNow.addSecs(600 * (i + 1)), false});
    all.append({"edge", "e", "Todo", 2, {}, kNow.addSecs(7200), false});
    all.append({"late", "l", "Todo", 2, {}, kNow.addSecs(7201), false});
    all.append({"closed", "c", "Done", 2, {}, kNow.addSecs(60), true});
    all.append({"now", "n", "Todo", 2, {}, kNow, false});

    const auto sla = widgets::buildLinearSLASnapshot(overdue, all, true, kNow);
    EXPECT_EQ(sla.breachingCount, 2);
    EXPECT_EQ(sla.atRiskCount, 6) << "five plus the one due exactly two hours ahead";
    EXPECT_EQ(sla.breachRateThisWeek, 0);
    ASSERT_EQ(sla.atRiskIssues.size(), 3);
    EXPECT_EQ(sla.atRiskIssues[0].id, "O1");
    EXPECT_DOUBLE_EQ(sla.atRiskIssues[0].hoursUntilBreach, -0.5);
    EXPECT_DOUBLE_EQ(sla.atRiskIssues[1].hoursUntilBreach, -2);
    EXPECT_EQ(sla.atRiskIssues[2].id, "R0");
    EXPECT_GT(sla.atRiskIssues[2].hoursUntilBreach, 0);

    const widgets::LinearCycleFacts c{7, {}, kNow.addDays(1), 4, 1};
    EXPECT_EQ(widgets::buildLinearSprintSnapshot(c, overdue, true, kNow).slaAtRiskCount, 1);
}

TEST(LinearSnapshots, RoundTripThroughTheStoreAndRequireGeneratedAt)
{
    test::ScratchDir dir;
    widgets::WidgetSnapshotStore::setSuiteFilePath(dir.filePath("suite.ini"));
    const time::ManualClock clock(kNow);
    const time::ClockOverride pinned(clock);

    test::LinearWorld world;
    test::runTask(world.linear->refreshAll());
    linear::refreshLinearSnapshots(*world.linear, kNow);

    const auto mine = widgets::WidgetSnapshotStore::read<widgets::LinearMyIssuesSnapshot>(
        QString(widgets::SnapshotKey::linearMyIssues));
    ASSERT_TRUE(mine);
    EXPECT_TRUE(mine->isConnected);
    EXPECT_EQ(mine->generatedAt, kNow);
    ASSERT_EQ(mine->issues.size(), 2) << "ENG-3 and ENG-1 have assignees";
    EXPECT_EQ(mine->issues[0].dueDate, QDateTime(QDate(2024, 3, 5), QTime(0, 0), Qt::UTC));
    EXPECT_TRUE(mine->issues[0].isOverdue);
    const auto sprint =
        widgets::WidgetSnapshotStore::read<widgets::LinearSprintSnapshot>(QString(widgets::SnapshotKey::linearSprint));
    ASSERT_TRUE(sprint);
    EXPECT_EQ(sprint->cycleName, "Sprint Seven");
    EXPECT_EQ(sprint->issuesTotal, 12);
    EXPECT_EQ(sprint->slaAtRiskCount, 1) << "ENG-3 is overdue in cycle 7";
    EXPECT_TRUE(widgets::WidgetSnapshotStore::read<widgets::LinearSLASnapshot>(QString(widgets::SnapshotKey::linearSLA)));

    // Without generatedAt the record does not decode; items without optional keys do.
    EXPECT_FALSE(widgets::decodeSnapshot<widgets::LinearMyIssuesSnapshot>(R"({"issues":[],"isConnected":true})"));
    const auto bare = widgets::decodeSnapshot<widgets::LinearMyIssuesSnapshot>(
        R"({"issues":[{"id":"1","identifier":"1","title":"t","priority":2,"isOverdue":false,"isDueToday":false,
            "stateCategory":"todo"}],"isConnected":true,"generatedAt":732000000})");
    ASSERT_TRUE(bare);
    EXPECT_FALSE(bare->issues[0].dueDate);
    EXPECT_EQ(bare->issues[0].priorityColorHex(), "#F59E0B");
    widgets::WidgetSnapshotStore::setSuiteFilePath({});
}

TEST(LinearSnapshots, PlaceholdersCarryTheirSampleFigures)
{
    const auto sprint = widgets::LinearSprintSnapshot::placeholder();
    EXPECT_EQ(sprint.cycleName, "Sprint 14");
    EXPECT_EQ(sprint.burndownSparkline.size(), 7);
    const auto mine = widgets::LinearMyIssuesSnapshot::placeholder();
    ASSERT_EQ(mine.issues.size(), 4);
    EXPECT_EQ(mine.issues[0].priorityColorHex(), "#EF4444");
    EXPECT_EQ(mine.issues[3].priorityColorHex(), "#6B7280");
    EXPECT_EQ(widgets::LinearSLASnapshot::placeholder().atRiskIssues[0].hoursUntilBreach, -1.5);
}

} // namespace
