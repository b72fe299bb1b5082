// The per-agent chat socket against a raw WebSocket server on loopback.
#include "ClientTestSupport.h"

#include "engine/client/EngineErrors.h"
#include "engine/client/EngineWebSocketClient.h"
#include "support/RunTask.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkRequest>
#include <QTcpServer>
#include <QWebSocket>
#include <QWebSocketServer>

namespace {

// A WebSocket server that records what arrives and sends what a test says.
class FakeSocketServer {
public:
    FakeSocketServer() : m_server(QStringLiteral("fake"), QWebSocketServer::NonSecureMode)
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        clock.start();
        QObject::connect(&m_server, &QWebSocketServer::newConnection, [this] {
            while (QWebSocket* socket = m_server.nextPendingConnection()) {
                sockets.append(socket);
                paths.append(socket->requestUrl().path());
                authorizations.append(socket->request().rawHeader("Authorization"));
                QObject::connect(socket, &QWebSocket::textMessageReceived, [this](const QString& text) {
                    messages.append(text);
                    moments.push_back(clock.elapsed());
                });
            }
        });
    }

    [[nodiscard]] QUrl baseURL() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort())); }
    void sendToAll(const QString& text)
    {
        for (QWebSocket* socket : sockets)
            socket->sendTextMessage(text);
    }
    void closeAll()
    {
        for (QWebSocket* socket : sockets)
            socket->close();
    }

    QList<QPointer<QWebSocket>> sockets;
    QStringList paths;
    QList<QByteArray> authorizations;
    QStringList messages;
    std::vector<qint64> moments;
    QElapsedTimer clock;

private:
    QWebSocketServer m_server;
};

WSEvent::Case parsed(const char* text)
{
    const auto event = WSEvent::parse(QByteArray(text));
    EXPECT_TRUE(event.has_value()) << text;
    return event ? event->value : WSEvent::Case{WSEvent::Pong{}};
}

EngineWebSocketClient::Timings quick()
{
    return {60s, 10s};
}

} // namespace

TEST(WSEvent, ParseTable)
{
    using E = WSEvent;
    struct Case {
        const char* text;
        E::Case expected;
    };
    const Case cases[] = {
        {R"({"type":"connected"})", E::Connected{}},
        {R"({"type":"thinking"})", E::Thinking{}},
        {R"({"type":"typing","state":"start"})", E::Thinking{}},
        {R"({"type":"typing","state":"tool","tool":"grep"})", E::Phase{"tool_use", QStringLiteral("grep")}},
        {R"({"type":"typing","state":"tool"})", E::Phase{"tool_use", QStringLiteral("tool")}},
        {R"({"type":"typing","state":"stop"})", E::Pong{}},
        {R"({"type":"typing"})", E::Pong{}},
        {R"({"type":"pong"})", E::Pong{}},
        {R"({"type":"text_delta","content":"hi"})", E::TextDelta{"hi"}},
        {R"({"type":"text_delta","content":5})", E::TextDelta{""}},
        {R"({"type":"tool_start"})", E::ToolStart{"tool"}},
        {R"({"type":"tool_end","tool":"sh","input":"{}"})", E::ToolEnd{"sh", "{}"}},
        {R"({"type":"tool_result","tool":"sh","result":"ok","is_error":true})", E::ToolResult{"sh", "ok", true}},
        {R"({"type":"tool_result","is_error":"true"})", E::ToolResult{"tool", "", false}},
        {R"({"type":"phase"})", E::Phase{"unknown", std::nullopt}},
        {R"({"type":"phase","phase":"streaming","detail":"d"})", E::Phase{"streaming", QStringLiteral("d")}},
        {R"({"type":"command_result"})", E::CommandResult{"", ""}},
        {R"({"type":"response"})", E::Response{"", 0, 0, 1, std::nullopt}},
        {R"({"type":"response","content":"c","input_tokens":3,"output_tokens":4,"iterations":2,"cost_usd":0.5})", E::Response{"c", 3, 4, 2, 0.5}},
        {R"({"type":"response","input_tokens":2.5,"cost_usd":1})", E::Response{"", 0, 0, 1, 1.0}},
        {R"({"type":"silent_complete","input_tokens":5,"content":"x","iterations":9,"cost_usd":2})", E::Response{"", 5, 0, 1, std::nullopt}},
        {R"({"type":"error"})", E::Error{"Agent error"}},
        {R"({"type":"error","content":"bad"})", E::Error{"bad"}},
        {R"({"type":"agents_updated"})", E::AgentsUpdated{{}}},
        {R"({"type":"agents_updated","agents":[{"id":"a","name":"A"},{"id":"b"}]})",
         E::AgentsUpdated{{WSAgentState{"a", "A", "unknown", std::nullopt, std::nullopt}}}},
        {R"({"type":"agents_updated","agents":[{"id":"a","name":"A","state":"busy","model_provider":"x","model_name":7}]})",
         E::AgentsUpdated{{WSAgentState{"a", "A", "busy", QStringLiteral("x"), std::nullopt}}}},
        {R"({"type":"agents_updated","agents":[{"id":"a","name":"A"},3]})", E::AgentsUpdated{{}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(parsed(c.text) == c.expected);
    }

    const char* nothing[] = {"not json", "[1,2]", R"({"type":5})", R"({"kind":"pong"})", R"({"type":"mystery"})", ""};
    for (const char* text : nothing)
        EXPECT_FALSE(WSEvent::parse(QByteArray(text)).has_value()) << text;

    const auto canvas = WSEvent::parse(QByteArray(R"({"type":"canvas"})"));
    ASSERT_TRUE(canvas && canvas->is<WSEvent::Canvas>());
    EXPECT_EQ(canvas->get<WSEvent::Canvas>()->title, QStringLiteral("Canvas"));
    EXPECT_TRUE(canvas->get<WSEvent::Canvas>()->html.isEmpty());
    EXPECT_EQ(canvas->get<WSEvent::Canvas>()->canvasId.size(), 36);
}

TEST(EngineWebSocketClient, SocketAddress)
{
    struct Case {
        QString base;
        QString url;
    };
    const Case cases[] = {
        {"http://127.0.0.1:4200", "ws://127.0.0.1:4200/api/agents/a1/ws"},
        {"https://engine.local:9/x/y", "wss://engine.local:9/api/agents/a1/ws"},
        {"ftp://127.0.0.1:4200/", "ws://127.0.0.1:4200/api/agents/a1/ws"},
        {"http://127.0.0.1:4200/?q=1", "ws://127.0.0.1:4200/api/agents/a1/ws?q=1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EngineWebSocketClient::socketURL(QUrl(c.base), QStringLiteral("a1")).toString(), c.url);
    EXPECT_EQ(EngineWebSocketClient::socketURL(QUrl(QStringLiteral("http://h:1")), QStringLiteral("a b")).toEncoded(),
              QByteArray("ws://h:1/api/agents/a%20b/ws"));
    EXPECT_EQ(EngineWebSocketClient::socketURL(QUrl(QStringLiteral("http://h:1")), QStringLiteral("../a?b")).toEncoded(),
              QByteArray("ws://h:1/api/agents/..%2Fa%3Fb/ws"));
}

TEST(EngineWebSocketClient, AnIdThatNamesNoSegmentOpensNoSocket)
{
    FakeSocketServer server;
    for (const QString id : {QString(), QStringLiteral("."), QStringLiteral("..")}) {
        EXPECT_TRUE(EngineWebSocketClient::socketURL(server.baseURL(), id).isEmpty()) << id.toStdString();
        auto client = EngineWebSocketClient::create(id, server.baseURL(), std::nullopt, quick());
        client->connect();
        try {
            runTask(client->send(QStringLiteral("hello"), {}));
            ADD_FAILURE() << "expected an error for \"" << id.toStdString() << '"';
        } catch (const EngineTransportError& error) {
            EXPECT_EQ(error.kind(), EngineTransportError::Kind::BadURL) << id.toStdString();
        }
    }
    test::spin(100ms);
    EXPECT_TRUE(server.sockets.isEmpty());
}

TEST(EngineWebSocketClient, ChatFrames)
{
    const auto plain = QJsonDocument::fromJson(EngineWebSocketClient::chatFrame(QStringLiteral("hi"), {})).object();
    EXPECT_EQ(plain, (QJsonObject{{QStringLiteral("type"), QStringLiteral("message")}, {QStringLiteral("content"), QStringLiteral("hi")}}));
    const auto withFiles = QJsonDocument::fromJson(EngineWebSocketClient::chatFrame(
        QStringLiteral("x"), {{QStringLiteral("f1"), QStringLiteral("a.png"), QStringLiteral("image/png")},
                              {QStringLiteral("f2"), QStringLiteral("b.txt"), QStringLiteral("text/plain")}})).object();
    const QJsonArray attachments = withFiles.value(QStringLiteral("attachments")).toArray();
    ASSERT_EQ(attachments.size(), 2);
    EXPECT_EQ(attachments[0].toObject().value(QStringLiteral("file_id")).toString(), QStringLiteral("f1"));
    EXPECT_EQ(attachments[1].toObject().value(QStringLiteral("content_type")).toString(), QStringLiteral("text/plain"));
}

TEST(EngineWebSocketClient, ConnectOpensOneSocketWithTheToken)
{
    FakeSocketServer server;
    auto client = EngineWebSocketClient::create(QStringLiteral("a1"), server.baseURL(), QString(), quick());
    client->connect();
    client->connect();
    ASSERT_TRUE(test::waitUntil([&] { return server.sockets.size() == 1; }));
    test::spin(100ms);
    EXPECT_EQ(server.sockets.size(), 1);
    EXPECT_EQ(server.paths.first(), QStringLiteral("/api/agents/a1/ws"));
    EXPECT_EQ(server.authorizations.first().trimmed(), QByteArray("Bearer"));
    QFile maps(QStringLiteral("/proc/self/maps"));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    EXPECT_TRUE(maps.readAll().contains(chatSocketModuleFileName().toUtf8())) << "the socket came from the opened library";
}

// Without the WebSocket library a socket opens as a refused one.
TEST(ChatSocket, WithoutTheLibraryTheSocketIsRefused)
{
    ChatSocket socket(QStringList{QStringLiteral("/no/such/folder/") + chatSocketModuleFileName()});
    QList<QAbstractSocket::SocketState> states;
    int disconnects = 0;
    QObject::connect(&socket, &ChatSocket::stateChanged, [&](QAbstractSocket::SocketState state) { states.append(state); });
    QObject::connect(&socket, &ChatSocket::disconnected, [&] { ++disconnects; });
    socket.open(QNetworkRequest(QUrl(QStringLiteral("ws://127.0.0.1:1/api/agents/a1/ws"))));
    EXPECT_EQ(socket.state(), QAbstractSocket::UnconnectedState);
    ASSERT_TRUE(test::waitUntil([&] { return disconnects == 1; }));
    EXPECT_EQ(states, QList<QAbstractSocket::SocketState>{QAbstractSocket::UnconnectedState});
    EXPECT_TRUE(socket.errorString().contains(QStringLiteral("could not be loaded"))) << socket.errorString().toStdString();
    EXPECT_EQ(socket.sendTextMessage(QStringLiteral("x")), -1);
    socket.close();
    socket.abort();
}

TEST(EngineWebSocketClient, SendOpensTheSocketAndStreamsTheReply)
{
    FakeSocketServer server;
    auto client = EngineWebSocketClient::create(QStringLiteral("a1"), server.baseURL(), QStringLiteral("t"), quick());
    auto events = client->events();
    runTask(client->send(QStringLiteral("hello"), {}));
    EXPECT_TRUE(client->sendInProgress());
    ASSERT_TRUE(test::waitUntil([&] { return server.messages.size() == 1; }));
    EXPECT_EQ(QJsonDocument::fromJson(server.messages.first().toUtf8()).object().value(QStringLiteral("content")).toString(),
              QStringLiteral("hello"));
    EXPECT_EQ(server.authorizations.first(), QByteArray("Bearer t"));

    server.sendToAll(QStringLiteral(R"({"type":"text_delta","content":"a"})"));
    server.sendToAll(QStringLiteral("garbage"));
    server.sendToAll(QStringLiteral(R"({"type":"response","content":"a"})"));
    EXPECT_TRUE(test::nextOf(events)->is<WSEvent::TextDelta>());
    EXPECT_TRUE(test::nextOf(events)->is<WSEvent::Response>());
    EXPECT_FALSE(client->sendInProgress());
}

TEST(EngineWebSocketClient, ClosingWhileIdleKeepsSubscribers)
{
    FakeSocketServer server;
    auto client = EngineWebSocketClient::create(QStringLiteral("a1"), server.baseURL(), std::nullopt, quick());
    auto events = client->events();
    client->connect();
    ASSERT_TRUE(test::waitUntil([&] { return server.sockets.size() == 1; }));
    server.closeAll();
    ASSERT_TRUE(test::waitUntil([&] { return !client->isConnected(); }));
    EXPECT_EQ(client->subscriberCount(), 1);
    EXPECT_FALSE(events.isFinished());

    runTask(client->send(QStringLiteral("again"), {}));
    ASSERT_TRUE(test::waitUntil([&] { return server.sockets.size() == 2 && server.messages.size() == 1; }));
    server.sockets.last()->sendTextMessage(QStringLiteral(R"({"type":"pong"})"));
    EXPECT_TRUE(test::nextOf(events)->is<WSEvent::Pong>());
}

TEST(EngineWebSocketClient, ClosingWhileAReplyIsAwaitedEndsSubscribers)
{
    FakeSocketServer server;
    auto client = EngineWebSocketClient::create(QStringLiteral("a1"), server.baseURL(), std::nullopt, quick());
    auto events = client->events();
    runTask(client->send(QStringLiteral("question"), {}));
    ASSERT_TRUE(test::waitUntil([&] { return server.messages.size() == 1; }));
    server.sendToAll(QStringLiteral(R"({"type":"thinking"})"));
    server.closeAll();
    EXPECT_TRUE(test::nextOf(events)->is<WSEvent::Thinking>());
    EXPECT_FALSE(test::nextOf(events).has_value());
    EXPECT_EQ(client->subscriberCount(), 0);
    EXPECT_FALSE(client->sendInProgress());
}

TEST(EngineWebSocketClient, DisconnectEndsStreamsAndReconnectOnlyMoves)
{
    FakeSocketServer server;
    auto client = EngineWebSocketClient::create(QStringLiteral("a1"), server.baseURL(), std::nullopt, quick());
    auto idle = client->events();
    client->reconnect(QUrl(QStringLiteral("https://other:1")), QStringLiteral("n"));
    EXPECT_EQ(client->wsURL(), QUrl(QStringLiteral("wss://other:1/api/agents/a1/ws")));
    EXPECT_EQ(client->subscriberCount(), 1);
    client->reconnect(server.baseURL(), std::nullopt);
    client->connect();
    ASSERT_TRUE(test::waitUntil([&] { return server.sockets.size() == 1; }));
    client->disconnect();
    EXPECT_FALSE(test::nextOf(idle).has_value());
    EXPECT_FALSE(client->isConnected());
}

TEST(EngineWebSocketClient, PingsOnItsPeriodOnly)
{
    FakeSocketServer server;
    auto client = EngineWebSocketClient::create(QStringLiteral("a1"), server.baseURL(), std::nullopt, {300ms, 10s});
    client->connect();
    ASSERT_TRUE(test::waitUntil([&] { return server.messages.size() >= 2; }));
    EXPECT_EQ(server.messages.first(), QStringLiteral("{\"type\":\"ping\"}"));
    EXPECT_GE(server.moments.front(), 250);
    client->disconnect();
    const auto count = server.messages.size();
    test::spin(700ms);
    EXPECT_EQ(server.messages.size(), count);
}

TEST(EngineWebSocketClient, SendFailsWhenNothingListens)
{
    QTcpServer reserve;
    ASSERT_TRUE(reserve.listen(QHostAddress::LocalHost, 0));
    const quint16 port = reserve.serverPort();
    reserve.close();
    auto client = EngineWebSocketClient::create(QStringLiteral("a1"), QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port)),
                                                std::nullopt, quick());
    auto events = client->events();
    EXPECT_THROW(runTask(client->send(QStringLiteral("x"), {})), EngineTransportError);
    EXPECT_FALSE(client->sendInProgress());
    EXPECT_FALSE(client->isConnected());
}

TEST(EngineWebSocketClient, ADroppedSubscriberIsRemoved)
{
    auto client = EngineWebSocketClient::create(QStringLiteral("a1"), QUrl(QStringLiteral("http://127.0.0.1:1")), std::nullopt, quick());
    {
        auto events = client->events();
        EXPECT_EQ(client->subscriberCount(), 1);
    }
    EXPECT_TRUE(test::waitUntil([&] { return client->subscriberCount() == 0; }));
}
