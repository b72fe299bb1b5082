// Workflows and their runs, triggers, schedules and the task watcher.
#include "RouteSupport.h"

#include "core/json/JsonNumbers.h"
#include "engine/protocol/ApprovalRecords.h"
#include "engine/protocol/ScheduleRecords.h"
#include "engine/protocol/TriggerRecords.h"
#include "engine/protocol/WorkflowRecords.h"
#include "engine/protocol/WorkflowRunRecords.h"

using namespace pellory::engine;

namespace marrowby {

namespace {
const QString workflows = QStringLiteral("workflows");
const QString runs = QStringLiteral("workflow-runs");
const QString triggers = QStringLiteral("triggers");
const QString schedules = QStringLiteral("schedules");
} // namespace

MARROWBY_ROUTE_GROUP(AutomationRoutes)
{
    Store& store = engine.store();

    routes.get(QStringLiteral("/api/workflows"), [&store](const HttpRequest&) {
        QJsonArray list;
        for (const QJsonObject& workflow : store.list(workflows)) {
            WorkflowSummary summary;
            summary.id = workflow.value(QStringLiteral("id")).toString();
            summary.name = workflow.value(QStringLiteral("name")).toString();
            summary.steps = workflow.value(QStringLiteral("steps")).toArray().size();
            summary.createdAt = workflow.value(QStringLiteral("created_at")).toString();
            list.append(summary.toJson());
        }
        return HttpResponse::json(list);
    });
    routes.post(QStringLiteral("/api/workflows"), [&store](const HttpRequest& request) {
        const auto payload = decodeBody<WorkflowCreatePayload>(request);
        if (payload.name.trimmed().isEmpty())
            throw HttpError(400, QStringLiteral("A workflow needs a name"));
        WorkflowDetail detail;
        detail.id = newId(QStringLiteral("workflow"));
        detail.name = payload.name;
        detail.description = payload.description;
        detail.errorMode = payload.errorMode;
        detail.createdAt = nowText();
        detail.status = QStringLiteral("active");
        store.put(workflows, detail.id, detail.toJson());
        return record(WorkflowCreateResult{detail.id}, 201);
    });
    routes.get(QStringLiteral("/api/workflows/:id"), [&store](const HttpRequest& request) {
        const auto workflow = store.get(workflows, request.param(QStringLiteral("id")));
        return workflow ? HttpResponse::json(*workflow) : notFound(QStringLiteral("Workflow"));
    });
    routes.put(QStringLiteral("/api/workflows/:id"), [&store](const HttpRequest& request) {
        const QString id = request.param(QStringLiteral("id"));
        auto workflow = store.get(workflows, id);
        if (!workflow)
            return notFound(QStringLiteral("Workflow"));
        const QJsonObject body = bodyObject(request);
        for (const char* key : {"name", "description", "error_mode"}) {
            if (body.value(QLatin1String(key)).isString())
                workflow->insert(QLatin1String(key), body.value(QLatin1String(key)));
        }
        workflow->insert(QStringLiteral("updated_at"), nowText());
        store.put(workflows, id, *workflow);
        return record(WorkflowUpdateResult{QStringLiteral("updated"), id});
    });
    routes.del(QStringLiteral("/api/workflows/:id"), [&store](const HttpRequest& request) {
        return store.remove(workflows, request.param(QStringLiteral("id"))) ? HttpResponse::noContent() : notFound(QStringLiteral("Workflow"));
    });
    routes.post(QStringLiteral("/api/workflows/:id/run"), [&engine, &store](const HttpRequest& request) {
        const QString id = request.param(QStringLiteral("id"));
        const auto workflow = store.get(workflows, id);
        if (!workflow)
            return notFound(QStringLiteral("Workflow"));
        const QString input = bodyObject(request).value(QStringLiteral("input")).toString();
        WorkflowRun run;
        run.id = newId(QStringLiteral("run"));
        run.workflowName = workflow->value(QStringLiteral("name")).toString();
        run.state = QStringLiteral("completed");
        run.startedAt = nowText();
        run.completedAt = run.startedAt;
        store.put(runs, run.id, merged(run.toJson(), {{QStringLiteral("workflow_id"), id}}));
        engine.events().publish(QStringLiteral("workflow_run_started"), QJsonObject{{QStringLiteral("run_id"), run.id}, {QStringLiteral("workflow_id"), id}});
        engine.events().publish(QStringLiteral("workflow_run_completed"), QJsonObject{{QStringLiteral("run_id"), run.id}, {QStringLiteral("workflow_id"), id}});
        return record(WorkflowRunResult{run.id, input, QStringLiteral("completed")});
    });
    routes.get(QStringLiteral("/api/workflows/:id/runs"), [&store](const HttpRequest& request) {
        QJsonArray list;
        for (QJsonObject run : store.list(runs)) {
            if (run.take(QStringLiteral("workflow_id")).toString() == request.param(QStringLiteral("id")))
                list.append(run);
        }
        return HttpResponse::json(list);
    });
    auto step = [&store](const QString& action) {
        return [&store, action](const HttpRequest& request) {
            if (!store.get(runs, request.param(QStringLiteral("run"))))
                return notFound(QStringLiteral("Run"));
            return HttpResponse::json(QJsonObject{{QStringLiteral("status"), action}});
        };
    };
    routes.post(QStringLiteral("/api/workflows/:id/runs/:run/advance"), step(QStringLiteral("advanced")));
    routes.post(QStringLiteral("/api/workflows/:id/runs/:run/skip"), step(QStringLiteral("skipped")));
    routes.get(QStringLiteral("/api/workflows/:id/runs/:run/status"), [&store](const HttpRequest& request) {
        const auto run = store.get(runs, request.param(QStringLiteral("run")));
        if (!run)
            return notFound(QStringLiteral("Run"));
        WorkflowRunStatus status;
        status.runId = request.param(QStringLiteral("run"));
        status.workflowId = request.param(QStringLiteral("id"));
        status.state = run->value(QStringLiteral("state")).toString();
        return record(status);
    });

    routes.get(QStringLiteral("/api/triggers"), [&store](const HttpRequest&) { return listOf("triggers", arrayOf(store.list(triggers))); });
    routes.post(QStringLiteral("/api/triggers"), [&store](const HttpRequest& request) {
        const auto payload = decodeBody<TriggerCreatePayload>(request);
        TriggerSummary trigger;
        trigger.id = newId(QStringLiteral("trigger"));
        trigger.pattern = payload.pattern;
        trigger.agentId = payload.agentId;
        trigger.target = payload.target;
        trigger.enabled = payload.enabled;
        trigger.promptTemplate = payload.promptTemplate;
        trigger.maxFires = payload.maxFires;
        trigger.fireCount = 0;
        trigger.createdAt = nowText();
        store.put(triggers, trigger.id, trigger.toJson());
        return record(trigger, 201);
    });
    routes.put(QStringLiteral("/api/triggers/:id"), [&store](const HttpRequest& request) {
        const QString id = request.param(QStringLiteral("id"));
        auto trigger = store.get(triggers, id);
        if (!trigger)
            return notFound(QStringLiteral("Trigger"));
        trigger->insert(QStringLiteral("enabled"), decodeBody<TriggerTogglePayload>(request).enabled);
        store.put(triggers, id, *trigger);
        return HttpResponse::json(*trigger);
    });
    routes.del(QStringLiteral("/api/triggers/:id"), [&store](const HttpRequest& request) {
        return store.remove(triggers, request.param(QStringLiteral("id"))) ? HttpResponse::noContent() : notFound(QStringLiteral("Trigger"));
    });

    routes.get(QStringLiteral("/api/schedules"), [&store](const HttpRequest& request) {
        const bool all = request.query.queryItemValue(QStringLiteral("include_disabled")) == QLatin1String("true");
        QJsonArray list;
        for (const QJsonObject& job : store.list(schedules)) {
            if (all || job.value(QStringLiteral("enabled")).toBool(true))
                list.append(job);
        }
        return listOf("schedules", list);
    });
    routes.get(QStringLiteral("/api/schedules/status"), [&store](const HttpRequest&) {
        return HttpResponse::json(QJsonObject{{QStringLiteral("running"), true}, {QStringLiteral("jobs"), qint64(store.count(schedules))}});
    });
    routes.post(QStringLiteral("/api/schedules"), [&store](const HttpRequest& request) {
        const auto payload = decodeBody<CronAddPayload>(request);
        if (payload.schedule.trimmed().isEmpty())
            throw HttpError(400, QStringLiteral("A schedule is needed"));
        CronJob job;
        job.id = newId(QStringLiteral("job"));
        job.description = payload.name;
        job.schedule = payload.schedule;
        job.agentId = payload.agentId;
        job.enabled = payload.enabled;
        job.status = CronJobState::idle;
        job.message = payload.message;
        job.runCount = 0;
        job.createdAt = QDateTime::currentDateTimeUtc();
        store.put(schedules, job.id, job.toJson());
        return record(job, 201);
    });
    routes.del(QStringLiteral("/api/schedules/:id"), [&store](const HttpRequest& request) {
        return store.remove(schedules, request.param(QStringLiteral("id"))) ? HttpResponse::noContent() : notFound(QStringLiteral("Schedule"));
    });
    routes.put(QStringLiteral("/api/schedules/:id"), [&store](const HttpRequest& request) {
        const QString id = request.param(QStringLiteral("id"));
        auto job = store.get(schedules, id);
        if (!job)
            return notFound(QStringLiteral("Schedule"));
        const QJsonObject patch = bodyObject(request);
        for (const char* key : {"schedule", "enabled", "message", "agent_id", "description"}) {
            if (patch.contains(QLatin1String(key)))
                job->insert(QLatin1String(key), patch.value(QLatin1String(key)));
        }
        store.put(schedules, id, *job);
        ScheduleUpdateResult result;
        return record(result);
    });
    routes.post(QStringLiteral("/api/schedules/:id/run"), [&engine, &store](const HttpRequest& request) {
        const QString id = request.param(QStringLiteral("id"));
        if (!store.get(schedules, id))
            return notFound(QStringLiteral("Schedule"));
        engine.events().publish(QStringLiteral("schedule.run_started"), QJsonObject{{QStringLiteral("job_id"), id}});
        engine.events().publish(QStringLiteral("schedule.run_completed"), QJsonObject{{QStringLiteral("job_id"), id}});
        return record(EngineAPIResult{true, QStringLiteral("Run started"), std::nullopt});
    });
    routes.get(QStringLiteral("/api/cron/jobs/:id/status"), [&store](const HttpRequest& request) {
        const auto job = store.get(schedules, request.param(QStringLiteral("id")));
        if (!job)
            return notFound(QStringLiteral("Job"));
        return HttpResponse::json(QJsonObject{{QStringLiteral("id"), job->value(QStringLiteral("id"))},
                                              {QStringLiteral("status"), QStringLiteral("idle")}});
    });

    routes.get(QStringLiteral("/api/task-watcher"), [&store](const HttpRequest&) {
        const QJsonObject saved = store.get(QStringLiteral("task-watcher"), QStringLiteral("state")).value_or(QJsonObject{});
        TaskWatcherStatus status;
        status.enabled = saved.value(QStringLiteral("enabled")).toBool(false);
        status.paused = saved.value(QStringLiteral("paused")).toBool(false);
        if (saved.contains(QStringLiteral("reason")))
            status.pausedReason = saved.value(QStringLiteral("reason")).toString();
        status.checkIntervalSecs = qint64(saved.value(QStringLiteral("check_interval_secs")).toDouble(60));
        status.budgetPauseEnabled = saved.value(QStringLiteral("budget_pause_enabled")).toBool(true);
        status.maxDispatchPerCycle = qint64(saved.value(QStringLiteral("max_dispatch_per_cycle")).toDouble(2));
        // The stand-in dispatches nothing itself: its counters are those the
        // last "configure" gave, kept exactly.
        const auto counter = [&saved](const char* key) {
            return pellory::json::exactUnsigned(saved.value(QLatin1String(key))).value_or(0);
        };
        status.tasksDispatchedTotal = counter("tasks_dispatched_total");
        status.tasksDispatchedLastCycle = counter("tasks_dispatched_last_cycle");
        status.cyclesCompleted = counter("cycles_completed");
        return record(status);
    });
    routes.post(QStringLiteral("/api/task-watcher"), [&store](const HttpRequest& request) {
        QJsonObject body = bodyObject(request);
        const QString action = body.take(QStringLiteral("action")).toString();
        QJsonObject state = store.get(QStringLiteral("task-watcher"), QStringLiteral("state")).value_or(QJsonObject{});
        if (action == QLatin1String("configure"))
            state = merged(state, body);
        else if (action == QLatin1String("pause"))
            state = merged(state, {{QStringLiteral("paused"), true}, {QStringLiteral("reason"), body.value(QStringLiteral("reason"))}});
        else if (action == QLatin1String("resume"))
            state = merged(state, {{QStringLiteral("paused"), false}});
        else
            throw HttpError(400, QStringLiteral("Unknown action \"%1\"").arg(action));
        if (!state.value(QStringLiteral("reason")).isString())
            state.remove(QStringLiteral("reason"));
        store.put(QStringLiteral("task-watcher"), QStringLiteral("state"), state);
        return ok();
    });
}

} // namespace marrowby
