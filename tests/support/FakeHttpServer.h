#pragma once

// A raw HTTP/1.1 server on 127.0.0.1 (free port) that sends exactly the bytes a
// test scripts: normal, chunked and event-stream replies, slow replies, dropped
// connections and garbage. It records every request it receives.
//
//   FakeHttpServer server;
//   server.on("/api/health", FakeHttpServer::Response::json(200, R"({"ok":true})"));
//   server.enqueue(FakeHttpServer::Response(503).body("busy"));
//   server.on("/slow", FakeHttpServer::Response(200).pause(5s).body("late"));
//   server.on("/events", FakeHttpServer::Response(200).event("one").pause(50ms).event("two"));
//   server.on("/drop", FakeHttpServer::Response::drop());
//   server.on("/odd", FakeHttpServer::Response::bare().raw("HTTP/1.1 200 OK\nX: y\n\n").hold());
//   QUrl url = server.url("/api/health");
//
// Qt's HTTP client may silently resend a request whose connection closed
// before a complete reply: script drops with on() (every attempt dropped)
// rather than enqueue() (the resend takes the next queued reply).
// Connections are kept alive between replies unless the client sends
// "Connection: close"; event-stream replies end by closing.

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QUrl>

#include <chrono>
#include <functional>

class QTcpServer;
class QTcpSocket;

namespace pellory::test {

class FakeHttpServer : public QObject {
    Q_OBJECT
public:
    // One request as received.
    struct Request {
        QByteArray method;                              // "GET"
        QByteArray target;                              // path and query as sent: "/a/b?x=1"
        QList<std::pair<QByteArray, QByteArray>> headers; // in order, names as sent
        QByteArray body;

        [[nodiscard]] QByteArray path() const;          // target without the query
        [[nodiscard]] QByteArray query() const;         // text after '?', empty if none
        [[nodiscard]] QByteArray header(const QByteArray& name) const; // case-insensitive, first match
    };

    // A scripted reply: a status line and headers, then the steps in order. The
    // status line and headers go out right before the first body step (so a
    // leading pause() delays the whole reply).
    class Response {
    public:
        explicit Response(int status = 200, QByteArray reason = {});

        Response& header(QByteArray name, QByteArray value);   // added as given; an explicit Content-Length wins
        Response& body(QByteArray bytes);                      // plain body part; Content-Length counts all parts
        Response& chunk(QByteArray bytes);                     // one chunk of a chunked body
        Response& event(QByteArray data, QByteArray name = {}, QByteArray id = {}); // one server-sent event
        Response& raw(QByteArray bytes);                       // bytes written as they are at this point
        Response& pause(std::chrono::milliseconds delay);      // waits before the next step
        Response& close();                                     // closes the connection here (mid-reply drop)
        Response& hold();                                      // leaves the connection open here for ever

        static Response json(int status, QByteArray json);     // application/json body
        static Response text(int status, QByteArray text);     // text/plain body
        static Response bare();                                // no status line or headers: only the steps that follow
        static Response garbage(QByteArray bytes);             // only these bytes, no status line, then close
        static Response drop();                                // closes without answering
        static Response never();                               // reads the request and never answers

    private:
        friend class FakeHttpServer;
        enum class Kind { Body, Chunk, Event, Raw, Pause, Close, Hold };
        struct Step {
            Kind kind;
            QByteArray bytes;
            std::chrono::milliseconds delay{0};
        };
        // Expands the script into writes, pauses and the end action.
        [[nodiscard]] QList<Step> plan() const;

        int m_status;
        QByteArray m_reason;
        bool m_headless = false;
        QList<std::pair<QByteArray, QByteArray>> m_headers;
        QList<Step> m_steps;
    };

    using Responder = std::function<Response(const Request&)>;

    explicit FakeHttpServer(QObject* parent = nullptr);
    // Listens on another loopback address, such as 127.0.0.2.
    explicit FakeHttpServer(const QHostAddress& address, QObject* parent = nullptr);
    ~FakeHttpServer() override;

    // Serves `response` (or the responder's answer) to every request for `path`
    // (query ignored), or only for `method` requests to `path`.
    void on(const QByteArray& path, Response response);
    void on(const QByteArray& method, const QByteArray& path, Response response);
    void on(const QByteArray& path, Responder responder);
    // Answers requests that match no route, one scripted response each, in order.
    // With nothing queued such a request gets 404.
    void enqueue(Response response);

    // Closes the listening socket, so connections are refused, and opens it
    // again on the same port. Open connections are not touched.
    void stopListening();
    [[nodiscard]] bool resumeListening();

    [[nodiscard]] quint16 port() const;
    // Full address of `path` on this server: http://127.0.0.1:<port><path>
    // (or the address it listens on).
    [[nodiscard]] QUrl url(const QString& path = QStringLiteral("/")) const;
    // The server's address with no path (http://127.0.0.1:<port>), as clients take a base.
    [[nodiscard]] QUrl baseUrl() const;

    [[nodiscard]] const QList<Request>& requests() const { return m_requests; }
    [[nodiscard]] int connectionCount() const { return m_connectionCount; }
    [[nodiscard]] int openConnections() const;

signals:
    void requestReceived();   // after the request is recorded, before the answer starts
    void clientClosed();      // a client closed its connection (or it broke)

private:
    struct Route {
        QByteArray method; // empty: any
        QByteArray path;
        Responder responder;
    };
    struct Connection;

    void onNewConnection();
    void readFrom(Connection* connection);
    void serve(Connection* connection, const Response& response);
    void runSteps(Connection* connection);
    void dropConnection(Connection* connection);
    Response answerFor(const Request& request);

    QTcpServer* m_server;
    QHostAddress m_address;
    quint16 m_port = 0;
    QList<Route> m_routes;
    QList<Response> m_queue;
    QList<Request> m_requests;
    QList<Connection*> m_connections;
    int m_connectionCount = 0;
};

} // namespace pellory::test
