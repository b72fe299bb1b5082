#pragma once

// What the application sends and receives for batch jobs: several task-board
// tasks handed to the engine as one asynchronous batch.

#include "core/json/JsonFwd.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace pellory::engine {

struct BatchOptions {
    std::optional<QString> modelOverride;
    bool includeTools = false;
    QString priorityHint;
    QString contextDepth;
    bool contextPlanning = false;

    [[nodiscard]] QJsonObject toJson() const;
};

// The bodies of submit and estimate share one shape.
struct BatchSubmitRequest {
    QList<QString> taskIds;
    BatchOptions options;
    [[nodiscard]] QJsonObject toJson() const;
};
struct BatchEstimateRequest {
    QList<QString> taskIds;
    BatchOptions options;
    [[nodiscard]] QJsonObject toJson() const;
};

struct BatchSubmitResponse {
    QString batchId;
    QString status;
    qint64 taskCount = 0;
    QString createdAt;
    QString expiresAt;
    [[nodiscard]] static BatchSubmitResponse fromJson(const json::Value& value);
};

struct BatchStatusResponse {
    QString batchId;
    QString status;
    qint64 succeeded = 0;
    qint64 errored = 0;
    qint64 expired = 0;
    qint64 canceled = 0;
    qint64 processing = 0;

    [[nodiscard]] static BatchStatusResponse fromJson(const json::Value& value);
    [[nodiscard]] bool isAssembling() const { return status == QLatin1String("assembling"); }
    [[nodiscard]] bool isSubmitted() const { return status == QLatin1String("submitted"); }
    [[nodiscard]] bool isInProgress() const { return status == QLatin1String("in_progress"); }
    [[nodiscard]] bool isProcessingTools() const { return status == QLatin1String("processing_tools"); }
    [[nodiscard]] bool isCanceling() const { return status == QLatin1String("canceling"); }
    [[nodiscard]] bool isEnded() const { return status == QLatin1String("ended"); }
    [[nodiscard]] bool isFailed() const { return status == QLatin1String("failed"); }
    // After "ended" or "failed" a batch no longer changes.
    [[nodiscard]] bool isTerminal() const { return isEnded() || isFailed(); }
    friend bool operator==(const BatchStatusResponse&, const BatchStatusResponse&) = default;
};

struct BatchTaskResult {
    QString taskId;
    QString resultType;
    std::optional<QString> content;
    std::optional<QString> error;
    std::optional<qint64> inputTokens;
    std::optional<qint64> outputTokens;
    std::optional<double> costUsd;

    [[nodiscard]] static BatchTaskResult fromJson(const json::Value& value);
    [[nodiscard]] bool isSucceeded() const { return resultType == QLatin1String("succeeded"); }
};

struct BatchResultsResponse {
    QString batchId;
    QList<BatchTaskResult> results;
    [[nodiscard]] static BatchResultsResponse fromJson(const json::Value& value);
};

struct BatchTaskEstimate {
    QString taskId;
    QString taskTitle;
    std::optional<QString> agentName;
    QString model;
    qint64 estimatedInputTokens = 0;
    double estimatedCostUsd = 0;
    qint64 cacheSharedWith = 0;
    [[nodiscard]] static BatchTaskEstimate fromJson(const json::Value& value);
};

struct BatchEstimateResponse {
    qint64 taskCount = 0;
    qint64 estimatedInputTokens = 0;
    qint64 estimatedOutputTokens = 0;
    double estimatedCostUsd = 0;
    QString pricingNote;
    QList<BatchTaskEstimate> perTask;
    [[nodiscard]] static BatchEstimateResponse fromJson(const json::Value& value);
};

struct BatchHistoryItem {
    QString batchId;
    QString status;
    qint64 taskCount = 0;
    qint64 succeeded = 0;
    qint64 errored = 0;
    qint64 canceled = 0;
    qint64 expired = 0;
    double totalCostUsd = 0;
    QString createdAt;
    std::optional<QString> endedAt;
    [[nodiscard]] static BatchHistoryItem fromJson(const json::Value& value);
};

struct BatchListResponse {
    QList<BatchHistoryItem> batches;
    bool hasMore = false;
    [[nodiscard]] static BatchListResponse fromJson(const json::Value& value);
};

struct BatchCancelResponse {
    QString batchId;
    QString status;
    [[nodiscard]] static BatchCancelResponse fromJson(const json::Value& value);
};

// The models a batch may force for every task.
namespace BatchModel {
inline const QString haiku = QStringLiteral("claude-haiku-4-5");
inline const QString sonnet = QStringLiteral("claude-sonnet-4-6");
inline const QString opus = QStringLiteral("claude-opus-4-6");
} // namespace BatchModel

} // namespace pellory::engine
