// The shared connection: configuration, the event stream's pushes, the
// subscribers and the push subscription handle.
#include "ClientTestSupport.h"

#include "core/async/TaskHandle.h"
#include "core/async/Wait.h"
#include "engine/client/EngineConnection.h"
#include "engine/client/EnginePushSubscription.h"
#include "engine/protocol/AnyCodable.h"
#include "support/EngineEventJson.h"
#include "support/FakeHttpServer.h"
#include "support/RunTask.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

using pellory::test::engineEventJson;

namespace {

std::shared_ptr<EngineConnection> quickConnection()
{
    auto connection = EngineConnection::create();
    connection->setStreamTimings({{0.05}, 60000ms});
    return connection;
}

} // namespace

TEST(EngineConnection, StartsUnconfiguredOnTheDefaultAddress)
{
    auto connection = quickConnection();
    EXPECT_EQ(connection->rest().baseURL(), QUrl(QStringLiteral("http://127.0.0.1:4200")));
    EXPECT_FALSE(connection->rest().token().has_value());
    EXPECT_FALSE(connection->isStreaming());
    auto pushes = connection->subscribe();
    test::spin(100ms);
    EXPECT_EQ(pushes.pending(), 0u);
}

TEST(EngineConnection, StreamUrlOfTheDefaultAddress)
{
    auto connection = quickConnection();
    connection->configure(EngineConnection::defaultBaseURL(), std::nullopt);
    ASSERT_TRUE(connection->sseClient().has_value());
    EXPECT_EQ(connection->sseClient()->config().url, QUrl(QStringLiteral("http://127.0.0.1:4200/api/comms/events/stream")));
    EXPECT_EQ(connection->sseClient()->config().backoffIntervals, (QList<double>{0.05}));
}

TEST(EngineConnection, ConfiguringTwiceRestartsTheStream)
{
    FakeHttpServer server;
    server.on("/api/comms/events/stream", Response(200).event(engineEventJson(QStringLiteral("hello"))).hold());
    auto connection = quickConnection();
    auto pushes = connection->subscribe();
    connection->configure(server.baseUrl(), QStringLiteral("tok"));
    ASSERT_TRUE(test::waitUntil([&] { return server.requests().size() == 1; }));
    int closed = 0;
    QObject::connect(&server, &FakeHttpServer::clientClosed, [&] { ++closed; });
    connection->configure(server.baseUrl(), QStringLiteral("tok"));

    int connected = 0;
    int disconnected = 0;
    int events = 0;
    ASSERT_TRUE(test::waitUntil([&] {
        while (pushes.pending() > 0) {
            auto push = test::nextOf(pushes);
            connected += push->isConnected();
            disconnected += push->isEngineDisconnected();
            events += push->isEvent();
        }
        return connected == 2 && disconnected == 1 && events >= 2;
    })) << connected << " connected, " << disconnected << " disconnected, " << events << " events";
    EXPECT_EQ(connection->rest().token(), QStringLiteral("tok"));
    // The first stream's connection is closed; the second stays. (The
    // network layer may keep a spare idle connection of its own.)
    EXPECT_TRUE(test::waitUntil([&] { return closed >= 1; }));
    EXPECT_GE(server.openConnections(), 1);
    EXPECT_EQ(server.requests().size(), 2);
    test::spin(200ms);
    EXPECT_EQ(disconnected, 1);
    EXPECT_EQ(server.requests().last().header("Authorization"), QByteArray("Bearer tok"));
}

TEST(EngineConnection, LateSubscribersGetNoOldPush)
{
    FakeHttpServer server;
    server.on("/api/comms/events/stream", Response(200).pause(300ms).event(engineEventJson(QStringLiteral("later"))).hold());
    auto connection = quickConnection();
    auto early = connection->subscribe();
    connection->configure(server.baseUrl(), std::nullopt);
    EXPECT_TRUE(test::nextOf(early)->isConnected());
    auto late = connection->subscribe();
    const auto first = test::nextOf(late);
    ASSERT_TRUE(first && first->isEvent());
    EXPECT_EQ(first->frame()->event, QStringLiteral("later"));
}

TEST(EngineConnection, ADroppedSubscriberIsRemoved)
{
    auto connection = quickConnection();
    {
        auto pushes = connection->subscribe();
        EXPECT_EQ(connection->subscriberCount(), 1);
    }
    EXPECT_TRUE(test::waitUntil([&] { return connection->subscriberCount() == 0; }));
    connection->broadcast(EnginePush::engineDisconnected());
}

TEST(EngineConnection, ErrorHookReachesRequestsFromTheNextConfigure)
{
    FakeHttpServer server;
    server.on("/api/comms/events/stream", Response(200).event("ping").hold());
    server.on("/api/x", Response::json(404, R"({"message":"no"})"));
    auto connection = quickConnection();
    connection->configure(server.baseUrl(), std::nullopt);
    int calls = 0;
    connection->setErrorHandler([&](qint64, const QString&, const EngineResponseError&) { ++calls; });
    EXPECT_THROW(runTask(connection->rest().get<AnyCodable>(QStringLiteral("/api/x"))), EngineResponseError);
    EXPECT_EQ(calls, 0);
    connection->configure(server.baseUrl(), std::nullopt);
    EXPECT_THROW(runTask(connection->rest().get<AnyCodable>(QStringLiteral("/api/x"))), EngineResponseError);
    EXPECT_EQ(calls, 1);
}

TEST(EngineConnection, ARequestUnderWayKeepsItsAddress)
{
    FakeHttpServer oldEngine;
    FakeHttpServer newEngine;
    oldEngine.on("/api/comms/events/stream", Response(200).event("ping").hold());
    newEngine.on("/api/comms/events/stream", Response(200).event("ping").hold());
    oldEngine.on("/api/slow", Response(200).pause(300ms).header("Content-Type", "application/json").body(R"({"from":"old"})"));
    newEngine.on("/api/slow", Response::json(200, R"({"from":"new"})"));
    auto connection = quickConnection();
    connection->configure(oldEngine.baseUrl(), QStringLiteral("a"));
    auto task = connection->rest().get<AnyCodable>(QStringLiteral("/api/slow"));
    connection->configure(newEngine.baseUrl(), QStringLiteral("b"));
    const AnyCodable answer = runTask(std::move(task));
    EXPECT_EQ(answer.valueForKey(QStringLiteral("from"))->stringValue(), QStringLiteral("old"));
    const AnyCodable next = runTask(connection->rest().get<AnyCodable>(QStringLiteral("/api/slow")));
    EXPECT_EQ(next.valueForKey(QStringLiteral("from"))->stringValue(), QStringLiteral("new"));
}

TEST(EnginePushSubscription, ASecondStartReplacesTheFirstHandler)
{
    auto connection = quickConnection();
    EnginePushSubscription subscription(connection.get());
    int first = 0;
    int second = 0;
    subscription.start([&](EnginePush) -> QCoro::Task<> { ++first; co_return; });
    auto task = subscription.start([&](EnginePush) -> QCoro::Task<> { ++second; co_return; });
    EXPECT_EQ(task, subscription.currentTask());
    test::spin(50ms);
    connection->broadcast(EnginePush::engineDisconnected());
    connection->broadcast(EnginePush::engineDisconnected());
    EXPECT_TRUE(test::waitUntil([&] { return second == 2; }));
    EXPECT_EQ(first, 0);
}

TEST(EnginePushSubscription, CancelLetsTheRunningHandlerFinish)
{
    auto connection = quickConnection();
    EnginePushSubscription subscription(connection.get());
    int started = 0;
    int finished = 0;
    subscription.start([&](EnginePush) -> QCoro::Task<> {
        ++started;
        co_await sleepFor(200ms, {});
        ++finished;
    });
    test::spin(20ms);
    connection->broadcast(EnginePush::engineDisconnected());
    connection->broadcast(EnginePush::engineDisconnected());
    ASSERT_TRUE(test::waitUntil([&] { return started == 1; }));
    subscription.cancel();
    EXPECT_FALSE(subscription.currentTask());
    test::spin(500ms);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(finished, 1);
}

TEST(EnginePushSubscription, ABurstArrivesInOrderOneAtATime)
{
    auto connection = quickConnection();
    EnginePushSubscription subscription(connection.get());
    QStringList seen;
    bool inside = false;
    bool overlapped = false;
    subscription.start([&](EnginePush push) -> QCoro::Task<> {
        overlapped |= inside;
        inside = true;
        co_await sleepFor(5ms, {});
        seen.append(push.frame()->event);
        inside = false;
    });
    test::spin(20ms);
    for (int i = 0; i < 20; ++i)
        connection->broadcast(EnginePush::event(EngineEventFrame{QString::number(i), std::nullopt, QDateTime::currentDateTimeUtc(), std::nullopt}));
    ASSERT_TRUE(test::waitUntil([&] { return seen.size() == 20; }));
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(seen.at(i), QString::number(i));
    EXPECT_FALSE(overlapped);
}

TEST(EnginePushSubscription, StartedBeforeConfigureReceivesTheFirstStream)
{
    FakeHttpServer server;
    server.on("/api/comms/events/stream", Response(200).event(engineEventJson(QStringLiteral("agent_message"))).hold());
    auto connection = quickConnection();
    EnginePushSubscription subscription(connection.get());
    QList<EnginePush> received;
    subscription.start([&](EnginePush push) -> QCoro::Task<> { received.append(push); co_return; });
    test::spin(20ms);
    connection->configure(server.baseUrl(), std::nullopt);
    ASSERT_TRUE(test::waitUntil([&] { return received.size() >= 2; }));
    ASSERT_TRUE(received[0].isConnected());
    EXPECT_EQ(received[0].handshake()->serverVersion, QStringLiteral("unknown"));
    EXPECT_EQ(received[0].handshake()->agentCount, 0);
    EXPECT_TRUE(received[0].handshake()->availableModels.isEmpty());
    ASSERT_TRUE(received[1].isEvent());
    EXPECT_EQ(received[1].frame()->event, EngineEvent::agentMessage);
}

TEST(EngineEventFrame, JsonForm)
{
    const auto frame = json::decode<EngineEventFrame>(QJsonValue(QJsonObject{{QStringLiteral("event"), QStringLiteral("x")},
                                                                         {QStringLiteral("timestamp"), QStringLiteral("2024-05-01T10:00:00Z")}}));
    EXPECT_FALSE(frame.agentId);
    EXPECT_FALSE(frame.payload);
    EXPECT_EQ(frame.toJson().keys(), (QStringList{QStringLiteral("event"), QStringLiteral("timestamp")}));
    EXPECT_THROW(json::decode<EngineEventFrame>(QJsonValue(QJsonObject{{QStringLiteral("event"), QStringLiteral("x")}})), json::DecodeError);
    EXPECT_THROW(json::decode<EngineHandshake>(QJsonValue(QJsonObject{{QStringLiteral("server_version"), QStringLiteral("1")},
                                                                   {QStringLiteral("agent_count"), QJsonValue()},
                                                                   {QStringLiteral("available_models"), QJsonArray()}})),
                 json::DecodeError);
}
