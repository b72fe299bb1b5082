#include "engine/client/SSEParser.h"

#include "core/json/Json.h"
#include "core/time/InternetDateTime.h"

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
        try {
            const json::Document document{QByteArrayView(data)};
            const json::Value root = document.root();
            if (!root.isObject())
                return std::nullopt;
            const json::Object object(root);
            CommsEventPayload payload;
            const std::pair<QLatin1StringView, QString*> members[] = {
                {QLatin1StringView("id"), &payload.id},
                {QLatin1StringView("timestamp"), &payload.timestamp},
                {QLatin1StringView("kind"), &payload.kind},
                {QLatin1StringView("detail"), &payload.detail},
                {QLatin1StringView("source_id"), &payload.sourceId},
                {QLatin1StringView("source_name"), &payload.sourceName},
                {QLatin1StringView("target_id"), &payload.targetId},
                {QLatin1StringView("target_name"), &payload.targetName},
            };
            for (const auto& [key, field] : members) {
                const auto value = object.member(key);
                if (!value || !value->isText())
                    return std::nullopt;
                *field = value->textValue();
            }
            return payload;
        } catch (const json::DecodeError&) {
            return std::nullopt;
        }
    }
};

// Members of the detail text when it holds a JSON object.
std::optional<AnyCodable::Map> detailObject(const QString& detail)
{
    try {
        const QByteArray utf8 = detail.toUtf8();
        const json::Document document{QByteArrayView(utf8)};
        const json::Value root = document.root();
        if (!root.isObject())
            return std::nullopt;
        AnyCodable::Map members;
        root.forEachMember([&members](const QString& key, const json::Value& value) {
            members.insert(key, AnyCodable::fromJson(value));
        });
        return members;
    } catch (const json::DecodeError&) {
        return std::nullopt;
    }
}

} // namespace

void SSEParser::feed(QByteArrayView bytes, QList<SSEEvent>& out)
{
    while (!bytes.isEmpty() && !m_failed) {
        const qsizetype newline = bytes.indexOf('\n');
        const qsizetype lineBytes = m_line.size() + (newline < 0 ? bytes.size() : newline);
        if (lineBytes > kMaxLineBytes) {
            fail();
            return;
        }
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
    if (m_event.data && !m_failed)
        pending = std::move(m_event);
    reset();
    return pending;
}

void SSEParser::reset()
{
    m_line.clear();
    m_event = SSEEvent{};
    m_dataBytes = 0;
    m_failed = false;
}

void SSEParser::fail()
{
    m_line.clear();
    m_event = SSEEvent{};
    m_dataBytes = 0;
    m_failed = true;
}

qsizetype SSEParser::bufferedBytes() const
{
    const auto textBytes = [](const std::optional<QString>& text) {
        return text ? text->size() * qsizetype(sizeof(QChar)) : 0;
    };
    return m_line.size() + textBytes(m_event.data) + textBytes(m_event.event) + textBytes(m_event.id);
}

void SSEParser::handleLine(QByteArrayView raw, QList<SSEEvent>& out)
{
    if (raw.endsWith('\r'))
        raw.chop(1);
    if (raw.isEmpty()) {
        if (m_event.data) {
            out.append(std::move(m_event));
            m_event = SSEEvent{};
            m_dataBytes = 0;
        }
        return;
    }
    auto valueAfter = [&raw](qsizetype prefixLength) {
        return trimHorizontal(QString::fromUtf8(raw.sliced(prefixLength)));
    };
    if (raw.startsWith("data:")) {
        // Each value decodes to at most one UTF-16 unit per byte, so this
        // also bounds the text that is kept.
        m_dataBytes += (m_event.data ? 1 : 0) + raw.size() - 5;
        if (m_dataBytes > kMaxDataBytes) {
            fail();
            return;
        }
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
                members.insert(it.key(), it.value());
            if (const auto requestId = detail->constFind(QStringLiteral("request_id")); requestId != detail->constEnd())
                members.insert(QStringLiteral("id"), requestId.value());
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
                    members.insert(it.key(), it.value());
            }
        }
    }
    frame.payload = AnyCodable(std::move(members));
    return frame;
}

} // namespace pellory::engine
