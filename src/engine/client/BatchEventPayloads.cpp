#include "engine/client/BatchEventPayloads.h"

namespace pellory::engine {

using json::Object;
using namespace Qt::StringLiterals;

BatchSubmittedPayload BatchSubmittedPayload::fromJson(const json::Value& value)
{
    const Object o = value.object();
    return {o.required<QString>("batch_id"_L1), o.required<qint64>("task_count"_L1), o.required<QString>("created_at"_L1),
            o.required<QString>("expires_at"_L1)};
}

BatchProgressPayload BatchProgressPayload::fromJson(const json::Value& value)
{
    const Object o = value.object();
    return {o.required<QString>("batch_id"_L1), o.required<qint64>("processing"_L1), o.required<qint64>("succeeded"_L1),
            o.required<qint64>("errored"_L1), o.required<qint64>("expired"_L1)};
}

BatchTaskCompletedPayload BatchTaskCompletedPayload::fromJson(const json::Value& value)
{
    const Object o = value.object();
    return {o.required<QString>("batch_id"_L1), o.required<QString>("task_id"_L1), o.required<QString>("result_type"_L1),
            o.optional<QString>("content"_L1), o.optional<QString>("error"_L1), o.optional<qint64>("input_tokens"_L1),
            o.optional<qint64>("output_tokens"_L1), o.optional<double>("cost_usd"_L1)};
}

BatchTaskToolsExecutingPayload::ToolCall BatchTaskToolsExecutingPayload::ToolCall::fromJson(const json::Value& value)
{
    const Object o = value.object();
    return {o.required<QString>("name"_L1), o.required<QString>("status"_L1)};
}

BatchTaskToolsExecutingPayload BatchTaskToolsExecutingPayload::fromJson(const json::Value& value)
{
    const Object o = value.object();
    return {o.required<QString>("batch_id"_L1), o.required<QString>("task_id"_L1), o.required<qint64>("round"_L1),
            o.required<QList<ToolCall>>("tool_calls"_L1)};
}

BatchEndedPayload BatchEndedPayload::fromJson(const json::Value& value)
{
    const Object o = value.object();
    return {o.required<QString>("batch_id"_L1), o.required<qint64>("succeeded"_L1), o.required<qint64>("errored"_L1),
            o.required<qint64>("expired"_L1), o.required<qint64>("canceled"_L1), o.optional<double>("total_cost_usd"_L1)};
}

BatchErrorPayload BatchErrorPayload::fromJson(const json::Value& value)
{
    const Object o = value.object();
    return {o.optional<QString>("batch_id"_L1), o.required<QString>("error"_L1), o.optional<QString>("code"_L1)};
}

} // namespace pellory::engine
