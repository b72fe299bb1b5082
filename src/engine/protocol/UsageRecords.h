#pragma once

#include "core/json/JsonFwd.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace pellory::engine {

// The engine's usage reports. Amounts are US dollars; an absent field is none,
// never zero.

// Usage totals over one period.
struct UsageSummary {
    std::optional<qint64> totalInputTokens;
    std::optional<qint64> totalOutputTokens;
    std::optional<double> totalCostUSD;
    std::optional<qint64> agentCount;
    std::optional<QString> period;
    std::optional<qint64> callCount;
    std::optional<qint64> totalToolCalls;

    [[nodiscard]] static UsageSummary fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// Usage of one model. Identity: modelId.
struct ModelUsageItem {
    QString modelId;
    std::optional<QString> modelName;
    std::optional<qint64> inputTokens;
    std::optional<qint64> outputTokens;
    std::optional<double> costUSD;
    std::optional<qint64> callCount;

    [[nodiscard]] static ModelUsageItem fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// The breakdown by model.
struct UsageByModelResult {
    QList<ModelUsageItem> models;

    [[nodiscard]] static UsageByModelResult fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// Usage of one day. Identity: date.
struct DailyUsageItem {
    QString date;
    std::optional<double> costUSD;
    std::optional<qint64> tokens;
    std::optional<qint64> calls;
    std::optional<qint64> inputTokens;
    std::optional<qint64> outputTokens;

    [[nodiscard]] static DailyUsageItem fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// The breakdown by day.
struct UsageDailyResult {
    QList<DailyUsageItem> days;
    std::optional<double> todayCostUSD;
    std::optional<QString> firstEventDate;

    [[nodiscard]] static UsageDailyResult fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// Running totals of one live agent. Identity: agentId.
struct LiveAgentUsageItem {
    QString agentId;
    std::optional<QString> name;
    std::optional<qint64> totalTokens;
    std::optional<qint64> toolCalls;

    [[nodiscard]] static LiveAgentUsageItem fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// The running totals of the live agents.
struct LiveUsageResult {
    QList<LiveAgentUsageItem> agents;

    [[nodiscard]] static LiveUsageResult fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// Usage of one source of model calls. Identity: source.
struct SourceUsageItem {
    QString source;
    std::optional<double> totalCostUSD;
    std::optional<qint64> totalInputTokens;
    std::optional<qint64> totalOutputTokens;
    std::optional<qint64> callCount;

    [[nodiscard]] static SourceUsageItem fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// The breakdown by source.
struct UsageBySourceResult {
    QList<SourceUsageItem> sources;

    [[nodiscard]] static UsageBySourceResult fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

} // namespace pellory::engine
