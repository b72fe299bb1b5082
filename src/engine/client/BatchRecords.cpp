#include "engine/client/BatchRecords.h"

#include "core/json/Json.h"

namespace pellory::engine {

using json::Object;
using namespace Qt::StringLiterals;

QJsonObject BatchOptions::toJson() const
{
    return json::ObjectWriter()
        .put("model_override"_L1, modelOverride)
        .put("include_tools"_L1, includeTools)
        .put("priority_hint"_L1, priorityHint)
        .put("context_depth"_L1, contextDepth)
        .put("context_planning"_L1, contextPlanning)
        .take();
}

QJsonObject BatchSubmitRequest::toJson() const
{
    return json::ObjectWriter().put("task_ids"_L1, taskIds).putJson("options"_L1, options.toJson()).take();
}

QJsonObject BatchEstimateRequest::toJson() const
{
    return json::ObjectWriter().put("task_ids"_L1, taskIds).putJson("options"_L1, options.toJson()).take();
}

BatchSubmitResponse BatchSubmitResponse::fromJson(const json::Value& value)
{
    const Object o = value.object();
    return {o.required<QString>("batch_id"_L1), o.required<QString>("status"_L1), o.required<qint64>("task_count"_L1),
            o.required<QString>("created_at"_L1), o.required<QString>("expires_at"_L1)};
}

BatchStatusResponse BatchStatusResponse::fromJson(const json::Value& value)
{
    const Object o = value.object();
    return {o.required<QString>("batch_id"_L1), o.required<QString>("status"_L1), o.required<qint64>("succeeded"_L1),
            o.required<qint64>("errored"_L1), o.required<qint64>("expired"_L1), o.required<qint64>("canceled"_L1),
            o.required<qint64>("processing"_L1)};
}

BatchTaskResult BatchTaskResult::fromJson(const json::Value& value)
{
    const Object o = value.object();
    return {o.required<QString>("task_id"_L1), o.required<QString>("result_type"_L1), o.optional<QString>("content"_L1),
            o.optional<QString>("error"_L1), o.optional<qint64>("input_tokens"_L1), o.optional<qint64>("output_tokens"_L1),
            o.optional<double>("cost_usd"_L1)};
}

BatchResultsResponse BatchResultsResponse::fromJson(const json::Value& value)
{
    const Object o = value.object();
    return {o.required<QString>("batch_id"_L1), o.required<QList<BatchTaskResult>>("results"_L1)};
}

BatchTaskEstimate BatchTaskEstimate::fromJson(const json::Value& value)
{
    const Object o = value.object();
    return {o.required<QString>("task_id"_L1), o.required<QString>("task_title"_L1), o.optional<QString>("agent_name"_L1),
            o.required<QString>("model"_L1), o.required<qint64>("estimated_input_tokens"_L1),
            o.required<double>("estimated_cost_usd"_L1), o.required<qint64>("cache_shared_with"_L1)};
}

BatchEstimateResponse BatchEstimateResponse::fromJson(const json::Value& value)
{
    const Object o = value.object();
    return {o.required<qint64>("task_count"_L1), o.required<qint64>("estimated_input_tokens"_L1),
            o.required<qint64>("estimated_output_tokens"_L1), o.required<double>("estimated_cost_usd"_L1),
            o.required<QString>("pricing_note"_L1), o.required<QList<BatchTaskEstimate>>("per_task"_L1)};
}

BatchHistoryItem BatchHistoryItem::fromJson(const json::Value& value)
{
    const Object o = value.object();
    return {o.required<QString>("batch_id"_L1), o.required<QString>("status"_L1), o.required<qint64>("task_count"_L1),
            o.required<qint64>("succeeded"_L1), o.required<qint64>("errored"_L1), o.required<qint64>("canceled"_L1),
            o.required<qint64>("expired"_L1), o.required<double>("total_cost_usd"_L1), o.required<QString>("created_at"_L1),
            o.optional<QString>("ended_at"_L1)};
}

BatchListResponse BatchListResponse::fromJson(const json::Value& value)
{
    const Object o = value.object();
    return {o.required<QList<BatchHistoryItem>>("batches"_L1), o.required<bool>("has_more"_L1)};
}

BatchCancelResponse BatchCancelResponse::fromJson(const json::Value& value)
{
    const Object o = value.object();
    return {o.required<QString>("batch_id"_L1), o.required<QString>("status"_L1)};
}

} // namespace pellory::engine
