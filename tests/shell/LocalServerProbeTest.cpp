// The local-server check of a custom item: any HTTP answer means running.
#include "shell/web/LocalServerProbe.h"
#include "support/FakeHttpServer.h"
#include "support/RunTask.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTcpServer>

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
    quint16 port = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        port = probe.serverPort();
    }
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
