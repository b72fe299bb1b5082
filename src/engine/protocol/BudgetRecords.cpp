#include "engine/protocol/BudgetRecords.h"

#include "core/json/Json.h"

using namespace Qt::StringLiterals;

namespace pellory::engine {

BudgetStatus BudgetStatus::fromJson(const json::Value& value)
{
    const json::Object o(value);
    BudgetStatus r;
    r.totalBudgetUSD = o.optional<double>("monthly_limit"_L1);
    r.spentUSD = o.optional<double>("monthly_spend"_L1);
    r.monthlyPct = o.optional<double>("monthly_pct"_L1);
    r.dailySpendUSD = o.optional<double>("daily_spend"_L1);
    r.dailyLimitUSD = o.optional<double>("daily_limit"_L1);
    r.dailyPct = o.optional<double>("daily_pct"_L1);
    r.hourlySpendUSD = o.optional<double>("hourly_spend"_L1);
    r.hourlyLimitUSD = o.optional<double>("hourly_limit"_L1);
    r.hourlyPct = o.optional<double>("hourly_pct"_L1);
    r.alertThreshold = o.optional<double>("alert_threshold"_L1);
    return r;
}

QJsonObject BudgetStatus::toJson() const
{
    json::ObjectWriter w;
    w.put("monthly_limit"_L1, totalBudgetUSD);
    w.put("monthly_spend"_L1, spentUSD);
    w.put("monthly_pct"_L1, monthlyPct);
    w.put("daily_spend"_L1, dailySpendUSD);
    w.put("daily_limit"_L1, dailyLimitUSD);
    w.put("daily_pct"_L1, dailyPct);
    w.put("hourly_spend"_L1, hourlySpendUSD);
    w.put("hourly_limit"_L1, hourlyLimitUSD);
    w.put("hourly_pct"_L1, hourlyPct);
    w.put("alert_threshold"_L1, alertThreshold);
    return w.take();
}

std::optional<double> BudgetStatus::remainingUSD() const
{
    if (!totalBudgetUSD || !spentUSD)
        return std::nullopt;
    // Written so that a NaN limit is "not greater than 0" as well.
    if (!(*totalBudgetUSD > 0))
        return std::nullopt;
    const double remaining = *totalBudgetUSD - *spentUSD;
    return remaining > 0 ? remaining : 0.0;
}

AgentBudgetItem AgentBudgetItem::fromJson(const json::Value& value)
{
    const json::Object o(value);
    AgentBudgetItem r;
    r.agentId = o.required<QString>("agent_id"_L1);
    r.agentName = o.optional<QString>("name"_L1);
    r.spentUSD = o.optional<double>("daily_cost_usd"_L1);
    r.budgetUSD = o.optional<double>("daily_limit"_L1);
    r.rank = o.optional<qint64>("rank"_L1);
    return r;
}

QJsonObject AgentBudgetItem::toJson() const
{
    json::ObjectWriter w;
    w.put("agent_id"_L1, agentId);
    w.put("name"_L1, agentName);
    w.put("daily_cost_usd"_L1, spentUSD);
    w.put("daily_limit"_L1, budgetUSD);
    w.put("rank"_L1, rank);
    return w.take();
}

AgentBudgetDetail::Tier AgentBudgetDetail::Tier::fromJson(const json::Value& value)
{
    const json::Object o(value);
    Tier r;
    r.limit = o.required<double>("limit"_L1);
    r.pct = o.required<double>("pct"_L1);
    r.spend = o.required<double>("spend"_L1);
    return r;
}

QJsonObject AgentBudgetDetail::Tier::toJson() const
{
    json::ObjectWriter w;
    w.put("limit"_L1, limit);
    w.put("pct"_L1, pct);
    w.put("spend"_L1, spend);
    return w.take();
}

AgentBudgetDetail::TokenTier AgentBudgetDetail::TokenTier::fromJson(const json::Value& value)
{
    const json::Object o(value);
    TokenTier r;
    r.limit = o.required<qint64>("limit"_L1);
    r.pct = o.required<double>("pct"_L1);
    r.used = o.required<qint64>("used"_L1);
    return r;
}

QJsonObject AgentBudgetDetail::TokenTier::toJson() const
{
    json::ObjectWriter w;
    w.put("limit"_L1, limit);
    w.put("pct"_L1, pct);
    w.put("used"_L1, used);
    return w.take();
}

AgentBudgetDetail AgentBudgetDetail::fromJson(const json::Value& value)
{
    const json::Object o(value);
    AgentBudgetDetail r;
    r.agentId = o.required<QString>("agent_id"_L1);
    r.agentName = o.optional<QString>("agent_name"_L1);
    r.daily = o.required<Tier>("daily"_L1);
    r.hourly = o.required<Tier>("hourly"_L1);
    r.monthly = o.required<Tier>("monthly"_L1);
    r.tokens = o.required<TokenTier>("tokens"_L1);
    return r;
}

QJsonObject AgentBudgetDetail::toJson() const
{
    json::ObjectWriter w;
    w.put("agent_id"_L1, agentId);
    w.put("agent_name"_L1, agentName);
    w.put("daily"_L1, daily);
    w.put("hourly"_L1, hourly);
    w.put("monthly"_L1, monthly);
    w.put("tokens"_L1, tokens);
    return w.take();
}

AgentBudgetSetPayload AgentBudgetSetPayload::fromJson(const json::Value& value)
{
    const json::Object o(value);
    AgentBudgetSetPayload r;
    r.maxCostPerDayUSD = o.optional<double>("max_cost_per_day_usd"_L1);
    r.maxCostPerHourUSD = o.optional<double>("max_cost_per_hour_usd"_L1);
    r.maxCostPerMonthUSD = o.optional<double>("max_cost_per_month_usd"_L1);
    r.maxLLMTokensPerHour = o.optional<qint64>("max_llm_tokens_per_hour"_L1);
    return r;
}

QJsonObject AgentBudgetSetPayload::toJson() const
{
    json::ObjectWriter w;
    w.put("max_cost_per_day_usd"_L1, maxCostPerDayUSD);
    w.put("max_cost_per_hour_usd"_L1, maxCostPerHourUSD);
    w.put("max_cost_per_month_usd"_L1, maxCostPerMonthUSD);
    w.put("max_llm_tokens_per_hour"_L1, maxLLMTokensPerHour);
    return w.take();
}

AgentBudgetUpdatePayload AgentBudgetUpdatePayload::fromJson(const json::Value& value)
{
    const json::Object o(value);
    AgentBudgetUpdatePayload r;
    r.budgetUSD = o.required<double>("budget_usd"_L1);
    return r;
}

QJsonObject AgentBudgetUpdatePayload::toJson() const
{
    json::ObjectWriter w;
    w.put("budget_usd"_L1, budgetUSD);
    return w.take();
}

BudgetUpdatePayload BudgetUpdatePayload::fromJson(const json::Value& value)
{
    const json::Object o(value);
    BudgetUpdatePayload r;
    r.totalBudgetUSD = o.required<double>("max_monthly_usd"_L1);
    r.maxHourlyUSD = o.optional<double>("max_hourly_usd"_L1);
    r.maxDailyUSD = o.optional<double>("max_daily_usd"_L1);
    r.alertThreshold = o.optional<double>("alert_threshold"_L1);
    return r;
}

QJsonObject BudgetUpdatePayload::toJson() const
{
    json::ObjectWriter w;
    w.put("max_monthly_usd"_L1, totalBudgetUSD);
    w.put("max_hourly_usd"_L1, maxHourlyUSD);
    w.put("max_daily_usd"_L1, maxDailyUSD);
    w.put("alert_threshold"_L1, alertThreshold);
    return w.take();
}

} // namespace pellory::engine
