#include "HttpServer.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextStream>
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

bool hasToken(const QByteArray& headerValue, const QByteArray& token)
{
    for (const QByteArray& part : headerValue.split(',')) {
        if (part.trimmed().compare(token, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

struct ParsedHead {
    HttpRequest request;
    QByteArray version;
    qsizetype headLength = 0;
    qint64 contentLength = 0;
    bool chunked = false;
};

// Parses the request line and headers; false for a malformed head.
bool parseHead(const QByteArray& head, ParsedHead& out)
{
    const QList<QByteArray> lines = head.split('\n');
    if (lines.isEmpty())
        return false;
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    if (requestLine.size() != 3 || !requestLine.at(2).startsWith("HTTP/1."))
        return false;
    out.request.method = requestLine.at(0);
    out.version = requestLine.at(2);
    const QByteArray target = requestLine.at(1);
    if (!target.startsWith('/'))
        return false;
    const qsizetype queryStart = target.indexOf('?');
    const QByteArray rawPath = queryStart < 0 ? target : target.left(queryStart);
    out.request.rawPath = rawPath;
    out.request.path = QUrl::fromPercentEncoding(rawPath);
    if (queryStart >= 0)
        out.request.query = QUrlQuery(QString::fromUtf8(target.mid(queryStart + 1)));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        if (line.isEmpty())
            continue;
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            return false;
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (out.request.headers.contains(name))
            out.request.headers[name] += ", " + value;
        else
            out.request.headers.insert(name, value);
    }
    if (out.request.headers.contains("transfer-encoding"))
        out.chunked = true;
    if (out.request.headers.contains("content-length")) {
        bool ok = false;
        out.contentLength = out.request.headers.value("content-length").toLongLong(&ok);
        if (!ok || out.contentLength < 0)
            return false;
    }
    return true;
}

} // namespace

// One client connection; requests on it are answered in order.
class HttpConnection : public QObject {
public:
    HttpConnection(QTcpSocket* socket, HttpServer* server)
        : QObject(server), m_socket(socket), m_server(server)
    {
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, &HttpConnection::process);
        connect(socket, &QTcpSocket::disconnected, this, &HttpConnection::onDisconnected);
    }

    void process()
    {
        while (!m_stream && m_socket && !m_closeAfter) {
            if (!m_pending) {
                if (!readHead())
                    return;
            }
            if (!m_pending)
                continue;
            if (m_socket->bytesAvailable() < m_pending->contentLength)
                return;
            m_pending->request.body = m_socket->read(m_pending->contentLength);
            ParsedHead head = std::move(*m_pending);
            m_pending.reset();
            dispatch(head);
        }
    }

private:
    // Reads one request head when complete; false when more bytes are needed
    // or the connection was closed or handed over.
    bool readHead()
    {
        const QByteArray available = m_socket->peek(HttpServer::maxHeaderBytes + 4);
        const qsizetype end = available.indexOf("\r\n\r\n");
        if (end < 0) {
            if (available.size() > HttpServer::maxHeaderBytes)
                fail(431, QStringLiteral("Request headers are too large"));
            return false;
        }
        ParsedHead head;
        if (!parseHead(available.left(end), head)) {
            m_socket->read(end + 4);
            fail(400, QStringLiteral("Malformed request"));
            return false;
        }
        head.headLength = end + 4;

        const bool upgrade = hasToken(head.request.header("connection"), "upgrade")
            && head.request.header("upgrade").compare("websocket", Qt::CaseInsensitive) == 0;
        if (upgrade) {
            const RouteTable::Match match = m_server->m_routes.match(head.request.method, head.request.rawPath, true);
            if (match.route && authorized(*match.route, head.request)) {
                // Leave the handshake unread: Qt WebSockets reads it itself.
                QTcpSocket* socket = m_socket;
                disconnect(socket, nullptr, this, nullptr);
                m_socket = nullptr;
                m_server->handOverWebSocket(socket);
                deleteLater();
                return false;
            }
        }

        m_socket->read(head.headLength);
        if (head.chunked) {
            fail(501, QStringLiteral("Chunked request bodies are not supported"));
            return false;
        }
        if (head.contentLength > HttpServer::maxBodyBytes) {
            fail(413, QStringLiteral("Request body is too large"));
            return false;
        }
        m_pending = std::move(head);
        return true;
    }

    bool authorized(const Route& route, const HttpRequest& request) const
    {
        return route.access == Access::Public || m_server->m_authorize(request);
    }

    void dispatch(ParsedHead& head)
    {
        HttpRequest& request = head.request;
        const QByteArray connection = request.header("connection");
        // A refused upgrade ends the connection: the client expects no more answers on it.
        m_closeAfter = hasToken(connection, "close") || hasToken(connection, "upgrade")
            || (head.version == "HTTP/1.0" && !hasToken(connection, "keep-alive"));

        const RouteTable::Match match = m_server->m_routes.match(request.method, request.rawPath, false);
        // Every route needs the token unless it is public; unknown paths
        // under /api/ too, so they reveal nothing without it.
        const bool isApi = request.path == QLatin1String("/api") || request.path.startsWith(QLatin1String("/api/"));
        const bool needsToken = match.route ? match.route->access == Access::Token : isApi;
        if (needsToken && !m_server->m_authorize(request)) {
            HttpResponse response = HttpResponse::error(401, QStringLiteral("Missing or invalid API token"));
            response.setHeader("WWW-Authenticate", "Bearer");
            send(response);
            return;
        }
        if (!match.route) {
            if (match.pathKnown)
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

    void fail(int status, const QString& message)
    {
        m_closeAfter = true;
        send(HttpResponse::error(status, message));
        m_pending.reset();
    }

    void onDisconnected()
    {
        if (m_stream)
            m_stream->markClosed();
        m_socket = nullptr;
        deleteLater();
    }

    QTcpSocket* m_socket;
    HttpServer* m_server;
    std::optional<ParsedHead> m_pending;
    HttpStream* m_stream = nullptr;
    bool m_closeAfter = false;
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

HttpServer::HttpServer(const RouteTable& routes, Authorizer authorize, QObject* parent)
    : QObject(parent)
    , m_routes(routes)
    , m_authorize(std::move(authorize))
    , m_server(new QTcpServer(this))
    , m_webSockets(new QWebSocketServer(QStringLiteral("marrowby"), QWebSocketServer::NonSecureMode, this))
{
    connect(m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server->nextPendingConnection()) {
            auto* connection = new HttpConnection(socket, this);
            if (socket->bytesAvailable() > 0)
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
