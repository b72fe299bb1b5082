// The REST client against byte-exact fake servers: retries, error mapping,
// decoding, framing, time-outs and cancellation.
#include "ClientTestSupport.h"

#include "core/async/Cancelled.h"
#include "engine/client/EngineRESTClient.h"
#include "engine/protocol/AnyCodable.h"
#include "engine/protocol/EngineStateRecords.h"
#include "support/FakeHttpServer.h"
#include "support/RunTask.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>

#include <functional>
#include <memory>
#include <string>

#include <stop_token>

namespace {

struct HookCall {
    qint64 status;
    QString path;
    QString description;
};

// A client on the fake server that records its hook calls.
struct Fixture {
    FakeHttpServer server;
    std::vector<HookCall> hookCalls;
    std::vector<qint64> arrivals;
    QElapsedTimer clock;

    Fixture()
    {
        clock.start();
        QObject::connect(&server, &FakeHttpServer::requestReceived, [this] { arrivals.push_back(clock.elapsed()); });
    }

    EngineRESTClient client(std::optional<QString> token = QStringLiteral("t0k"), RetryPolicy policy = RetryPolicy::standard())
    {
        return EngineRESTClient(server.baseUrl(), std::move(token), nullptr, std::move(policy),
                                [this](qint64 status, const QString& path, const EngineResponseError& error) {
                                    hookCalls.push_back({status, path, error.errorDescription()});
                                });
    }
};

template <class Fn>
auto expectThrow(Fn&& fn) -> std::exception_ptr
{
    try {
        fn();
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

} // namespace

TEST(EngineRESTClient, ThreeServerErrorsAreSentThreeTimesWithGrowingWaits)
{
    Fixture f;
    for (int i = 0; i < 3; ++i)
        f.server.enqueue(Response::json(503, R"({"message":"busy"})"));
    try {
        runTask(f.client().get<EngineHealth>(QStringLiteral("/api/x")));
        FAIL() << "expected an error";
    } catch (const EngineResponseError& error) {
        EXPECT_EQ(error.statusCode(), 503);
        EXPECT_EQ(error.message(), QStringLiteral("busy"));
        EXPECT_EQ(error.userMessage(), QStringLiteral("Marrowby is temporarily unavailable. Check that the engine is running."));
    }
    ASSERT_EQ(f.arrivals.size(), 3u);
    const auto waits = test::gaps(f.arrivals);
    EXPECT_GE(waits[0], 200);
    EXPECT_LT(waits[0], 1500);
    EXPECT_GE(waits[1], 450);
    EXPECT_LT(waits[1], 2000);
    EXPECT_TRUE(f.hookCalls.empty());
}

TEST(EngineRESTClient, NotFoundIsNotRetriedAndCallsTheHookOnce)
{
    Fixture f;
    f.server.enqueue(Response::json(404, R"({"message":"nope"})"));
    try {
        runTask(f.client().get<EngineHealth>(QStringLiteral("/api/x")));
        FAIL() << "expected an error";
    } catch (const EngineResponseError& error) {
        EXPECT_EQ(error.errorDescription(), QStringLiteral("Marrowby API error 404 at /api/x: nope"));
        EXPECT_EQ(QString::fromUtf8(error.what()), error.errorDescription());
        EXPECT_EQ(error.userMessage(), QStringLiteral("The requested resource was not found."));
        EXPECT_TRUE(error.isNotFound());
        EXPECT_EQ(error.path(), QStringLiteral("/api/x"));
    }
    EXPECT_EQ(f.server.requests().size(), 1);
    ASSERT_EQ(f.hookCalls.size(), 1u);
    EXPECT_EQ(f.hookCalls[0].status, 404);
    EXPECT_EQ(f.hookCalls[0].path, QStringLiteral("/api/x"));
}

TEST(EngineRESTClient, ErrorMessageComesFromTheBody)
{
    struct Case {
        const char* name;
        int status;
        QByteArray contentType;
        QByteArray body;
        QString message;
        QString userMessage;
    };
    const Case cases[] = {
        {"message member", 409, "application/json", R"({"message":"taken","error":"other"})", "taken", "taken"},
        {"number message, text error", 400, "application/json", R"({"message":1,"error":"bad input"})", "bad input", "bad input"},
        {"empty message", 418, "application/json", R"({"message":""})", "", "An unexpected error occurred (HTTP 418)."},
        {"plain text", 400, "text/plain", "not json at all", "not json at all", "not json at all"},
        {"empty body", 422, "text/plain", "", "unprocessable entity", "unprocessable entity"},
        {"auth", 401, "application/json", R"({"error":"no token"})", "no token", "Authentication failed. Please reconnect your account."},
        {"budget", 402, "application/json", "{}", "{}", "Usage budget exceeded. Review your budget settings."},
        {"rate", 429, "application/json", "[1]", "[1]", "Too many requests. Please wait a moment before trying again."},
        {"invalid utf-8", 400, "text/plain", "\xff\xfe", "bad request", "bad request"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.server.enqueue(Response(c.status).header("Content-Type", c.contentType).body(c.body));
        try {
            runTask(f.client().get<AnyCodable>(QStringLiteral("/api/y")));
            ADD_FAILURE() << "expected an error";
        } catch (const EngineResponseError& error) {
            EXPECT_EQ(error.statusCode(), c.status);
            EXPECT_EQ(error.message(), c.message);
            EXPECT_EQ(error.userMessage(), c.userMessage);
        }
        EXPECT_EQ(f.hookCalls.size(), 1u);
    }
}

TEST(EngineRESTClient, ServerErrorUserTextIsFixedWhateverTheMessage)
{
    const EngineResponseError error(500, QString(), QStringLiteral("/p"));
    EXPECT_EQ(error.userMessage(), QStringLiteral("Marrowby encountered an internal error. Try again in a moment."));
    EXPECT_EQ(EngineResponseError(501, QString(), QStringLiteral("/p")).userMessage(),
              QStringLiteral("An unexpected error occurred (HTTP 501)."));
    EXPECT_TRUE(EngineResponseError(403, {}, {}).isAuthError());
    EXPECT_TRUE(EngineResponseError(504, {}, {}).isServerError());
}

TEST(EngineRESTClient, RetriesAServerErrorThenReturnsTheNextAnswer)
{
    Fixture f;
    f.server.enqueue(Response::json(502, "{}"));
    f.server.enqueue(Response::json(200, R"({"status":"ok","version":"9"})"));
    const EngineHealth health = runTask(f.client().get<EngineHealth>(QStringLiteral("/api/health")));
    EXPECT_EQ(health.version, QStringLiteral("9"));
    EXPECT_EQ(f.server.requests().size(), 2);
}

TEST(EngineRESTClient, NothingListeningFailsAfterThreeAttempts)
{
    QTcpServer reserve;
    ASSERT_TRUE(reserve.listen(QHostAddress::LocalHost, 0));
    const quint16 port = reserve.serverPort();
    reserve.close();
    EngineRESTClient client(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port)));
    QElapsedTimer clock;
    clock.start();
    try {
        runTask(client.get<EngineHealth>(QStringLiteral("/api/health")));
        FAIL() << "expected an error";
    } catch (const EngineTransportError& error) {
        EXPECT_EQ(error.kind(), EngineTransportError::Kind::CannotConnect);
    }
    EXPECT_GE(clock.elapsed(), 700);
}

TEST(EngineRESTClient, DroppedConnectionsSurfaceAsATransportError)
{
    Fixture f;
    f.server.on("/api/health", Response::drop());
    try {
        runTask(f.client().get<EngineHealth>(QStringLiteral("/api/health")));
        FAIL() << "expected an error";
    } catch (const EngineTransportError& error) {
        EXPECT_EQ(error.kind(), EngineTransportError::Kind::ConnectionLost) << error.what();
    }
    // One send per attempt: nothing re-sends behind the retry policy's back.
    EXPECT_EQ(f.server.requests().size(), 3);
}

namespace {

// Calls `path` with `method` through the operation that uses it.
QCoro::Task<> call(EngineRESTClient client, QByteArray method, QString path)
{
    if (method == "GET")
        co_await client.get<AnyCodable>(path);
    else if (method == "POST")
        co_await client.postEmpty<AnyCodable>(path);
    else if (method == "PUT")
        co_await client.put<AnyCodable>(path, QJsonObject{});
    else if (method == "PATCH")
        co_await client.patch<AnyCodable>(path, QJsonObject{});
    else if (method == "DELETE")
        co_await client.del(path);
    else
        ADD_FAILURE() << "no operation for " << method.toStdString();
}

// "ok", "status <code>" or the transport error's kind, for comparing outcomes.
std::string outcomeOf(const std::function<void()>& run)
{
    try {
        run();
        return "ok";
    } catch (const EngineResponseError& error) {
        return "status " + std::to_string(error.statusCode());
    } catch (const EngineTransportError& error) {
        switch (error.kind()) {
        case EngineTransportError::Kind::CannotConnect: return "cannot connect";
        case EngineTransportError::Kind::ConnectionLost: return "connection lost";
        case EngineTransportError::Kind::TimedOut: return "timed out";
        case EngineTransportError::Kind::Unknown: return "malformed";
        default: return "other transport error";
        }
    }
}

} // namespace

TEST(EngineRESTClient, SendsExactlyAsOftenAsTheMethodAndTheFailureAllow)
{
    struct Case {
        const char* name;
        QByteArray method;
        Response response; // every attempt gets it
        int sends;
        std::string outcome;
    };
    const Response malformed = Response::garbage("HTTP/1.1 200 OK\r\nContent-Length: abc\r\n\r\n{}");
    const Case cases[] = {
        {"GET dropped", "GET", Response::drop(), 3, "connection lost"},
        {"GET 500", "GET", Response::json(500, "{}"), 3, "status 500"},
        {"GET malformed", "GET", malformed, 3, "malformed"},
        {"POST 503", "POST", Response::json(503, "{}"), 3, "status 503"},
        {"POST 500", "POST", Response::json(500, "{}"), 1, "status 500"},
        {"POST 502", "POST", Response::json(502, "{}"), 1, "status 502"},
        {"POST 504", "POST", Response::json(504, "{}"), 1, "status 504"},
        {"POST dropped after the request", "POST", Response::drop(), 1, "connection lost"},
        {"POST malformed", "POST", malformed, 1, "malformed"},
        {"PUT 503", "PUT", Response::json(503, "{}"), 3, "status 503"},
        {"PUT dropped", "PUT", Response::drop(), 3, "connection lost"},
        {"PATCH 503", "PATCH", Response::json(503, "{}"), 3, "status 503"},
        {"PATCH 502", "PATCH", Response::json(502, "{}"), 1, "status 502"},
        {"PATCH dropped", "PATCH", Response::drop(), 1, "connection lost"},
        {"DELETE 503", "DELETE", Response::json(503, "{}"), 3, "status 503"},
        {"DELETE 500", "DELETE", Response::json(500, "{}"), 1, "status 500"},
        {"DELETE dropped", "DELETE", Response::drop(), 1, "connection lost"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.server.on("/api/x", c.response);
        EXPECT_EQ(outcomeOf([&] { runTask(call(f.client(), c.method, QStringLiteral("/api/x"))); }), c.outcome);
        // Let a stray late send show up before counting.
        test::spin(100ms);
        ASSERT_EQ(f.server.requests().size(), c.sends);
        for (const auto& request : f.server.requests())
            EXPECT_EQ(request.method, c.method);
        if (c.sends == 3) {
            const auto waits = test::gaps(f.arrivals);
            EXPECT_GE(waits[0], 200);
            EXPECT_LT(waits[0], 1500);
            EXPECT_GE(waits[1], 450);
            EXPECT_LT(waits[1], 2000);
        }
    }
}

TEST(EngineRESTClient, RequestsRefusedBeforeConnectingAreSentAgain)
{
    // Refused for the first two attempts (at 0 and 0.25 s), listening again
    // at 1.25 s, a second after the second and before the third (at 2.25 s),
    // so that a busy machine delaying either side by less than a second
    // changes nothing: only a third send gets an answer.
    for (const QByteArray method : {"GET", "POST", "PATCH", "DELETE"}) {
        SCOPED_TRACE(method.toStdString());
        Fixture f;
        f.server.on("/api/x", Response::json(200, "{}"));
        f.server.stopListening();
        QTimer::singleShot(1250, [&] { ASSERT_TRUE(f.server.resumeListening()); });
        const auto client = f.client(std::nullopt, RetryPolicy::init(3, {0.25, 2.0}));
        EXPECT_EQ(outcomeOf([&] { runTask(call(client, method, QStringLiteral("/api/x"))); }), "ok");
        ASSERT_EQ(f.server.requests().size(), 1);
        EXPECT_GE(f.arrivals.at(0), 1000);
        EXPECT_EQ(f.server.connectionCount(), 1);
    }
}

TEST(EngineRESTClient, PostCutOffWhileItWasBeingSentIsSentAgain)
{
    // The server closes as soon as it has a head, long before a large body
    // can have gone out: the engine cannot have acted on the request.
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    int connections = 0;
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* socket = server.nextPendingConnection()) {
            ++connections;
            auto head = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, head] {
                *head += socket->readAll();
                if (head->contains("\r\n\r\n"))
                    socket->abort();
            });
        }
    });
    const EngineRESTClient client(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort())));
    const QByteArray body(64 * 1024 * 1024, 'b');
    EXPECT_EQ(outcomeOf([&] {
        runTask(client.upload<AnyCodable>(QStringLiteral("/api/agents/a/upload"), body, QStringLiteral("application/octet-stream")), 30s);
    }), "connection lost");
    EXPECT_EQ(connections, 3);
}

TEST(EngineRESTClient, BrokenAnswersAreTransportErrors)
{
    const QByteArray chunked = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n";
    auto withLength = [](const QByteArray& lines) { return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n" + lines + "\r\n"; };
    struct Case {
        const char* name;
        QByteArray bytes; // then the connection stays open
    };
    const Case cases[] = {
        {"chunk size -9", chunked + "-9\r\nAB"},
        {"chunk size -1", chunked + "-1\r\n{}\r\n"},
        {"chunk size 7fffffffffffffff", chunked + "7fffffffffffffff\r\nAB"},
        {"chunk size zz", chunked + "zz\r\n"},
        {"empty chunk size", chunked + "\r\n"},
        {"seventeen hex digits", chunked + "00000000000000002\r\n{}\r\n"},
        {"chunk data not followed by CRLF", chunked + "2\r\n{}XY"},
        {"HTTP/ without a version", "HTTP/ 200 OK\r\nContent-Length: 2\r\n\r\n{}"},
        {"bare-LF head", "HTTP/1.1 200 OK\nContent-Length: 2\n\n{}"},
        {"Content-Length abc", withLength("Content-Length: abc\r\n") + "{}"},
        {"Content-Length -5", withLength("Content-Length: -5\r\n") + "{}"},
        {"Content-Length +2", withLength("Content-Length: +2\r\n") + "{}"},
        {"two differing Content-Lengths", withLength("Content-Length: 2\r\nContent-Length: 3\r\n") + "{} "},
        {"70 KiB head", "HTTP/1.1 200 OK\r\nX-Big: " + QByteArray(70 * 1024, 'a')},
        {"body past the limit", withLength("Content-Length: " + QByteArray::number(64 * 1024 * 1024 + 1) + "\r\n") + "{}"},
        {"chunk past the limit", chunked + QByteArray::number(64 * 1024 * 1024 + 1, 16) + "\r\n{}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        // A pause first, so the main thread's timer has its turn before the bytes come.
        f.server.on("/api/x", Response::bare().pause(50ms).raw(c.bytes).hold());
        int ticks = 0;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
        ticker.start(5);
        const auto client = f.client(std::nullopt, RetryPolicy::none()).withTimeouts({5s, 5s});
        try {
            runTask(client.get<AnyCodable>(QStringLiteral("/api/x")), 8s);
            ADD_FAILURE() << "expected an error";
        } catch (const EngineTransportError& error) {
            EXPECT_EQ(error.kind(), EngineTransportError::Kind::Unknown) << error.what();
            EXPECT_TRUE(error.description().startsWith(QStringLiteral("The server sent a malformed answer: "))) << error.what();
        }
        const int before = ticks;
        test::spin(30ms);
        EXPECT_GT(before, 0);
        EXPECT_GT(ticks, before);
        EXPECT_EQ(f.server.requests().size(), 1);
    }
}

TEST(EngineRESTClient, PostIsSentAgainWhenItNeverArrived)
{
    // Nothing listens at first; the engine comes up during the waits.
    QTcpServer reserve;
    ASSERT_TRUE(reserve.listen(QHostAddress::LocalHost, 0));
    const quint16 port = reserve.serverPort();
    reserve.close();
    EngineRESTClient client(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port)));
    QTcpServer late;
    int accepted = 0;
    QTimer::singleShot(100, [&] {
        ASSERT_TRUE(late.listen(QHostAddress::LocalHost, port));
        QObject::connect(&late, &QTcpServer::newConnection, [&] {
            QTcpSocket* socket = late.nextPendingConnection();
            ++accepted;
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                socket->readAll();
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 2\r\n\r\n{}");
            });
        });
    });
    const AnyCodable answer = runTask(client.postEmpty<AnyCodable>(QStringLiteral("/api/x")));
    EXPECT_EQ(answer.kind(), AnyCodable::Kind::Map);
    EXPECT_EQ(accepted, 1);
}

TEST(EngineRESTClient, SuccessfulBodiesMustDecode)
{
    struct Case {
        const char* name;
        Response response;
    };
    const Case cases[] = {
        {"garbage", Response::text(200, "<html>")},
        {"no content", Response(204)},
        {"missing required member", Response::json(200, R"({"version":"1"})")},
        {"wrong type", Response::json(200, R"({"status":1,"version":"1"})")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.server.enqueue(c.response);
        try {
            runTask(f.client().get<EngineHealth>(QStringLiteral("/api/health")));
            ADD_FAILURE() << "expected an error";
        } catch (const EngineDecodingError& error) {
            EXPECT_EQ(error.path(), QStringLiteral("/api/health"));
            EXPECT_TRUE(error.errorDescription().startsWith(QStringLiteral("Failed to decode Marrowby response for /api/health: ")))
                << error.what();
        }
        EXPECT_TRUE(f.hookCalls.empty());
    }
}

TEST(EngineRESTClient, DiscardingCallsAcceptNoContent)
{
    Fixture f;
    f.server.enqueue(Response(204));
    f.server.enqueue(Response(204));
    runTask(f.client().del(QStringLiteral("/api/agents/a")));
    runTask(f.client().postEmptyDiscarding(QStringLiteral("/api/agents/a/session/reset")));
    ASSERT_EQ(f.server.requests().size(), 2);
    EXPECT_EQ(f.server.requests()[0].method, QByteArray("DELETE"));
    EXPECT_TRUE(f.server.requests()[0].body.isEmpty());
    EXPECT_EQ(f.server.requests()[1].method, QByteArray("POST"));
    EXPECT_EQ(f.server.requests()[1].body, QByteArray("{}"));
    EXPECT_EQ(f.server.requests()[1].header("Content-Type"), QByteArray("application/json"));
}

TEST(EngineRESTClient, FramesHeadersAndBodies)
{
    Fixture f;
    for (int i = 0; i < 5; ++i)
        f.server.enqueue(Response::json(200, "{}"));
    runTask(f.client(QString()).get<AnyCodable>(QStringLiteral("/api/a"), QueryItems{}));
    runTask(f.client(std::nullopt).get<AnyCodable>(QStringLiteral("/api/b"),
                                                    QueryItems{{QStringLiteral("limit"), QStringLiteral("5")},
                                                               {QStringLiteral("q"), QStringLiteral("a b&c")}}));
    runTask(f.client().post<AnyCodable>(QStringLiteral("/api/c"), QJsonObject{{QStringLiteral("k"), false}}));
    runTask(f.client().postEmpty<AnyCodable>(QStringLiteral("/api/d")));
    runTask(f.client().upload<AnyCodable>(QStringLiteral("/api/agents/x/upload"), QByteArray("\x01\x02", 2),
                                          QStringLiteral("image/png"),
                                          {{QStringLiteral("X-Filename"), QStringLiteral("p.png")},
                                           {QStringLiteral("Accept"), QStringLiteral("*/*")}}));
    const auto& r = f.server.requests();
    ASSERT_EQ(r.size(), 5);
    // An empty token still sends the header; no query list, no "?".
    EXPECT_FALSE(r[0].header("Authorization").isNull());
    EXPECT_EQ(r[0].header("Authorization").trimmed(), QByteArray("Bearer"));
    EXPECT_EQ(r[0].target, QByteArray("/api/a"));
    EXPECT_EQ(r[0].header("Accept"), QByteArray("application/json"));
    EXPECT_TRUE(r[1].header("Authorization").isNull());
    EXPECT_EQ(r[1].target, QByteArray("/api/b?limit=5&q=a%20b%26c"));
    EXPECT_EQ(r[2].header("Authorization"), QByteArray("Bearer t0k"));
    EXPECT_EQ(r[2].header("Content-Type"), QByteArray("application/json"));
    EXPECT_EQ(r[2].body, QByteArray(R"({"k":false})"));
    EXPECT_EQ(r[3].body, QByteArray("{}"));
    EXPECT_EQ(r[4].body, QByteArray("\x01\x02", 2));
    EXPECT_EQ(r[4].header("Content-Type"), QByteArray("image/png"));
    EXPECT_EQ(r[4].header("X-Filename"), QByteArray("p.png"));
    EXPECT_EQ(r[4].header("Accept"), QByteArray("*/*"));
}

TEST(EngineRESTClient, BuildsRequestUrls)
{
    const EngineRESTClient client(QUrl(QStringLiteral("http://127.0.0.1:4200")));
    struct Case {
        QString path;
        QByteArray url;
    };
    const Case cases[] = {
        {"/api/health", "http://127.0.0.1:4200/api/health"},
        {"api/health", "http://127.0.0.1:4200/api/health"},
        {"/api/agents/a b", "http://127.0.0.1:4200/api/agents/a%20b"},
        {"/api/agents/a/b", "http://127.0.0.1:4200/api/agents/a/b"},
        {"/api/x?y#z", "http://127.0.0.1:4200/api/x%3Fy%23z"},
        {"/api/vault/notes/My Notes/a b.md", "http://127.0.0.1:4200/api/vault/notes/My%20Notes/a%20b.md"},
        {"/api/50%", "http://127.0.0.1:4200/api/50%25"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(client.requestURL(c.path).toEncoded(), c.url) << c.path.toStdString();

    const EngineRESTClient prefixed(QUrl(QStringLiteral("http://127.0.0.1:4200/engine/")));
    EXPECT_EQ(prefixed.requestURL(QStringLiteral("/api/health")).toEncoded(), QByteArray("http://127.0.0.1:4200/engine/api/health"));

    // Upload joins texts without encoding: a blank makes no URL.
    EXPECT_EQ(client.uploadURL(QStringLiteral("/api/agents/a/upload/")).toEncoded(), QByteArray("http://127.0.0.1:4200/api/agents/a/upload"));
    EXPECT_THROW((void)client.uploadURL(QStringLiteral("/api/agents/a b/upload")), EngineTransportError);

    const EngineRESTClient broken(QUrl(QStringLiteral("not a url")));
    try {
        (void)broken.requestURL(QStringLiteral("/api/health"));
        FAIL() << "expected an error";
    } catch (const EngineTransportError& error) {
        EXPECT_EQ(error.kind(), EngineTransportError::Kind::BadURL);
    }
}

TEST(EngineRESTClient, SlowAnswersTimeOut)
{
    Fixture f;
    f.server.enqueue(Response::never());
    const auto client = f.client(std::nullopt, RetryPolicy::none()).withTimeouts({300ms, 300ms});
    try {
        runTask(client.get<AnyCodable>(QStringLiteral("/api/slow")));
        FAIL() << "expected an error";
    } catch (const EngineTransportError& error) {
        EXPECT_EQ(error.kind(), EngineTransportError::Kind::TimedOut);
    }
}

TEST(EngineRESTClient, CancellingAbortsTheRequestSilently)
{
    Fixture f;
    f.server.enqueue(Response::never());
    std::stop_source stop;
    bool afterAwait = false;
    bool cancelled = false;
    auto task = [&]() -> QCoro::Task<> {
        try {
            co_await f.client().get<AnyCodable>(QStringLiteral("/api/slow"), std::nullopt, stop.get_token());
            afterAwait = true;
        } catch (const Cancelled&) {
            cancelled = true;
        }
    };
    QObject::connect(&f.server, &FakeHttpServer::requestReceived, [&] { stop.request_stop(); });
    runTask(task());
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(afterAwait);
    EXPECT_TRUE(test::waitUntil([&] { return f.server.openConnections() == 0; }));
    EXPECT_EQ(f.server.requests().size(), 1);
}

TEST(EngineRESTClient, CancellingDuringTheWaitBetweenAttemptsEndsAtOnce)
{
    Fixture f;
    f.server.enqueue(Response::json(503, "{}"));
    f.server.enqueue(Response::json(503, "{}"));
    std::stop_source stop;
    QObject::connect(&f.server, &FakeHttpServer::requestReceived, [&] {
        QTimer::singleShot(50, [&] { stop.request_stop(); });
    });
    EXPECT_THROW(runTask(f.client().get<AnyCodable>(QStringLiteral("/api/x"), std::nullopt, stop.get_token())), Cancelled);
    test::spin(600ms);
    EXPECT_EQ(f.server.requests().size(), 1);
}

TEST(RetryPolicy, WaitsAndAttempts)
{
    EXPECT_EQ(RetryPolicy::init(0, {}).maxAttempts, 1);
    EXPECT_EQ(RetryPolicy::init(-4, {}).maxAttempts, 1);
    EXPECT_EQ(RetryPolicy::standard().maxAttempts, 3);
    EXPECT_EQ(RetryPolicy::none().maxAttempts, 1);
    const RetryPolicy five = RetryPolicy::init(5, {0.25, 0.5});
    EXPECT_EQ(five.delayAfter(1), 250ms);
    EXPECT_EQ(five.delayAfter(2), 500ms);
    EXPECT_EQ(five.delayAfter(3), 500ms);
    EXPECT_EQ(five.delayAfter(4), 500ms);
    EXPECT_EQ(RetryPolicy::init(3, {}).delayAfter(1), 0ms);
    EXPECT_EQ(RetryPolicy::init(3, {0.0}).delayAfter(2), 0ms);
    EXPECT_EQ(RetryPolicy::init(3, {0.0015}).delayAfter(1), 1ms);
}

TEST(RetryPolicy, ZeroAttemptsFailAtOnceWithoutSending)
{
    Fixture f;
    RetryPolicy zero;
    zero.maxAttempts = 0;
    EXPECT_THROW(runTask(f.client(std::nullopt, zero).get<AnyCodable>(QStringLiteral("/api/x"))), EngineTransportError);
    EXPECT_EQ(f.server.requests().size(), 0);
}

TEST(EngineRESTClient, PostReadsChunkedAndCloseDelimitedAnswers)
{
    Fixture f;
    f.server.enqueue(Response(200).header("Content-Type", "application/json").chunk(R"({"a":)").chunk("1}"));
    f.server.enqueue(Response::garbage("HTTP/1.1 201 Created\r\nContent-Type: application/json\r\n\r\n[true]"));
    const AnyCodable first = runTask(f.client().post<AnyCodable>(QStringLiteral("/api/p"), QJsonObject{}));
    EXPECT_EQ(first.valueForKey(QStringLiteral("a"))->intValue(), 1);
    const AnyCodable second = runTask(f.client().postEmpty<AnyCodable>(QStringLiteral("/api/q")));
    EXPECT_EQ(second.kind(), AnyCodable::Kind::List);
}

TEST(EngineRESTClient, SlowPostTimesOutWithoutSendingAgain)
{
    Fixture f;
    f.server.enqueue(Response::never());
    f.server.enqueue(Response::never());
    const auto client = f.client().withTimeouts({300ms, 300ms});
    try {
        runTask(client.postEmpty<AnyCodable>(QStringLiteral("/api/slow")));
        FAIL() << "expected an error";
    } catch (const EngineTransportError& error) {
        EXPECT_EQ(error.kind(), EngineTransportError::Kind::TimedOut);
    }
    EXPECT_EQ(f.server.requests().size(), 1);
}
