// The health monitor against a fake engine.
#include "ClientTestSupport.h"

#include "engine/client/EngineErrors.h"
#include "engine/client/EngineHealthMonitor.h"
#include "support/FakeHttpServer.h"
#include "support/RunTask.h"

#include <gtest/gtest.h>

namespace {

std::shared_ptr<EngineHealthMonitor> monitorFor(const FakeHttpServer& server, double poll = 10.0)
{
    return EngineHealthMonitor::create({server.url(QStringLiteral("/health/probe")), QStringLiteral("tk"), poll, 5.0, nullptr});
}

// Serves the answers in order, then the last one again and again.
void serve(FakeHttpServer& server, QList<Response> answers)
{
    auto served = std::make_shared<qsizetype>(0);
    server.on(QByteArray("/health/probe"), FakeHttpServer::Responder([answers, served](const FakeHttpServer::Request&) {
        const qsizetype index = std::min((*served)++, answers.size() - 1);
        return answers.at(index);
    }));
}

const Response healthy = Response::json(200, R"({"status":"ok","version":"1.2","uptime_seconds":12})");

} // namespace

TEST(EngineHealthMonitor, CheckOutcomes)
{
    FakeHttpServer server;
    serve(server, {healthy, Response::json(503, R"({"message":"down"})"), Response::json(200, R"({"status":"OK","version":"1.3"})"),
                   Response::json(200, R"({"version":"1.4"})")});
    auto monitor = monitorFor(server);

    runTask(monitor->checkNow());
    EXPECT_TRUE(monitor->isHealthy());
    ASSERT_TRUE(monitor->lastHealth());
    EXPECT_EQ(monitor->lastHealth()->uptime, 12.0);
    EXPECT_FALSE(monitor->lastError());
    EXPECT_EQ(server.requests().first().header("Authorization"), QByteArray("Bearer tk"));
    EXPECT_EQ(server.requests().first().header("Accept"), QByteArray("application/json"));

    runTask(monitor->checkNow());
    EXPECT_FALSE(monitor->isHealthy());
    EXPECT_EQ(monitor->lastError(), QStringLiteral("Marrowby API error 503 at /api/health: Health check failed"));
    EXPECT_EQ(monitor->lastHealth()->version, QStringLiteral("1.2"));

    runTask(monitor->checkNow());
    EXPECT_FALSE(monitor->isHealthy());
    EXPECT_EQ(monitor->lastHealth()->status, QStringLiteral("OK"));
    EXPECT_FALSE(monitor->lastError());

    runTask(monitor->checkNow());
    EXPECT_FALSE(monitor->isHealthy());
    EXPECT_EQ(monitor->lastHealth()->version, QStringLiteral("1.3"));
    ASSERT_TRUE(monitor->lastError());
    EXPECT_TRUE(monitor->lastError()->contains(QStringLiteral("status"))) << monitor->lastError()->toStdString();

    monitor->stop();
    EXPECT_FALSE(monitor->isHealthy());
    EXPECT_FALSE(monitor->lastHealth());
    EXPECT_FALSE(monitor->lastError());
}

TEST(EngineHealthMonitor, CheckRaisesItsFailures)
{
    FakeHttpServer server;
    serve(server, {Response::json(500, "{}")});
    auto monitor = monitorFor(server);
    try {
        runTask(monitor->check());
        FAIL() << "expected an error";
    } catch (const EngineResponseError& error) {
        EXPECT_EQ(error.statusCode(), 500);
        EXPECT_EQ(error.path(), QStringLiteral("/api/health"));
        EXPECT_EQ(error.message(), QStringLiteral("Health check failed"));
    }
    EXPECT_FALSE(monitor->lastError());
    EXPECT_EQ(server.requests().size(), 1);
}

TEST(EngineHealthMonitor, WaitUntilHealthy)
{
    FakeHttpServer server;
    serve(server, {Response::json(503, "{}"), Response::json(503, "{}"), healthy});
    auto monitor = monitorFor(server);
    EXPECT_FALSE(runTask(monitor->waitUntilHealthy(0)));
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_TRUE(runTask(monitor->waitUntilHealthy(10)));
    EXPECT_EQ(server.requests().size(), 3);
}

TEST(EngineHealthMonitor, WaitGivesUpAtTheDeadline)
{
    FakeHttpServer server;
    serve(server, {Response::json(503, "{}")});
    auto monitor = monitorFor(server);
    EXPECT_FALSE(runTask(monitor->waitUntilHealthy(0.8)));
    EXPECT_GE(server.requests().size(), 2);
    EXPECT_LE(server.requests().size(), 3);
}

TEST(EngineHealthMonitor, PollsOnceEvenWhenStartedTwice)
{
    FakeHttpServer server;
    serve(server, {healthy});
    auto monitor = monitorFor(server, 0.2);
    monitor->start();
    monitor->start();
    ASSERT_TRUE(test::waitUntil([&] { return monitor->isHealthy(); }));
    test::spin(500ms);
    // About three checks in 0.5 s with one loop, twice as many with two.
    EXPECT_LE(server.requests().size(), 5);
    monitor->stop();
    const auto count = server.requests().size();
    test::spin(500ms);
    EXPECT_EQ(server.requests().size(), count);
    EXPECT_FALSE(monitor->isPolling());
}
