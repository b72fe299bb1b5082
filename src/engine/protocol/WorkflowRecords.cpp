#include "engine/protocol/WorkflowRecords.h"

#include "core/json/Json.h"
#include "engine/protocol/HashSupport.h"

using namespace Qt::StringLiterals;

namespace pellory::engine {

// ---- WorkflowStepAction ----

WorkflowStepAction WorkflowStepAction::instruction(const QString& text)
{
    WorkflowStepAction a;
    a.m_case = Case::instruction;
    a.m_value = text;
    return a;
}

WorkflowStepAction WorkflowStepAction::command(const QString& cmd)
{
    WorkflowStepAction a;
    a.m_case = Case::command;
    a.m_value = cmd;
    return a;
}

WorkflowStepAction WorkflowStepAction::openUrl(const QString& url)
{
    WorkflowStepAction a;
    a.m_case = Case::openUrl;
    a.m_value = url;
    return a;
}

WorkflowStepAction WorkflowStepAction::webhook(const QString& url, const QString& method,
    std::optional<QString> body, std::optional<QMap<QString, QString>> headers)
{
    WorkflowStepAction a;
    a.m_case = Case::webhook;
    a.m_value = url;
    a.m_method = method;
    a.m_body = std::move(body);
    a.m_headers = std::move(headers);
    return a;
}

std::optional<QString> WorkflowStepAction::text() const
{
    return m_case == Case::instruction ? std::optional<QString>(m_value) : std::nullopt;
}

std::optional<QString> WorkflowStepAction::cmd() const
{
    return m_case == Case::command ? std::optional<QString>(m_value) : std::nullopt;
}

std::optional<QString> WorkflowStepAction::url() const
{
    return m_case == Case::openUrl || m_case == Case::webhook ? std::optional<QString>(m_value) : std::nullopt;
}

std::optional<QString> WorkflowStepAction::method() const
{
    return m_case == Case::webhook ? std::optional<QString>(m_method) : std::nullopt;
}

QString WorkflowStepAction::typeWord() const
{
    switch (m_case) {
    case Case::instruction: return u"instruction"_s;
    case Case::command: return u"command"_s;
    case Case::openUrl: return u"open_url"_s;
    case Case::webhook: return u"webhook"_s;
    case Case::agent: return u"agent"_s;
    }
    return {};
}

WorkflowStepAction WorkflowStepAction::fromJson(const json::Value& value)
{
    if (value.isText() && value.textValue() == u"agent")
        return agent();
    // The case follows from which keys are present; a present key must then
    // hold text (null included fails), with no fall-through to the next rule.
    const json::Object o(value);
    if (o.contains("text"_L1))
        return instruction(o.required<QString>("text"_L1));
    if (o.contains("cmd"_L1))
        return command(o.required<QString>("cmd"_L1));
    if (o.contains("url"_L1)) {
        const QString url = o.required<QString>("url"_L1);
        if (o.contains("method"_L1))
            return webhook(url, o.required<QString>("method"_L1), o.optional<QString>("body"_L1),
                o.optional<QMap<QString, QString>>("headers"_L1));
        return openUrl(url);
    }
    return agent();
}

QJsonValue WorkflowStepAction::toJson() const
{
    json::ObjectWriter w;
    switch (m_case) {
    case Case::agent:
        return u"agent"_s;
    case Case::instruction:
        w.put("type"_L1, typeWord()).put("text"_L1, m_value);
        break;
    case Case::command:
        w.put("type"_L1, typeWord()).put("cmd"_L1, m_value);
        break;
    case Case::openUrl:
        w.put("type"_L1, typeWord()).put("url"_L1, m_value);
        break;
    case Case::webhook:
        w.put("type"_L1, typeWord()).put("url"_L1, m_value).put("method"_L1, m_method);
        w.put("body"_L1, m_body).put("headers"_L1, m_headers);
        break;
    }
    return w.take();
}

WorkflowTriggerConfig WorkflowTriggerConfig::fromJson(const json::Value& value)
{
    const json::Object o(value);
    WorkflowTriggerConfig r;
    r.pattern = o.optional<TriggerPattern>("pattern"_L1);
    r.enabled = o.optional<bool>("enabled"_L1);
    r.inputTemplate = o.optional<QString>("input_template"_L1);
    return r;
}

QJsonObject WorkflowTriggerConfig::toJson() const
{
    json::ObjectWriter w;
    w.put("pattern"_L1, pattern);
    w.put("enabled"_L1, enabled);
    w.put("input_template"_L1, inputTemplate);
    return w.take();
}

WorkflowSummary WorkflowSummary::fromJson(const json::Value& value)
{
    const json::Object o(value);
    WorkflowSummary r;
    r.id = o.required<QString>("id"_L1);
    r.name = o.required<QString>("name"_L1);
    r.steps = o.optional<qint64>("steps"_L1);
    r.description = o.optional<QString>("description"_L1);
    r.executionMode = o.optional<QString>("execution_mode"_L1);
    r.trigger = o.optional<WorkflowTriggerConfig>("trigger"_L1);
    r.createdAt = o.optional<QString>("created_at"_L1);
    return r;
}

QJsonObject WorkflowSummary::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id);
    w.put("name"_L1, name);
    w.put("steps"_L1, steps);
    w.put("description"_L1, description);
    w.put("execution_mode"_L1, executionMode);
    w.put("trigger"_L1, trigger);
    w.put("created_at"_L1, createdAt);
    return w.take();
}

bool WorkflowSummary::isDefault() const
{
    return defaultWorkflowIds().contains(id);
}

const QSet<QString>& WorkflowSummary::defaultWorkflowIds()
{
    static const QSet<QString> ids{
        u"00000000-0000-0000-0001-000000000001"_s,
        u"00000000-0000-0000-0001-000000000002"_s,
        u"00000000-0000-0000-0001-000000000003"_s,
    };
    return ids;
}

WorkflowStepAgent WorkflowStepAgent::fromJson(const json::Value& value)
{
    const json::Object o(value);
    WorkflowStepAgent r;
    r.name = o.optional<QString>("name"_L1);
    return r;
}

QJsonObject WorkflowStepAgent::toJson() const
{
    json::ObjectWriter w;
    w.put("name"_L1, name);
    return w.take();
}

WorkflowStep WorkflowStep::fromJson(const json::Value& value)
{
    const json::Object o(value);
    WorkflowStep r;
    r.name = o.optional<QString>("name"_L1);
    r.agent = o.optional<WorkflowStepAgent>("agent"_L1);
    r.promptTemplate = o.optional<QString>("prompt_template"_L1);
    r.action = o.optional<WorkflowStepAction>("action"_L1);
    r.mode = o.optional<QString>("mode"_L1);
    r.errorMode = o.optional<QString>("error_mode"_L1);
    r.timeoutSecs = o.optional<qint64>("timeout_secs"_L1);
    r.outputVar = o.optional<QString>("output_var"_L1);
    return r;
}

QJsonObject WorkflowStep::toJson() const
{
    json::ObjectWriter w;
    w.put("name"_L1, name);
    w.put("agent"_L1, agent);
    w.put("prompt_template"_L1, promptTemplate);
    w.put("action"_L1, action);
    w.put("mode"_L1, mode);
    w.put("error_mode"_L1, errorMode);
    w.put("timeout_secs"_L1, timeoutSecs);
    w.put("output_var"_L1, outputVar);
    return w.take();
}

QString WorkflowStep::actionType() const
{
    return action ? action->typeWord() : u"agent"_s;
}

WorkflowDetail WorkflowDetail::fromJson(const json::Value& value)
{
    const json::Object o(value);
    WorkflowDetail r;
    r.id = o.required<QString>("id"_L1);
    r.name = o.required<QString>("name"_L1);
    r.steps = o.optional<QList<WorkflowStep>>("steps"_L1);
    r.errorMode = o.optional<QString>("error_mode"_L1);
    r.executionMode = o.optional<QString>("execution_mode"_L1);
    r.trigger = o.optional<WorkflowTriggerConfig>("trigger"_L1);
    r.createdAt = o.optional<QString>("created_at"_L1);
    r.description = o.optional<QString>("description"_L1);
    r.status = o.optional<QString>("status"_L1);
    r.updatedAt = o.optional<QString>("updated_at"_L1);
    return r;
}

QJsonObject WorkflowDetail::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id);
    w.put("name"_L1, name);
    w.put("steps"_L1, steps);
    w.put("error_mode"_L1, errorMode);
    w.put("execution_mode"_L1, executionMode);
    w.put("trigger"_L1, trigger);
    w.put("created_at"_L1, createdAt);
    w.put("description"_L1, description);
    w.put("status"_L1, status);
    w.put("updated_at"_L1, updatedAt);
    return w.take();
}

WorkflowStepPayload WorkflowStepPayload::fromJson(const json::Value& value)
{
    const json::Object o(value);
    WorkflowStepPayload r;
    r.name = o.required<QString>("name"_L1);
    r.agentName = o.required<QString>("agent_name"_L1);
    r.prompt = o.optional<QString>("prompt"_L1);
    r.action = o.optional<WorkflowStepAction>("action"_L1);
    r.mode = o.required<QString>("mode"_L1);
    r.errorMode = o.optional<QString>("error_mode"_L1);
    r.condition = o.optional<QString>("condition"_L1);
    r.maxIterations = o.optional<qint64>("max_iterations"_L1);
    r.until = o.optional<QString>("until"_L1);
    r.maxRetries = o.optional<qint64>("max_retries"_L1);
    r.timeoutSecs = o.optional<qint64>("timeout_secs"_L1);
    r.outputVar = o.optional<QString>("output_var"_L1);
    return r;
}

QJsonObject WorkflowStepPayload::toJson() const
{
    json::ObjectWriter w;
    w.put("name"_L1, name);
    w.put("agent_name"_L1, agentName);
    w.put("prompt"_L1, prompt);
    w.put("action"_L1, action);
    w.put("mode"_L1, mode);
    w.put("error_mode"_L1, errorMode);
    w.put("condition"_L1, condition);
    w.put("max_iterations"_L1, maxIterations);
    w.put("until"_L1, until);
    w.put("max_retries"_L1, maxRetries);
    w.put("timeout_secs"_L1, timeoutSecs);
    w.put("output_var"_L1, outputVar);
    return w.take();
}

WorkflowCreatePayload WorkflowCreatePayload::fromJson(const json::Value& value)
{
    const json::Object o(value);
    WorkflowCreatePayload r;
    r.name = o.required<QString>("name"_L1);
    r.description = o.optional<QString>("description"_L1);
    r.errorMode = o.optional<QString>("error_mode"_L1);
    r.executionMode = o.optional<QString>("execution_mode"_L1);
    r.trigger = o.optional<WorkflowTriggerConfig>("trigger"_L1);
    r.steps = o.optional<QList<WorkflowStepPayload>>("steps"_L1);
    return r;
}

QJsonObject WorkflowCreatePayload::toJson() const
{
    json::ObjectWriter w;
    w.put("name"_L1, name);
    w.put("description"_L1, description);
    w.put("error_mode"_L1, errorMode);
    w.put("execution_mode"_L1, executionMode);
    w.put("trigger"_L1, trigger);
    w.put("steps"_L1, steps);
    return w.take();
}

WorkflowUpdatePayload WorkflowUpdatePayload::fromJson(const json::Value& value)
{
    const json::Object o(value);
    WorkflowUpdatePayload r;
    r.name = o.optional<QString>("name"_L1);
    r.description = o.optional<QString>("description"_L1);
    r.errorMode = o.optional<QString>("error_mode"_L1);
    r.executionMode = o.optional<QString>("execution_mode"_L1);
    r.trigger = o.optional<WorkflowTriggerConfig>("trigger"_L1);
    r.steps = o.optional<QList<WorkflowStepPayload>>("steps"_L1);
    return r;
}

QJsonObject WorkflowUpdatePayload::toJson() const
{
    json::ObjectWriter w;
    w.put("name"_L1, name);
    w.put("description"_L1, description);
    w.put("error_mode"_L1, errorMode);
    w.put("execution_mode"_L1, executionMode);
    w.put("trigger"_L1, trigger);
    w.put("steps"_L1, steps);
    return w.take();
}

WorkflowCreateResult WorkflowCreateResult::fromJson(const json::Value& value)
{
    const json::Object o(value);
    WorkflowCreateResult r;
    r.workflowId = o.required<QString>("workflow_id"_L1);
    return r;
}

QJsonObject WorkflowCreateResult::toJson() const
{
    json::ObjectWriter w;
    w.put("workflow_id"_L1, workflowId);
    return w.take();
}

WorkflowUpdateResult WorkflowUpdateResult::fromJson(const json::Value& value)
{
    const json::Object o(value);
    WorkflowUpdateResult r;
    r.status = o.optional<QString>("status"_L1);
    r.workflowId = o.optional<QString>("workflow_id"_L1);
    return r;
}

QJsonObject WorkflowUpdateResult::toJson() const
{
    json::ObjectWriter w;
    w.put("status"_L1, status);
    w.put("workflow_id"_L1, workflowId);
    return w.take();
}

size_t qHash(const WorkflowTriggerConfig& config, size_t seed) noexcept
{
    using detail::hashOptional;
    seed = hashOptional(config.pattern, seed);
    seed = hashOptional(config.enabled, seed);
    return hashOptional(config.inputTemplate, seed);
}

size_t qHash(const WorkflowSummary& summary, size_t seed) noexcept
{
    using detail::hashOptional;
    seed = qHashMulti(seed, summary.id, summary.name);
    seed = hashOptional(summary.steps, seed);
    seed = hashOptional(summary.description, seed);
    seed = hashOptional(summary.executionMode, seed);
    seed = hashOptional(summary.trigger, seed);
    return hashOptional(summary.createdAt, seed);
}

} // namespace pellory::engine
