#include "HttpServer.h"

#include "Faults.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QWebSocket>
#include <QWebSocketServer>
#include <exception>

namespace marrowby {

namespace {

QByteArray statusLine(int status)
{
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) + "\r\n";
}

} // namespace

// One client connection; requests on it are answered in order. A head must be
// complete within the head time-out of its first byte; between requests and
// inside a body the connection may stay silent for the idle time-out.
class HttpConnection : public QObject {
public:
    HttpConnection(QTcpSocket* socket, HttpServer* server)
        : QObject(server), m_socket(socket), m_server(server)
    {
        socket->setParent(this);
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, &HttpConnection::closeNow);
        connect(socket, &QTcpSocket::readyRead, this, &HttpConnection::process);
        connect(socket, &QTcpSocket::disconnected, this, &HttpConnection::onDisconnected);
    }

    void process()
    {
        while (m_socket && !m_stream && !m_closeAfter && !m_waiting) {
            if (!m_pending) {
                if (!readHead())
                    return;
                continue;
            }
            if (!readBody())
                return;
            Pending pending = std::move(*m_pending);
            m_pending.reset();
            dispatch(pending);
        }
    }

private:
    struct Pending {
        RequestHead head;
        RouteTable::Match match;
    };

    // Takes what has arrived of the next head without consuming it, so a
    // WebSocket handshake can still be handed over whole. True once a request
    // waits for its body; false when more bytes are needed or the connection
    // was answered and closed or handed over.
    bool readHead()
    {
        const qint64 available = m_socket->bytesAvailable();
        if (available <= 0) {
            if (!m_reader.started())
                m_timer.start(m_server->m_timeouts.idleMs);
            return false;
        }
        if (!m_reader.started())
            m_timer.start(m_server->m_timeouts.headMs);
        // Inside the transaction each read returns only bytes not seen yet.
        if (!m_socket->isTransactionStarted())
            m_socket->startTransaction();
        const qint64 room = limits::maxHeadBytes - m_reader.headLength();
        m_reader.feed(m_socket->read(qMin(available, room)));
        if (m_reader.status() == RequestHeadReader::Status::NeedMore)
            return false;
        m_socket->rollbackTransaction();
        m_timer.stop();
        if (m_reader.status() == RequestHeadReader::Status::Failed) {
            fail(m_reader.error().status, m_reader.error().message);
            return false;
        }
        const qsizetype headLength = m_reader.headLength();
        RequestHead head = m_reader.takeHead();
        m_reader.reset();

        const HttpRequest& request = head.request;
        RouteTable::Match match;
        if (head.wantsWebSocket())
            match = m_server->m_routes.match(request.method, request.rawPath, true);
        const bool toWebSocket = match.route != nullptr;
        if (!toWebSocket) {
            const bool badSocketSegment = match.badSegment;
            match = m_server->m_routes.match(request.method, request.rawPath, false);
            match.badSegment = match.badSegment || badSocketSegment;
        }

        // Refused before a byte of the body is read: an unknown caller can
        // make the stand-in hold nothing beyond the head.
        if (RouteTable::needsToken(match, request.rawPath) && !m_server->m_authorize(request)) {
            HttpResponse response = HttpResponse::error(401, QStringLiteral("Missing or invalid API token"));
            response.setHeader("WWW-Authenticate", "Bearer");
            m_closeAfter = true;
            send(response);
            return false;
        }
        if (toWebSocket) {
            // Leave the handshake unread: Qt WebSockets reads it itself.
            QTcpSocket* socket = m_socket;
            disconnect(socket, nullptr, this, nullptr);
            m_socket = nullptr;
            m_server->handOverWebSocket(socket);
            deleteLater();
            return false;
        }

        m_socket->skip(headLength);
        if (head.hasTransferEncoding) {
            fail(501, QStringLiteral("Chunked request bodies are not supported"));
            return false;
        }
        if (head.contentLength > limits::maxBodyBytes) {
            fail(413, QStringLiteral("Request body is too large"));
            return false;
        }
        m_pending = Pending{std::move(head), std::move(match)};
        return true;
    }

    // True once the whole body has arrived.
    bool readBody()
    {
        HttpRequest& request = m_pending->head.request;
        const qint64 missing = m_pending->head.contentLength - request.body.size();
        if (missing > 0) {
            request.body += m_socket->read(missing);
            if (request.body.size() < m_pending->head.contentLength) {
                m_timer.start(m_server->m_timeouts.idleMs);
                return false;
            }
        }
        m_timer.stop();
        return true;
    }

    void dispatch(Pending& pending)
    {
        HttpRequest& request = pending.head.request;
        // A refused upgrade ends the connection: the client expects no more answers on it.
        m_closeAfter = !pending.head.keepsAlive() || headerHasToken(request.header("connection"), "upgrade");

        // A scripted fault answers (or holds) the request before its route does;
        // the test-control routes themselves are never faulted.
        std::optional<Fault> fault;
        if (m_server->m_faults && !request.path.startsWith(QLatin1String("/api/test/")))
            fault = m_server->m_faults->take(request);
        if (fault && fault->delayMs > 0) {
            m_waiting = true;
            auto held = std::make_shared<Pending>(std::move(pending));
            QTimer::singleShot(fault->delayMs, Qt::PreciseTimer, this, [this, held, status = fault->status, body = fault->body] {
                m_waiting = false;
                answer(*held, status, body);
                process();
            });
            return;
        }
        answer(pending, fault ? fault->status : 0, fault ? fault->body : QByteArray());
    }

    // The route's answer, or a fault's `status` and `body` when status is not 0.
    void answer(Pending& pending, int faultStatus, const QByteArray& faultBody)
    {
        HttpRequest& request = pending.head.request;
        if (faultStatus > 0) {
            HttpResponse response;
            response.status = faultStatus;
            response.setHeader("Content-Type", "application/json");
            response.body = faultBody;
            send(response);
            return;
        }
        const RouteTable::Match& match = pending.match;
        if (!match.route) {
            if (match.badSegment)
                send(HttpResponse::error(400, QStringLiteral("Bad path segment in ") + request.path));
            else if (match.pathKnown)
                send(HttpResponse::error(405, QStringLiteral("Method not allowed")));
            else
                send(HttpResponse::error(404, QStringLiteral("Not found: ") + request.path));
            return;
        }
        request.params = match.params;
        if (match.route->streamHandler) {
            m_stream = new HttpStream(m_socket, this);
            match.route->streamHandler(request, m_stream);
            return;
        }
        HttpResponse response;
        try {
            response = match.route->handler(request);
        } catch (const HttpError& e) {
            response = HttpResponse::error(e.status(), e.message());
        } catch (const std::exception& e) {
            response = HttpResponse::error(500, QString::fromUtf8(e.what()));
        }
        send(response);
    }

    void send(const HttpResponse& response)
    {
        if (!m_socket)
            return;
        QByteArray out = statusLine(response.status);
        for (const auto& [name, value] : response.headers)
            out += name + ": " + value + "\r\n";
        out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
        out += m_closeAfter ? "Connection: close\r\n" : "Connection: keep-alive\r\n";
        out += "\r\n";
        out += response.body;
        m_socket->write(out);
        if (m_closeAfter)
            m_socket->disconnectFromHost();
    }

    // Answers with an error and closes: what follows on the connection cannot be trusted.
    void fail(int status, const QString& message)
    {
        m_closeAfter = true;
        m_pending.reset();
        send(HttpResponse::error(status, message));
    }

    // A time-out: nothing is owed to a client that stalls.
    void closeNow()
    {
        if (!m_socket)
            return;
        m_socket->abort();
        onDisconnected();
    }

    void onDisconnected()
    {
        m_timer.stop();
        if (m_stream)
            m_stream->markClosed();
        if (!m_socket)
            return;
        m_socket = nullptr;
        deleteLater();
    }

    QTcpSocket* m_socket;
    HttpServer* m_server;
    QTimer m_timer;
    RequestHeadReader m_reader;
    std::optional<Pending> m_pending;
    HttpStream* m_stream = nullptr;
    bool m_closeAfter = false;
    bool m_waiting = false; // a delayed answer is due; later requests wait their turn
};

HttpStream::HttpStream(QTcpSocket* socket, QObject* parent)
    : QObject(parent), m_socket(socket)
{
}

void HttpStream::begin(int status, const QList<QPair<QByteArray, QByteArray>>& headers)
{
    if (m_begun || !isOpen())
        return;
    m_begun = true;
    QByteArray out = statusLine(status);
    for (const auto& [name, value] : headers)
        out += name + ": " + value + "\r\n";
    out += "Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
    m_socket->write(out);
}

void HttpStream::write(const QByteArray& data)
{
    if (!isOpen() || data.isEmpty())
        return;
    if (!m_begun)
        begin(200, {});
    m_socket->write(QByteArray::number(data.size(), 16) + "\r\n" + data + "\r\n");
}

void HttpStream::finish()
{
    if (!isOpen())
        return;
    if (!m_begun)
        begin(200, {});
    m_socket->write("0\r\n\r\n");
    m_socket->disconnectFromHost();
    markClosed();
}

bool HttpStream::isOpen() const
{
    return !m_closed && m_socket && m_socket->state() == QAbstractSocket::ConnectedState;
}

void HttpStream::markClosed()
{
    if (m_closed)
        return;
    m_closed = true;
    emit closed();
}

HttpServer::HttpServer(const RouteTable& routes, Authorizer authorize, ConnectionTimeouts timeouts, QObject* parent)
    : QObject(parent)
    , m_routes(routes)
    , m_authorize(std::move(authorize))
    , m_timeouts(timeouts)
    , m_server(new QTcpServer(this))
    , m_webSockets(new QWebSocketServer(QStringLiteral("marrowby"), QWebSocketServer::NonSecureMode, this))
{
    connect(m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server->nextPendingConnection()) {
            auto* connection = new HttpConnection(socket, this);
            connection->process();
        }
    });
    connect(m_webSockets, &QWebSocketServer::newConnection, this, &HttpServer::onWebSocketConnected);
}

HttpServer::~HttpServer() = default;

bool HttpServer::listen(quint16 port)
{
    return m_server->listen(QHostAddress::LocalHost, port);
}

quint16 HttpServer::port() const
{
    return m_server->serverPort();
}

QString HttpServer::errorString() const
{
    return m_server->errorString();
}

void HttpServer::closeAll()
{
    m_server->close();
    for (HttpStream* stream : findChildren<HttpStream*>())
        stream->finish();
    for (QWebSocket* socket : findChildren<QWebSocket*>())
        socket->close(QWebSocketProtocol::CloseCodeGoingAway);
}

void HttpServer::handOverWebSocket(QTcpSocket* socket)
{
    socket->setParent(nullptr);
    m_webSockets->handleConnection(socket);
    // The handshake is already waiting in the socket: no new readyRead will
    // announce it, so announce it once more.
    QPointer<QTcpSocket> guard(socket);
    QMetaObject::invokeMethod(this, [guard] {
        if (guard && guard->bytesAvailable() > 0)
            emit guard->readyRead();
    }, Qt::QueuedConnection);
}

void HttpServer::onWebSocketConnected()
{
    while (QWebSocket* socket = m_webSockets->nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);
        HttpRequest request;
        request.method = "GET";
        request.rawPath = socket->requestUrl().path(QUrl::FullyEncoded).toUtf8();
        request.path = QUrl::fromPercentEncoding(request.rawPath);
        request.query = QUrlQuery(socket->requestUrl());
        const RouteTable::Match match = m_routes.match(request.method, request.rawPath, true);
        if (!match.route) {
            socket->close(QWebSocketProtocol::CloseCodePolicyViolated);
            continue;
        }
        request.params = match.params;
        match.route->socketHandler(request, socket);
    }
}

} // namespace marrowby
