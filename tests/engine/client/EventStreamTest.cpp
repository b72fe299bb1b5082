// Server-sent events: the parser, the mapping to frames and the reconnecting
// stream client.
#include "ClientTestSupport.h"

#include "engine/client/EngineSSEClient.h"
#include "engine/client/SSEParser.h"
#include "support/FakeHttpServer.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QTcpServer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

namespace {

QList<SSEEvent> parseAll(const QByteArray& bytes, bool finish = false)
{
    SSEParser parser;
    QList<SSEEvent> events;
    parser.feed(bytes, events);
    if (finish) {
        if (auto last = parser.finish())
            events.append(*last);
    }
    return events;
}

QByteArray payload(const QString& kind, const QString& detail = QStringLiteral("d"), const QString& sourceId = QStringLiteral("a1"),
                   const QString& timestamp = QStringLiteral("2024-05-01T10:00:00Z"))
{
    return QJsonDocument(QJsonObject{
                             {QStringLiteral("id"), QStringLiteral("e1")},
                             {QStringLiteral("timestamp"), timestamp},
                             {QStringLiteral("kind"), kind},
                             {QStringLiteral("detail"), detail},
                             {QStringLiteral("source_id"), sourceId},
                             {QStringLiteral("source_name"), QStringLiteral("Ada")},
                             {QStringLiteral("target_id"), QStringLiteral("t1")},
                             {QStringLiteral("target_name"), QStringLiteral("Bob")},
                         })
        .toJson(QJsonDocument::Compact);
}

const QDateTime arrival = QDateTime(QDate(2030, 1, 1), QTime(0, 0), Qt::UTC);

} // namespace

TEST(SSEParser, LineEndingsAndFields)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QList<SSEEvent> expected;
    };
    const Case cases[] = {
        {"LF", "data: x\n\n", {SSEEvent{std::nullopt, QStringLiteral("x"), std::nullopt, std::nullopt}}},
        {"CRLF", "data: x\r\n\r\n", {SSEEvent{std::nullopt, QStringLiteral("x"), std::nullopt, std::nullopt}}},
        {"CR only", "data: x\r\r", {}},
        {"two data lines", "data: a\ndata: b\n\n", {SSEEvent{std::nullopt, QStringLiteral("a\nb"), std::nullopt, std::nullopt}}},
        {"empty then value", "data:\ndata: b\n\n", {SSEEvent{std::nullopt, QStringLiteral("\nb"), std::nullopt, std::nullopt}}},
        {"spacing", "data:x\n\ndata:   x \t\n\n",
         {SSEEvent{std::nullopt, QStringLiteral("x"), std::nullopt, std::nullopt},
          SSEEvent{std::nullopt, QStringLiteral("x"), std::nullopt, std::nullopt}}},
        {"bare word", "data\n\n", {}},
        {"comment", ": hello\ndata: y\n\n", {SSEEvent{std::nullopt, QStringLiteral("y"), std::nullopt, std::nullopt}}},
        {"case-sensitive", "Data: y\n\n", {}},
        {"fields", "event: e\nid: 7\nretry: +15\ndata: z\n\n",
         {SSEEvent{QStringLiteral("e"), QStringLiteral("z"), QStringLiteral("7"), 15}}},
        {"bad retry", "retry: soon\ndata: z\n\n", {SSEEvent{std::nullopt, QStringLiteral("z"), std::nullopt, std::nullopt}}},
        {"name carries over", "event: first\n\ndata: z\n\n", {SSEEvent{QStringLiteral("first"), QStringLiteral("z"), std::nullopt, std::nullopt}}},
        {"bad utf-8", "data: \xff\n\n", {SSEEvent{std::nullopt, QString(QChar(0xFFFD)), std::nullopt, std::nullopt}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parseAll(c.bytes), c.expected);
    }
}

TEST(SSEParser, SplitsAcrossChunksAndFinishesTheLastEvent)
{
    SSEParser parser;
    QList<SSEEvent> events;
    parser.feed("da", events);
    parser.feed("ta: one\r", events);
    parser.feed("\n\r\ndata: two\ndata: tail-without-newline", events);
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0].data, QStringLiteral("one"));
    const auto last = parser.finish();
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->data, QStringLiteral("two"));
    EXPECT_FALSE(parser.finish().has_value());
}

TEST(SSEFrames, KeepAlivesAndUndecodableData)
{
    EXPECT_FALSE(makeFrame(SSEEvent{std::nullopt, QStringLiteral("ping"), std::nullopt, std::nullopt}, arrival));
    EXPECT_FALSE(makeFrame(SSEEvent{std::nullopt, QStringLiteral(" : ping \n"), std::nullopt, std::nullopt}, arrival));
    EXPECT_FALSE(makeFrame(SSEEvent{QStringLiteral("x"), QString(), std::nullopt, std::nullopt}, arrival));
    EXPECT_FALSE(makeFrame(SSEEvent{std::nullopt, QStringLiteral("{\"kind\":\"x\"}"), std::nullopt, std::nullopt}, arrival));
    const auto named = makeFrame(SSEEvent{QStringLiteral("custom"), QStringLiteral("{\"kind\":\"x\"}"), std::nullopt, std::nullopt}, arrival);
    ASSERT_TRUE(named);
    EXPECT_EQ(named->event, QStringLiteral("custom"));
    EXPECT_FALSE(named->payload);
    EXPECT_FALSE(named->agentId);
    EXPECT_EQ(named->timestamp, arrival);
}

TEST(SSEFrames, OrdinaryEvent)
{
    const auto frame = makeFrame(SSEEvent{std::nullopt, QString::fromUtf8(payload(QStringLiteral("agent_message"))), std::nullopt, std::nullopt}, arrival);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->event, EngineEvent::agentMessage);
    EXPECT_EQ(frame->agentId, QStringLiteral("a1"));
    EXPECT_EQ(frame->timestamp, QDateTime(QDate(2024, 5, 1), QTime(10, 0), Qt::UTC));
    const auto members = frame->payload->dictionaryValue();
    ASSERT_TRUE(members);
    EXPECT_EQ(members->size(), 5);
    EXPECT_EQ(members->value(QStringLiteral("event_id")).stringValue(), QStringLiteral("e1"));
    EXPECT_EQ(members->value(QStringLiteral("target_name")).stringValue(), QStringLiteral("Bob"));
}

TEST(SSEFrames, Timestamps)
{
    struct Case {
        QString text;
        QDateTime expected;
    };
    const Case cases[] = {
        {QStringLiteral("2024-05-01T10:00:00.250+02:00"), QDateTime(QDate(2024, 5, 1), QTime(8, 0, 0, 250), Qt::UTC)},
        {QStringLiteral("2024-05-01T10:00:00Z"), QDateTime(QDate(2024, 5, 1), QTime(10, 0), Qt::UTC)},
        {QStringLiteral("2024-05-01 10:00:00Z"), arrival},
    };
    for (const Case& c : cases) {
        const auto frame = makeFrame(SSEEvent{std::nullopt, QString::fromUtf8(payload(QStringLiteral("k"), QStringLiteral("d"), QString(), c.text)), std::nullopt, std::nullopt}, arrival);
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->timestamp.toUTC(), c.expected) << c.text.toStdString();
        EXPECT_FALSE(frame->agentId);
    }
}

TEST(SSEFrames, ApprovalRequestMergesItsDetail)
{
    const QString detail = QStringLiteral(R"({"request_id":"r9","tool":"shell"})");
    const auto frame = makeFrame(SSEEvent{std::nullopt, QString::fromUtf8(payload(QStringLiteral("approval_requested"), detail, QString())), std::nullopt, std::nullopt}, arrival);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->event, EngineEvent::approvalRequested);
    EXPECT_FALSE(frame->agentId);
    const auto members = *frame->payload->dictionaryValue();
    EXPECT_EQ(members.size(), 6);
    EXPECT_EQ(members.value(QStringLiteral("event_id")).stringValue(), QStringLiteral("e1"));
    EXPECT_EQ(members.value(QStringLiteral("source_name")).stringValue(), QStringLiteral("Ada"));
    EXPECT_EQ(members.value(QStringLiteral("requested_at")).stringValue(), QStringLiteral("2024-05-01T10:00:00Z"));
    EXPECT_EQ(members.value(QStringLiteral("request_id")).stringValue(), QStringLiteral("r9"));
    EXPECT_EQ(members.value(QStringLiteral("tool")).stringValue(), QStringLiteral("shell"));
    EXPECT_EQ(members.value(QStringLiteral("id")).stringValue(), QStringLiteral("r9"));

    const auto plain = makeFrame(SSEEvent{std::nullopt, QString::fromUtf8(payload(QStringLiteral("approval_requested"), QStringLiteral("just text"))), std::nullopt, std::nullopt}, arrival);
    EXPECT_EQ(plain->payload->dictionaryValue()->size(), 3);
}

TEST(SSEFrames, BatchEventsCarryTheirObjectAtTheTop)
{
    const QString detail = QStringLiteral(R"({"batch_id":"b1","processing":2,"succeeded":1,"errored":0,"expired":0})");
    const auto frame = makeFrame(SSEEvent{std::nullopt, QString::fromUtf8(payload(QStringLiteral("batch.progress"), detail)), std::nullopt, std::nullopt}, arrival);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->event, EngineEvent::batchProgress);
    const auto members = *frame->payload->dictionaryValue();
    EXPECT_EQ(members.value(QStringLiteral("batch_id")).stringValue(), QStringLiteral("b1"));
    EXPECT_EQ(members.value(QStringLiteral("processing")).intValue(), 2);
    EXPECT_EQ(members.value(QStringLiteral("detail")).stringValue(), detail);
}

namespace {

EngineSSEClient clientFor(const FakeHttpServer& server, QList<double> backoff = {0.25, 0.5, 1, 2, 4, 30})
{
    return EngineSSEClient(EngineSSEClient::Config{server.url(QStringLiteral("/api/comms/events/stream")),
                                                   QStringLiteral("tok"), std::move(backoff), nullptr, 60000ms});
}

// Serves the given answers in order, then `last` for every later request.
void serveInOrder(FakeHttpServer& server, QList<Response> answers, Response last)
{
    auto served = std::make_shared<qsizetype>(0);
    server.on(QByteArray("/api/comms/events/stream"), FakeHttpServer::Responder([answers, last, served](const FakeHttpServer::Request&) {
        const qsizetype index = (*served)++;
        return index < answers.size() ? answers.at(index) : last;
    }));
}

struct Arrivals {
    std::vector<qint64> moments;
    QElapsedTimer clock;
    explicit Arrivals(FakeHttpServer& server)
    {
        clock.start();
        QObject::connect(&server, &FakeHttpServer::requestReceived, [this] { moments.push_back(clock.elapsed()); });
    }
};

} // namespace

TEST(EngineSSEClient, ReadsFramesFromAStreamWithBothLineEndings)
{
    FakeHttpServer server;
    serveInOrder(server, {Response::garbage("HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\nConnection: close\r\n\r\n"
                                     "data: " + payload(QStringLiteral("one")) + "\r\n\r\n"
                                     ": keep-alive\n\ndata: ping\n\n"
                                     "data: " + payload(QStringLiteral("two")) + "\n\n")}, Response(200).hold());
    auto frames = clientFor(server).events();
    const auto first = test::nextOf(frames);
    const auto second = test::nextOf(frames);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->event, QStringLiteral("one"));
    EXPECT_EQ(second->event, QStringLiteral("two"));
    const auto& request = server.requests().first();
    EXPECT_EQ(request.header("Accept"), QByteArray("text/event-stream"));
    EXPECT_EQ(request.header("Cache-Control"), QByteArray("no-cache"));
    EXPECT_EQ(request.header("Authorization"), QByteArray("Bearer tok"));
}

TEST(EngineSSEClient, CarriageReturnsAloneYieldNothing)
{
    FakeHttpServer server;
    serveInOrder(server, {Response::garbage("HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\nConnection: close\r\n\r\n"
                                     "data: " + payload(QStringLiteral("one")) + "\r\r")}, Response::garbage("HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\n"
                                                            "Connection: close\r\n\r\n"
                                                            "data: " + payload(QStringLiteral("after")) + "\n\n"));
    auto frames = clientFor(server, {0.05}).events();
    const auto frame = test::nextOf(frames);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->event, QStringLiteral("after"));
}

namespace {

// Sends every request to a port where nothing listens, noting when.
class RefusingSession : public QNetworkAccessManager {
public:
    RefusingSession()
    {
        QTcpServer reserve;
        reserve.listen(QHostAddress::LocalHost, 0);
        m_port = reserve.serverPort();
        clock.start();
    }
    std::vector<qint64> moments;
    QElapsedTimer clock;

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& original, QIODevice* data) override
    {
        moments.push_back(clock.elapsed());
        QNetworkRequest request = original;
        QUrl url = request.url();
        url.setPort(m_port);
        request.setUrl(url);
        return QNetworkAccessManager::createRequest(op, request, data);
    }

private:
    quint16 m_port = 0;
};

} // namespace

TEST(EngineSSEClient, RefusedConnectionsBackOffStepByStep)
{
    RefusingSession session;
    EngineSSEClient client(EngineSSEClient::Config{QUrl(QStringLiteral("http://127.0.0.1:1/api/comms/events/stream")),
                                                   std::nullopt, {0.25, 0.5, 1, 2, 4, 30}, &session, 60000ms});
    auto frames = client.events();
    ASSERT_TRUE(test::waitUntil([&] { return session.moments.size() >= 4; }, 10s));
    const auto waits = test::gaps(session.moments);
    EXPECT_GE(waits[0], 200);
    EXPECT_LT(waits[0], 450);
    EXPECT_GE(waits[1], 450);
    EXPECT_LT(waits[1], 900);
    EXPECT_GE(waits[2], 900);
    EXPECT_LT(waits[2], 1800);
}

TEST(EngineSSEClient, ErrorStatusBacksOffLikeARefusedConnection)
{
    FakeHttpServer server;
    serveInOrder(server, {Response::json(503, R"({"error":"starting"})"), Response::json(503, R"({"error":"starting"})"), Response::json(503, R"({"error":"starting"})")}, Response(200).hold());
    Arrivals arrivals(server);
    auto frames = clientFor(server).events();
    ASSERT_TRUE(test::waitUntil([&] { return arrivals.moments.size() >= 4; }, 10s));
    const auto waits = test::gaps(arrivals.moments);
    EXPECT_GE(waits[1], 450);
    EXPECT_GE(waits[2], 900);
}

TEST(EngineSSEClient, AStreamThatEndsIsReopenedQuickly)
{
    FakeHttpServer server;
    serveInOrder(server, {Response::garbage("HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\nConnection: close\r\n\r\n"
                                     "data: " + payload(QStringLiteral("a")) + "\n\n"
                                     "data: " + payload(QStringLiteral("unfinished")) + "\n"
                                     "data: lost-unterminated-line")}, Response(200).hold());
    Arrivals arrivals(server);
    auto frames = clientFor(server).events();
    EXPECT_EQ(test::nextOf(frames)->event, QStringLiteral("a"));
    // The body ended without its final empty line: the last event still
    // counts, without its unterminated last line.
    EXPECT_EQ(test::nextOf(frames)->event, QStringLiteral("unfinished"));
    ASSERT_TRUE(test::waitUntil([&] { return arrivals.moments.size() >= 2; }));
    EXPECT_LT(test::gaps(arrivals.moments)[0], 600);
}

TEST(EngineSSEClient, ABodyThatBreaksDropsItsHalfEvent)
{
    FakeHttpServer server;
    // A chunked body cut off mid-event: a failed read, not an end.
    serveInOrder(server, {Response(200).header("Content-Type", "text/event-stream")
                       .chunk("data: " + payload(QStringLiteral("whole")) + "\n\n")
                       .chunk("data: " + payload(QStringLiteral("half")) + "\n")
                       .close()}, Response::garbage("HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\n"
                                                            "Connection: close\r\n\r\n"
                                                            "data: " + payload(QStringLiteral("next")) + "\n\n"));
    auto frames = clientFor(server, {0.05}).events();
    EXPECT_EQ(test::nextOf(frames)->event, QStringLiteral("whole"));
    EXPECT_EQ(test::nextOf(frames)->event, QStringLiteral("next"));
}

TEST(EngineSSEClient, OnlyABodyThatEndsAsFramedHandsOutItsLastEvent)
{
    const QByteArray whole = "data: " + payload(QStringLiteral("whole")) + "\n\n";
    const QByteArray last = "data: " + payload(QStringLiteral("last")) + "\n";
    auto chunk = [](const QByteArray& bytes, qsizetype announced) {
        return QByteArray::number(announced, 16) + "\r\n" + bytes;
    };
    const QByteArray chunkedHead = "HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\nTransfer-Encoding: chunked\r\n\r\n";
    auto lengthHead = [](qsizetype length) {
        return "HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\nContent-Length: " + QByteArray::number(length) + "\r\n\r\n";
    };
    struct Case {
        const char* name;
        QByteArray bytes; // then the connection closes
        bool lastCounts;
    };
    const Case cases[] = {
        {"last chunk sent", chunkedHead + chunk(whole, whole.size()) + "\r\n" + chunk(last, last.size()) + "\r\n0\r\n\r\n", true},
        {"no last chunk", chunkedHead + chunk(whole, whole.size()) + "\r\n" + chunk(last, last.size()) + "\r\n", false},
        {"chunk cut midway", chunkedHead + chunk(whole, whole.size()) + "\r\n" + chunk(last, last.size() + 40), false},
        {"length reached", lengthHead(whole.size() + last.size()) + whole + last, true},
        {"length not reached", lengthHead(whole.size() + last.size() + 40) + whole + last, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeHttpServer server;
        serveInOrder(server, {Response::garbage(c.bytes)}, Response::garbage("HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\n"
                                                                             "Connection: close\r\n\r\n"
                                                                             "data: " + payload(QStringLiteral("next")) + "\n\n"));
        auto frames = clientFor(server, {0.05}).events();
        EXPECT_EQ(test::nextOf(frames)->event, QStringLiteral("whole"));
        if (c.lastCounts)
            EXPECT_EQ(test::nextOf(frames)->event, QStringLiteral("last"));
        EXPECT_EQ(test::nextOf(frames)->event, QStringLiteral("next"));
    }
}

TEST(EngineSSEClient, AnAnswerThatBreaksItsFramingEndsInAReconnect)
{
    const QByteArray whole = "data: " + payload(QStringLiteral("whole")) + "\n\n";
    const QByteArray half = "data: " + payload(QStringLiteral("half")) + "\n";
    auto chunk = [](const QByteArray& bytes) { return QByteArray::number(bytes.size(), 16) + "\r\n" + bytes + "\r\n"; };
    const QByteArray chunkedHead = "HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\nTransfer-Encoding: chunked\r\n\r\n";
    struct Case {
        const char* name;
        QByteArray bytes; // then the connection stays open
        bool wholeCounts; // the event framed before the fault is handed out
    };
    const Case cases[] = {
        {"chunk size -9", chunkedHead + chunk(whole) + chunk(half) + "-9\r\nAB", true},
        {"chunk size 7fffffffffffffff", chunkedHead + chunk(whole) + chunk(half) + "7fffffffffffffff\r\nAB", true},
        {"chunk data not followed by CRLF", chunkedHead + chunk(whole) + "4\r\n" + half.left(4) + "XY" + half.mid(4), true},
        {"HTTP/ without a version", "HTTP/ 200 OK\r\nContent-Type: text/event-stream\r\n\r\n" + whole, false},
        {"bare-LF head", "HTTP/1.1 200 OK\nContent-Type: text/event-stream\n\n" + whole, false},
        {"Content-Length abc", "HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\nContent-Length: abc\r\n\r\n" + whole, false},
        {"70 KiB head", "HTTP/1.1 200 OK\r\nX-Big: " + QByteArray(70 * 1024, 'a'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeHttpServer server;
        serveInOrder(server, {Response::bare().raw(c.bytes).hold()},
                     Response::garbage("HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\nConnection: close\r\n\r\n"
                                       "data: " + payload(QStringLiteral("next")) + "\n\n"));
        Arrivals arrivals(server);
        auto frames = clientFor(server, {0.05}).events();
        if (c.wholeCounts)
            EXPECT_EQ(test::nextOf(frames)->event, QStringLiteral("whole"));
        // The half event and the bytes after the fault never reach the parser.
        EXPECT_EQ(test::nextOf(frames)->event, QStringLiteral("next"));
        EXPECT_GE(arrivals.moments.size(), 2u);
    }
}

TEST(EngineSSEClient, DroppingTheStreamDuringABackOffStopsReconnecting)
{
    FakeHttpServer server;
    server.on("/api/comms/events/stream", Response::json(503, "{}"));
    Arrivals arrivals(server);
    {
        auto frames = clientFor(server, {0.3}).events();
        ASSERT_TRUE(test::waitUntil([&] { return arrivals.moments.size() >= 1; }));
    }
    test::spin(900ms);
    EXPECT_EQ(arrivals.moments.size(), 1u);
}

TEST(EngineSSEClient, BackoffTable)
{
    const QList<double> intervals{0.25, 0.5, 1, 2, 4, 30};
    int attempt = 0;
    std::vector<qint64> waits;
    for (int i = 0; i < 8; ++i) {
        const auto [delay, next] = EngineSSEClient::backoff(intervals, attempt);
        waits.push_back(delay.count());
        attempt = next;
    }
    EXPECT_EQ(waits, (std::vector<qint64>{250, 500, 1000, 2000, 4000, 30000, 30000, 30000}));
    EXPECT_EQ(EngineSSEClient::backoff({}, 0).first, 30000ms);
    EXPECT_EQ(EngineSSEClient::backoff({}, 3).second, 0);
}
