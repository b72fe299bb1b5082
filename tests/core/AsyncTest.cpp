#include "core/MessageLog.h"
#include "core/async/TaskHandle.h"
#include "core/async/Wait.h"
#include "support/FakeHttpServer.h"
#include "support/RunTask.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <QCoro/QCoroTimer>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QStandardPaths>

#include <memory>

using namespace std::chrono_literals;
using pellory::Cancelled;
using pellory::TaskHandle;
using pellory::test::FakeHttpServer;
using pellory::test::MessageLog;
using pellory::test::runTask;
using pellory::test::waitUntil;

namespace {

bool mentionsTaskFailure(const QStringList& messages)
{
    return std::any_of(messages.begin(), messages.end(), [](const QString& m) { return m.contains(QLatin1String("task failed")); });
}

} // namespace

// The cancellation the rest of the app relies on: a task waiting on a slow
// reply is cancelled; the reply is aborted, nothing after the wait runs, and no
// error reaches anyone.
TEST(Cancellation, cancellingATaskAbortsItsSlowReplySilently)
{
    FakeHttpServer server;
    server.on("/slow", FakeHttpServer::Response(200).pause(60s).body("too late"));
    QNetworkAccessManager network;
    MessageLog log;

    bool ranAfterWait = false;
    std::optional<QNetworkReply::NetworkError> replyError;
    auto handle = TaskHandle::start("slow-fetch", [&](std::stop_token stop) -> QCoro::Task<> {
        std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(server.url("/slow"))));
        QObject::connect(reply.get(), &QNetworkReply::errorOccurred,
                         [&replyError](QNetworkReply::NetworkError error) { replyError = error; });
        co_await pellory::waitReply(reply.get(), stop);
        ranAfterWait = true;
    });

    runTask([&]() -> QCoro::Task<> {
        co_await waitUntil(&server, &FakeHttpServer::requestReceived, [&] { return !server.requests().isEmpty(); });
        EXPECT_TRUE(handle.isRunning());
        handle.cancel();
        co_await handle.join();
        // The client side of the connection goes away with the aborted reply.
        co_await waitUntil(&server, &FakeHttpServer::clientClosed, [&] { return server.openConnections() == 0; });
    }());

    EXPECT_FALSE(handle.isRunning());
    EXPECT_FALSE(ranAfterWait);
    ASSERT_TRUE(replyError.has_value());
    EXPECT_EQ(*replyError, QNetworkReply::OperationCanceledError);
    EXPECT_FALSE(mentionsTaskFailure(log.warnings())) << log.warnings().join('\n').toStdString();
}

TEST(Cancellation, destroyingTheHandleCancelsTheTask)
{
    bool ranAfterSleep = false;
    bool unwound = false;
    auto handle = std::make_unique<TaskHandle>(TaskHandle::start("sleeper", [&](std::stop_token stop) -> QCoro::Task<> {
        auto marker = std::shared_ptr<void>(nullptr, [&unwound](void*) { unwound = true; });
        co_await pellory::sleepFor(60s, stop);
        ranAfterSleep = true;
    }));
    handle.reset();

    runTask([&]() -> QCoro::Task<> {
        // The coroutine resumes from the event loop and unwinds there.
        co_await pellory::sleepFor(50ms, {});
    }());
    EXPECT_TRUE(unwound);
    EXPECT_FALSE(ranAfterSleep);
}

TEST(Cancellation, replacingAHandleCancelsTheOlderTask)
{
    std::vector<int> finished;
    auto search = [&finished](int id) {
        return [&finished, id](std::stop_token stop) -> QCoro::Task<> {
            co_await pellory::sleepFor(100ms, stop);
            finished.push_back(id);
        };
    };
    TaskHandle handle = TaskHandle::start("search", search(1));
    handle = TaskHandle::start("search", search(2));
    runTask(handle.join());
    EXPECT_EQ(finished, std::vector<int>{2});
}

TEST(Cancellation, awaitingACancelledWaitDirectlyThrowsCancelled)
{
    std::stop_source source;
    QElapsedTimer clock;
    clock.start();
    auto sleeper = [](std::stop_token stop) -> QCoro::Task<> { co_await pellory::sleepFor(60s, stop); };
    auto task = sleeper(source.get_token());
    QTimer::singleShot(20ms, [&source] { source.request_stop(); });
    EXPECT_THROW(runTask(std::move(task)), Cancelled);
    EXPECT_LT(clock.elapsed(), 10000);
}

TEST(Cancellation, stopRequestedBeforeTheWaitAbortsAtOnce)
{
    FakeHttpServer server;
    server.on("/slow", FakeHttpServer::Response::never());
    QNetworkAccessManager network;
    std::stop_source source;
    source.request_stop();
    std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(server.url("/slow"))));
    EXPECT_THROW(runTask(pellory::waitReply(reply.get(), source.get_token())), Cancelled);
    EXPECT_TRUE(reply->isFinished());
    EXPECT_EQ(reply->error(), QNetworkReply::OperationCanceledError);
}

TEST(Cancellation, aReplyDeletedWhileAwaitedEndsTheWaitAsCancelled)
{
    FakeHttpServer server;
    server.on("/slow", FakeHttpServer::Response::never());
    QNetworkAccessManager network;
    auto* reply = network.get(QNetworkRequest(server.url("/slow")));
    QTimer::singleShot(20ms, reply, [reply] { delete reply; });
    EXPECT_THROW(runTask(pellory::waitReply(reply, {})), Cancelled);
}

TEST(Cancellation, checkCancelledStopsAfterANonCancellableAwait)
{
    std::stop_source source;
    bool ranAfter = false;
    // Named, so its captures outlive the suspended coroutine.
    auto body = [&](std::stop_token stop) -> QCoro::Task<> {
        co_await QCoro::sleepFor(10ms);
        pellory::checkCancelled(stop);
        ranAfter = true;
    };
    auto task = body(source.get_token());
    source.request_stop();
    EXPECT_THROW(runTask(std::move(task)), Cancelled);
    EXPECT_FALSE(ranAfter);
}

TEST(Detached, aFailureIsLoggedWithItsTagAndCancelledIsNot)
{
    MessageLog log;
    bool done = false;
    pellory::startDetached("sync-widgets", []() -> QCoro::Task<> {
        co_await QCoro::sleepFor(1ms);
        throw std::runtime_error("disk is full");
    }());
    pellory::startDetached("cancelled-one", []() -> QCoro::Task<int> {
        co_await QCoro::sleepFor(1ms);
        throw Cancelled{};
    }());
    // A lambda with captures stays alive while its task runs.
    auto flag = std::make_shared<bool>(false);
    pellory::startDetached("captures", [flag, &done]() -> QCoro::Task<> {
        co_await QCoro::sleepFor(5ms);
        *flag = true;
        done = true;
    });
    runTask([&]() -> QCoro::Task<> {
        while (!done)
            co_await QCoro::sleepFor(5ms);
    }());

    const auto warnings = log.warnings();
    ASSERT_EQ(warnings.size(), 1) << warnings.join('\n').toStdString();
    EXPECT_TRUE(warnings[0].contains(QLatin1String("sync-widgets"))) << warnings[0].toStdString();
    EXPECT_TRUE(warnings[0].contains(QLatin1String("disk is full"))) << warnings[0].toStdString();
    EXPECT_TRUE(*flag);
}

TEST(Detached, aHandleLogsAFailureButNotACancellation)
{
    MessageLog log;
    auto failing = TaskHandle::start("poller", [](std::stop_token) -> QCoro::Task<> {
        co_await QCoro::sleepFor(1ms);
        throw std::runtime_error("engine unreachable");
    });
    auto cancelled = TaskHandle::start("stream", [](std::stop_token stop) -> QCoro::Task<> {
        co_await pellory::sleepFor(60s, stop);
    });
    cancelled.cancel();
    runTask(failing.join());
    runTask(cancelled.join());
    const auto warnings = log.warnings();
    ASSERT_EQ(warnings.size(), 1) << warnings.join('\n').toStdString();
    EXPECT_TRUE(warnings[0].contains(QLatin1String("poller")));
    EXPECT_TRUE(warnings[0].contains(QLatin1String("engine unreachable")));
}

TEST(Sleep, waitsAboutTheGivenTime)
{
    QElapsedTimer clock;
    clock.start();
    runTask(pellory::sleepFor(80ms, {}));
    EXPECT_GE(clock.elapsed(), 75);
}

// ---- network replies against the fake server ---------------------------

struct BrokenReplyCase {
    const char* name;
    std::function<FakeHttpServer::Response()> response;
};

// Keeps CTest's test names readable (no raw bytes of the case).
void PrintTo(const BrokenReplyCase& c, std::ostream* os) { *os << c.name; }

class BrokenReply : public testing::TestWithParam<BrokenReplyCase> {};

// A broken server surfaces as an error on the reply, never as a hang. (Qt's
// HTTP client accepts some broken framing without error: a non-hex chunk size
// ends the body, a header line without a colon is skipped, a bad
// Content-Length is ignored, and a chunked body cut short by a close sometimes
// ends as a success after a silent retry; a garbage body in valid framing is
// the decoder's to reject.)
TEST_P(BrokenReply, endsWithAnError)
{
    FakeHttpServer server;
    server.on("/broken", GetParam().response());
    QNetworkAccessManager network;
    std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(server.url("/broken"))));
    runTask(pellory::waitReply(reply.get(), {}), 20s);
    EXPECT_NE(reply->error(), QNetworkReply::NoError)
        << "status " << reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() << " body "
        << reply->readAll().toStdString() << " requests " << server.requests().size();
    EXPECT_FALSE(reply->errorString().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    FakeServer, BrokenReply,
    testing::Values(
        BrokenReplyCase{"droppedWithoutAnswer", [] { return FakeHttpServer::Response::drop(); }},
        BrokenReplyCase{"droppedMidBody",
                        [] {
                            return FakeHttpServer::Response(200).header("Content-Length", "1000").body("only a part").close();
                        }},
        BrokenReplyCase{"garbageInsteadOfHttp",
                        [] { return FakeHttpServer::Response::garbage("\x01\x02 not http\r\n\r\n"); }},
        BrokenReplyCase{"garbageStatusLine",
                        [] { return FakeHttpServer::Response::garbage("HTTP/1.1 abc Nope\r\nContent-Length: 2\r\n\r\nok"); }},
        BrokenReplyCase{"garbageCompressedBody",
                        [] {
                            return FakeHttpServer::Response(200).header("Content-Encoding", "gzip").body("not gzip at all");
                        }},
        BrokenReplyCase{"errorStatus", [] { return FakeHttpServer::Response::json(500, R"({"error":"boom"})"); }}),
    [](const testing::TestParamInfo<BrokenReplyCase>& info) { return std::string(info.param.name); });

TEST(Reply, finishedReplyGivesItsBody)
{
    FakeHttpServer server;
    server.on("/ok", FakeHttpServer::Response::json(200, R"({"ok":true})"));
    QNetworkAccessManager network;
    std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(server.url("/ok"))));
    runTask(pellory::waitReply(reply.get(), {}));
    EXPECT_EQ(reply->error(), QNetworkReply::NoError);
    EXPECT_EQ(reply->readAll(), QByteArray(R"({"ok":true})"));
    // Waiting again on a finished reply returns at once.
    runTask(pellory::waitReply(reply.get(), {}), 1s);
}

// ---- child processes ----------------------------------------------------

TEST(Process, givesExitCodeAndStatus)
{
    QProcess process;
    process.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("echo hello; exit 3")});
    const auto result = runTask(pellory::waitProcess(&process, {}));
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_EQ(result.exitStatus, QProcess::NormalExit);
    EXPECT_FALSE(result.succeeded());
    EXPECT_EQ(process.readAllStandardOutput(), QByteArray("hello\n"));
}

TEST(Process, aCrashIsReportedAsSuch)
{
    QProcess process;
    process.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("kill -SEGV $$")});
    const auto result = runTask(pellory::waitProcess(&process, {}));
    EXPECT_EQ(result.exitStatus, QProcess::CrashExit);
}

TEST(Process, aMissingProgramFailsToStart)
{
    QProcess process;
    process.start(QStringLiteral("/nonexistent/pellory-no-such-program"), {});
    try {
        runTask(pellory::waitProcess(&process, {}));
        FAIL() << "expected ProcessStartFailed";
    } catch (const pellory::ProcessStartFailed& error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QLatin1String("pellory-no-such-program"))) << error.what();
    }
}

TEST(Process, cancellingKillsTheProcess)
{
    QProcess process;
    process.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("sleep 60")});
    ASSERT_TRUE(process.waitForStarted(10000));
    std::stop_source source;
    QTimer::singleShot(50ms, [&source] { source.request_stop(); });
    QElapsedTimer clock;
    clock.start();
    EXPECT_THROW(runTask(pellory::waitProcess(&process, source.get_token())), Cancelled);
    ASSERT_TRUE(process.state() == QProcess::NotRunning || process.waitForFinished(10000));
    EXPECT_EQ(process.exitStatus(), QProcess::CrashExit);
    EXPECT_LT(clock.elapsed(), 10000);
}
