// Usage, budgets and the audit log.
#include "RouteSupport.h"

#include "engine/protocol/AuditRecords.h"
#include "engine/protocol/BudgetRecords.h"
#include "engine/protocol/UsageRecords.h"

using namespace pellory::engine;

namespace marrowby {

MARROWBY_ROUTE_GROUP(UsageRoutes)
{
    Store& store = engine.store();
    routes.get(QStringLiteral("/api/usage/summary"), [&store](const HttpRequest&) {
        UsageSummary summary;
        summary.totalInputTokens = 0;
        summary.totalOutputTokens = 0;
        summary.totalCostUSD = 0.0;
        summary.agentCount = store.count(QStringLiteral("agents"));
        summary.period = QStringLiteral("month");
        return record(summary);
    });
    routes.get(QStringLiteral("/api/usage/daily"), [](const HttpRequest&) {
        UsageDailyResult daily;
        daily.todayCostUSD = 0.0;
        return record(daily);
    });
    routes.get(QStringLiteral("/api/usage/by-model"), [](const HttpRequest&) { return record(UsageByModelResult{}); });
    routes.get(QStringLiteral("/api/usage/by-source"), [](const HttpRequest&) { return record(UsageBySourceResult{}); });
    routes.get(QStringLiteral("/api/usage"), [](const HttpRequest&) { return record(LiveUsageResult{}); });

    auto budget = [&store] {
        const QJsonObject saved = store.get(QStringLiteral("budget"), QStringLiteral("global")).value_or(QJsonObject{});
        BudgetStatus status;
        status.totalBudgetUSD = saved.value(QStringLiteral("max_monthly_usd")).toDouble(100.0);
        status.spentUSD = 0.0;
        status.monthlyPct = 0.0;
        if (saved.contains(QStringLiteral("max_daily_usd")))
            status.dailyLimitUSD = saved.value(QStringLiteral("max_daily_usd")).toDouble();
        if (saved.contains(QStringLiteral("alert_threshold")))
            status.alertThreshold = saved.value(QStringLiteral("alert_threshold")).toDouble();
        return status;
    };
    routes.get(QStringLiteral("/api/budget"), [budget](const HttpRequest&) { return record(budget()); });
    routes.put(QStringLiteral("/api/budget"), [&store, budget](const HttpRequest& request) {
        const QJsonObject body = bodyObject(request);
        if (!body.value(QStringLiteral("max_monthly_usd")).isDouble())
            throw HttpError(400, QStringLiteral("\"max_monthly_usd\" must be a number"));
        store.put(QStringLiteral("budget"), QStringLiteral("global"), body);
        return record(budget());
    });
    routes.get(QStringLiteral("/api/budget/agents"), [&store](const HttpRequest&) {
        QJsonArray items;
        for (const QJsonObject& agent : store.list(QStringLiteral("agents"))) {
            AgentBudgetItem item;
            item.agentId = agent.value(QStringLiteral("id")).toString();
            item.agentName = agent.value(QStringLiteral("name")).toString();
            item.spentUSD = 0.0;
            items.append(item.toJson());
        }
        return listOf("agents", items);
    });
    routes.get(QStringLiteral("/api/budget/agents/:id"), [&store](const HttpRequest& request) {
        const QString id = request.param(QStringLiteral("id"));
        const QJsonObject saved = store.get(QStringLiteral("agent-budget"), id).value_or(QJsonObject{});
        AgentBudgetDetail detail;
        detail.agentId = id;
        detail.daily.limit = saved.value(QStringLiteral("max_cost_per_day_usd")).toDouble();
        detail.hourly.limit = saved.value(QStringLiteral("max_cost_per_hour_usd")).toDouble();
        detail.monthly.limit = saved.value(QStringLiteral("max_cost_per_month_usd")).toDouble();
        detail.tokens.limit = qint64(saved.value(QStringLiteral("max_llm_tokens_per_hour")).toDouble());
        return record(detail);
    });
    routes.put(QStringLiteral("/api/budget/agents/:id"), [&store](const HttpRequest& request) {
        const auto payload = decodeBody<AgentBudgetSetPayload>(request);
        const QString id = request.param(QStringLiteral("id"));
        store.put(QStringLiteral("agent-budget"), id, merged(store.get(QStringLiteral("agent-budget"), id).value_or(QJsonObject{}), payload.toJson()));
        return ok();
    });
    // Entries and verdict come from the fixture that POST /api/test/audit sets.
    routes.get(QStringLiteral("/api/audit/recent"), [&store](const HttpRequest&) {
        const auto fixture = store.get(QStringLiteral("test-audit"), QStringLiteral("fixture"));
        return listOf("entries", fixture ? fixture->value(QStringLiteral("entries")).toArray() : QJsonArray{});
    });
    routes.get(QStringLiteral("/api/audit/verify"), [&store](const HttpRequest&) {
        const auto fixture = store.get(QStringLiteral("test-audit"), QStringLiteral("fixture"));
        if (fixture && fixture->value(QStringLiteral("verify")).isObject())
            return HttpResponse::json(fixture->value(QStringLiteral("verify")).toObject());
        return record(AuditVerifyResult{true, 0, std::nullopt, std::nullopt});
    });
}

} // namespace marrowby
