#include "support/FakeHttpServer.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <gtest/gtest.h>

namespace pellory::test {

// ---- Request ------------------------------------------------------------

QByteArray FakeHttpServer::Request::path() const
{
    const auto mark = target.indexOf('?');
    return mark < 0 ? target : target.left(mark);
}

QByteArray FakeHttpServer::Request::query() const
{
    const auto mark = target.indexOf('?');
    return mark < 0 ? QByteArray() : target.mid(mark + 1);
}

QByteArray FakeHttpServer::Request::header(const QByteArray& name) const
{
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

// ---- Response -----------------------------------------------------------

FakeHttpServer::Response::Response(int status, QByteArray reason)
    : m_status(status)
    , m_reason(std::move(reason))
{
}

FakeHttpServer::Response& FakeHttpServer::Response::header(QByteArray name, QByteArray value)
{
    m_headers.append({std::move(name), std::move(value)});
    return *this;
}

FakeHttpServer::Response& FakeHttpServer::Response::body(QByteArray bytes)
{
    m_steps.append({Kind::Body, std::move(bytes)});
    return *this;
}

FakeHttpServer::Response& FakeHttpServer::Response::chunk(QByteArray bytes)
{
    m_steps.append({Kind::Chunk, std::move(bytes)});
    return *this;
}

FakeHttpServer::Response& FakeHttpServer::Response::event(QByteArray data, QByteArray name, QByteArray id)
{
    QByteArray text;
    if (!id.isEmpty())
        text += "id: " + id + '\n';
    if (!name.isEmpty())
        text += "event: " + name + '\n';
    for (const auto& line : data.split('\n'))
        text += "data: " + line + '\n';
    text += '\n';
    m_steps.append({Kind::Event, std::move(text)});
    return *this;
}

FakeHttpServer::Response& FakeHttpServer::Response::raw(QByteArray bytes)
{
    m_steps.append({Kind::Raw, std::move(bytes)});
    return *this;
}

FakeHttpServer::Response& FakeHttpServer::Response::pause(std::chrono::milliseconds delay)
{
    m_steps.append({Kind::Pause, {}, delay});
    return *this;
}

FakeHttpServer::Response& FakeHttpServer::Response::close()
{
    m_steps.append({Kind::Close, {}});
    return *this;
}

FakeHttpServer::Response& FakeHttpServer::Response::hold()
{
    m_steps.append({Kind::Hold, {}});
    return *this;
}

FakeHttpServer::Response FakeHttpServer::Response::json(int status, QByteArray json)
{
    return Response(status).header("Content-Type", "application/json").body(std::move(json));
}

FakeHttpServer::Response FakeHttpServer::Response::text(int status, QByteArray text)
{
    return Response(status).header("Content-Type", "text/plain; charset=utf-8").body(std::move(text));
}

FakeHttpServer::Response FakeHttpServer::Response::bare()
{
    Response response;
    response.m_headless = true;
    return response;
}

FakeHttpServer::Response FakeHttpServer::Response::garbage(QByteArray bytes)
{
    return bare().raw(std::move(bytes)).close();
}

FakeHttpServer::Response FakeHttpServer::Response::drop()
{
    Response response;
    response.m_headless = true;
    return response.close();
}

FakeHttpServer::Response FakeHttpServer::Response::never()
{
    Response response;
    response.m_headless = true;
    return response.hold();
}

static QByteArray reasonFor(int status)
{
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 409: return "Conflict";
    case 422: return "Unprocessable Entity";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

QList<FakeHttpServer::Response::Step> FakeHttpServer::Response::plan() const
{
    if (m_headless)
        return m_steps;

    bool chunked = false;
    bool stream = false;
    qsizetype length = 0;
    for (const auto& step : m_steps) {
        chunked |= step.kind == Kind::Chunk;
        stream |= step.kind == Kind::Event;
        if (step.kind == Kind::Body)
            length += step.bytes.size();
    }
    auto has = [this](const QByteArray& name) {
        for (const auto& header : m_headers) {
            if (header.first.compare(name, Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    };

    QByteArray head = "HTTP/1.1 " + QByteArray::number(m_status) + ' '
        + (m_reason.isEmpty() ? reasonFor(m_status) : m_reason) + "\r\n";
    for (const auto& [name, value] : m_headers)
        head += name + ": " + value + "\r\n";
    if (stream && !has("Content-Type"))
        head += "Content-Type: text/event-stream\r\nCache-Control: no-cache\r\n";
    if (chunked && !has("Transfer-Encoding"))
        head += "Transfer-Encoding: chunked\r\n";
    else if (stream)
        head += "Connection: close\r\n"; // the body ends when the connection does
    else if (!has("Content-Length"))
        head += "Content-Length: " + QByteArray::number(length) + "\r\n";
    head += "\r\n";

    QList<Step> plan;
    bool headSent = false;
    bool ended = false;
    for (const auto& step : m_steps) {
        if (!headSent && step.kind != Kind::Pause) {
            plan.append({Kind::Raw, head});
            headSent = true;
        }
        if (step.kind == Kind::Chunk) {
            plan.append({Kind::Raw, QByteArray::number(step.bytes.size(), 16) + "\r\n" + step.bytes + "\r\n"});
            continue;
        }
        plan.append(step);
        if (step.kind == Kind::Close || step.kind == Kind::Hold) {
            ended = true;
            break;
        }
    }
    if (!headSent)
        plan.append({Kind::Raw, head});
    if (!ended) {
        if (chunked)
            plan.append({Kind::Raw, "0\r\n\r\n"});
        if (stream)
            plan.append({Kind::Close, {}});
    }
    return plan;
}

// ---- Server -------------------------------------------------------------

struct FakeHttpServer::Connection {
    QTcpSocket* socket = nullptr;
    QByteArray buffer;
    QList<Response::Step> steps; // what is left of the reply being written
    bool answering = false;
    bool closeAfterReply = false; // the client asked for "Connection: close"
};

FakeHttpServer::FakeHttpServer(QObject* parent)
    : FakeHttpServer(QHostAddress(QHostAddress::LocalHost), parent)
{
}

FakeHttpServer::FakeHttpServer(const QHostAddress& address, QObject* parent)
    : QObject(parent)
    , m_server(new QTcpServer(this))
    , m_address(address)
{
    if (!m_server->listen(m_address, 0))
        ADD_FAILURE() << "fake HTTP server cannot listen: " << m_server->errorString().toStdString();
    m_port = m_server->serverPort();
    connect(m_server, &QTcpServer::newConnection, this, &FakeHttpServer::onNewConnection);
}

FakeHttpServer::~FakeHttpServer()
{
    for (auto* connection : std::as_const(m_connections)) {
        connection->socket->disconnect(this);
        connection->socket->abort();
        delete connection->socket;
        delete connection;
    }
}

void FakeHttpServer::on(const QByteArray& path, Response response)
{
    on(path, [response = std::move(response)](const Request&) { return response; });
}

void FakeHttpServer::on(const QByteArray& method, const QByteArray& path, Response response)
{
    m_routes.append({method, path, [response = std::move(response)](const Request&) { return response; }});
}

void FakeHttpServer::on(const QByteArray& path, Responder responder)
{
    m_routes.append({{}, path, std::move(responder)});
}

void FakeHttpServer::enqueue(Response response)
{
    m_queue.append(std::move(response));
}

void FakeHttpServer::stopListening()
{
    m_server->close();
}

bool FakeHttpServer::resumeListening()
{
    return m_server->isListening() || m_server->listen(m_address, m_port);
}

quint16 FakeHttpServer::port() const
{
    return m_port;
}

QUrl FakeHttpServer::url(const QString& path) const
{
    return QUrl(QStringLiteral("http://%1:%2%3").arg(m_address.toString()).arg(port()).arg(path));
}

QUrl FakeHttpServer::baseUrl() const
{
    QUrl base = url();
    base.setPath(QString());
    return base;
}

int FakeHttpServer::openConnections() const
{
    int open = 0;
    for (const auto* connection : m_connections)
        open += connection->socket->state() == QAbstractSocket::ConnectedState ? 1 : 0;
    return open;
}

void FakeHttpServer::onNewConnection()
{
    while (auto* socket = m_server->nextPendingConnection()) {
        ++m_connectionCount;
        auto* connection = new Connection{socket, {}, {}, false, false};
        m_connections.append(connection);
        connect(socket, &QTcpSocket::readyRead, this, [this, connection] { readFrom(connection); });
        connect(socket, &QTcpSocket::disconnected, this, [this, connection] { dropConnection(connection); });
        if (socket->bytesAvailable() > 0)
            readFrom(connection);
    }
}

void FakeHttpServer::dropConnection(Connection* connection)
{
    if (!m_connections.removeOne(connection))
        return;
    connection->socket->disconnect(this);
    connection->socket->deleteLater(); // any pending pause timer dies with it
    delete connection;
    emit clientClosed();
}

FakeHttpServer::Response FakeHttpServer::answerFor(const Request& request)
{
    const auto path = request.path();
    for (const auto& route : std::as_const(m_routes)) {
        if (route.path == path && (route.method.isEmpty() || route.method == request.method))
            return route.responder(request);
    }
    if (!m_queue.isEmpty())
        return m_queue.takeFirst();
    return Response::text(404, "no scripted response for " + request.method + ' ' + request.target);
}

void FakeHttpServer::readFrom(Connection* connection)
{
    connection->buffer += connection->socket->readAll();
    while (!connection->answering) {
        auto& buffer = connection->buffer;
        const auto headEnd = buffer.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return;
        const auto lines = buffer.left(headEnd).split('\n');
        Request request;
        const auto requestLine = lines.value(0).trimmed().split(' ');
        request.method = requestLine.value(0);
        request.target = requestLine.value(1);
        qsizetype length = 0;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const auto line = lines[i].trimmed();
            const auto colon = line.indexOf(':');
            if (colon <= 0)
                continue;
            request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
        }
        length = request.header("Content-Length").toLongLong();
        if (buffer.size() < headEnd + 4 + length)
            return; // the body is still coming
        request.body = buffer.mid(headEnd + 4, length);
        buffer.remove(0, headEnd + 4 + length);

        m_requests.append(request);
        emit requestReceived();
        if (!m_connections.contains(connection))
            return; // a listener closed it
        connection->closeAfterReply = request.header("Connection").compare("close", Qt::CaseInsensitive) == 0;
        serve(connection, answerFor(request));
        if (!m_connections.contains(connection))
            return; // the reply closed it
    }
}

void FakeHttpServer::serve(Connection* connection, const Response& response)
{
    connection->answering = true;
    connection->steps = response.plan();
    runSteps(connection);
}

void FakeHttpServer::runSteps(Connection* connection)
{
    using Kind = Response::Kind;
    auto* socket = connection->socket;
    while (!connection->steps.isEmpty()) {
        const auto step = connection->steps.takeFirst();
        switch (step.kind) {
        case Kind::Body:
        case Kind::Event:
        case Kind::Raw:
        case Kind::Chunk:
            socket->write(step.bytes);
            break;
        case Kind::Pause:
            socket->flush();
            QTimer::singleShot(step.delay, socket, [this, connection] {
                if (m_connections.contains(connection))
                    runSteps(connection);
            });
            return;
        case Kind::Close:
            connection->steps.clear();
            socket->disconnectFromHost();
            return;
        case Kind::Hold:
            connection->steps.clear();
            socket->flush();
            return;
        }
    }
    if (connection->closeAfterReply) {
        socket->disconnectFromHost();
        return;
    }
    socket->flush();
    // Reply complete and the connection stays usable for the next request.
    connection->answering = false;
    if (!connection->buffer.isEmpty())
        QTimer::singleShot(0, socket, [this, connection] {
            if (m_connections.contains(connection))
                readFrom(connection);
        });
}

} // namespace pellory::test
