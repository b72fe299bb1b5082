// The stand-in's open-ended answers: the event stream with its keep-alives,
// the chat socket, and state that survives a restart.
#include "HttpCall.h"
#include "support/MarrowbyProcess.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkRequest>
#include <QTcpSocket>
#include <QTimer>
#include <QWebSocket>

using pellory::test::HttpResult;
using pellory::test::MarrowbyProcess;
using pellory::test::httpCall;

namespace {

// Reads from `socket` until `done` holds for what arrived, or the time-out passes.
QByteArray readUntil(QTcpSocket& socket, const std::function<bool(const QByteArray&)>& done, int timeoutMs = 10000)
{
    QByteArray received;
    QElapsedTimer clock;
    clock.start();
    while (!done(received) && clock.elapsed() < timeoutMs) {
        if (socket.waitForReadyRead(100))
            received += socket.readAll();
    }
    return received;
}

bool waitFor(const std::function<bool()>& condition, int timeoutMs = 10000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < timeoutMs) {
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return condition();
}

QString createAgent(MarrowbyProcess& engine, const QString& name)
{
    const HttpResult created = httpCall("POST", engine.url(QStringLiteral("/api/agents")), "Bearer " + engine.token(),
                                        QJsonDocument(QJsonObject{{QStringLiteral("manifest_toml"), QStringLiteral("name = \"%1\"").arg(name)}})
                                            .toJson(QJsonDocument::Compact));
    EXPECT_EQ(created.status, 201) << created.body.toStdString();
    return created.json().value(QStringLiteral("agent_id")).toString();
}

} // namespace

TEST(MarrowbyStreams, EventStreamKeepsAliveAndCarriesEvents)
{
    MarrowbyProcess engine;
    ASSERT_TRUE(engine.startWith({QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--state-dir"), engine.stateDir(),
                                  QStringLiteral("--keepalive-ms"), QStringLiteral("100")}))
        << engine.errorString().toStdString();
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), engine.port());
    ASSERT_TRUE(socket.waitForConnected(10000));
    socket.write("GET /api/comms/events/stream HTTP/1.1\r\nHost: x\r\nAccept: text/event-stream\r\nAuthorization: Bearer "
                 + engine.token() + "\r\n\r\n");
    const QByteArray head = readUntil(socket, [](const QByteArray& got) { return got.contains(": keep-alive"); });
    EXPECT_TRUE(head.startsWith("HTTP/1.1 200")) << head.toStdString();
    EXPECT_TRUE(head.contains("Content-Type: text/event-stream"));
    EXPECT_TRUE(head.contains(": keep-alive"));

    const QString agent = createAgent(engine, QStringLiteral("Scout"));
    const QByteArray events = readUntil(socket, [](const QByteArray& got) { return got.contains("agent_spawned"); });
    ASSERT_TRUE(events.contains("agent_spawned")) << events.toStdString();
    const qsizetype start = events.indexOf("data: ");
    const QByteArray line = events.mid(start + 6, events.indexOf('\n', start) - start - 6);
    const QJsonObject event = QJsonDocument::fromJson(line).object();
    EXPECT_EQ(event.value(QStringLiteral("kind")).toString(), QStringLiteral("agent_spawned"));
    EXPECT_EQ(event.value(QStringLiteral("source_id")).toString(), agent);
    for (const char* key : {"id", "timestamp", "detail", "source_name", "target_id", "target_name"})
        EXPECT_TRUE(event.value(QLatin1String(key)).isString()) << key;
    EXPECT_EQ(engine.stop(), 0);
}

TEST(MarrowbyStreams, EventStreamNeedsTheToken)
{
    MarrowbyProcess engine;
    ASSERT_TRUE(engine.start()) << engine.errorString().toStdString();
    EXPECT_EQ(httpCall("GET", engine.url(QStringLiteral("/api/comms/events/stream"))).status, 401);
}

TEST(MarrowbyStreams, ChatSocketAnswersPingsAndStreamsAReply)
{
    MarrowbyProcess engine;
    ASSERT_TRUE(engine.start()) << engine.errorString().toStdString();
    const QString agent = createAgent(engine, QStringLiteral("Scout"));

    QWebSocket socket;
    QStringList frames;
    QObject::connect(&socket, &QWebSocket::textMessageReceived, [&](const QString& text) { frames.append(text); });
    QNetworkRequest request(QUrl(QStringLiteral("ws://127.0.0.1:%1/api/agents/%2/ws").arg(engine.port()).arg(agent)));
    request.setRawHeader("Authorization", "Bearer " + engine.token());
    socket.open(request);
    ASSERT_TRUE(waitFor([&] { return !frames.isEmpty(); })) << socket.errorString().toStdString();
    EXPECT_EQ(frames.takeFirst(), QStringLiteral("{\"type\":\"connected\"}"));

    socket.sendTextMessage(QStringLiteral("{\"type\":\"ping\"}"));
    ASSERT_TRUE(waitFor([&] { return !frames.isEmpty(); }));
    EXPECT_EQ(frames.takeFirst(), QStringLiteral("{\"type\":\"pong\"}"));

    socket.sendTextMessage(QStringLiteral("{\"type\":\"message\",\"content\":\"hi\"}"));
    ASSERT_TRUE(waitFor([&] { return !frames.isEmpty() && frames.last().contains(QLatin1String("\"response\"")); }));
    QStringList types;
    for (const QString& frame : frames) {
        const QJsonObject object = QJsonDocument::fromJson(frame.toUtf8()).object();
        QString type = object.value(QStringLiteral("type")).toString();
        if (type == QLatin1String("phase"))
            type += QLatin1Char(':') + object.value(QStringLiteral("phase")).toString();
        types.append(type);
    }
    EXPECT_EQ(types, (QStringList{QStringLiteral("thinking"), QStringLiteral("phase:streaming"), QStringLiteral("text_delta"),
                                  QStringLiteral("text_delta"), QStringLiteral("text_delta"), QStringLiteral("phase:done"),
                                  QStringLiteral("response")}));
    socket.close();
}

TEST(MarrowbyStreams, ChatSocketRefusesAWrongToken)
{
    MarrowbyProcess engine;
    ASSERT_TRUE(engine.start()) << engine.errorString().toStdString();
    QWebSocket socket;
    bool connected = false;
    bool failed = false;
    QObject::connect(&socket, &QWebSocket::connected, [&] { connected = true; });
    QObject::connect(&socket, &QWebSocket::stateChanged, [&](QAbstractSocket::SocketState state) {
        failed |= state == QAbstractSocket::UnconnectedState;
    });
    QNetworkRequest request(QUrl(QStringLiteral("ws://127.0.0.1:%1/api/agents/a/ws").arg(engine.port())));
    request.setRawHeader("Authorization", "Bearer wrong");
    socket.open(request);
    ASSERT_TRUE(waitFor([&] { return connected || failed; }));
    EXPECT_FALSE(connected);
}

TEST(MarrowbyStreams, StateSurvivesARestart)
{
    MarrowbyProcess engine;
    ASSERT_TRUE(engine.start()) << engine.errorString().toStdString();
    const QString agent = createAgent(engine, QStringLiteral("Keeper"));
    ASSERT_EQ(engine.stop(), 0);
    ASSERT_TRUE(engine.start()) << engine.errorString().toStdString();
    const HttpResult list = httpCall("GET", engine.url(QStringLiteral("/api/agents")), "Bearer " + engine.token());
    ASSERT_EQ(list.status, 200);
    const QJsonArray agents = QJsonDocument::fromJson(list.body).array();
    ASSERT_EQ(agents.size(), 1);
    EXPECT_EQ(agents.at(0).toObject().value(QStringLiteral("id")).toString(), agent);
    EXPECT_EQ(agents.at(0).toObject().value(QStringLiteral("name")).toString(), QStringLiteral("Keeper"));
}

TEST(MarrowbyStreams, BadBodiesAnswer400)
{
    MarrowbyProcess engine;
    ASSERT_TRUE(engine.start()) << engine.errorString().toStdString();
    const QByteArray auth = "Bearer " + engine.token();
    struct Case {
        QByteArray method;
        QString path;
        QByteArray body;
    };
    const Case cases[] = {
        {"POST", "/api/agents", "not json"},
        {"POST", "/api/agents", "{\"manifest_toml\":\"name = \"}"},
        {"POST", "/api/vault/notes", "{\"title\":3}"},
        {"POST", "/api/system/kill", "{\"pid\":\"one\"}"},
        {"PUT", "/api/config", "{\"raw\":\"[broken\"}"},
    };
    for (const Case& c : cases) {
        const HttpResult result = httpCall(c.method, engine.url(c.path), auth, c.body);
        EXPECT_EQ(result.status, 400) << c.path.toStdString() << " " << result.body.toStdString();
    }
}
