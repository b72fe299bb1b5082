#include "engine/protocol/SessionRecords.h"

#include "core/json/Json.h"
#include "core/time/DateTexts.h"
#include "core/time/InternetDateTime.h"
#include <QLocale>
#include <QTimeZone>

using namespace Qt::StringLiterals;

namespace pellory::engine {

QJsonObject AgentSessionSummary::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id);
    w.put("label"_L1, label);
    w.put("created_at"_L1, createdAt);
    w.put("last_message_at"_L1, lastMessageAt);
    w.put("message_count"_L1, messageCount);
    w.put("active"_L1, isActive);
    w.put("input_tokens"_L1, inputTokens);
    w.put("output_tokens"_L1, outputTokens);
    return w.take();
}

AgentSessionSummary AgentSessionSummary::fromJson(const json::Value& value)
{
    const json::Object o(value);
    AgentSessionSummary r;
    r.id = o.requiredEither<QString>("id"_L1, "session_id"_L1);
    r.label = o.lenient<QString>("label"_L1);
    r.createdAt = o.lenient<QString>("created_at"_L1);
    r.lastMessageAt = o.lenient<QString>("last_message_at"_L1);
    r.messageCount = o.lenient<qint64>("message_count"_L1);
    r.isActive = o.lenientEither<bool>("active"_L1, "is_active"_L1).value_or(false);
    r.inputTokens = o.lenient<qint64>("input_tokens"_L1);
    r.outputTokens = o.lenient<qint64>("output_tokens"_L1);
    return r;
}

QString AgentSessionSummary::displayTitle() const
{
    return displayTitle(QLocale(), QTimeZone::systemTimeZone());
}

QString AgentSessionSummary::displayTitle(const QLocale& locale, const QTimeZone& zone) const
{
    if (label && !label->isEmpty())
        return *label;
    if (createdAt) {
        if (const auto moment = time::parseInternetDateTime(*createdAt, time::FractionalSeconds::Required))
            return time::monthDayTimeText(*moment, locale, zone);
    }
    return u"Session "_s + id.left(8);
}

std::optional<QString> AgentSessionSummary::lastActivityText() const
{
    return lastActivityText(QDateTime::currentDateTimeUtc(), QLocale(), QTimeZone::systemTimeZone());
}

std::optional<QString> AgentSessionSummary::lastActivityText(const QDateTime& now, const QLocale& locale,
    const QTimeZone& zone) const
{
    const std::optional<QString>& taken = lastMessageAt ? lastMessageAt : createdAt;
    if (!taken)
        return std::nullopt;
    const auto moment = time::parseInternetDateTime(*taken, time::FractionalSeconds::Required);
    if (!moment)
        return std::nullopt;
    return time::relativeDateTimeText(*moment, now, locale, zone);
}

AgentSessionDetail AgentSessionDetail::fromJson(const json::Value& value)
{
    const json::Object o(value);
    AgentSessionDetail r;
    r.id = o.required<QString>("id"_L1);
    r.label = o.optional<QString>("label"_L1);
    r.messages = o.required<QList<EngineChatMessage>>("messages"_L1);
    r.inputTokens = o.optional<qint64>("input_tokens"_L1);
    r.outputTokens = o.optional<qint64>("output_tokens"_L1);
    return r;
}

QJsonObject AgentSessionDetail::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id);
    w.put("label"_L1, label);
    w.put("messages"_L1, messages);
    w.put("input_tokens"_L1, inputTokens);
    w.put("output_tokens"_L1, outputTokens);
    return w.take();
}

SessionSwitchResult SessionSwitchResult::fromJson(const json::Value& value)
{
    const json::Object o(value);
    SessionSwitchResult r;
    r.status = o.optional<QString>("status"_L1);
    r.sessionId = o.optional<QString>("session_id"_L1);
    return r;
}

QJsonObject SessionSwitchResult::toJson() const
{
    json::ObjectWriter w;
    w.put("status"_L1, status);
    w.put("session_id"_L1, sessionId);
    return w.take();
}

QJsonObject SessionCreateResult::toJson() const
{
    json::ObjectWriter w;
    w.put("id"_L1, id);
    w.put("label"_L1, label);
    w.put("created_at"_L1, createdAt);
    return w.take();
}

SessionCreateResult SessionCreateResult::fromJson(const json::Value& value)
{
    const json::Object o(value);
    SessionCreateResult r;
    r.id = o.requiredEither<QString>("id"_L1, "session_id"_L1);
    r.label = o.lenient<QString>("label"_L1);
    r.createdAt = o.lenient<QString>("created_at"_L1);
    return r;
}

SessionExportResult SessionExportResult::fromJson(const json::Value& value)
{
    const json::Object o(value);
    SessionExportResult r;
    r.content = o.optional<QString>("content"_L1);
    r.format = o.optional<QString>("format"_L1);
    r.filename = o.optional<QString>("filename"_L1);
    return r;
}

QJsonObject SessionExportResult::toJson() const
{
    json::ObjectWriter w;
    w.put("content"_L1, content);
    w.put("format"_L1, format);
    w.put("filename"_L1, filename);
    return w.take();
}

SessionLabelResult SessionLabelResult::fromJson(const json::Value& value)
{
    const json::Object o(value);
    SessionLabelResult r;
    r.label = o.optional<QString>("label"_L1);
    return r;
}

QJsonObject SessionLabelResult::toJson() const
{
    json::ObjectWriter w;
    w.put("label"_L1, label);
    return w.take();
}

} // namespace pellory::engine
