#pragma once

// The objects of the batch events on the engine's event stream; decoded from
// a frame's payload (see payloadOf).

#include "core/json/JsonFwd.h"
#include "engine/client/EngineEvents.h"

#include <QList>
#include <QString>

#include <optional>

namespace pellory::engine {

struct BatchSubmittedPayload {
    QString batchId;
    qint64 taskCount = 0;
    QString createdAt;
    QString expiresAt;
    [[nodiscard]] static BatchSubmittedPayload fromJson(const json::Value& value);
};

struct BatchProgressPayload {
    QString batchId;
    qint64 processing = 0;
    qint64 succeeded = 0;
    qint64 errored = 0;
    qint64 expired = 0;
    [[nodiscard]] static BatchProgressPayload fromJson(const json::Value& value);
};

struct BatchTaskCompletedPayload {
    QString batchId;
    QString taskId;
    QString resultType;
    std::optional<QString> content;
    std::optional<QString> error;
    std::optional<qint64> inputTokens;
    std::optional<qint64> outputTokens;
    std::optional<double> costUsd;
    [[nodiscard]] static BatchTaskCompletedPayload fromJson(const json::Value& value);
};

struct BatchTaskToolsExecutingPayload {
    struct ToolCall {
        QString name;
        QString status;
        [[nodiscard]] static ToolCall fromJson(const json::Value& value);
    };
    QString batchId;
    QString taskId;
    qint64 round = 0;
    QList<ToolCall> toolCalls;
    [[nodiscard]] static BatchTaskToolsExecutingPayload fromJson(const json::Value& value);
};

struct BatchEndedPayload {
    QString batchId;
    qint64 succeeded = 0;
    qint64 errored = 0;
    qint64 expired = 0;
    qint64 canceled = 0;
    std::optional<double> totalCostUsd;
    [[nodiscard]] static BatchEndedPayload fromJson(const json::Value& value);
};

struct BatchErrorPayload {
    std::optional<QString> batchId;
    QString error;
    std::optional<QString> code;
    [[nodiscard]] static BatchErrorPayload fromJson(const json::Value& value);
};

// The record of a frame's payload, written back as JSON and decoded; none
// when the frame has no payload or it does not decode.
template <class Payload>
[[nodiscard]] std::optional<Payload> payloadOf(const EngineEventFrame& frame);

} // namespace pellory::engine

#include "core/json/Json.h"

template <class Payload>
std::optional<Payload> pellory::engine::payloadOf(const EngineEventFrame& frame)
{
    if (!frame.payload)
        return std::nullopt;
    try {
        return json::decode<Payload>(json::parse(json::serialize(frame.payload->toJson())));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
