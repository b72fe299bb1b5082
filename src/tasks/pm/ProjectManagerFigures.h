#pragma once

// The figures of the project-management dashboard, derived from the tasks of
// the selection, the sprint planner's milestones and sprints and the
// engine's spend. Plain functions of their inputs and `now`: no input or output.

#include "data/database/Records.h"
#include "engine/protocol/BudgetRecords.h"
#include "engine/protocol/UsageRecords.h"
#include "tasks/SprintService.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace pellory::tasks::pm {

enum class RAGStatus { green, amber, red };
[[nodiscard]] QString rawValue(RAGStatus status);

struct TaskProgressStats {
    qint64 total = 0;
    qint64 done = 0;
    qint64 inProgress = 0;
    qint64 inReview = 0;
    qint64 blocked = 0;
    qint64 backlog = 0;
    friend bool operator==(const TaskProgressStats&, const TaskProgressStats&) = default;
};

struct ResourceEntry {
    QString id;
    QString name;
    bool isAgent = false;
    qint64 taskCount = 0;
    qint64 completedCount = 0;
    friend bool operator==(const ResourceEntry&, const ResourceEntry&) = default;
};

struct BudgetOverview {
    qint64 plannedPoints = 0;
    qint64 completedPoints = 0;
    double agentSpentUSD = 0;
    double agentBudgetUSD = 0;
    friend bool operator==(const BudgetOverview&, const BudgetOverview&) = default;
};

// In order of increasing severity.
enum class RiskSeverity { low, medium, high, critical };
[[nodiscard]] QString rawValue(RiskSeverity severity);

struct RiskItem {
    QString id;
    QString title;
    RiskSeverity severity = RiskSeverity::low;
    QString detail;
    std::optional<QString> taskId;
    friend bool operator==(const RiskItem&, const RiskItem&) = default;
};

struct ActionItem {
    // overdueGoal is for the views; nothing here makes one.
    enum class Kind { overdueTask, blockedTask, pendingApproval, overdueGoal };
    QString id;
    QString title;
    Kind kind = Kind::overdueTask;
    std::optional<QString> projectId;
    std::optional<QString> taskId;
    std::optional<QDateTime> dueDate;
    friend bool operator==(const ActionItem&, const ActionItem&) = default;
};

// Story points of an effort; no effort counts 2.
[[nodiscard]] qint64 storyPoints(const std::optional<data::TaskEffort>& effort);

// All tasks with no selection; otherwise those whose projectId equals it.
[[nodiscard]] QList<data::HVTask> filteredTasks(const QList<data::HVTask>& all, const std::optional<QString>& projectId);
[[nodiscard]] TaskProgressStats computeTaskStats(const QList<data::HVTask>& tasks);
// Earliest due first, stable; with a selection only those sharing an issue id with its tasks.
[[nodiscard]] QList<SprintMilestone> computeMilestones(const QList<data::HVTask>& tasks,
                                                       const QList<SprintMilestone>& all, bool hasSelection);
// The first active sprint, with a selection only when it shares an issue id with its tasks.
[[nodiscard]] std::optional<Sprint> computeActiveSprint(const QList<data::HVTask>& tasks, const QList<Sprint>& all,
                                                        bool hasSelection);
// At most 8, busiest first; equal counts keep the order of first appearance.
[[nodiscard]] QList<ResourceEntry> computeResourceWorkload(const QList<data::HVTask>& tasks);
[[nodiscard]] BudgetOverview computeBudgetOverview(const QList<data::HVTask>& tasks,
                                                   const std::optional<engine::UsageSummary>& usage,
                                                   const QList<engine::AgentBudgetItem>& budgets);
[[nodiscard]] RAGStatus computeHealthStatus(const QList<SprintMilestone>& milestones, const TaskProgressStats& stats,
                                            const BudgetOverview& budget, const QDateTime& now);
// At most 10, most severe first (stable).
[[nodiscard]] QList<RiskItem> computeRisks(const QList<data::HVTask>& tasks, const QList<SprintMilestone>& milestones,
                                           const QDateTime& now);
// Approvals first, then up to 5 overdue (earliest due first), then up to 5 blocked.
[[nodiscard]] QList<ActionItem> computeActionItems(const QList<data::HVTask>& tasks, qint64 pendingApprovalCount,
                                                   const QDateTime& now);

} // namespace pellory::tasks::pm
