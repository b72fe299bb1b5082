// The local-server check of a custom item: any HTTP answer means running.
#include "shell/web/LocalServerProbe.h"
#include "support/ClosedPort.h"
#include "support/FakeHttpServer.h"
#include "support/RunTask.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

using namespace pellory;
using pellory::test::FakeHttpServer;
using pellory::test::runTask;
using namespace std::chrono_literals;

TEST(LocalServerProbe, AnyStatusMeansRunning)
{
    FakeHttpServer server;
    server.on("/", FakeHttpServer::Response(500).body("boom"));
    EXPECT_TRUE(runTask(probeLocalServer(server.url())));
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests().first().method, QByteArray("HEAD"));
}

TEST(LocalServerProbe, AClosedPortIsNotReachable)
{
    const test::ClosedPort refusing;
    ASSERT_NE(refusing.port(), 0);
    const quint16 port = refusing.port();
    EXPECT_FALSE(runTask(probeLocalServer(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port)))));
}

TEST(LocalServerProbe, ThreeSecondsOfSilenceIsNotReachable)
{
    FakeHttpServer server;
    server.on("/", FakeHttpServer::Response::never());
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(runTask(probeLocalServer(server.url()), 20s));
    EXPECT_GE(clock.elapsed(), 2900);
    EXPECT_LT(clock.elapsed(), 10000);
}

TEST(LocalServerProbe, ADroppedConnectionIsNotReachable)
{
    FakeHttpServer server;
    server.on("/", FakeHttpServer::Response::drop());
    EXPECT_FALSE(runTask(probeLocalServer(server.url())));
}
