#include "EventHub.h"

#include "HttpServer.h"

#include <QDateTime>
#include <QJsonDocument>

namespace marrowby {

EventHub::EventHub(int keepAliveMs, QObject* parent)
    : QObject(parent)
{
    m_keepAlive.setInterval(keepAliveMs);
    connect(&m_keepAlive, &QTimer::timeout, this, &EventHub::keepAlive);
    m_keepAlive.start();
}

void EventHub::attach(HttpStream* stream)
{
    stream->begin(200, {{"Content-Type", "text/event-stream"}, {"Cache-Control", "no-cache"}});
    stream->write(": connected\n\n");
    m_streams.append(stream);
    connect(stream, &HttpStream::closed, this, [this, stream] { m_streams.removeAll(stream); });
}

void EventHub::publish(const QString& kind, const QJsonObject& detail, const QString& sourceId, const QString& sourceName)
{
    publish(kind, QString::fromUtf8(QJsonDocument(detail).toJson(QJsonDocument::Compact)), sourceId, sourceName);
}

void EventHub::publish(const QString& kind, const QString& detail, const QString& sourceId, const QString& sourceName,
                       const QString& targetId, const QString& targetName)
{
    const QJsonObject event{
        {QStringLiteral("id"), QStringLiteral("evt-%1").arg(m_nextId++)},
        {QStringLiteral("timestamp"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)},
        {QStringLiteral("kind"), kind},
        {QStringLiteral("detail"), detail},
        {QStringLiteral("source_id"), sourceId},
        {QStringLiteral("source_name"), sourceName},
        {QStringLiteral("target_id"), targetId},
        {QStringLiteral("target_name"), targetName},
    };
    m_recent.append(event);
    if (m_recent.size() > 200)
        m_recent.removeFirst();
    const QByteArray frame = "data: " + QJsonDocument(event).toJson(QJsonDocument::Compact) + "\n\n";
    for (const QPointer<HttpStream>& stream : std::as_const(m_streams)) {
        if (stream)
            stream->write(frame);
    }
}

void EventHub::keepAlive()
{
    for (const QPointer<HttpStream>& stream : std::as_const(m_streams)) {
        if (stream)
            stream->write(": keep-alive\n\n");
    }
}

} // namespace marrowby
