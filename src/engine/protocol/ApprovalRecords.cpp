#include "engine/protocol/ApprovalRecords.h"

#include "core/json/Json.h"

using namespace Qt::StringLiterals;

namespace pellory::engine {

ToolApprovalRequest ToolApprovalRequest::fromJson(const json::Value& value)
{
    const json::Object o(value);
    ToolApprovalRequest r;
    r.id = o.required<QString>("id"_L1);
    r.agentId = o.required<QString>("agent_id"_L1);
    r.agentName = o.optional<QString>("agent_name"_L1);
    r.toolName = o.required<QString>("tool_name"_L1);
    r.description = o.optional<QString>("description"_L1);
    r.actionSummary = o.optional<QString>("action_summary"_L1);
    r.riskLevel = o.optional<QString>("risk_level"_L1);
    r.requestedAt = o.required<QString>("requested_at"_L1);
    r.timeoutSecs = o.optional<qint64>("timeout_secs"_L1);
    r.status = o.optional<QString>("status"_L1);
    return r;
}

QJsonObject ToolApprovalRequest::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id);
    w.put("agent_id"_L1, agentId);
    w.put("agent_name"_L1, agentName);
    w.put("tool_name"_L1, toolName);
    w.put("description"_L1, description);
    w.put("action_summary"_L1, actionSummary);
    w.put("risk_level"_L1, riskLevel);
    w.put("requested_at"_L1, requestedAt);
    w.put("timeout_secs"_L1, timeoutSecs);
    w.put("status"_L1, status);
    return w.take();
}

ApprovalDecisionResult ApprovalDecisionResult::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.optional<QString>("id"_L1), o.optional<QString>("status"_L1), o.optional<QString>("decided_at"_L1),
        o.optional<QString>("error"_L1)};
}

QJsonObject ApprovalDecisionResult::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id);
    w.put("status"_L1, status);
    w.put("decided_at"_L1, decidedAt);
    w.put("error"_L1, error);
    return w.take();
}

ToolApprovalListResult ToolApprovalListResult::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<QList<ToolApprovalRequest>>("approvals"_L1), o.required<qint64>("total"_L1)};
}

QJsonObject ToolApprovalListResult::toJson() const
{
    json::ObjectWriter w;
    w.put("approvals"_L1, approvals);
    w.put("total"_L1, total);
    return w.take();
}

EngineAPIResult EngineAPIResult::fromJson(const json::Value& value)
{
    const json::Object o(value);
    return {o.required<bool>("success"_L1), o.optional<QString>("message"_L1), o.optional<QString>("error"_L1)};
}

QJsonObject EngineAPIResult::toJson() const
{
    json::ObjectWriter w;
    w.put("success"_L1, success);
    w.put("message"_L1, message);
    w.put("error"_L1, error);
    return w.take();
}

} // namespace pellory::engine
