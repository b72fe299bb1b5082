#include "engine/client/SSEParser.h"

#include "core/time/InternetDateTime.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace pellory::engine {

namespace {

bool isHorizontalSpace(QChar c)
{
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

QString trimHorizontal(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isHorizontalSpace(text.at(begin)))
        ++begin;
    while (end > begin && isHorizontalSpace(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

std::optional<qint64> parseRetry(const QString& value)
{
    if (value.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qint64 number = value.toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return number;
}

// The eight text members every engine event carries.
struct CommsEventPayload {
    QString id, timestamp, kind, detail, sourceId, sourceName, targetId, targetName;

    static std::optional<CommsEventPayload> decode(const QByteArray& data)
    {
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(data, &error);
        if (error.error != QJsonParseError::NoError || !document.isObject())
            return std::nullopt;
        const QJsonObject object = document.object();
        CommsEventPayload payload;
        const std::pair<const char*, QString*> members[] = {
            {"id", &payload.id},
            {"timestamp", &payload.timestamp},
            {"kind", &payload.kind},
            {"detail", &payload.detail},
            {"source_id", &payload.sourceId},
            {"source_name", &payload.sourceName},
            {"target_id", &payload.targetId},
            {"target_name", &payload.targetName},
        };
        for (const auto& [key, field] : members) {
            const QJsonValue value = object.value(QLatin1String(key));
            if (!value.isString())
                return std::nullopt;
            *field = value.toString();
        }
        return payload;
    }
};

// Members of the detail text when it holds a JSON object.
std::optional<QJsonObject> detailObject(const QString& detail)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(detail.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

} // namespace

void SSEParser::feed(QByteArrayView bytes, QList<SSEEvent>& out)
{
    while (!bytes.isEmpty()) {
        const qsizetype newline = bytes.indexOf('\n');
        if (newline < 0) {
            m_line.append(bytes);
            return;
        }
        if (m_line.isEmpty()) {
            handleLine(bytes.first(newline), out);
        } else {
            m_line.append(bytes.first(newline));
            handleLine(m_line, out);
            m_line.clear();
        }
        bytes = bytes.sliced(newline + 1);
    }
}

std::optional<SSEEvent> SSEParser::finish()
{
    std::optional<SSEEvent> pending;
    if (m_event.data)
        pending = std::move(m_event);
    reset();
    return pending;
}

void SSEParser::reset()
{
    m_line.clear();
    m_event = SSEEvent{};
}

void SSEParser::handleLine(QByteArrayView raw, QList<SSEEvent>& out)
{
    if (raw.endsWith('\r'))
        raw.chop(1);
    if (raw.isEmpty()) {
        if (m_event.data) {
            out.append(std::move(m_event));
            m_event = SSEEvent{};
        }
        return;
    }
    auto valueAfter = [&raw](qsizetype prefixLength) {
        return trimHorizontal(QString::fromUtf8(raw.sliced(prefixLength)));
    };
    if (raw.startsWith("data:")) {
        const QString value = valueAfter(5);
        if (m_event.data)
            *m_event.data += QLatin1Char('\n') + value;
        else
            m_event.data = value;
    } else if (raw.startsWith("event:")) {
        m_event.event = valueAfter(6);
    } else if (raw.startsWith("id:")) {
        m_event.id = valueAfter(3);
    } else if (raw.startsWith("retry:")) {
        m_event.retry = parseRetry(valueAfter(6));
    }
}

std::optional<EngineEventFrame> makeFrame(const SSEEvent& event, const QDateTime& now)
{
    if (!event.data || event.data->isEmpty())
        return std::nullopt;
    const QString trimmed = event.data->trimmed();
    if (trimmed == QLatin1String("ping") || trimmed == QLatin1String(": ping"))
        return std::nullopt;

    const auto payload = CommsEventPayload::decode(event.data->toUtf8());
    if (!payload) {
        if (event.event && !event.event->isEmpty())
            return EngineEventFrame{*event.event, std::nullopt, now, std::nullopt};
        return std::nullopt;
    }

    EngineEventFrame frame;
    if (!payload->sourceId.isEmpty())
        frame.agentId = payload->sourceId;
    const auto timestamp = time::parseInternetDateTime(payload->timestamp);
    frame.timestamp = timestamp ? *timestamp : now;

    AnyCodable::Map members;
    if (payload->kind == QLatin1String("approval_requested")) {
        frame.event = EngineEvent::approvalRequested;
        members.insert(QStringLiteral("event_id"), payload->id);
        members.insert(QStringLiteral("source_name"), payload->sourceName);
        members.insert(QStringLiteral("requested_at"), payload->timestamp);
        if (const auto detail = detailObject(payload->detail)) {
            for (auto it = detail->constBegin(); it != detail->constEnd(); ++it)
                members.insert(it.key(), AnyCodable::fromJson(it.value()));
            if (detail->contains(QLatin1String("request_id")))
                members.insert(QStringLiteral("id"), AnyCodable::fromJson(detail->value(QLatin1String("request_id"))));
        }
    } else {
        frame.event = payload->kind;
        members.insert(QStringLiteral("detail"), payload->detail);
        members.insert(QStringLiteral("source_name"), payload->sourceName);
        members.insert(QStringLiteral("target_id"), payload->targetId);
        members.insert(QStringLiteral("target_name"), payload->targetName);
        members.insert(QStringLiteral("event_id"), payload->id);
        // Batch events carry their own object as JSON text in the detail; its
        // members go to the top level so the batch payload records read them.
        if (payload->kind.startsWith(QLatin1String("batch."))) {
            if (const auto detail = detailObject(payload->detail)) {
                for (auto it = detail->constBegin(); it != detail->constEnd(); ++it)
                    members.insert(it.key(), AnyCodable::fromJson(it.value()));
            }
        }
    }
    frame.payload = AnyCodable(std::move(members));
    return frame;
}

} // namespace pellory::engine
