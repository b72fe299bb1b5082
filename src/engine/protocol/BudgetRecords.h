#pragma once

#include "core/json/JsonFwd.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace pellory::engine {

// The engine's spending limits: engine-wide and per agent. Amounts are US
// dollars; an absent amount is none, never zero.

// The engine-wide budget and what has been spent against it.
struct BudgetStatus {
    std::optional<double> totalBudgetUSD;
    std::optional<double> spentUSD;
    std::optional<double> monthlyPct;
    std::optional<double> dailySpendUSD;
    std::optional<double> dailyLimitUSD;
    std::optional<double> dailyPct;
    std::optional<double> hourlySpendUSD;
    std::optional<double> hourlyLimitUSD;
    std::optional<double> hourlyPct;
    std::optional<double> alertThreshold;

    // What is left of the monthly limit, never negative; none without a
    // positive limit or without spending.
    [[nodiscard]] std::optional<double> remainingUSD() const;

    [[nodiscard]] static BudgetStatus fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// One agent in the engine's per-agent budget list. Identity: agentId.
struct AgentBudgetItem {
    QString agentId;
    std::optional<QString> agentName;
    std::optional<double> spentUSD;
    std::optional<double> budgetUSD;
    std::optional<qint64> rank;

    [[nodiscard]] static AgentBudgetItem fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// One agent's limits and use in each period. Identity: agentId.
struct AgentBudgetDetail {
    // The cost limit of one period and the spending against it.
    struct Tier {
        double limit = 0;
        double pct = 0;
        double spend = 0;

        [[nodiscard]] static Tier fromJson(const json::Value& value);
        [[nodiscard]] QJsonObject toJson() const;
    };

    // The token limit and the tokens used against it.
    struct TokenTier {
        qint64 limit = 0;
        double pct = 0;
        qint64 used = 0;

        [[nodiscard]] static TokenTier fromJson(const json::Value& value);
        [[nodiscard]] QJsonObject toJson() const;
    };

    QString agentId;
    std::optional<QString> agentName;
    Tier daily;
    Tier hourly;
    Tier monthly;
    TokenTier tokens;

    [[nodiscard]] static AgentBudgetDetail fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// Body that sets an agent's limits; a limit without a value is left out.
// Built from a daily limit alone, {5.0}, it writes only that one.
struct AgentBudgetSetPayload {
    std::optional<double> maxCostPerDayUSD;
    std::optional<double> maxCostPerHourUSD;
    std::optional<double> maxCostPerMonthUSD;
    std::optional<qint64> maxLLMTokensPerHour;

    [[nodiscard]] static AgentBudgetSetPayload fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// Body that sets an agent's budget as one amount.
struct AgentBudgetUpdatePayload {
    double budgetUSD = 0;

    [[nodiscard]] static AgentBudgetUpdatePayload fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// Body that sets the engine-wide budget; built from the monthly limit alone it
// writes only "max_monthly_usd".
struct BudgetUpdatePayload {
    double totalBudgetUSD = 0;
    std::optional<double> maxHourlyUSD;
    std::optional<double> maxDailyUSD;
    std::optional<double> alertThreshold;

    [[nodiscard]] static BudgetUpdatePayload fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

} // namespace pellory::engine
