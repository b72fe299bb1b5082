#include "engine/client/EngineWebSocketClient.h"

#include "engine/client/EngineConnection.h"
#include "engine/client/EngineErrors.h"
#include "engine/client/EngineRESTClient.h"
#include "core/async/ConditionWait.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkRequest>
#include <QStringDecoder>

namespace pellory::engine {

QJsonObject WSAttachmentRef::toJson() const
{
    return QJsonObject{{QStringLiteral("file_id"), fileId},
                       {QStringLiteral("filename"), filename},
                       {QStringLiteral("content_type"), contentType}};
}

std::shared_ptr<EngineWebSocketClient> EngineWebSocketClient::create(QString agentId, const QUrl& baseURL,
                                                                     std::optional<QString> token, Timings timings)
{
    return std::shared_ptr<EngineWebSocketClient>(
        new EngineWebSocketClient(std::move(agentId), baseURL, std::move(token), timings));
}

std::shared_ptr<EngineWebSocketClient> EngineWebSocketClient::create(QString agentId, const QUrl& baseURL,
                                                                     std::optional<QString> token)
{
    return create(std::move(agentId), baseURL, std::move(token), Timings{});
}

EngineWebSocketClient::EngineWebSocketClient(QString agentId, const QUrl& baseURL, std::optional<QString> token,
                                             Timings timings)
    : m_agentId(std::move(agentId))
    , m_wsURL(socketURL(baseURL, m_agentId))
    , m_token(std::move(token))
    , m_timings(timings)
{
    m_pingTimer.setInterval(m_timings.pingInterval);
    QObject::connect(&m_pingTimer, &QTimer::timeout, [this] {
        // A ping that cannot be sent is ignored.
        if (m_socket)
            m_socket->sendTextMessage(QStringLiteral("{\"type\":\"ping\"}"));
    });
    m_openTimer.setSingleShot(true);
    QObject::connect(&m_openTimer, &QTimer::timeout, [this] {
        if (m_socket && m_socket->state() != QAbstractSocket::ConnectedState)
            m_socket->abort();
    });
}

EngineWebSocketClient::~EngineWebSocketClient()
{
    stopLoops();
    if (m_socket) {
        ChatSocket* socket = m_socket;
        QObject::disconnect(socket, nullptr, &m_context, nullptr);
        socket->abort();
        socket->deleteLater();
    }
    finishSubscribers();
}

QUrl EngineWebSocketClient::socketURL(const QUrl& baseURL, const QString& agentId)
{
    if (!EngineRESTClient::isUsableSegment(agentId))
        return {};
    QUrl url = baseURL;
    url.setScheme(baseURL.scheme() == QLatin1String("https") ? QStringLiteral("wss") : QStringLiteral("ws"));
    // The id is one path segment, whatever it holds.
    url.setPath(QStringLiteral("/api/agents/") + EngineRESTClient::pathSegment(agentId) + QStringLiteral("/ws"), QUrl::TolerantMode);
    url.setFragment(QString());
    return url.isValid() ? url : baseURL;
}

QByteArray EngineWebSocketClient::chatFrame(const QString& content, const QList<WSAttachmentRef>& attachments)
{
    QJsonObject frame{{QStringLiteral("type"), QStringLiteral("message")}, {QStringLiteral("content"), content}};
    if (!attachments.isEmpty()) {
        QJsonArray list;
        for (const WSAttachmentRef& attachment : attachments)
            list.append(attachment.toJson());
        frame.insert(QStringLiteral("attachments"), list);
    }
    return QJsonDocument(frame).toJson(QJsonDocument::Compact);
}

void EngineWebSocketClient::connect()
{
    if (m_socket || m_wsURL.isEmpty())
        return;
    auto* socket = new ChatSocket();
    m_socket = socket;
    QNetworkRequest request(m_wsURL);
    if (m_token)
        request.setRawHeader("Authorization", "Bearer " + m_token->toUtf8());

    QObject::connect(socket, &ChatSocket::textMessageReceived, &m_context, [this](const QString& text) { onText(text); });
    QObject::connect(socket, &ChatSocket::binaryMessageReceived, &m_context, [this](const QByteArray& bytes) {
        QStringDecoder decoder(QStringDecoder::Utf8);
        QString text = decoder.decode(bytes);
        onText(decoder.hasError() ? QString() : text);
    });
    // A closed or refused socket is a failed receive.
    QObject::connect(socket, &ChatSocket::disconnected, &m_context, [this, socket] { onSocketFailed(socket); });
    QObject::connect(socket, &ChatSocket::stateChanged, &m_context, [this, socket](QAbstractSocket::SocketState state) {
        if (state == QAbstractSocket::UnconnectedState)
            onSocketFailed(socket);
        else if (state == QAbstractSocket::ConnectedState)
            m_openTimer.stop();
    });

    m_openTimer.start(m_timings.openTimeout);
    m_pingTimer.start();
    socket->open(request);
}

void EngineWebSocketClient::stopLoops()
{
    m_pingTimer.stop();
    m_openTimer.stop();
}

void EngineWebSocketClient::disconnect()
{
    stopLoops();
    if (ChatSocket* socket = m_socket) {
        m_socket = nullptr;
        QObject::disconnect(socket, nullptr, &m_context, nullptr);
        socket->close(1000);
        QObject::connect(socket, &ChatSocket::disconnected, socket, &QObject::deleteLater);
        QTimer::singleShot(5000, socket, &QObject::deleteLater);
    }
    finishSubscribers();
}

void EngineWebSocketClient::reconnect(const QUrl& baseURL, std::optional<QString> token)
{
    m_wsURL = socketURL(baseURL, m_agentId);
    m_token = std::move(token);
    if (m_socket)
        disconnect();
}

QCoro::Task<> EngineWebSocketClient::send(QString content, QList<WSAttachmentRef> attachments, std::stop_token stop)
{
    auto self = shared_from_this();
    if (m_wsURL.isEmpty())
        throw EngineTransportError(EngineTransportError::Kind::BadURL,
                                   QStringLiteral("unsupported URL: agent id \"%1\"").arg(m_agentId),
                                   QNetworkReply::ProtocolUnknownError);
    if (!m_socket)
        connect();
    QPointer<ChatSocket> socket = m_socket;
    if (!socket)
        throw EngineTransportError(EngineTransportError::Kind::NotConnected,
                                   QStringLiteral("The Internet connection appears to be offline."),
                                   QNetworkReply::UnknownNetworkError);
    const QString frame = QString::fromUtf8(chatFrame(content, attachments));
    m_sendInProgress = true;

    if (socket->state() != QAbstractSocket::ConnectedState) {
        ConditionWait open([socket] { return !socket || socket->state() == QAbstractSocket::ConnectedState
                                                     || socket->state() == QAbstractSocket::UnconnectedState; },
                                   stop);
        open.on(socket.data(), &ChatSocket::stateChanged);
        try {
            co_await open;
        } catch (const Cancelled&) {
            self->m_sendInProgress = false;
            throw;
        }
    }
    if (!socket || socket->state() != QAbstractSocket::ConnectedState) {
        const QString reason = socket ? socket->errorString() : QString();
        self->m_sendInProgress = false;
        throw EngineTransportError(EngineTransportError::Kind::CannotConnect,
                                   QStringLiteral("Could not connect to the server: %1")
                                       .arg(reason.isEmpty() ? QStringLiteral("the socket closed") : reason),
                                   QNetworkReply::ConnectionRefusedError);
    }
    if (socket->sendTextMessage(frame) <= 0) {
        self->m_sendInProgress = false;
        throw EngineTransportError(EngineTransportError::Kind::ConnectionLost,
                                   QStringLiteral("The network connection was lost: %1").arg(socket->errorString()),
                                   QNetworkReply::RemoteHostClosedError);
    }
}

AsyncStream<WSEvent> EngineWebSocketClient::events()
{
    const QUuid id = QUuid::createUuid();
    auto [stream, writer] = AsyncStream<WSEvent>::make();
    m_subscribers.insert(id, writer);
    writer.setOnTermination([weak = weak_from_this(), id] {
        if (auto client = weak.lock())
            client->m_subscribers.remove(id);
    });
    return std::move(stream);
}

AsyncStream<WSEvent> EngineWebSocketClient::eventsWhileOpen()
{
    const QUuid id = QUuid::createUuid();
    auto [stream, writer] = AsyncStream<WSEvent>::make();
    m_subscribers.insert(id, writer);
    m_endWithSocket.insert(id);
    writer.setOnTermination([weak = weak_from_this(), id] {
        if (auto client = weak.lock()) {
            client->m_subscribers.remove(id);
            client->m_endWithSocket.remove(id);
        }
    });
    return std::move(stream);
}

void EngineWebSocketClient::broadcast(const WSEvent& event)
{
    for (const auto& writer : std::as_const(m_subscribers))
        writer.yield(event);
}

void EngineWebSocketClient::onText(const QString& text)
{
    auto event = WSEvent::parse(text);
    if (!event)
        return;
    if (event->endsReply())
        m_sendInProgress = false;
    broadcast(*event);
}

void EngineWebSocketClient::onSocketFailed(ChatSocket* socket)
{
    QObject::disconnect(socket, nullptr, &m_context, nullptr);
    socket->deleteLater();
    if (socket != m_socket) {
        // A socket replaced or closed by disconnect(): only the flag is left to reset.
        if (!m_socket)
            m_sendInProgress = false;
        return;
    }
    teardown();
}

void EngineWebSocketClient::teardown()
{
    m_socket = nullptr;
    stopLoops();
    const bool wasSending = std::exchange(m_sendInProgress, false);
    for (const QUuid& id : std::exchange(m_endWithSocket, {})) {
        if (auto writer = m_subscribers.take(id); !writer.isTerminated())
            writer.finish();
    }
    // Idle subscribers stay for the events of the next connection.
    if (!wasSending && !m_subscribers.isEmpty())
        return;
    finishSubscribers();
}

void EngineWebSocketClient::finishSubscribers()
{
    m_endWithSocket.clear();
    const auto writers = std::exchange(m_subscribers, {});
    for (const auto& writer : writers)
        writer.finish();
}

EngineWebSocketManager& EngineWebSocketManager::shared()
{
    // Never torn down, like the connection its clients copy their address from.
    static auto* const manager = new EngineWebSocketManager();
    return *manager;
}

std::shared_ptr<EngineWebSocketClient> EngineWebSocketManager::client(const QString& agentId)
{
    if (auto existing = m_clients.value(agentId))
        return existing;
    const EngineRESTClient rest = EngineConnection::shared().rest();
    auto client = EngineWebSocketClient::create(agentId, rest.baseURL(), rest.token(), m_timings);
    m_clients.insert(agentId, client);
    return client;
}

void EngineWebSocketManager::remove(const QString& agentId)
{
    if (auto client = m_clients.take(agentId))
        client->disconnect();
}

void EngineWebSocketManager::reconnectAll(const QUrl& baseURL, const std::optional<QString>& token)
{
    for (const auto& client : std::as_const(m_clients))
        client->reconnect(baseURL, token);
}

} // namespace pellory::engine
