// What the engine client reads from the engine's port is held to strict
// forms: bounded event-stream lines and events, strict JSON in every reader,
// and integers that keep their exact value or fail.
#include "ClientTestSupport.h"

#include "core/json/Json.h"
#include "core/json/JsonNumbers.h"
#include "engine/client/EngineErrors.h"
#include "engine/client/EngineRESTClient.h"
#include "engine/client/EngineSSEClient.h"
#include "engine/client/SSEParser.h"
#include "engine/client/WSEvent.h"
#include "engine/protocol/AnyCodable.h"
#include "engine/protocol/EngineStateRecords.h"
#include "engine/protocol/ScheduleRecords.h"
#include "support/FakeHttpServer.h"
#include "support/MarrowbyProcess.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QJsonObject>

#include <algorithm>
#include <limits>

using pellory::test::MarrowbyProcess;

namespace {

constexpr qsizetype MiB = 1024 * 1024;

QByteArray payload(const char* kind)
{
    return R"({"id":"e1","timestamp":"2024-05-01T10:00:00Z","kind":")" + QByteArray(kind)
        + R"(","detail":"d","source_id":"a1","source_name":"Ada","target_id":"t1","target_name":"Bob"})";
}

// One line far past the limit, with no line feed yet.
QByteArray hugeLine(qsizetype bytes)
{
    return ": " + QByteArray(bytes - 2, 'x');
}

// Data lines of 64 KiB values adding up to `bytes`, with no empty line.
QByteArray hugeEvent(qsizetype bytes)
{
    const QByteArray line = "data: " + QByteArray(64 * 1024, 'y') + "\n";
    QByteArray out;
    out.reserve(bytes + line.size());
    while (out.size() < bytes)
        out += line;
    return out;
}

struct Fed {
    QList<SSEEvent> events;
    qsizetype mostBuffered = 0;
    bool failed = false;
};

// Feeds in pieces of `piece` bytes, noting the most the parser held.
Fed feedInPieces(SSEParser& parser, const QByteArray& bytes, qsizetype piece)
{
    Fed fed;
    for (qsizetype offset = 0; offset < bytes.size(); offset += piece) {
        parser.feed(QByteArrayView(bytes).sliced(offset, std::min(piece, bytes.size() - offset)), fed.events);
        fed.mostBuffered = std::max(fed.mostBuffered, parser.bufferedBytes());
    }
    fed.failed = parser.failed();
    return fed;
}

} // namespace

TEST(StrictEventParser, LinesAndEventsPastTheirLimitFailTheRead)
{
    const qsizetype lineLimit = SSEParser::kMaxLineBytes;
    const qsizetype dataLimit = SSEParser::kMaxDataBytes;
    const QByteArray before = "data: first\n\n";
    struct Case {
        const char* name;
        QByteArray bytes;
        bool fails;
        qsizetype mostHeld; // what the parser may hold at any moment
    };
    const Case cases[] = {
        {"a line at the limit", ": " + QByteArray(lineLimit - 2, 'x') + "\ndata: second\n\n", false, lineLimit},
        {"a line with CR at the limit", ": " + QByteArray(lineLimit - 3, 'x') + "\r\ndata: second\n\n", false, lineLimit},
        {"a line one past the limit", ": " + QByteArray(lineLimit - 1, 'x') + "\ndata: second\n\n", true, lineLimit},
        {"40 MiB without a line feed", hugeLine(40 * MiB), true, lineLimit},
        {"data at the limit", "data:" + QByteArray(8 * MiB, 'a') + "\ndata:" + QByteArray(8 * MiB - 1, 'b') + "\n\n", false,
         2 * dataLimit + lineLimit},
        {"data one past the limit", "data:" + QByteArray(8 * MiB, 'a') + "\ndata:" + QByteArray(8 * MiB, 'b') + "\n\n", true,
         2 * dataLimit + lineLimit},
        {"100,000 data lines without an empty line",
         [] {
             QByteArray out;
             for (int i = 0; i < 100000; ++i)
                 out += "data: " + QByteArray(400, 'z') + "\n";
             return out;
         }(),
         true, 2 * dataLimit + lineLimit},
    };
    for (const Case& c : cases) {
        for (const qsizetype piece : {c.bytes.size() + qsizetype(before.size()), qsizetype(64 * 1024), qsizetype(3 * MiB + 7)}) {
            SCOPED_TRACE(std::string(c.name) + ", pieces of " + std::to_string(piece));
            SSEParser parser;
            const Fed fed = feedInPieces(parser, before + c.bytes, piece);
            EXPECT_EQ(fed.failed, c.fails);
            EXPECT_LE(fed.mostBuffered, c.mostHeld);
            ASSERT_FALSE(fed.events.isEmpty());
            EXPECT_EQ(fed.events.first().data, QStringLiteral("first"));
            if (c.fails) {
                // The event under way is dropped and nothing is held.
                EXPECT_EQ(fed.events.size(), 1);
                EXPECT_EQ(parser.bufferedBytes(), 0);
                EXPECT_EQ(parser.finish(), std::nullopt);
            } else {
                EXPECT_EQ(fed.events.size(), 2);
                EXPECT_EQ(parser.bufferedBytes(), 0);
            }
        }
    }
}

TEST(StrictEventParser, ReadsAgainAfterAFailedRead)
{
    SSEParser parser;
    QList<SSEEvent> events;
    parser.feed(hugeLine(17 * MiB), events);
    ASSERT_TRUE(parser.failed());
    parser.feed("data: ignored\n\n", events);
    EXPECT_TRUE(events.isEmpty());
    parser.reset();
    EXPECT_FALSE(parser.failed());
    parser.feed("data: next\n\n", events);
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events.first().data, QStringLiteral("next"));
}

TEST(StrictEventStream, AnOversizedLineOrEventReconnectsWithBackOff)
{
    struct Case {
        const char* name;
        QByteArray oversized;
    };
    const Case cases[] = {
        {"17 MiB line", hugeLine(17 * MiB)},
        {"17 MiB event", hugeEvent(17 * MiB)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeHttpServer server;
        // The first answer stays open after its oversized part: only the
        // client's own limit ends that read.
        Response first = Response(200).header("Content-Type", "text/event-stream");
        first.chunk("data: " + payload("before") + "\n\n" + "data: " + payload("dropped") + "\n");
        for (qsizetype offset = 0; offset < c.oversized.size(); offset += MiB)
            first.chunk(c.oversized.mid(offset, MiB));
        first.hold();
        const Response next = Response(200).header("Content-Type", "text/event-stream").chunk("data: " + payload("next") + "\n\n").hold();
        auto served = std::make_shared<int>(0);
        server.on(QByteArray("/api/comms/events/stream"), FakeHttpServer::Responder([first, next, served](const FakeHttpServer::Request&) {
            return (*served)++ == 0 ? first : next;
        }));
        std::vector<qint64> arrivals;
        QElapsedTimer clock;
        clock.start();
        QObject::connect(&server, &FakeHttpServer::requestReceived, [&] { arrivals.push_back(clock.elapsed()); });

        EngineSSEClient client(EngineSSEClient::Config{server.url(QStringLiteral("/api/comms/events/stream")), QStringLiteral("tok"),
                                                       {0.25, 0.5, 1, 2, 4, 30}, nullptr, 60000ms});
        auto frames = client.events();
        const auto one = test::nextOf(frames);
        ASSERT_TRUE(one);
        EXPECT_EQ(one->event, QStringLiteral("before"));
        const auto two = test::nextOf(frames, 20s);
        ASSERT_TRUE(two);
        EXPECT_EQ(two->event, QStringLiteral("next"));
        ASSERT_GE(arrivals.size(), 2u);
        // A failed read waits the first back-off before it connects again.
        EXPECT_GE(arrivals[1] - arrivals[0], 200);
    }
}

TEST(StrictWSEvent, TextsThatAreNotJsonGiveNoEvent)
{
    const QByteArray cases[] = {
        R"({"type":"response","input_tokens":-2.,"output_tokens":.5e1})",
        R"({"type":"response","input_tokens":-2.})",
        R"({"type":"response","output_tokens":.5e1})",
        "{\"type\":\"text_delta\",\"content\":\"a\x01z\"}",
        R"({"type":"text_delta","content":"\x41"})",
        R"({"type":"text_delta","content":"\ud800"})",
        R"({"type":"text_delta","content":"\udc00\ud800"})",
        R"({"type":"pong",})",
        R"({'type':'pong'})",
        R"({"type":"pong"} trailing)",
        "",
    };
    for (const QByteArray& text : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(WSEvent::parse(text), std::nullopt);
        EXPECT_EQ(WSEvent::parse(QString::fromUtf8(text)), std::nullopt);
    }
}

TEST(StrictWSEvent, TokenCountsAreExactOrClampedNeverZero)
{
    constexpr qint64 largest = std::numeric_limits<qint64>::max();
    constexpr qint64 smallest = std::numeric_limits<qint64>::min();
    struct Case {
        const char* number;
        qint64 expected;
    };
    const Case cases[] = {
        {"9007199254740992", 9007199254740992},   // 2^53
        {"9007199254740993", 9007199254740993},   // an integer keeps every digit
        {"9007199254740992.0", 9007199254740992},
        {"1e15", 1000000000000000},
        {"1e17", 100000000000000000},
        {"-5", -5},
        {"9223372036854775807", largest},
        {"9223372036854775808", largest},
        {"18446744073709551615", largest},
        {"9.3e18", largest},
        {"1e19", largest},
        {"123456789012345678901234567890", largest},
        {"1e300", largest},
        {"-1e19", smallest},
        {"2.5", 0},                               // not integral: the default
        {"\"12\"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const QByteArray text = R"({"type":"response","input_tokens":)" + QByteArray(c.number) + R"(,"output_tokens":)"
            + QByteArray(c.number) + R"(,"iterations":)" + QByteArray(c.number) + "}";
        const auto event = WSEvent::parse(text);
        ASSERT_TRUE(event && event->is<WSEvent::Response>());
        const auto* response = event->get<WSEvent::Response>();
        EXPECT_EQ(response->inputTokens, c.expected);
        EXPECT_EQ(response->outputTokens, c.expected);
        EXPECT_EQ(response->iterations, c.expected == 0 ? 1 : c.expected);

        const QByteArray silent = R"({"type":"silent_complete","input_tokens":)" + QByteArray(c.number) + "}";
        const auto quiet = WSEvent::parse(silent);
        ASSERT_TRUE(quiet && quiet->is<WSEvent::Response>());
        EXPECT_EQ(quiet->get<WSEvent::Response>()->inputTokens, c.expected);
    }
}

namespace {

// The decoding error of a GET answered 200 with `body`, or none.
template <class T>
std::optional<EngineDecodingError> decodingErrorOf(const QByteArray& body)
{
    FakeHttpServer server;
    server.on("/api/x", Response::json(200, body));
    try {
        (void)runTask(EngineRESTClient(server.baseUrl(), QStringLiteral("t0k")).get<T>(QStringLiteral("/api/x")));
    } catch (const EngineDecodingError& error) {
        return error;
    }
    return std::nullopt;
}

} // namespace

TEST(StrictRestClient, BodiesThatAreNotJsonAreDecodingErrors)
{
    const QByteArray cases[] = {
        R"({"type":"response","input_tokens":-2.,"output_tokens":.5e1})",
        "-2.",
        ".5e1",
        "{\"status\":\"ok\x1f\",\"version\":\"1\"}",
        R"({"status":"\x6f\x6b","version":"1"})",
        R"({"status":"\ud800","version":"1"})",
        R"({"status":"\udc00","version":"1"})",
        R"({"status":"ok","version":"1",})",
        "",
    };
    for (const QByteArray& body : cases) {
        SCOPED_TRACE(body.toStdString());
        for (const auto& error : {decodingErrorOf<QJsonValue>(body), decodingErrorOf<EngineHealth>(body)}) {
            ASSERT_TRUE(error);
            EXPECT_EQ(error->path(), QStringLiteral("/api/x"));
            EXPECT_TRUE(error->underlying().startsWith(QStringLiteral("The data is not valid JSON"))) << error->what();
        }
    }
}

TEST(StrictRestClient, IntegersOutsideTheirTypeAreDecodingErrors)
{
    struct Case {
        const char* body;
        bool asSigned;
        bool asUnsigned;
    };
    const Case cases[] = {
        {"-9223372036854775808", true, false},
        {"-9223372036854775809", false, false},
        {"9223372036854775807", true, true},
        {"9223372036854775808", false, true},
        {"18446744073709551615", false, true},
        {"18446744073709551616", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(!decodingErrorOf<qint64>(c.body), c.asSigned);
        EXPECT_EQ(!decodingErrorOf<quint64>(c.body), c.asUnsigned);
    }
}

TEST(StandInCounters, RoundTripExactlyThroughTheStandInsAnswer)
{
    MarrowbyProcess engine;
    ASSERT_TRUE(engine.start()) << engine.errorString().toStdString();
    const EngineRESTClient client(engine.baseUrl(), QString::fromUtf8(engine.token()));
    const quint64 values[][3] = {
        {18446744073709551615ULL, 9223372036854775808ULL, 9223372036854775807ULL},
        {9223372036854775807ULL, 18446744073709551615ULL, 9223372036854775808ULL},
        {9223372036854775808ULL, 9223372036854775807ULL, 18446744073709551615ULL},
    };
    for (const auto& [total, lastCycle, cycles] : values) {
        SCOPED_TRACE(total);
        const QJsonObject configure{
            {QStringLiteral("action"), QStringLiteral("configure")},
            {QStringLiteral("tasks_dispatched_total"), json::toJsonValue(total)},
            {QStringLiteral("tasks_dispatched_last_cycle"), json::toJsonValue(lastCycle)},
            {QStringLiteral("cycles_completed"), json::toJsonValue(cycles)},
        };
        (void)runTask(client.post<AnyCodable>(QStringLiteral("/api/task-watcher"), configure));

        const TaskWatcherStatus status = runTask(client.get<TaskWatcherStatus>(QStringLiteral("/api/task-watcher")));
        EXPECT_EQ(status.tasksDispatchedTotal, total);
        EXPECT_EQ(status.tasksDispatchedLastCycle, lastCycle);
        EXPECT_EQ(status.cyclesCompleted, cycles);

        // The answer's own digits, read into a Qt tree.
        const QJsonObject raw = runTask(client.get<QJsonValue>(QStringLiteral("/api/task-watcher"))).toObject();
        EXPECT_EQ(json::exactUnsigned(raw.value(QStringLiteral("tasks_dispatched_total"))), total);
        EXPECT_EQ(json::exactUnsigned(raw.value(QStringLiteral("tasks_dispatched_last_cycle"))), lastCycle);
        EXPECT_EQ(json::exactUnsigned(raw.value(QStringLiteral("cycles_completed"))), cycles);
    }
}
