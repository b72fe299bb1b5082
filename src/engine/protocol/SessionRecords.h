#pragma once

#include "core/json/JsonFwd.h"
#include "engine/protocol/ChatRecords.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

class QDateTime;
class QLocale;
class QTimeZone;

namespace pellory::engine {

// An agent's chat sessions: the session list, one session with its messages,
// and the answers to switching, creating, exporting and labelling sessions.
// Timestamps stay the engine's text; only the display texts parse them.

// One session in the list of an agent's sessions. Identity: id. Reads "id"
// or "session_id" and "active" or "is_active"; every other field is lenient.
struct AgentSessionSummary {
    QString id;
    std::optional<QString> label;
    std::optional<QString> createdAt;
    std::optional<QString> lastMessageAt;
    std::optional<qint64> messageCount;
    bool isActive = false;
    std::optional<qint64> inputTokens;
    std::optional<qint64> outputTokens;

    // The label when not empty; else the creation time (with fractional
    // seconds) as "MMM d, h:mm AP"; else "Session " and the first 8 characters
    // of the id. Never empty.
    [[nodiscard]] QString displayTitle() const;
    [[nodiscard]] QString displayTitle(const QLocale& locale, const QTimeZone& zone) const;
    // The last message time (or else the creation time) as a relative short
    // date and time; none when that text does not read with fractional seconds.
    [[nodiscard]] std::optional<QString> lastActivityText() const;
    [[nodiscard]] std::optional<QString> lastActivityText(const QDateTime& now, const QLocale& locale,
        const QTimeZone& zone) const;

    [[nodiscard]] static AgentSessionSummary fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// One session with its full message history.
struct AgentSessionDetail {
    QString id;
    std::optional<QString> label;
    QList<EngineChatMessage> messages;
    std::optional<qint64> inputTokens;
    std::optional<qint64> outputTokens;

    [[nodiscard]] static AgentSessionDetail fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// The answer to switching an agent to another session.
struct SessionSwitchResult {
    std::optional<QString> status;
    std::optional<QString> sessionId;

    [[nodiscard]] static SessionSwitchResult fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// The answer to creating a session; reads "id" or "session_id".
struct SessionCreateResult {
    QString id;
    std::optional<QString> label;
    std::optional<QString> createdAt;

    [[nodiscard]] static SessionCreateResult fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// The answer to exporting a session.
struct SessionExportResult {
    std::optional<QString> content;
    std::optional<QString> format;
    std::optional<QString> filename;

    [[nodiscard]] static SessionExportResult fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

// The answer to setting or generating a session's label.
struct SessionLabelResult {
    std::optional<QString> label;

    [[nodiscard]] static SessionLabelResult fromJson(const json::Value& value);
    [[nodiscard]] QJsonObject toJson() const;
};

} // namespace pellory::engine
