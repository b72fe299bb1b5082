#pragma once

#include "HttpTypes.h"
#include "RequestHead.h"
#include "Router.h"

#include <QObject>
#include <QPointer>
#include <functional>

class QTcpServer;
class QTcpSocket;
class QWebSocketServer;

namespace marrowby {

class FaultPlan;

// A response that stays open: chunks are sent as they are written, until the
// client goes away or the server ends it.
class HttpStream : public QObject {
    Q_OBJECT
public:
    HttpStream(QTcpSocket* socket, QObject* parent);

    // Sends the status line and headers; the body follows in chunks.
    void begin(int status, const QList<QPair<QByteArray, QByteArray>>& headers);
    void write(const QByteArray& data);
    // Ends the body and closes the connection.
    void finish();
    [[nodiscard]] bool isOpen() const;

signals:
    // The client went away or the stream was finished.
    void closed();

private:
    friend class HttpConnection;
    void markClosed();

    QPointer<QTcpSocket> m_socket;
    bool m_begun = false;
    bool m_closed = false;
};

// How long a connection may take over a head, and stay silent otherwise.
struct ConnectionTimeouts {
    int headMs = limits::headTimeoutMs;
    int idleMs = limits::idleTimeoutMs;
};

// A small HTTP/1.1 server on loopback: keep-alive, Content-Length bodies,
// open-ended streams and WebSocket upgrades handed to Qt WebSockets. The token
// is checked as soon as a head is complete, before any body is read.
class HttpServer : public QObject {
    Q_OBJECT
public:
    using Authorizer = std::function<bool(const HttpRequest&)>;

    HttpServer(const RouteTable& routes, Authorizer authorize, ConnectionTimeouts timeouts = {},
               QObject* parent = nullptr);
    ~HttpServer() override;

    [[nodiscard]] bool listen(quint16 port);
    [[nodiscard]] quint16 port() const;
    [[nodiscard]] QString errorString() const;
    // Ends open streams and sockets; used at shutdown.
    void closeAll();
    // Faults to serve before the routes (the plan outlives the server).
    void setFaults(FaultPlan* faults) { m_faults = faults; }

private:
    friend class HttpConnection;
    void handOverWebSocket(QTcpSocket* socket);
    void onWebSocketConnected();

    const RouteTable& m_routes;
    Authorizer m_authorize;
    ConnectionTimeouts m_timeouts;
    FaultPlan* m_faults = nullptr;
    QTcpServer* m_server = nullptr;
    QWebSocketServer* m_webSockets = nullptr;
};

} // namespace marrowby
