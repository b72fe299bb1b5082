// Usage, budgets, audit, workflows, triggers, schedules and the task watcher.
#include "engine/client/MarrowbyAPI.h"

#include "engine/client/MarrowbyAPISupport.h"

#include <QJsonObject>

namespace pellory::engine::MarrowbyAPI {

using detail::client;
using detail::segment;
using detail::discard;
using detail::itemsOf;

namespace {

QCoro::Task<QList<DailyUsageItem>> daysOf(QCoro::Task<UsageDailyResult> task)
{
    const UsageDailyResult result = co_await std::move(task);
    co_return result.days;
}

QCoro::Task<QList<ModelUsageItem>> modelsOf(QCoro::Task<UsageByModelResult> task)
{
    const UsageByModelResult result = co_await std::move(task);
    co_return result.models;
}

QCoro::Task<QList<SourceUsageItem>> sourcesOf(QCoro::Task<UsageBySourceResult> task)
{
    const UsageBySourceResult result = co_await std::move(task);
    co_return result.sources;
}

QCoro::Task<> taskWatcher(QJsonObject body, Stop stop)
{
    return discard(client().post<AnyCodable>(QStringLiteral("/api/task-watcher"), body, std::move(stop)));
}

} // namespace

// ---- Usage ----

QCoro::Task<UsageSummary> Usage::summary(Stop stop)
{
    return client().get<UsageSummary>(QStringLiteral("/api/usage/summary"), std::nullopt, std::move(stop));
}
QCoro::Task<QList<DailyUsageItem>> Usage::dailyItems(Stop stop) { return daysOf(daily(std::move(stop))); }
QCoro::Task<UsageDailyResult> Usage::daily(Stop stop)
{
    return client().get<UsageDailyResult>(QStringLiteral("/api/usage/daily"), std::nullopt, std::move(stop));
}
QCoro::Task<QList<ModelUsageItem>> Usage::byModel(Stop stop)
{
    return modelsOf(client().get<UsageByModelResult>(QStringLiteral("/api/usage/by-model"), std::nullopt, std::move(stop)));
}
QCoro::Task<LiveUsageResult> Usage::current(Stop stop)
{
    return client().get<LiveUsageResult>(QStringLiteral("/api/usage"), std::nullopt, std::move(stop));
}
QCoro::Task<QList<SourceUsageItem>> Usage::bySource(Stop stop)
{
    return sourcesOf(client().get<UsageBySourceResult>(QStringLiteral("/api/usage/by-source"), std::nullopt, std::move(stop)));
}
QCoro::Task<BudgetStatus> Usage::budgetStatus(Stop stop) { return budget(std::move(stop)); }
QCoro::Task<BudgetStatus> Usage::budget(Stop stop)
{
    return client().get<BudgetStatus>(QStringLiteral("/api/budget"), std::nullopt, std::move(stop));
}
QCoro::Task<BudgetStatus> Usage::setTotalBudget(double totalBudgetUSD, Stop stop)
{
    BudgetUpdatePayload payload;
    payload.totalBudgetUSD = totalBudgetUSD;
    return updateBudget(payload, std::move(stop));
}
QCoro::Task<BudgetStatus> Usage::updateBudget(BudgetUpdatePayload payload, Stop stop)
{
    return client().put<BudgetStatus>(QStringLiteral("/api/budget"), payload, std::move(stop));
}
QCoro::Task<QList<AgentBudgetItem>> Usage::agentBudgets(Stop stop)
{
    return itemsOf(client().get<Wrapper<AgentBudgetItem, "agents">>(QStringLiteral("/api/budget/agents"), std::nullopt, std::move(stop)));
}
QCoro::Task<AgentBudgetDetail> Usage::agentBudget(QString agentId, Stop stop)
{
    return EngineConnection::shared().agentBudget(std::move(agentId), std::move(stop));
}
QCoro::Task<AgentBudgetDetail> Usage::agentBudgetDetail(QString agentId, Stop stop)
{
    return EngineConnection::shared().agentBudgetDetail(std::move(agentId), std::move(stop));
}
QCoro::Task<> Usage::setAgentBudget(QString agentId, double maxCostPerDayUSD, Stop stop)
{
    return EngineConnection::shared().setAgentBudget(std::move(agentId), maxCostPerDayUSD, std::move(stop));
}
QCoro::Task<> Usage::updateAgentBudget(QString agentId, AgentBudgetSetPayload payload, Stop stop)
{
    return EngineConnection::shared().updateAgentBudget(std::move(agentId), std::move(payload), std::move(stop));
}

// ---- Audit ----

QCoro::Task<QList<AuditEntry>> Audit::recentEntries(Stop stop) { return recent(std::move(stop)); }
QCoro::Task<QList<AuditEntry>> Audit::recent(Stop stop)
{
    return itemsOf(client().get<Wrapper<AuditEntry, "entries">>(QStringLiteral("/api/audit/recent"), std::nullopt, std::move(stop)));
}
QCoro::Task<AuditVerifyResult> Audit::verify(Stop stop)
{
    return client().get<AuditVerifyResult>(QStringLiteral("/api/audit/verify"), std::nullopt, std::move(stop));
}

// ---- Workflows ----

QCoro::Task<QList<WorkflowSummary>> Workflows::list(Stop stop)
{
    return client().get<QList<WorkflowSummary>>(QStringLiteral("/api/workflows"), std::nullopt, std::move(stop));
}
QCoro::Task<WorkflowCreateResult> Workflows::create(QString name, std::optional<QString> description, std::optional<QString> errorMode,
                                                    std::optional<QList<WorkflowStepPayload>> steps, Stop stop)
{
    WorkflowCreatePayload payload;
    payload.name = name;
    payload.description = description;
    payload.errorMode = errorMode;
    payload.steps = steps;
    return client().post<WorkflowCreateResult>(QStringLiteral("/api/workflows"), payload, std::move(stop));
}
QCoro::Task<WorkflowDetail> Workflows::get(QString workflowId, Stop stop)
{
    return EngineConnection::shared().getWorkflow(std::move(workflowId), std::move(stop));
}
QCoro::Task<WorkflowUpdateResult> Workflows::update(QString workflowId, WorkflowUpdatePayload payload, Stop stop)
{
    return client().put<WorkflowUpdateResult>(QStringLiteral("/api/workflows/") + segment(workflowId), payload, std::move(stop));
}
QCoro::Task<> Workflows::remove(QString workflowId, Stop stop)
{
    return client().del(QStringLiteral("/api/workflows/") + segment(workflowId), std::move(stop));
}
QCoro::Task<WorkflowRunResult> Workflows::run(QString workflowId, std::optional<QString> input, Stop stop)
{
    return EngineConnection::shared().runWorkflow(std::move(workflowId), std::move(input), std::move(stop));
}
QCoro::Task<QList<WorkflowRun>> Workflows::runs(QString workflowId, Stop stop)
{
    return client().get<QList<WorkflowRun>>(QStringLiteral("/api/workflows/%1/runs").arg(segment(workflowId)), std::nullopt, std::move(stop));
}
QCoro::Task<AnyCodable> Workflows::advance(QString workflowId, QString runId, Stop stop)
{
    return EngineConnection::shared().advanceWorkflow(std::move(workflowId), std::move(runId), std::move(stop));
}
QCoro::Task<AnyCodable> Workflows::skipStep(QString workflowId, QString runId, Stop stop)
{
    return EngineConnection::shared().skipWorkflowStep(std::move(workflowId), std::move(runId), std::move(stop));
}
QCoro::Task<WorkflowRunStatus> Workflows::runStatus(QString workflowId, QString runId, Stop stop)
{
    return EngineConnection::shared().workflowStatus(std::move(workflowId), std::move(runId), std::move(stop));
}

// ---- Triggers ----

QCoro::Task<QList<TriggerSummary>> Triggers::list(Stop stop)
{
    return itemsOf(client().get<Wrapper<TriggerSummary, "triggers">>(QStringLiteral("/api/triggers"), std::nullopt, std::move(stop)));
}
QCoro::Task<TriggerSummary> Triggers::create(QString agentId, TriggerPattern pattern, std::optional<QString> promptTemplate,
                                             std::optional<qint64> maxFires, std::optional<TriggerTarget> target, bool enabled, Stop stop)
{
    TriggerCreatePayload payload;
    payload.agentId = agentId;
    payload.pattern = pattern;
    payload.promptTemplate = promptTemplate;
    payload.maxFires = maxFires;
    payload.target = target;
    payload.enabled = enabled;
    return client().post<TriggerSummary>(QStringLiteral("/api/triggers"), payload, std::move(stop));
}
QCoro::Task<TriggerSummary> Triggers::setEnabled(QString triggerId, bool enabled, Stop stop)
{
    return EngineConnection::shared().updateTrigger(std::move(triggerId), enabled, std::move(stop));
}
QCoro::Task<> Triggers::remove(QString triggerId, Stop stop)
{
    return client().del(QStringLiteral("/api/triggers/") + segment(triggerId), std::move(stop));
}

// ---- Schedules ----

QCoro::Task<QList<CronJob>> Schedules::list(bool includeDisabled, Stop stop)
{
    return EngineConnection::shared().listSchedules(includeDisabled, std::move(stop));
}
QCoro::Task<AnyCodable> Schedules::status(Stop stop)
{
    return client().get<AnyCodable>(QStringLiteral("/api/schedules/status"), std::nullopt, std::move(stop));
}
QCoro::Task<CronJob> Schedules::create(CronAddPayload payload, Stop stop)
{
    return client().post<CronJob>(QStringLiteral("/api/schedules"), payload, std::move(stop));
}
QCoro::Task<> Schedules::remove(QString scheduleId, Stop stop)
{
    return client().del(QStringLiteral("/api/schedules/") + segment(scheduleId), std::move(stop));
}
QCoro::Task<ScheduleUpdateResult> Schedules::update(QString scheduleId, CronUpdatePatch patch, Stop stop)
{
    return client().put<ScheduleUpdateResult>(QStringLiteral("/api/schedules/") + segment(scheduleId), patch, std::move(stop));
}
QCoro::Task<EngineAPIResult> Schedules::runNow(QString scheduleId, bool force, Stop stop)
{
    return client().post<EngineAPIResult>(QStringLiteral("/api/schedules/%1/run").arg(segment(scheduleId)),
                                          QJsonObject{{QStringLiteral("force"), force}}, std::move(stop));
}
QCoro::Task<AnyCodable> Schedules::jobStatus(QString jobId, Stop stop)
{
    return client().get<AnyCodable>(QStringLiteral("/api/cron/jobs/%1/status").arg(segment(jobId)), std::nullopt, std::move(stop));
}

// ---- TaskWatcher ----

QCoro::Task<TaskWatcherStatus> TaskWatcher::status(Stop stop)
{
    return client().get<TaskWatcherStatus>(QStringLiteral("/api/task-watcher"), std::nullopt, std::move(stop));
}
QCoro::Task<> TaskWatcher::configure(std::optional<bool> enabled, std::optional<qint64> checkIntervalSecs,
                                     std::optional<bool> budgetPauseEnabled, std::optional<qint64> maxDispatchPerCycle, Stop stop)
{
    QJsonObject body{{QStringLiteral("action"), QStringLiteral("configure")}};
    if (enabled)
        body.insert(QStringLiteral("enabled"), *enabled);
    if (checkIntervalSecs)
        body.insert(QStringLiteral("check_interval_secs"), *checkIntervalSecs);
    if (budgetPauseEnabled)
        body.insert(QStringLiteral("budget_pause_enabled"), *budgetPauseEnabled);
    if (maxDispatchPerCycle)
        body.insert(QStringLiteral("max_dispatch_per_cycle"), *maxDispatchPerCycle);
    return taskWatcher(body, std::move(stop));
}
QCoro::Task<> TaskWatcher::pause(std::optional<QString> reason, Stop stop)
{
    QJsonObject body{{QStringLiteral("action"), QStringLiteral("pause")}};
    if (reason)
        body.insert(QStringLiteral("reason"), *reason);
    return taskWatcher(body, std::move(stop));
}
QCoro::Task<> TaskWatcher::resume(Stop stop)
{
    return taskWatcher(QJsonObject{{QStringLiteral("action"), QStringLiteral("resume")}}, std::move(stop));
}

} // namespace pellory::engine::MarrowbyAPI
