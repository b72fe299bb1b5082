// The shared HTTP pipeline against scripted loopback servers: where a path
// may go, redirects, one send per request, the stop token, the hooks,
// credentials and streamed lines.
#include "core/async/Cancelled.h"
#include "core/async/Wait.h"
#include "core/http/HttpPipeline.h"
#include "core/MessageLog.h"
#include "support/FakeHttpServer.h"
#include "support/RunTask.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <QCoro/QCoroTask>

#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
namespace http = pellory::http;
using pellory::test::FakeHttpServer;
using pellory::test::runTask;
using Response = FakeHttpServer::Response;
using Kind = http::TransportError::Kind;

namespace {

// What the hooks saw, in order.
struct HookLog {
    int credentialReads = 0;
    QList<qint64> rateLimits;
    QList<int> reports;
    QList<int> checks;
    QStringList order;
};

http::Hooks recordingHooks(const std::shared_ptr<HookLog>& log, std::shared_ptr<QByteArray> token = {})
{
    http::Hooks hooks;
    hooks.credentials = [log, token] {
        ++log->credentialReads;
        log->order << u"credentials"_s;
        return http::HeaderList{{"Authorization", "Bearer " + (token ? *token : QByteArray("t0k"))}};
    };
    hooks.rateLimitHeader = "X-RateLimit-Remaining";
    hooks.rateLimit = [log](qint64 remaining) {
        log->rateLimits << remaining;
        log->order << u"rate"_s;
    };
    hooks.errorReport = [log](const http::Response& answer) {
        log->reports << answer.statusCode;
        log->order << u"report"_s;
    };
    hooks.statusCheck = [log](const http::Response& answer) {
        log->checks << answer.statusCode;
        log->order << u"check"_s;
    };
    return hooks;
}

http::TransportError transportFailure(const std::function<void()>& run)
{
    try {
        run();
    } catch (const http::TransportError& error) {
        return error;
    } catch (const std::exception& error) {
        ADD_FAILURE() << "another failure: " << error.what();
    }
    ADD_FAILURE() << "no transport failure";
    return http::TransportError::badURL();
}

} // namespace

TEST(HttpPipeline, PathsResolveUnderTheBaseAndGoOutAsGiven)
{
    FakeHttpServer server;
    struct Case {
        const char* name;
        QString base;   // path of the base address
        QString path;
        QByteArray target;
    };
    const Case cases[] = {
        {"root base", u""_s, u"repos/a/b/pulls?state=open&per_page=100"_s, "/repos/a/b/pulls?state=open&per_page=100"},
        {"encoded query kept", u""_s, u"search?q=a%2Bb%20c&sort=x,y"_s, "/search?q=a%2Bb%20c&sort=x,y"},
        {"base with a folder", u"/api/v2/"_s, u"user/repos?per_page=5"_s, "/api/v2/user/repos?per_page=5"},
        {"base without its last slash", u"/api/v2"_s, u"user"_s, "/api/user"},
        {"absolute path", u"/api/v2/"_s, u"/rate_limit"_s, "/rate_limit"},
        {"same origin in full", u""_s, server.url(u"/full?x=1"_s).toString(), "/full?x=1"},
        {"escaped segment kept", u""_s, u"repos/a%23b/r"_s, "/repos/a%23b/r"},
        {"fragment not sent", u""_s, u"user#top"_s, "/user"},
        {"empty path", u"/api/"_s, u""_s, "/api/"},
        {"dot segments stay within the origin", u"/api/"_s, u"../../../x"_s, "/x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QUrl base = server.baseUrl();
        base.setPath(c.base);
        const http::Pipeline pipeline(base);
        const http::Response answer = runTask(pipeline.send({"GET", c.path}));
        EXPECT_EQ(answer.statusCode, 404);
        ASSERT_FALSE(server.requests().isEmpty());
        EXPECT_EQ(server.requests().constLast().target, c.target);
    }
}

TEST(HttpPipeline, RequestsCarryCredentialsThenTheirOwnHeadersAndBodyOnly)
{
    FakeHttpServer server;
    server.on("/x", Response::json(201, R"({"ok":true})"));
    auto log = std::make_shared<HookLog>();
    const http::Pipeline pipeline(server.baseUrl(), recordingHooks(log));

    const http::Response created = runTask(pipeline.send(
        {"POST", u"x"_s, QByteArray(R"({"a":1})"), {{"Content-Type", "application/json"}}}));
    EXPECT_EQ(created.statusCode, 201);
    EXPECT_EQ(created.body, R"({"ok":true})");
    EXPECT_EQ(created.header("content-type"), QByteArray("application/json"));
    EXPECT_EQ(created.url, server.url(u"/x"_s));
    const FakeHttpServer::Request& post = server.requests().at(0);
    EXPECT_EQ(post.method, "POST");
    EXPECT_EQ(post.body, R"({"a":1})");
    QList<QByteArray> names;
    for (const auto& [name, value] : post.headers)
        names << name;
    EXPECT_EQ(names, (QList<QByteArray>{"Host", "Authorization", "Content-Type", "Content-Length", "Connection"}));
    EXPECT_EQ(post.header("Authorization"), "Bearer t0k");
    EXPECT_EQ(post.header("Host"), "127.0.0.1:" + QByteArray::number(server.port()));

    (void)runTask(pipeline.send({"DELETE", u"x"_s}));
    const FakeHttpServer::Request& del = server.requests().at(1);
    EXPECT_EQ(del.method, "DELETE");
    EXPECT_TRUE(del.header("Content-Length").isEmpty());
    EXPECT_TRUE(del.header("Content-Type").isEmpty());
    EXPECT_TRUE(del.body.isEmpty());
}

TEST(HttpPipeline, AddressesOutsideTheBaseOriginFailUnsent)
{
    FakeHttpServer server;
    FakeHttpServer otherHost(QHostAddress(u"127.0.0.2"_s));
    FakeHttpServer otherPort;
    const QString port = QString::number(server.port());
    const QString paths[] = {
        u"//127.0.0.2/x"_s,
        u"//127.0.0.2:"_s + QString::number(otherHost.port()) + u"/x"_s,
        otherHost.url(u"/x"_s).toString(),
        otherPort.url(u"/x"_s).toString(),
        u"//127.0.0.1:"_s + QString::number(otherPort.port()) + u"/x"_s,
        u"https://127.0.0.1:"_s + port + u"/x"_s,
        u"ftp://127.0.0.1:"_s + port + u"/x"_s,
        u"//user:pw@127.0.0.1:"_s + port + u"/x"_s,
        u"//localhost:"_s + port + u"/x"_s,
        u"javascript:alert(1)"_s,
        u"repos/a b"_s,
        u"repos/%zz"_s,
        u"http://[::1"_s,
    };
    auto log = std::make_shared<HookLog>();
    const http::Pipeline pipeline(server.baseUrl(), recordingHooks(log));
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        const http::TransportError error = transportFailure([&] { (void)runTask(pipeline.send({"POST", path})); });
        EXPECT_EQ(error.kind(), Kind::BadURL);
        EXPECT_TRUE(error.neverReachedServer());
    }
    EXPECT_EQ(server.connectionCount(), 0);
    EXPECT_EQ(otherHost.connectionCount(), 0);
    EXPECT_EQ(otherPort.connectionCount(), 0);
    EXPECT_EQ(log->credentialReads, 0);
    EXPECT_TRUE(log->order.isEmpty());

    // A base that is no web address sends nothing either.
    for (const QUrl& base : {QUrl(), QUrl(u"file:///tmp"_s), QUrl(u"pellory://oauth"_s), QUrl(u"http:/x"_s)}) {
        SCOPED_TRACE(base.toString().toStdString());
        EXPECT_EQ(transportFailure([&] { (void)runTask(http::Pipeline(base).send({"GET", u"x"_s})); }).kind(), Kind::BadURL);
    }
}

TEST(HttpPipeline, SameOriginRedirectsAreFollowed)
{
    FakeHttpServer server;
    server.on("/moved", Response(301).header("Location", "/here?x=1"));
    server.on("/here", Response::json(200, R"({"here":true})"));
    server.on("/post-see-other", Response(303).header("Location", server.url(u"/here"_s).toEncoded()));
    server.on("/post-temporary", Response(307).header("Location", "here"));
    server.on("/post-found", Response(302).header("Location", "/here"));
    server.on("/put-found", Response(302).header("Location", "/here"));
    server.on("/loop", Response(302).header("Location", "/loop"));

    struct Case {
        const char* name;
        QByteArray method;
        QString path;
        QByteArray finalMethod;
        QByteArray finalTarget;
        bool finalBody;
        int status;
    };
    const Case cases[] = {
        {"GET moved", "GET", u"moved"_s, "GET", "/here?x=1", false, 200},
        {"POST see other", "POST", u"post-see-other"_s, "GET", "/here", false, 200},
        {"POST found", "POST", u"post-found"_s, "GET", "/here", false, 200},
        {"POST temporary keeps method and body", "POST", u"post-temporary"_s, "POST", "/here", true, 200},
        {"PUT found keeps method and body", "PUT", u"put-found"_s, "PUT", "/here", true, 200},
        {"endless loop ends on the redirect", "GET", u"loop"_s, "GET", "/loop", false, 302},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto log = std::make_shared<HookLog>();
        const http::Pipeline pipeline(server.baseUrl(), recordingHooks(log));
        const qsizetype before = server.requests().size();
        // Only a request that changes something carries a body here.
        const bool body = c.method != "GET";
        const http::Response answer = runTask(pipeline.send(
            {c.method, c.path, body ? std::optional<QByteArray>("{}") : std::nullopt,
             body ? http::HeaderList{{"Content-Type", "application/json"}} : http::HeaderList{}}));
        EXPECT_EQ(answer.statusCode, c.status);
        const FakeHttpServer::Request& last = server.requests().constLast();
        EXPECT_EQ(last.method, c.finalMethod);
        EXPECT_EQ(last.target, c.finalTarget);
        EXPECT_EQ(last.body, c.finalBody ? QByteArray("{}") : QByteArray());
        EXPECT_EQ(last.header("Content-Type").isEmpty(), !c.finalBody);
        EXPECT_EQ(last.header("Authorization"), "Bearer t0k");
        // Credentials are read for every request built; hooks run on the last answer only.
        const qsizetype sent = server.requests().size() - before;
        EXPECT_EQ(log->credentialReads, sent);
        EXPECT_EQ(log->checks, QList<int>{c.status});
        if (c.status == 302) {
            EXPECT_EQ(sent, http::Pipeline::maxRedirects + 1);
        }
    }
}

TEST(HttpPipeline, RedirectsToAnotherOriginReachNoOtherServer)
{
    FakeHttpServer otherHost(QHostAddress(u"127.0.0.2"_s));
    FakeHttpServer otherPort;
    const std::function<QByteArray(quint16)> targets[] = {
        [&](quint16) { return otherPort.url(u"/steal"_s).toEncoded(); },
        [&](quint16) { return "//127.0.0.2:" + QByteArray::number(otherHost.port()) + "/steal"; },
        [&](quint16) { return otherHost.url(u"/steal"_s).toEncoded(); },
        [&](quint16 port) { return "https://127.0.0.1:" + QByteArray::number(port) + "/steal"; },
        [&](quint16 port) { return "http://127.0.0.1:" + QByteArray::number(port) + ":/bad"; },
    };
    for (const auto& targetOn : targets) {
        FakeHttpServer server;
        const QByteArray target = targetOn(server.port());
        SCOPED_TRACE(target.toStdString());
        server.on("/go", Response(302).header("Location", target).body("moved"));
        auto log = std::make_shared<HookLog>();
        const http::Pipeline pipeline(server.baseUrl(), recordingHooks(log));
        const http::Response answer = runTask(pipeline.send({"GET", u"go"_s}));
        EXPECT_EQ(answer.statusCode, 302);
        EXPECT_EQ(answer.body, "moved");
        EXPECT_EQ(answer.header("Location"), target);
        EXPECT_EQ(log->reports, QList<int>{302});
    }
    EXPECT_EQ(otherHost.connectionCount(), 0);
    EXPECT_EQ(otherPort.connectionCount(), 0);
}

TEST(HttpPipeline, AChangingRequestWhoseConnectionClosesArrivesOnce)
{
    struct Case {
        const char* name;
        QByteArray method;
        Response reply;
        Kind kind;
    };
    const Case cases[] = {
        {"POST dropped", "POST", Response::drop(), Kind::ConnectionLost},
        {"PATCH dropped", "PATCH", Response::drop(), Kind::ConnectionLost},
        {"PUT dropped", "PUT", Response::drop(), Kind::ConnectionLost},
        {"DELETE dropped", "DELETE", Response::drop(), Kind::ConnectionLost},
        {"POST closed mid-answer", "POST", Response(200).header("Content-Length", "10").body("half").close(),
         Kind::ConnectionLost},
        {"POST answered with garbage", "POST", Response::garbage("<html>no</html>\r\n"), Kind::MalformedAnswer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeHttpServer server;
        server.on("/items", c.reply);
        auto log = std::make_shared<HookLog>();
        const http::Pipeline pipeline(server.baseUrl(), recordingHooks(log));
        const http::TransportError error = transportFailure(
            [&] { (void)runTask(pipeline.send({c.method, u"items"_s, QByteArray("{}")})); });
        EXPECT_EQ(error.kind(), c.kind);
        EXPECT_FALSE(error.neverReachedServer());
        EXPECT_EQ(server.requests().size(), 1);
        EXPECT_EQ(server.connectionCount(), 1);
        // No answer: no hook ran.
        EXPECT_EQ(log->order, QStringList{u"credentials"_s});
    }
}

TEST(HttpPipeline, TransportFailuresSayWhatHappened)
{
    FakeHttpServer server;
    server.on("/never", Response::never());
    const http::Pipeline pipeline(server.baseUrl());

    http::Request shortRequest("GET", u"never"_s);
    shortRequest.timeout = 200ms;
    const http::TransportError silent = transportFailure(
        [&] { (void)runTask(pipeline.send(shortRequest)); });
    EXPECT_EQ(silent.kind(), Kind::TimedOut);
    EXPECT_EQ(silent.description(), u"The request timed out."_s);

    http::Pipeline shortPipeline(server.baseUrl());
    EXPECT_EQ(shortPipeline.timeout(), 60s);
    shortPipeline.setTimeout(200ms);
    EXPECT_EQ(transportFailure([&] { (void)runTask(shortPipeline.send({"GET", u"never"_s})); }).kind(), Kind::TimedOut);

    const QUrl closed = server.baseUrl();
    server.stopListening();
    const http::TransportError refused = transportFailure([&] { (void)runTask(http::Pipeline(closed).send({"GET", u"x"_s})); });
    EXPECT_EQ(refused.kind(), Kind::CannotConnect);
    EXPECT_TRUE(refused.neverReachedServer());
    EXPECT_TRUE(refused.description().startsWith(u"Could not connect to the server: "_s));
}

TEST(HttpPipeline, TheStopTokenAbortsTheReply)
{
    for (const bool streamed : {false, true}) {
        SCOPED_TRACE(streamed ? "streamed" : "whole");
        FakeHttpServer server;
        server.on("/slow", Response::never());
        server.on("/stream", Response(200).chunk("first\n").hold());
        const http::Pipeline pipeline(server.baseUrl());
        std::stop_source stop;
        QByteArrayList lines;
        bool cancelled = false;
        runTask([](const http::Pipeline pipeline, bool streamed, std::stop_source stop, QByteArrayList* lines, bool* cancelled,
                   FakeHttpServer* server) -> QCoro::Task<> {
            auto stopSoon = [](FakeHttpServer* server, std::stop_source stop) -> QCoro::Task<> {
                co_await pellory::test::waitUntil(server, &FakeHttpServer::requestReceived,
                                                  [server] { return !server->requests().isEmpty(); });
                co_await pellory::sleepFor(50ms, {});
                stop.request_stop();
            };
            auto stopper = stopSoon(server, stop);
            try {
                if (streamed)
                    (void)co_await pipeline.streamLines({"GET", u"stream"_s}, [lines](const QByteArray& line) { lines->append(line); },
                                                        stop.get_token());
                else
                    (void)co_await pipeline.send({"GET", u"slow"_s}, stop.get_token());
            } catch (const pellory::Cancelled&) {
                *cancelled = true;
            }
            co_await stopper;
        }(pipeline, streamed, stop, &lines, &cancelled, &server));
        EXPECT_TRUE(cancelled);
        EXPECT_EQ(lines, streamed ? QByteArrayList{"first"} : QByteArrayList{});
        // The connection was closed, not left waiting.
        runTask(pellory::test::waitUntil(&server, &FakeHttpServer::clientClosed, [&server] { return server.openConnections() == 0; }));
        EXPECT_EQ(server.requests().size(), 1);
    }

    // A stop before the start sends nothing.
    FakeHttpServer server;
    std::stop_source stopped;
    stopped.request_stop();
    EXPECT_THROW((void)runTask(http::Pipeline(server.baseUrl()).send({"GET", u"x"_s}, stopped.get_token())), pellory::Cancelled);
    EXPECT_EQ(server.connectionCount(), 0);
}

TEST(HttpPipeline, HooksSeeTheRateLimitThenTheReportThenTheCheck)
{
    struct Case {
        const char* name;
        int status;
        std::optional<QByteArray> remaining; // no value: no header
        QList<qint64> rateLimits;
        QStringList order;
    };
    const QStringList success{u"credentials"_s, u"rate"_s, u"check"_s};
    const QStringList failure{u"credentials"_s, u"rate"_s, u"report"_s, u"check"_s};
    const QStringList noRate{u"credentials"_s, u"report"_s, u"check"_s};
    const Case cases[] = {
        {"200 with 4999", 200, "4999", {4999}, success},
        {"403 with 4999", 403, "4999", {4999}, failure},
        {"404 with 0", 404, "0", {0}, failure},
        {"signed", 200, "+12", {12}, success},
        {"negative", 502, "-3", {-3}, failure},
        {"largest", 200, "9223372036854775807", {9223372036854775807LL}, success},
        {"past 64 bits", 500, "9223372036854775808", {}, noRate},
        {"letters", 403, "abc", {}, noRate},
        {"empty value", 403, "", {}, noRate},
        {"fraction", 403, "1.5", {}, noRate},
        {"inner blank", 403, "1 2", {}, noRate},
        {"304 without the header", 304, std::nullopt, {}, noRate},
        {"299 without the header", 299, std::nullopt, {}, {u"credentials"_s, u"check"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeHttpServer server;
        Response reply(c.status);
        if (c.remaining)
            reply.header("X-RateLimit-Remaining", *c.remaining);
        server.on("/r", reply.body(c.status == 304 ? QByteArray() : QByteArray("{}")));
        auto log = std::make_shared<HookLog>();
        const http::Pipeline pipeline(server.baseUrl(), recordingHooks(log));
        EXPECT_EQ(runTask(pipeline.send({"GET", u"r"_s})).statusCode, c.status);
        EXPECT_EQ(log->rateLimits, c.rateLimits);
        EXPECT_EQ(log->order, c.order);
    }
}

TEST(HttpPipeline, AStatusCheckThatThrowsFailsTheRequest)
{
    FakeHttpServer server;
    server.on("/missing", Response::json(404, R"({"message":"Not Found"})"));
    server.on("/fine", Response::json(200, "[]"));
    auto log = std::make_shared<HookLog>();
    http::Hooks hooks = recordingHooks(log);
    hooks.statusCheck = [](const http::Response& answer) {
        if (!answer.isSuccess())
            throw std::runtime_error("API error (" + std::to_string(answer.statusCode) + "): " + answer.body.toStdString());
    };
    const http::Pipeline pipeline(server.baseUrl(), hooks);
    try {
        (void)runTask(pipeline.send({"GET", u"missing"_s}));
        ADD_FAILURE() << "no failure";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), R"(API error (404): {"message":"Not Found"})");
    }
    EXPECT_EQ(log->reports, QList<int>{404});
    EXPECT_EQ(runTask(pipeline.send({"GET", u"fine"_s})).body, "[]");
    EXPECT_EQ(log->reports, QList<int>{404});
}

TEST(HttpPipeline, CredentialsAreReadWhenEachRequestIsBuilt)
{
    FakeHttpServer server;
    auto log = std::make_shared<HookLog>();
    auto token = std::make_shared<QByteArray>("first");
    http::Pipeline pipeline(server.baseUrl(), recordingHooks(log, token));
    (void)runTask(pipeline.send({"GET", u"a"_s}));
    *token = "second";
    (void)runTask(pipeline.send({"GET", u"b"_s}));
    ASSERT_EQ(server.requests().size(), 2);
    EXPECT_EQ(server.requests()[0].header("Authorization"), "Bearer first");
    EXPECT_EQ(server.requests()[1].header("Authorization"), "Bearer second");

    // Credentials that cannot be had fail the request before it is sent.
    struct NotSignedIn : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    http::Hooks refusing;
    refusing.credentials = []() -> http::HeaderList { throw NotSignedIn("not signed in"); };
    pipeline.setHooks(refusing);
    EXPECT_THROW((void)runTask(pipeline.send({"POST", u"c"_s, QByteArray("x")})), NotSignedIn);
    EXPECT_EQ(server.requests().size(), 2);
    EXPECT_EQ(server.connectionCount(), 2);

    // The base can be pointed elsewhere between requests.
    FakeHttpServer other;
    pipeline.setHooks({});
    pipeline.setBaseUrl(other.baseUrl());
    (void)runTask(pipeline.send({"GET", u"d"_s}));
    EXPECT_EQ(other.requests().size(), 1);
}

TEST(HttpPipeline, StreamedLinesArriveAsTheyComeIn)
{
    FakeHttpServer server;
    server.on("/lines", Response(200)
                            .chunk("one\r\ntw")
                            .pause(30ms)
                            .chunk("o\n\nthr")
                            .pause(30ms)
                            .chunk("ee"));
    server.on("/sized", Response(200).body("a\nb\n"));
    server.on("/moved", Response(302).header("Location", "/lines"));
    server.on("/denied", Response::json(401, R"({"message":"Bad credentials"})"));
    server.on("/broken", Response(200).chunk("whole\npart").close());
    auto log = std::make_shared<HookLog>();
    const http::Pipeline pipeline(server.baseUrl(), recordingHooks(log));

    struct Case {
        const char* name;
        QString path;
        QByteArrayList lines;
        int status;
        QByteArray body;
    };
    const Case cases[] = {
        {"chunks split lines", u"lines"_s, {"one", "two", "", "three"}, 200, ""},
        {"sized body", u"sized"_s, {"a", "b"}, 200, ""},
        {"after a redirect", u"moved"_s, {"one", "two", "", "three"}, 200, ""},
        {"error status keeps its body", u"denied"_s, {}, 401, R"({"message":"Bad credentials"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArrayList lines;
        const http::Response answer =
            runTask(pipeline.streamLines({"GET", c.path}, [&lines](const QByteArray& line) { lines.append(line); }));
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(answer.statusCode, c.status);
        EXPECT_EQ(answer.body, c.body);
        EXPECT_EQ(log->checks.constLast(), c.status);
    }
    EXPECT_EQ(log->reports, QList<int>{401});

    // The lines that arrived whole stay delivered when the body breaks off.
    QByteArrayList lines;
    const http::TransportError error = transportFailure([&] {
        (void)runTask(pipeline.streamLines({"GET", u"broken"_s}, [&lines](const QByteArray& line) { lines.append(line); }));
    });
    EXPECT_EQ(error.kind(), Kind::ConnectionLost);
    EXPECT_EQ(lines, QByteArrayList{"whole"});
}

TEST(HttpPipeline, NothingIsLogged)
{
    FakeHttpServer server;
    server.on("/secret", Response::json(500, R"({"message":"body-text"})"));
    server.on("/drop", Response::drop());
    auto log = std::make_shared<HookLog>();
    const http::Pipeline pipeline(server.baseUrl(), recordingHooks(log));
    pellory::test::MessageLog messages;
    (void)runTask(pipeline.send({"POST", u"secret?token=query-text"_s, QByteArray("request-text")}));
    EXPECT_THROW((void)runTask(pipeline.send({"POST", u"drop?q=query-text"_s, QByteArray("x")})),
                 http::TransportError);
    EXPECT_THROW((void)runTask(pipeline.send({"GET", u"//127.0.0.2/x?q=query-text"_s})), http::TransportError);
    EXPECT_EQ(messages.warnings(), QStringList{});
}
