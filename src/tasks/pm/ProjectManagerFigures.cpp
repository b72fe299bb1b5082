#include "tasks/pm/ProjectManagerFigures.h"

#include "core/text/EnumText.h"
#include "core/time/DateFamily.h"

#include <QLocale>
#include <QSet>

#include <algorithm>
#include <array>

namespace pellory::tasks::pm {

using data::HVTask;

namespace {

constexpr std::array<std::pair<RAGStatus, QStringView>, 3> kRag{
    {{RAGStatus::green, u"green"}, {RAGStatus::amber, u"amber"}, {RAGStatus::red, u"red"}}};
constexpr std::array<std::pair<RiskSeverity, QStringView>, 4> kSeverities{{{RiskSeverity::low, u"low"},
                                                                           {RiskSeverity::medium, u"medium"},
                                                                           {RiskSeverity::high, u"high"},
                                                                           {RiskSeverity::critical, u"critical"}}};

bool isDone(const HVTask& task) { return task.columnId == QLatin1String("done"); }
bool isBlocked(const HVTask& task) { return task.columnId == QLatin1String("blocked"); }
bool isOverdue(const HVTask& task, const QDateTime& now) { return task.dueDate && *task.dueDate < now && !isDone(task); }

QString quoted(const QString& title) { return u'"' + title + u'"'; }

QString dueDateText(const QDateTime& due)
{
    return QLocale().toString(due.toLocalTime().date(), QStringLiteral("MMM d, yyyy"));
}

QSet<QString> idsOf(const QList<HVTask>& tasks)
{
    QSet<QString> ids;
    for (const HVTask& task : tasks)
        ids.insert(task.id);
    return ids;
}

bool sharesAnId(const QStringList& issueIds, const QSet<QString>& ids)
{
    return std::any_of(issueIds.begin(), issueIds.end(), [&](const QString& id) { return ids.contains(id); });
}

} // namespace

QString rawValue(RAGStatus status) { return enumtext::toText(status, kRag); }
QString rawValue(RiskSeverity severity) { return enumtext::toText(severity, kSeverities); }

qint64 storyPoints(const std::optional<data::TaskEffort>& effort)
{
    if (!effort)
        return 2;
    switch (*effort) {
    case data::TaskEffort::xs: return 1;
    case data::TaskEffort::s: return 2;
    case data::TaskEffort::m: return 3;
    case data::TaskEffort::l: return 5;
    case data::TaskEffort::xl: return 8;
    }
    return 2;
}

QList<HVTask> filteredTasks(const QList<HVTask>& all, const std::optional<QString>& projectId)
{
    if (!projectId)
        return all;
    QList<HVTask> kept;
    for (const HVTask& task : all) {
        if (task.projectId && *task.projectId == *projectId)
            kept.append(task);
    }
    return kept;
}

TaskProgressStats computeTaskStats(const QList<HVTask>& tasks)
{
    TaskProgressStats stats;
    stats.total = tasks.size();
    for (const HVTask& task : tasks) {
        const QString& column = task.columnId;
        if (column == QLatin1String("done"))
            ++stats.done;
        else if (column == QLatin1String("in-progress"))
            ++stats.inProgress;
        else if (column == QLatin1String("in-review"))
            ++stats.inReview;
        else if (column == QLatin1String("blocked"))
            ++stats.blocked;
        else
            ++stats.backlog;
    }
    return stats;
}

QList<SprintMilestone> computeMilestones(const QList<HVTask>& tasks, const QList<SprintMilestone>& all, bool hasSelection)
{
    QList<SprintMilestone> kept;
    if (!hasSelection) {
        kept = all;
    } else {
        const QSet<QString> ids = idsOf(tasks);
        for (const SprintMilestone& milestone : all) {
            if (sharesAnId(milestone.issueIds, ids))
                kept.append(milestone);
        }
    }
    std::stable_sort(kept.begin(), kept.end(),
                     [](const SprintMilestone& a, const SprintMilestone& b) { return a.dueDate < b.dueDate; });
    return kept;
}

std::optional<Sprint> computeActiveSprint(const QList<HVTask>& tasks, const QList<Sprint>& all, bool hasSelection)
{
    const auto active = std::find_if(all.begin(), all.end(),
                                     [](const Sprint& sprint) { return sprint.status == SprintStatus::active; });
    if (active == all.end())
        return std::nullopt;
    if (!hasSelection || sharesAnId(active->issueIds, idsOf(tasks)))
        return *active;
    return std::nullopt;
}

QList<ResourceEntry> computeResourceWorkload(const QList<HVTask>& tasks)
{
    QList<ResourceEntry> groups; // in order of first appearance
    QHash<QString, qsizetype> indexOf;
    for (const HVTask& task : tasks) {
        QString key;
        bool agent = false;
        if (task.assignee && *task.assignee != QLatin1String("self")) {
            key = *task.assignee;
            agent = true;
        } else if (task.assignedTo == data::TaskAssignee::ai) {
            key = QStringLiteral("ai");
            agent = true;
        } else if (task.assignedTo == data::TaskAssignee::both) {
            key = QStringLiteral("both");
        } else {
            key = QStringLiteral("you");
        }
        auto found = indexOf.constFind(key);
        if (found == indexOf.constEnd()) {
            found = indexOf.insert(key, groups.size());
            groups.append(ResourceEntry{key, key == QLatin1String("you") ? QStringLiteral("You") : key, agent, 0, 0});
        }
        ResourceEntry& group = groups[*found];
        ++group.taskCount;
        if (isDone(task))
            ++group.completedCount;
    }
    std::stable_sort(groups.begin(), groups.end(),
                     [](const ResourceEntry& a, const ResourceEntry& b) { return a.taskCount > b.taskCount; });
    return groups.mid(0, 8);
}

BudgetOverview computeBudgetOverview(const QList<HVTask>& tasks, const std::optional<engine::UsageSummary>& usage,
                                     const QList<engine::AgentBudgetItem>& budgets)
{
    BudgetOverview overview;
    for (const HVTask& task : tasks) {
        const qint64 points = storyPoints(task.effort);
        overview.plannedPoints += points;
        if (isDone(task))
            overview.completedPoints += points;
    }
    overview.agentSpentUSD = usage ? usage->totalCostUSD.value_or(0) : 0;
    for (const engine::AgentBudgetItem& item : budgets)
        overview.agentBudgetUSD += item.budgetUSD.value_or(0);
    return overview;
}

RAGStatus computeHealthStatus(const QList<SprintMilestone>& milestones, const TaskProgressStats& stats,
                              const BudgetOverview& budget, const QDateTime& now)
{
    const auto overdue = std::count_if(milestones.begin(), milestones.end(), [&](const SprintMilestone& milestone) {
        return !milestone.isCompleted && milestone.dueDate < now;
    });
    const double blockedShare = stats.total > 0 ? double(stats.blocked) / double(stats.total) : 0.0;
    const bool hasBudget = budget.agentBudgetUSD > 0;
    const double spend = hasBudget ? budget.agentSpentUSD / budget.agentBudgetUSD : 0.0;
    if (overdue >= 2 || blockedShare > 0.25 || (hasBudget && spend > 1.1))
        return RAGStatus::red;
    if (overdue == 1 || blockedShare > 0.1 || (hasBudget && spend > 0.9))
        return RAGStatus::amber;
    return RAGStatus::green;
}

QList<RiskItem> computeRisks(const QList<HVTask>& tasks, const QList<SprintMilestone>& milestones, const QDateTime& now)
{
    QList<RiskItem> risks;
    for (const HVTask& task : tasks) {
        if (isOverdue(task, now)) {
            const qint64 days = time::wholeDaysBetween(*task.dueDate, now);
            const RiskSeverity severity =
                days >= 8 ? RiskSeverity::critical : days >= 4 ? RiskSeverity::high : RiskSeverity::medium;
            risks.append(RiskItem{QStringLiteral("overdue-") + task.id,
                                  quoted(task.title) + QStringLiteral(" is %1d overdue").arg(days), severity,
                                  QStringLiteral("Due ") + dueDateText(*task.dueDate), task.id});
        }
        if (isBlocked(task))
            risks.append(RiskItem{QStringLiteral("blocked-") + task.id, quoted(task.title) + QStringLiteral(" is blocked"),
                                  RiskSeverity::high, QStringLiteral("Unblocking required before progress can continue"),
                                  task.id});
        if (task.priority == 3 && !isDone(task))
            risks.append(RiskItem{QStringLiteral("critical-") + task.id, QStringLiteral("Critical: ") + quoted(task.title),
                                  RiskSeverity::critical, QStringLiteral("High-priority task not yet completed"), task.id});
    }
    for (const SprintMilestone& milestone : milestones) {
        if (!milestone.isCompleted && milestone.dueDate < now)
            risks.append(RiskItem{QStringLiteral("milestone-") + milestone.id,
                                  QStringLiteral("Milestone overdue: ") + quoted(milestone.title), RiskSeverity::critical,
                                  QStringLiteral("Was due ") + dueDateText(milestone.dueDate), std::nullopt});
    }
    std::stable_sort(risks.begin(), risks.end(),
                     [](const RiskItem& a, const RiskItem& b) { return a.severity > b.severity; });
    return risks.mid(0, 10);
}

QList<ActionItem> computeActionItems(const QList<HVTask>& tasks, qint64 pendingApprovalCount, const QDateTime& now)
{
    QList<ActionItem> items;
    if (pendingApprovalCount >= 1) {
        items.append(ActionItem{QStringLiteral("approvals"),
                                QStringLiteral("%1 pending agent approval%2")
                                    .arg(pendingApprovalCount)
                                    .arg(pendingApprovalCount == 1 ? QString() : QStringLiteral("s")),
                                ActionItem::Kind::pendingApproval, std::nullopt, std::nullopt, std::nullopt});
    }
    QList<HVTask> overdue;
    for (const HVTask& task : tasks) {
        if (isOverdue(task, now))
            overdue.append(task);
    }
    std::stable_sort(overdue.begin(), overdue.end(),
                     [](const HVTask& a, const HVTask& b) { return *a.dueDate < *b.dueDate; });
    for (const HVTask& task : overdue.mid(0, 5))
        items.append(ActionItem{QStringLiteral("overdue-action-") + task.id, task.title, ActionItem::Kind::overdueTask,
                                task.projectId, task.id, task.dueDate});
    qsizetype blocked = 0;
    for (const HVTask& task : tasks) {
        if (!isBlocked(task) || blocked == 5)
            continue;
        ++blocked;
        items.append(ActionItem{QStringLiteral("blocked-action-") + task.id, task.title, ActionItem::Kind::blockedTask,
                                task.projectId, task.id, std::nullopt});
    }
    return items;
}

} // namespace pellory::tasks::pm
