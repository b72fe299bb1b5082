#pragma once

#include "core/json/JsonFwd.h"
#include "engine/protocol/AnyCodable.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>
#include <type_traits>

namespace pellory::engine {

// The author of a chat message.
enum class ChatRole { user, assistant, system, tool };

// Coded as its raw value; on its own only the four raw values decode.
[[nodiscard]] QString rawValue(ChatRole role);
[[nodiscard]] std::optional<ChatRole> fromRawValue(std::type_identity<ChatRole>, QStringView raw);
[[nodiscard]] inline QLatin1StringView typeName(std::type_identity<ChatRole>) { return QLatin1StringView("ChatRole"); }
[[nodiscard]] inline size_t qHash(ChatRole role, size_t seed = 0) noexcept
{
    return ::qHash(static_cast<int>(role), seed);
}

// One tool call inside a message.
struct ChatToolCall {
    QString name;
    std::optional<AnyCodable> input;
    std::optional<QString> result;
    bool isError = false;

    // The input as JSON text for display: objects and lists pretty-printed
    // with sorted keys, other values compact; no input gives the empty text.
    [[nodiscard]] QString inputJSONText() const;

    [[nodiscard]] static ChatToolCall fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// An image attached to a message.
struct ChatImageRef {
    QString fileId;
    QString filename;

    [[nodiscard]] static ChatImageRef fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// One message of a chat session. Loosely typed on the wire: only the role can
// make it fail, every other field falls back to its default so one odd message
// never makes a whole history unreadable.
struct EngineChatMessage {
    QString id;
    ChatRole role = ChatRole::user;
    QString content;
    QList<ChatToolCall> tools;
    QList<ChatImageRef> images;
    QDateTime createdAt;
    bool isError = false;

    [[nodiscard]] bool hasTools() const { return !tools.isEmpty(); }
    [[nodiscard]] bool hasImages() const { return !images.isEmpty(); }
    [[nodiscard]] std::optional<QString> firstToolName() const;
    [[nodiscard]] std::optional<AnyCodable> firstToolInput() const;
    [[nodiscard]] std::optional<AnyCodable> firstToolResult() const;

    [[nodiscard]] static EngineChatMessage fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// The history of an agent's chat session.
struct EngineChatHistoryPayload {
    QString agentId;
    std::optional<QString> sessionId;
    QList<EngineChatMessage> messages;
    qint64 total = 0;
    std::optional<qint64> contextWindowTokens;
    std::optional<QString> label;

    [[nodiscard]] static EngineChatHistoryPayload fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// A file attached to a message the application sends.
struct EngineChatAttachment {
    QString filename;
    QString mimeType;
    QString data;

    [[nodiscard]] static EngineChatAttachment fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// The engine's answer to a message sent without streaming.
struct EngineChatSendResponse {
    QString response;
    qint64 inputTokens = 0;
    qint64 outputTokens = 0;
    qint64 iterations = 0;
    std::optional<double> costUsd;

    [[nodiscard]] static EngineChatSendResponse fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// Counters of one agent run, in memory only.
struct RunStats {
    qint64 inputTokens = 0;
    qint64 outputTokens = 0;
    qint64 iterations = 0;
    std::optional<double> costUsd;

    // Saturates instead of overflowing.
    [[nodiscard]] qint64 totalTokens() const;
    // "low", "medium", "high" or "critical" against a 200000-token scale.
    [[nodiscard]] static QString tokenLevel(qint64 tokens);
};

// A model an agent can be switched to. Compared and hashed over all fields.
struct EngineModelChoice {
    QString id;
    QString name;
    QString provider;
    std::optional<qint64> contextWindow;
    bool supportsStreaming = true;
    std::optional<QString> tier;
    std::optional<double> inputCostPerM;
    std::optional<double> outputCostPerM;
    std::optional<bool> available;
    std::optional<bool> supportsTools;
    std::optional<bool> supportsVision;
    std::optional<qint64> maxOutputTokens;

    // The application's own model lists: the id becomes "provider/id" when a
    // provider is given.
    [[nodiscard]] static EngineModelChoice make(const QString& id, const QString& name, const QString& provider,
        std::optional<qint64> contextWindow, bool supportsStreaming);

    [[nodiscard]] QString displayName() const;
    [[nodiscard]] QString bareId() const;

    [[nodiscard]] static EngineModelChoice fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;

    friend bool operator==(const EngineModelChoice&, const EngineModelChoice&) = default;
};

[[nodiscard]] size_t qHash(const EngineModelChoice& choice, size_t seed = 0) noexcept;

// A new random UUID in its 36-character upper-case text form.
[[nodiscard]] QString newUuidText();

} // namespace pellory::engine
