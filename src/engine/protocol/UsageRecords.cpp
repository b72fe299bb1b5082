#include "engine/protocol/UsageRecords.h"

#include "core/json/Json.h"

using namespace Qt::StringLiterals;

namespace pellory::engine {

UsageSummary UsageSummary::fromJson(const json::Value& value)
{
    const json::Object o(value);
    UsageSummary r;
    r.totalInputTokens = o.optional<qint64>("total_input_tokens"_L1);
    r.totalOutputTokens = o.optional<qint64>("total_output_tokens"_L1);
    r.totalCostUSD = o.optional<double>("total_cost_usd"_L1);
    r.agentCount = o.optional<qint64>("agent_count"_L1);
    r.period = o.optional<QString>("period"_L1);
    r.callCount = o.optional<qint64>("call_count"_L1);
    r.totalToolCalls = o.optional<qint64>("total_tool_calls"_L1);
    return r;
}

QJsonObject UsageSummary::toJson() const
{
    json::ObjectWriter w;
    w.put("total_input_tokens"_L1, totalInputTokens);
    w.put("total_output_tokens"_L1, totalOutputTokens);
    w.put("total_cost_usd"_L1, totalCostUSD);
    w.put("agent_count"_L1, agentCount);
    w.put("period"_L1, period);
    w.put("call_count"_L1, callCount);
    w.put("total_tool_calls"_L1, totalToolCalls);
    return w.take();
}

ModelUsageItem ModelUsageItem::fromJson(const json::Value& value)
{
    const json::Object o(value);
    ModelUsageItem r;
    r.modelId = o.required<QString>("model"_L1);
    r.modelName = o.optional<QString>("model_name"_L1);
    r.inputTokens = o.optional<qint64>("total_input_tokens"_L1);
    r.outputTokens = o.optional<qint64>("total_output_tokens"_L1);
    r.costUSD = o.optional<double>("total_cost_usd"_L1);
    r.callCount = o.optional<qint64>("call_count"_L1);
    return r;
}

QJsonObject ModelUsageItem::toJson() const
{
    json::ObjectWriter w;
    w.put("model"_L1, modelId);
    w.put("model_name"_L1, modelName);
    w.put("total_input_tokens"_L1, inputTokens);
    w.put("total_output_tokens"_L1, outputTokens);
    w.put("total_cost_usd"_L1, costUSD);
    w.put("call_count"_L1, callCount);
    return w.take();
}

UsageByModelResult UsageByModelResult::fromJson(const json::Value& value)
{
    const json::Object o(value);
    UsageByModelResult r;
    r.models = o.required<QList<ModelUsageItem>>("models"_L1);
    return r;
}

QJsonObject UsageByModelResult::toJson() const
{
    json::ObjectWriter w;
    w.put("models"_L1, models);
    return w.take();
}

DailyUsageItem DailyUsageItem::fromJson(const json::Value& value)
{
    const json::Object o(value);
    DailyUsageItem r;
    r.date = o.required<QString>("date"_L1);
    r.costUSD = o.optional<double>("cost_usd"_L1);
    r.tokens = o.optional<qint64>("tokens"_L1);
    r.calls = o.optional<qint64>("calls"_L1);
    r.inputTokens = o.optional<qint64>("input_tokens"_L1);
    r.outputTokens = o.optional<qint64>("output_tokens"_L1);
    return r;
}

QJsonObject DailyUsageItem::toJson() const
{
    json::ObjectWriter w;
    w.put("date"_L1, date);
    w.put("cost_usd"_L1, costUSD);
    w.put("tokens"_L1, tokens);
    w.put("calls"_L1, calls);
    w.put("input_tokens"_L1, inputTokens);
    w.put("output_tokens"_L1, outputTokens);
    return w.take();
}

UsageDailyResult UsageDailyResult::fromJson(const json::Value& value)
{
    const json::Object o(value);
    UsageDailyResult r;
    r.days = o.required<QList<DailyUsageItem>>("days"_L1);
    r.todayCostUSD = o.optional<double>("today_cost_usd"_L1);
    r.firstEventDate = o.optional<QString>("first_event_date"_L1);
    return r;
}

QJsonObject UsageDailyResult::toJson() const
{
    json::ObjectWriter w;
    w.put("days"_L1, days);
    w.put("today_cost_usd"_L1, todayCostUSD);
    w.put("first_event_date"_L1, firstEventDate);
    return w.take();
}

LiveAgentUsageItem LiveAgentUsageItem::fromJson(const json::Value& value)
{
    const json::Object o(value);
    LiveAgentUsageItem r;
    r.agentId = o.required<QString>("agent_id"_L1);
    r.name = o.optional<QString>("name"_L1);
    r.totalTokens = o.optional<qint64>("total_tokens"_L1);
    r.toolCalls = o.optional<qint64>("tool_calls"_L1);
    return r;
}

QJsonObject LiveAgentUsageItem::toJson() const
{
    json::ObjectWriter w;
    w.put("agent_id"_L1, agentId);
    w.put("name"_L1, name);
    w.put("total_tokens"_L1, totalTokens);
    w.put("tool_calls"_L1, toolCalls);
    return w.take();
}

LiveUsageResult LiveUsageResult::fromJson(const json::Value& value)
{
    const json::Object o(value);
    LiveUsageResult r;
    r.agents = o.required<QList<LiveAgentUsageItem>>("agents"_L1);
    return r;
}

QJsonObject LiveUsageResult::toJson() const
{
    json::ObjectWriter w;
    w.put("agents"_L1, agents);
    return w.take();
}

SourceUsageItem SourceUsageItem::fromJson(const json::Value& value)
{
    const json::Object o(value);
    SourceUsageItem r;
    r.source = o.required<QString>("source"_L1);
    r.totalCostUSD = o.optional<double>("total_cost_usd"_L1);
    r.totalInputTokens = o.optional<qint64>("total_input_tokens"_L1);
    r.totalOutputTokens = o.optional<qint64>("total_output_tokens"_L1);
    r.callCount = o.optional<qint64>("call_count"_L1);
    return r;
}

QJsonObject SourceUsageItem::toJson() const
{
    json::ObjectWriter w;
    w.put("source"_L1, source);
    w.put("total_cost_usd"_L1, totalCostUSD);
    w.put("total_input_tokens"_L1, totalInputTokens);
    w.put("total_output_tokens"_L1, totalOutputTokens);
    w.put("call_count"_L1, callCount);
    return w.take();
}

UsageBySourceResult UsageBySourceResult::fromJson(const json::Value& value)
{
    const json::Object o(value);
    UsageBySourceResult r;
    r.sources = o.required<QList<SourceUsageItem>>("sources"_L1);
    return r;
}

QJsonObject UsageBySourceResult::toJson() const
{
    json::ObjectWriter w;
    w.put("sources"_L1, sources);
    return w.take();
}

} // namespace pellory::engine
