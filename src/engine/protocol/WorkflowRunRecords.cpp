#include "engine/protocol/WorkflowRunRecords.h"

#include "core/json/Json.h"

using namespace Qt::StringLiterals;

namespace pellory::engine {

WorkflowRunResult WorkflowRunResult::fromJson(const json::Value& value)
{
    const json::Object o(value);
    WorkflowRunResult r;
    r.runId = o.optional<QString>("run_id"_L1);
    r.output = o.optional<QString>("output"_L1);
    r.status = o.optional<QString>("status"_L1);
    return r;
}

QJsonObject WorkflowRunResult::toJson() const
{
    json::ObjectWriter w;
    w.put("run_id"_L1, runId);
    w.put("output"_L1, output);
    w.put("status"_L1, status);
    return w.take();
}

WorkflowRun WorkflowRun::fromJson(const json::Value& value)
{
    const json::Object o(value);
    WorkflowRun r;
    r.id = o.required<QString>("id"_L1);
    r.workflowName = o.optional<QString>("workflow_name"_L1);
    r.state = o.optional<QString>("state"_L1);
    r.executionMode = o.optional<QString>("execution_mode"_L1);
    r.triggeredBy = o.optional<QString>("triggered_by"_L1);
    r.currentStep = o.optional<qint64>("current_step"_L1);
    r.stepsCompleted = o.optional<qint64>("steps_completed"_L1);
    r.startedAt = o.optional<QString>("started_at"_L1);
    r.completedAt = o.optional<QString>("completed_at"_L1);
    return r;
}

QJsonObject WorkflowRun::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id);
    w.put("workflow_name"_L1, workflowName);
    w.put("state"_L1, state);
    w.put("execution_mode"_L1, executionMode);
    w.put("triggered_by"_L1, triggeredBy);
    w.put("current_step"_L1, currentStep);
    w.put("steps_completed"_L1, stepsCompleted);
    w.put("started_at"_L1, startedAt);
    w.put("completed_at"_L1, completedAt);
    return w.take();
}

WorkflowRunStepResult WorkflowRunStepResult::fromJson(const json::Value& value)
{
    const json::Object o(value);
    WorkflowRunStepResult r;
    r.id = o.required<QString>("id"_L1);
    r.stepId = o.optional<QString>("step_id"_L1);
    r.name = o.optional<QString>("name"_L1);
    r.status = o.optional<QString>("status"_L1);
    r.startedAt = o.optional<QString>("started_at"_L1);
    r.completedAt = o.optional<QString>("completed_at"_L1);
    r.output = o.optional<QString>("output"_L1);
    r.error = o.optional<QString>("error"_L1);
    return r;
}

QJsonObject WorkflowRunStepResult::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id);
    w.put("step_id"_L1, stepId);
    w.put("name"_L1, name);
    w.put("status"_L1, status);
    w.put("started_at"_L1, startedAt);
    w.put("completed_at"_L1, completedAt);
    w.put("output"_L1, output);
    w.put("error"_L1, error);
    return w.take();
}

WorkflowRunStatus WorkflowRunStatus::fromJson(const json::Value& value)
{
    const json::Object o(value);
    WorkflowRunStatus r;
    r.runId = o.optional<QString>("run_id"_L1);
    r.workflowId = o.optional<QString>("workflow_id"_L1);
    r.workflowName = o.optional<QString>("workflow_name"_L1);
    r.state = o.optional<QString>("state"_L1);
    r.executionMode = o.optional<QString>("execution_mode"_L1);
    r.triggeredBy = o.optional<QString>("triggered_by"_L1);
    r.currentStep = o.optional<qint64>("current_step"_L1);
    r.totalSteps = o.optional<qint64>("total_steps"_L1);
    r.stepNames = o.optional<QList<QString>>("step_names"_L1);
    r.stepResults = o.optional<QList<WorkflowRunStepResult>>("step_results"_L1);
    r.output = o.optional<QString>("output"_L1);
    r.error = o.optional<QString>("error"_L1);
    r.startedAt = o.optional<QString>("started_at"_L1);
    r.completedAt = o.optional<QString>("completed_at"_L1);
    return r;
}

QJsonObject WorkflowRunStatus::toJson() const
{
    json::ObjectWriter w;
    w.put("run_id"_L1, runId);
    w.put("workflow_id"_L1, workflowId);
    w.put("workflow_name"_L1, workflowName);
    w.put("state"_L1, state);
    w.put("execution_mode"_L1, executionMode);
    w.put("triggered_by"_L1, triggeredBy);
    w.put("current_step"_L1, currentStep);
    w.put("total_steps"_L1, totalSteps);
    w.put("step_names"_L1, stepNames);
    w.put("step_results"_L1, stepResults);
    w.put("output"_L1, output);
    w.put("error"_L1, error);
    w.put("started_at"_L1, startedAt);
    w.put("completed_at"_L1, completedAt);
    return w.take();
}

} // namespace pellory::engine
