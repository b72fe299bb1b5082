// The dashboard's derived figures on a pinned "now".

#include "tasks/pm/ProjectManagerFigures.h"

#include <gtest/gtest.h>

#include <QLocale>

using namespace pellory;
using namespace pellory::tasks;
using namespace pellory::tasks::pm;
using data::HVTask;
using data::TaskAssignee;
using data::TaskEffort;

namespace {

const QDateTime kNow(QDate(2026, 3, 20), QTime(12, 0), Qt::UTC);

HVTask task(const QString& id, const QString& column = QStringLiteral("todo"))
{
    HVTask made;
    made.id = id;
    made.title = QStringLiteral("Task ") + id;
    made.columnId = column;
    return made;
}

HVTask due(HVTask made, const QDateTime& when)
{
    made.dueDate = when;
    return made;
}

SprintMilestone milestone(const QString& id, const QDateTime& dueDate, QStringList issues = {}, bool done = false)
{
    return SprintMilestone{id, QStringLiteral("M ") + id, dueDate, std::move(issues), done};
}

QStringList ids(const auto& list)
{
    QStringList out;
    for (const auto& item : list)
        out.append(item.id);
    return out;
}

class LocaleScope {
public:
    LocaleScope() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    ~LocaleScope() { QLocale::setDefault(QLocale::system()); }
};

} // namespace

TEST(TaskStatsTest, EachTaskCountsOnceByExactColumn)
{
    const QList<HVTask> tasks{task("a", "done"),    task("b", "in-progress"), task("c", "in-review"),
                              task("d", "blocked"), task("e", "Blocked"),     task("f", ""),
                              task("g", "qa")};
    EXPECT_EQ(computeTaskStats(tasks), (TaskProgressStats{7, 1, 1, 1, 1, 3}));
    EXPECT_EQ(computeTaskStats({}), TaskProgressStats{});
}

TEST(FilterTest, ASelectedProjectKeepsOnlyItsTasks)
{
    HVTask mine = task("a");
    mine.projectId = QStringLiteral("p1");
    HVTask other = task("b");
    other.projectId = QStringLiteral("P1");
    const QList<HVTask> all{mine, other, task("c")};
    EXPECT_EQ(ids(filteredTasks(all, std::nullopt)), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(ids(filteredTasks(all, QStringLiteral("p1"))), QStringList{"a"});
    EXPECT_TRUE(filteredTasks(all, QStringLiteral("none")).isEmpty());
}

TEST(BudgetTest, PointsByEffortAndEngineMoney)
{
    HVTask xl = task("a", "done");
    xl.effort = TaskEffort::xl;
    HVTask xs = task("c");
    xs.effort = TaskEffort::xs;
    engine::UsageSummary usage;
    usage.totalCostUSD = 12.5;
    engine::AgentBudgetItem withBudget;
    withBudget.budgetUSD = 40;
    const BudgetOverview overview = computeBudgetOverview({xl, task("b"), xs}, usage, {withBudget, {}, withBudget});
    EXPECT_EQ(overview, (BudgetOverview{11, 8, 12.5, 80}));
    EXPECT_EQ(computeBudgetOverview({}, std::nullopt, {}), BudgetOverview{});
    EXPECT_EQ(computeBudgetOverview({}, engine::UsageSummary{}, {}).agentSpentUSD, 0);
}

struct HealthCase {
    const char* name;
    int overdueOpen;
    int overdueDone;
    qint64 blocked;
    qint64 total;
    double spent;
    double budget;
    RAGStatus expected;
};
void PrintTo(const HealthCase& c, std::ostream* os) { *os << c.name; }

class HealthTest : public ::testing::TestWithParam<HealthCase> { };

TEST_P(HealthTest, StrictThresholds)
{
    const HealthCase& c = GetParam();
    QList<SprintMilestone> milestones;
    for (int i = 0; i < c.overdueOpen; ++i)
        milestones.append(milestone(QString::number(i), kNow.addDays(-1)));
    for (int i = 0; i < c.overdueDone; ++i)
        milestones.append(milestone(QStringLiteral("d%1").arg(i), kNow.addDays(-1), {}, true));
    milestones.append(milestone(QStringLiteral("later"), kNow.addDays(3)));
    TaskProgressStats stats;
    stats.total = c.total;
    stats.blocked = c.blocked;
    EXPECT_EQ(computeHealthStatus(milestones, stats, BudgetOverview{0, 0, c.spent, c.budget}, kNow), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HealthTest,
    ::testing::Values(HealthCase{"nothing", 0, 0, 0, 0, 0, 0, RAGStatus::green},
                      HealthCase{"twoOverdue", 2, 0, 0, 0, 0, 0, RAGStatus::red},
                      HealthCase{"oneOverdue", 1, 0, 0, 0, 0, 0, RAGStatus::amber},
                      HealthCase{"completedOverdueIgnored", 0, 3, 0, 0, 0, 0, RAGStatus::green},
                      HealthCase{"quarterBlockedIsAmber", 0, 0, 4, 16, 0, 0, RAGStatus::amber},
                      HealthCase{"overQuarterBlockedIsRed", 0, 0, 5, 16, 0, 0, RAGStatus::red},
                      HealthCase{"tenthBlockedIsGreen", 0, 0, 1, 10, 0, 0, RAGStatus::green},
                      HealthCase{"spend95", 0, 0, 0, 0, 95, 100, RAGStatus::amber},
                      HealthCase{"spend111", 0, 0, 0, 0, 111, 100, RAGStatus::red},
                      HealthCase{"spend110", 0, 0, 0, 0, 110, 100, RAGStatus::amber},
                      HealthCase{"spend90", 0, 0, 0, 0, 90, 100, RAGStatus::green},
                      HealthCase{"noBudgetHugeSpend", 0, 0, 0, 0, 5000, 0, RAGStatus::green}),
    [](const ::testing::TestParamInfo<HealthCase>& info) { return std::string(info.param.name); });

TEST(MilestonesTest, SelectionKeepsSharedIssuesSortedStably)
{
    const QList<SprintMilestone> all{milestone("late", kNow.addDays(9), {"a"}), milestone("x", kNow.addDays(1), {"z"}),
                                     milestone("early1", kNow.addDays(1), {"b", "a"}),
                                     milestone("early2", kNow.addDays(1), {"a"})};
    EXPECT_EQ(ids(computeMilestones({}, all, false)), (QStringList{"x", "early1", "early2", "late"}));
    EXPECT_EQ(ids(computeMilestones({task("a")}, all, true)), (QStringList{"early1", "early2", "late"}));
    EXPECT_TRUE(computeMilestones({}, all, true).isEmpty());
}

TEST(ActiveSprintTest, OnlyTheFirstActiveSprintIsLookedAt)
{
    Sprint planning{QStringLiteral("s0"), {}, {}, {}, {}, {"a"}, SprintStatus::planning};
    Sprint first{QStringLiteral("s1"), {}, {}, {}, {}, {"z"}, SprintStatus::active};
    Sprint second{QStringLiteral("s2"), {}, {}, {}, {}, {"a"}, SprintStatus::active};
    EXPECT_EQ(computeActiveSprint({task("a")}, {planning, first, second}, false)->id, QStringLiteral("s1"));
    EXPECT_FALSE(computeActiveSprint({task("a")}, {planning, first, second}, true));
    EXPECT_EQ(computeActiveSprint({task("z")}, {first, second}, true)->id, QStringLiteral("s1"));
    EXPECT_FALSE(computeActiveSprint({}, {planning}, false));
}

TEST(WorkloadTest, GroupsByAssigneeThenAssignedTo)
{
    HVTask self = task("1", "done");
    self.assignee = QStringLiteral("self");
    HVTask selfCase = task("2");
    selfCase.assignee = QStringLiteral("Self");
    HVTask ai = task("3");
    ai.assignedTo = TaskAssignee::ai;
    HVTask both = task("4");
    both.assignedTo = TaskAssignee::both;
    HVTask human = task("5");
    human.assignedTo = TaskAssignee::human;
    const QList<ResourceEntry> entries = computeResourceWorkload({self, selfCase, ai, both, human, task("6")});
    ASSERT_EQ(entries.size(), 4);
    EXPECT_EQ(entries.at(0), (ResourceEntry{"you", "You", false, 3, 1}));
    EXPECT_EQ(entries.at(1), (ResourceEntry{"Self", "Self", true, 1, 0}));
    EXPECT_EQ(entries.at(2), (ResourceEntry{"ai", "ai", true, 1, 0}));
    EXPECT_EQ(entries.at(3), (ResourceEntry{"both", "both", false, 1, 0}));
    EXPECT_TRUE(computeResourceWorkload({}).isEmpty());
}

TEST(WorkloadTest, NineAssigneesKeepTheEightBusiest)
{
    QList<HVTask> tasks;
    for (int person = 0; person < 9; ++person) {
        for (int n = 0; n <= (person == 4 ? 0 : person + 1); ++n) {
            HVTask made = task(QStringLiteral("%1-%2").arg(person).arg(n));
            made.assignee = QStringLiteral("agent%1").arg(person);
            tasks.append(made);
        }
    }
    const QList<ResourceEntry> entries = computeResourceWorkload(tasks);
    ASSERT_EQ(entries.size(), 8);
    EXPECT_EQ(entries.front().id, QStringLiteral("agent8"));
    EXPECT_FALSE(ids(entries).contains(QStringLiteral("agent4")));
}

struct OverdueCase {
    const char* name;
    qint64 hoursLate;
    RiskSeverity expected;
    const char* title;
};
void PrintTo(const OverdueCase& c, std::ostream* os) { *os << c.name; }

class OverdueRiskTest : public ::testing::TestWithParam<OverdueCase> { };

TEST_P(OverdueRiskTest, SeverityByWholeDaysLate)
{
    const OverdueCase& c = GetParam();
    LocaleScope locale;
    const QList<RiskItem> risks = computeRisks({due(task("t"), kNow.addSecs(-c.hoursLate * 3600))}, {}, kNow);
    ASSERT_EQ(risks.size(), 1);
    EXPECT_EQ(risks.front().severity, c.expected);
    EXPECT_EQ(risks.front().title, QString::fromUtf8(c.title));
    EXPECT_EQ(risks.front().id, QStringLiteral("overdue-t"));
    EXPECT_EQ(risks.front().taskId, QStringLiteral("t"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OverdueRiskTest,
    ::testing::Values(OverdueCase{"hoursLate", 20, RiskSeverity::medium, "\"Task t\" is 0d overdue"},
                      OverdueCase{"threeDays", 72, RiskSeverity::medium, "\"Task t\" is 3d overdue"},
                      OverdueCase{"fourDays", 96, RiskSeverity::high, "\"Task t\" is 4d overdue"},
                      OverdueCase{"sevenDays", 7 * 24 + 5, RiskSeverity::high, "\"Task t\" is 7d overdue"},
                      OverdueCase{"eightDays", 8 * 24, RiskSeverity::critical, "\"Task t\" is 8d overdue"}),
    [](const ::testing::TestParamInfo<OverdueCase>& info) { return std::string(info.param.name); });

TEST(RisksTest, OneTaskCanGiveThreeRisksAndMilestonesFollow)
{
    LocaleScope locale;
    HVTask bad = due(task("x", "blocked"), kNow.addDays(-10));
    bad.priority = 3;
    HVTask doneCritical = due(task("d", "done"), kNow.addDays(-10));
    doneCritical.priority = 3;
    const QList<SprintMilestone> milestones{milestone("m1", QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC)),
                                            milestone("m2", kNow.addDays(-1), {}, true),
                                            milestone("m3", kNow.addDays(1))};
    const QList<RiskItem> risks = computeRisks({bad, doneCritical, task("plain")}, milestones, kNow);
    EXPECT_EQ(ids(risks), (QStringList{"overdue-x", "critical-x", "milestone-m1", "blocked-x"}));
    EXPECT_EQ(risks.at(1).title, QStringLiteral("Critical: \"Task x\""));
    EXPECT_EQ(risks.at(2).title, QStringLiteral("Milestone overdue: \"M m1\""));
    EXPECT_EQ(risks.at(2).detail, QStringLiteral("Was due Mar 1, 2026"));
    EXPECT_FALSE(risks.at(2).taskId);
    EXPECT_EQ(risks.at(3).detail, QStringLiteral("Unblocking required before progress can continue"));
    EXPECT_EQ(risks.at(0).detail, QStringLiteral("Due Mar 10, 2026"));
}

TEST(RisksTest, FourteenRisksDropTheFourMedium)
{
    QList<HVTask> tasks;
    for (int i = 0; i < 4; ++i)
        tasks.append(due(task(QStringLiteral("m%1").arg(i)), kNow.addDays(-2)));
    for (int i = 0; i < 10; ++i)
        tasks.append(task(QStringLiteral("b%1").arg(i), "blocked"));
    const QList<RiskItem> risks = computeRisks(tasks, {}, kNow);
    ASSERT_EQ(risks.size(), 10);
    for (const RiskItem& risk : risks)
        EXPECT_EQ(risk.severity, RiskSeverity::high) << risk.id.toStdString();
}

TEST(ActionItemsTest, ApprovalsThenFiveOverdueEarliestFirstThenFiveNewestBlocked)
{
    QList<HVTask> tasks;
    for (int i = 0; i < 7; ++i)
        tasks.append(due(task(QStringLiteral("o%1").arg(i)), kNow.addDays(-1 - (i * 3) % 7)));
    for (int i = 0; i < 7; ++i)
        tasks.append(task(QStringLiteral("b%1").arg(i), "blocked"));
    tasks.append(due(task("done", "done"), kNow.addDays(-30)));
    tasks.append(task("nodue"));
    const QList<ActionItem> items = computeActionItems(tasks, 3, kNow);
    EXPECT_EQ(ids(items), (QStringList{"approvals", "overdue-action-o2", "overdue-action-o4", "overdue-action-o6",
                                       "overdue-action-o1", "overdue-action-o3", "blocked-action-b0", "blocked-action-b1",
                                       "blocked-action-b2", "blocked-action-b3", "blocked-action-b4"}));
    EXPECT_EQ(items.front().title, QStringLiteral("3 pending agent approvals"));
    EXPECT_EQ(items.at(1).title, QStringLiteral("Task o2"));
    EXPECT_EQ(items.at(1).dueDate, tasks.at(2).dueDate);
    EXPECT_FALSE(items.at(6).dueDate);
}

TEST(ActionItemsTest, ApprovalTitleAndEmptyInputs)
{
    EXPECT_EQ(computeActionItems({}, 1, kNow).front().title, QStringLiteral("1 pending agent approval"));
    EXPECT_TRUE(computeActionItems({}, 0, kNow).isEmpty());
    EXPECT_TRUE(computeActionItems({}, -2, kNow).isEmpty());
    EXPECT_TRUE(computeRisks({}, {}, kNow).isEmpty());
}
