#include "support/FakeHttpServer.h"
#include "support/RunTask.h"
#include "support/WaitUntil.h"

#include "core/async/Wait.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTcpSocket>

#include <memory>

using namespace std::chrono_literals;
using pellory::test::FakeHttpServer;
using pellory::test::runTask;
using pellory::test::waitUntil;
using Response = pellory::test::FakeHttpServer::Response;

namespace {

struct Fetched {
    int status = 0;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QByteArray body;
    QByteArray contentType;
};

QCoro::Task<Fetched> fetch(QNetworkAccessManager* network, QUrl url, QByteArray method = "GET", QByteArray body = {})
{
    QNetworkRequest request(url);
    if (!body.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    std::unique_ptr<QNetworkReply> reply(network->sendCustomRequest(request, method, body));
    co_await pellory::waitReply(reply.get(), {});
    co_return Fetched{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->error(),
                      reply->readAll(), reply->rawHeader("Content-Type")};
}

// A raw HTTP exchange over a plain socket, to see the exact bytes; ends when
// the server closes the connection.
QCoro::Task<QByteArray> rawExchange(quint16 port, QByteArray request)
{
    QTcpSocket socket;
    QByteArray received;
    QObject::connect(&socket, &QTcpSocket::readyRead, [&] { received += socket.readAll(); });
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    socket.write(request);
    co_await waitUntil(&socket, &QTcpSocket::stateChanged,
                       [&socket] { return socket.state() == QAbstractSocket::UnconnectedState; });
    co_return received + socket.readAll();
}

} // namespace

TEST(FakeHttpServer, listensOnLoopbackOnAFreePort)
{
    FakeHttpServer one;
    FakeHttpServer two;
    EXPECT_NE(one.port(), 0);
    EXPECT_NE(one.port(), two.port());
    EXPECT_EQ(one.url("/a/b?c=1").toString(), QStringLiteral("http://127.0.0.1:%1/a/b?c=1").arg(one.port()));
}

TEST(FakeHttpServer, recordsRequests)
{
    FakeHttpServer server;
    server.on("/api/items", Response(201));
    QNetworkAccessManager network;
    const auto fetched = runTask(fetch(&network, server.url("/api/items?limit=5&q=a%20b"), "POST", R"({"n":1})"));
    EXPECT_EQ(fetched.status, 201);
    ASSERT_EQ(server.requests().size(), 1);
    const auto& request = server.requests().first();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, "/api/items?limit=5&q=a%20b");
    EXPECT_EQ(request.path(), "/api/items");
    EXPECT_EQ(request.query(), "limit=5&q=a%20b");
    EXPECT_EQ(request.header("content-type"), "application/json");
    EXPECT_EQ(request.body, R"({"n":1})");
}

TEST(FakeHttpServer, routesByPathAndMethodThenQueueThen404)
{
    FakeHttpServer server;
    server.on("/health", Response::json(200, "{}"));
    server.on("DELETE", "/item", Response(204));
    server.on("/echo", [](const FakeHttpServer::Request& request) { return Response::text(200, request.query()); });
    server.enqueue(Response::text(503, "first"));
    server.enqueue(Response::text(200, "second"));
    QNetworkAccessManager network;

    EXPECT_EQ(runTask(fetch(&network, server.url("/health"))).status, 200);
    EXPECT_EQ(runTask(fetch(&network, server.url("/health?x=1"))).status, 200);
    EXPECT_EQ(runTask(fetch(&network, server.url("/item"), "DELETE")).status, 204);
    EXPECT_EQ(runTask(fetch(&network, server.url("/echo?hello"))).body, "hello");
    const auto first = runTask(fetch(&network, server.url("/item")));
    EXPECT_EQ(first.status, 503);
    EXPECT_EQ(first.body, "first");
    EXPECT_EQ(runTask(fetch(&network, server.url("/other"))).body, "second");
    EXPECT_EQ(runTask(fetch(&network, server.url("/other"))).status, 404);
    EXPECT_EQ(server.requests().size(), 7);
}

TEST(FakeHttpServer, sendsExactlyTheScriptedBytes)
{
    FakeHttpServer server;
    server.on("/plain", Response(200, "Fine").header("X-Thing", "1").body("ab").body("cd"));
    server.on("/chunks", Response(200).chunk("hello ").chunk("world"));
    server.on("/raw", Response::garbage("not http"));
    EXPECT_EQ(runTask(rawExchange(server.port(), "GET /plain HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n")),
              "HTTP/1.1 200 Fine\r\nX-Thing: 1\r\nContent-Length: 4\r\n\r\nabcd");
    EXPECT_EQ(runTask(rawExchange(server.port(), "GET /raw HTTP/1.1\r\n\r\n")), "not http");
    QNetworkAccessManager network;
    EXPECT_EQ(runTask(fetch(&network, server.url("/chunks"))).body, "hello world");
}

TEST(FakeHttpServer, slowReplyArrivesAfterThePause)
{
    FakeHttpServer server;
    server.on("/slow", Response(200).pause(300ms).body("late"));
    QNetworkAccessManager network;
    QElapsedTimer clock;
    clock.start();
    const auto fetched = runTask(fetch(&network, server.url("/slow")));
    EXPECT_GE(clock.elapsed(), 290);
    EXPECT_EQ(fetched.body, "late");
}

TEST(FakeHttpServer, serverSentEventsArriveOverTime)
{
    FakeHttpServer server;
    server.on("/events", Response(200).event("first").pause(300ms).event("{\"n\":2}", "update", "7"));
    QNetworkAccessManager network;
    std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(server.url("/events"))));
    QElapsedTimer clock;
    clock.start();
    QByteArray received;
    qint64 firstAt = -1;
    QObject::connect(reply.get(), &QNetworkReply::readyRead, [&] {
        received += reply->readAll();
        if (firstAt < 0 && received.contains("\n\n"))
            firstAt = clock.elapsed();
    });
    runTask(pellory::waitReply(reply.get(), {}));
    received += reply->readAll();
    EXPECT_EQ(reply->error(), QNetworkReply::NoError);
    EXPECT_EQ(reply->rawHeader("Content-Type"), "text/event-stream");
    EXPECT_EQ(received, "data: first\n\nid: 7\nevent: update\ndata: {\"n\":2}\n\n");
    ASSERT_GE(firstAt, 0);
    EXPECT_LT(firstAt, clock.elapsed() - 250); // the first event came well before the end
}

TEST(FakeHttpServer, aHeldReplyNeverAnswersAndTheClientCanGiveUp)
{
    FakeHttpServer server;
    server.on("/hang", Response::never());
    QNetworkAccessManager network;
    std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(server.url("/hang"))));
    runTask([&]() -> QCoro::Task<> {
        co_await waitUntil(&server, &FakeHttpServer::requestReceived, [&] { return !server.requests().isEmpty(); });
        EXPECT_FALSE(reply->isFinished());
        reply->abort();
        co_await waitUntil(&server, &FakeHttpServer::clientClosed, [&] { return server.openConnections() == 0; });
    }());
    EXPECT_EQ(reply->error(), QNetworkReply::OperationCanceledError);
}
