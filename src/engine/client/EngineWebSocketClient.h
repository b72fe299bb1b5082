#pragma once

// The chat socket of one agent (/api/agents/<id>/ws): sends chat messages,
// pings while open, turns every incoming frame into a WSEvent and hands it to
// every subscriber. No automatic reconnection: a socket opens only on
// connect() or send(). Main thread only.

#include "engine/client/AsyncStream.h"
#include "engine/client/ChatSocket.h"
#include "engine/client/WSEvent.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QUuid>

#include <chrono>
#include <memory>
#include <optional>
#include <stop_token>

namespace pellory::engine {

// One attachment named in a chat frame.
struct WSAttachmentRef {
    QString fileId;
    QString filename;
    QString contentType;

    [[nodiscard]] QJsonObject toJson() const;
};

class EngineWebSocketClient : public std::enable_shared_from_this<EngineWebSocketClient> {
public:
    // Periods of the socket; tests shorten them.
    struct Timings {
        std::chrono::milliseconds pingInterval{30000};
        std::chrono::milliseconds openTimeout{60000};
    };

    [[nodiscard]] static std::shared_ptr<EngineWebSocketClient> create(QString agentId, const QUrl& baseURL,
                                                                       std::optional<QString> token, Timings timings);
    [[nodiscard]] static std::shared_ptr<EngineWebSocketClient> create(QString agentId, const QUrl& baseURL,
                                                                       std::optional<QString> token);
    ~EngineWebSocketClient();
    EngineWebSocketClient(const EngineWebSocketClient&) = delete;
    EngineWebSocketClient& operator=(const EngineWebSocketClient&) = delete;

    // ws(s)://host:port/api/agents/<id>/ws from a base URL; empty for an id
    // that is "", "." or "..", and then send() fails with the bad-URL error.
    [[nodiscard]] static QUrl socketURL(const QUrl& baseURL, const QString& agentId);
    // The chat frame: {"type":"message","content":...[,"attachments":[...]]}.
    [[nodiscard]] static QByteArray chatFrame(const QString& content, const QList<WSAttachmentRef>& attachments);

    // Opens the socket unless one is open; does not wait for the handshake.
    void connect();
    // Closes the socket (code 1000) and ends every subscriber's stream.
    void disconnect();
    // New address and token for the next socket; closes an open one like disconnect().
    void reconnect(const QUrl& baseURL, std::optional<QString> token);
    // Sends one chat message, opening the socket first when needed. Fails
    // when no socket can be opened or the frame cannot be sent.
    [[nodiscard]] QCoro::Task<> send(QString content, QList<WSAttachmentRef> attachments, std::stop_token stop = {});
    // Every event from now on, buffered without limit; dropping the stream unsubscribes.
    [[nodiscard]] AsyncStream<WSEvent> events();
    // Like events(), but the stream also ends when the socket closes or
    // fails while idle, for listeners that want to know the socket is gone.
    [[nodiscard]] AsyncStream<WSEvent> eventsWhileOpen();
    void broadcast(const WSEvent& event);

    [[nodiscard]] const QString& agentId() const { return m_agentId; }
    [[nodiscard]] const QUrl& wsURL() const { return m_wsURL; }
    [[nodiscard]] const std::optional<QString>& token() const { return m_token; }
    [[nodiscard]] bool isConnected() const { return m_socket != nullptr; }
    [[nodiscard]] bool sendInProgress() const { return m_sendInProgress; }
    [[nodiscard]] qsizetype subscriberCount() const { return m_subscribers.size(); }

private:
    EngineWebSocketClient(QString agentId, const QUrl& baseURL, std::optional<QString> token, Timings timings);
    void onText(const QString& text);
    void onSocketFailed(ChatSocket* socket);
    // After a failed receive on the current socket.
    void teardown();
    void finishSubscribers();
    void stopLoops();

    QString m_agentId;
    QUrl m_wsURL;
    std::optional<QString> m_token;
    Timings m_timings;
    QObject m_context;  // receiver of our socket connections, so they can be cut alone
    QPointer<ChatSocket> m_socket;
    QTimer m_pingTimer;
    QTimer m_openTimer;
    QMap<QUuid, AsyncStream<WSEvent>::Writer> m_subscribers;
    QSet<QUuid> m_endWithSocket;
    bool m_sendInProgress = false;
};

// The one registry of chat sockets, one client per agent id.
class EngineWebSocketManager {
public:
    [[nodiscard]] static EngineWebSocketManager& shared();

    // The agent's client, created with the shared connection's base URL and
    // token when there is none; never connects.
    [[nodiscard]] std::shared_ptr<EngineWebSocketClient> client(const QString& agentId);
    // Drops the agent's client and disconnects it.
    void remove(const QString& agentId);
    void reconnectAll(const QUrl& baseURL, const std::optional<QString>& token);

    [[nodiscard]] bool contains(const QString& agentId) const { return m_clients.contains(agentId); }
    // Timings of the clients created from now on.
    void setTimings(EngineWebSocketClient::Timings timings) { m_timings = timings; }

private:
    QMap<QString, std::shared_ptr<EngineWebSocketClient>> m_clients;
    EngineWebSocketClient::Timings m_timings;
};

} // namespace pellory::engine
