#pragma once

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

namespace marrowby {

class HttpStream;

// The open event streams: every engine event goes to each of them as one
// server-sent event; a comment line keeps idle connections alive.
class EventHub : public QObject {
    Q_OBJECT
public:
    explicit EventHub(int keepAliveMs, QObject* parent = nullptr);

    // Takes over a stream that has just been opened.
    void attach(HttpStream* stream);
    // One event: `detail` is text (objects are sent as their JSON text).
    void publish(const QString& kind, const QString& detail, const QString& sourceId = {},
                 const QString& sourceName = {}, const QString& targetId = {}, const QString& targetName = {});
    void publish(const QString& kind, const QJsonObject& detail, const QString& sourceId = {},
                 const QString& sourceName = {});
    [[nodiscard]] qsizetype streamCount() const { return m_streams.size(); }
    // Recent events, newest last (GET /api/comms/events).
    [[nodiscard]] const QList<QJsonObject>& recent() const { return m_recent; }

private:
    void keepAlive();

    QList<QPointer<HttpStream>> m_streams;
    QList<QJsonObject> m_recent;
    QTimer m_keepAlive;
    quint64 m_nextId = 1;
};

} // namespace marrowby
