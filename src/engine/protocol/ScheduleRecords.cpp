#include "engine/protocol/ScheduleRecords.h"

#include "core/json/Json.h"

using namespace Qt::StringLiterals;

namespace pellory::engine {

QString rawValue(CronJobState state)
{
    switch (state) {
    case CronJobState::idle: return u"idle"_s;
    case CronJobState::running: return u"running"_s;
    case CronJobState::error: return u"error"_s;
    case CronJobState::disabled: return u"disabled"_s;
    }
    return {};
}

std::optional<CronJobState> fromRawValue(std::type_identity<CronJobState>, QStringView raw)
{
    if (raw == u"idle") return CronJobState::idle;
    if (raw == u"running") return CronJobState::running;
    if (raw == u"error") return CronJobState::error;
    if (raw == u"disabled") return CronJobState::disabled;
    return std::nullopt;
}

QJsonObject CronJob::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id);
    w.put("description"_L1, description);
    w.put("cron"_L1, schedule);
    w.put("agent"_L1, agentId);
    w.put("enabled"_L1, enabled);
    w.put("last_run"_L1, lastRunAt);
    w.put("next_run_at"_L1, nextRunAt);
    w.put("status"_L1, status);
    w.put("message"_L1, message);
    w.put("run_count"_L1, runCount);
    w.put("created_at"_L1, createdAt);
    return w.take();
}

CronJob CronJob::fromJson(const json::Value& value)
{
    const json::Object o(value);
    CronJob r;
    r.id = o.required<QString>("id"_L1);
    r.description = o.optional<QString>("description"_L1);
    r.schedule = o.required<QString>("cron"_L1);
    r.agentId = o.optional<QString>("agent"_L1);
    if (r.agentId && r.agentId->isEmpty())
        r.agentId.reset();
    r.enabled = o.orDefault<bool>("enabled"_L1, true);
    r.lastRunAt = o.optional<QDateTime>("last_run"_L1);
    r.nextRunAt = o.optional<QDateTime>("next_run_at"_L1);
    r.status = o.orDefault<CronJobState>("status"_L1, CronJobState::idle);
    r.message = o.optional<QString>("message"_L1);
    r.runCount = o.optional<qint64>("run_count"_L1);
    r.createdAt = o.optional<QDateTime>("created_at"_L1);
    return r;
}

QString CronJob::displayName() const
{
    return description.value_or(id);
}

CronRunLogEntry CronRunLogEntry::fromJson(const json::Value& value)
{
    const json::Object o(value);
    CronRunLogEntry r;
    r.id = o.required<QString>("id"_L1);
    r.jobId = o.required<QString>("job_id"_L1);
    r.startedAt = o.required<QDateTime>("started_at"_L1);
    r.completedAt = o.optional<QDateTime>("completed_at"_L1);
    r.success = o.required<bool>("success"_L1);
    r.error = o.optional<QString>("error"_L1);
    r.agentRunId = o.optional<QString>("agent_run_id"_L1);
    return r;
}

QJsonObject CronRunLogEntry::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id);
    w.put("job_id"_L1, jobId);
    w.put("started_at"_L1, startedAt);
    w.put("completed_at"_L1, completedAt);
    w.put("success"_L1, success);
    w.put("error"_L1, error);
    w.put("agent_run_id"_L1, agentRunId);
    return w.take();
}

CronAddPayload CronAddPayload::fromJson(const json::Value& value)
{
    const json::Object o(value);
    CronAddPayload r;
    r.name = o.required<QString>("name"_L1);
    r.schedule = o.required<QString>("cron"_L1);
    r.agentId = o.optional<QString>("agent_id"_L1);
    r.enabled = o.required<bool>("enabled"_L1);
    r.message = o.optional<QString>("message"_L1);
    return r;
}

QJsonObject CronAddPayload::toJson() const
{
    json::ObjectWriter w;
    w.put("name"_L1, name);
    w.put("cron"_L1, schedule);
    w.put("agent_id"_L1, agentId);
    w.put("enabled"_L1, enabled);
    w.put("message"_L1, message);
    return w.take();
}

CronUpdatePatch CronUpdatePatch::fromJson(const json::Value& value)
{
    const json::Object o(value);
    CronUpdatePatch r;
    r.name = o.optional<QString>("name"_L1);
    r.schedule = o.optional<QString>("cron"_L1);
    r.enabled = o.optional<bool>("enabled"_L1);
    r.message = o.optional<QString>("message"_L1);
    return r;
}

QJsonObject CronUpdatePatch::toJson() const
{
    json::ObjectWriter w;
    w.put("name"_L1, name);
    w.put("cron"_L1, schedule);
    w.put("enabled"_L1, enabled);
    w.put("message"_L1, message);
    return w.take();
}

ScheduleUpdateResult ScheduleUpdateResult::fromJson(const json::Value& value)
{
    const json::Object o(value);
    ScheduleUpdateResult r;
    r.status = o.optional<QString>("status"_L1);
    r.scheduleId = o.optional<QString>("schedule_id"_L1);
    return r;
}

QJsonObject ScheduleUpdateResult::toJson() const
{
    json::ObjectWriter w;
    w.put("status"_L1, status);
    w.put("schedule_id"_L1, scheduleId);
    return w.take();
}

TaskWatcherStatus TaskWatcherStatus::fromJson(const json::Value& value)
{
    const json::Object o(value);
    TaskWatcherStatus r;
    r.enabled = o.required<bool>("enabled"_L1);
    r.paused = o.required<bool>("paused"_L1);
    r.pausedReason = o.optional<QString>("paused_reason"_L1);
    r.checkIntervalSecs = o.required<qint64>("check_interval_secs"_L1);
    r.budgetPauseEnabled = o.required<bool>("budget_pause_enabled"_L1);
    r.maxDispatchPerCycle = o.required<qint64>("max_dispatch_per_cycle"_L1);
    r.lastCheckAt = o.optional<QString>("last_check_at"_L1);
    r.tasksDispatchedTotal = o.required<quint64>("tasks_dispatched_total"_L1);
    r.tasksDispatchedLastCycle = o.required<quint64>("tasks_dispatched_last_cycle"_L1);
    r.cyclesCompleted = o.required<quint64>("cycles_completed"_L1);
    return r;
}

QJsonObject TaskWatcherStatus::toJson() const
{
    json::ObjectWriter w;
    w.put("enabled"_L1, enabled);
    w.put("paused"_L1, paused);
    w.put("paused_reason"_L1, pausedReason);
    w.put("check_interval_secs"_L1, checkIntervalSecs);
    w.put("budget_pause_enabled"_L1, budgetPauseEnabled);
    w.put("max_dispatch_per_cycle"_L1, maxDispatchPerCycle);
    w.put("last_check_at"_L1, lastCheckAt);
    w.put("tasks_dispatched_total"_L1, tasksDispatchedTotal);
    w.put("tasks_dispatched_last_cycle"_L1, tasksDispatchedLastCycle);
    w.put("cycles_completed"_L1, cyclesCompleted);
    return w.take();
}

} // namespace pellory::engine
