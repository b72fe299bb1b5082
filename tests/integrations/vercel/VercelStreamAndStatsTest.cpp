#include "integrations/vercel/VercelBuildLogStream.h"
#include "integrations/vercel/VercelTestWorld.h"

#include "core/time/Clock.h"
#include "support/RunTask.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace pellory;
using namespace pellory::test;
using namespace pellory::vercel;
using Response = FakeHttpServer::Response;
using namespace std::chrono_literals;

namespace {

struct Drained {
    QStringList payloads;
    std::optional<QString> failure;
};

QCoro::Task<Drained> drainTask(VercelBuildLogStream* stream)
{
    Drained out;
    try {
        while (auto line = co_await stream->next())
            out.payloads.append(line->payload);
    } catch (const std::exception&) {
        out.failure = failureText(std::current_exception());
    }
    co_return out;
}

Drained drain(VercelBuildLogStream& stream)
{
    return runTask(drainTask(&stream));
}

QByteArray line(int created, const QByteArray& payload, const QByteArray& type = "stdout")
{
    return R"({"type":")" + type + R"(","created":)" + QByteArray::number(created) + R"(,"payload":")" + payload + "\"}\n";
}

} // namespace

TEST(VercelBuildLog, SkipsBlankAndGarbageLinesAndKeepsTheRest)
{
    VercelWorld world;
    world.fake.events("dpl", Response(200).chunk(line(1, "one") + "\n" + "not json at all\n" + R"({"created":"x","payload":"bad"})" "\n")
                                 .chunk(line(2, "two"))
                                 .chunk(line(3, "three")));
    auto stream = world.service->buildLogStream(QStringLiteral("dpl"), QStringLiteral("tok-log"));
    const Drained got = drain(*stream);
    EXPECT_EQ(got.payloads, (QStringList{QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")}));
    EXPECT_FALSE(got.failure);
    const auto sent = world.fake.requestsTo("/v3/deployments/dpl/events");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].query(), QByteArray("direction=forward"));
    EXPECT_EQ(FakeVercel::tokenOf(sent[0]), QByteArray("tok-log"));
}

TEST(VercelBuildLog, AFailedHeadEndsWithItsStatusAndNoReport)
{
    VercelWorld world;
    world.fake.events("dpl", FakeVercel::error(404, "Deployment not found"));
    auto stream = world.service->buildLogStream(QStringLiteral("dpl"), QString());
    const Drained got = drain(*stream);
    EXPECT_TRUE(got.payloads.isEmpty());
    EXPECT_EQ(got.failure, QStringLiteral("HTTP 404"));
    EXPECT_TRUE(world.errors.recentErrors().isEmpty());
    // The fake trims the value, so the bare scheme is what shows.
    EXPECT_EQ(world.fake.requests().last().header("Authorization"), QByteArray("Bearer"));
}

TEST(VercelBuildLog, ALineSplitInsideACharacterArrivesWhole)
{
    VercelWorld world;
    const QByteArray whole = line(1, "caf\xc3\xa9 \xe2\x9c\x93 done");
    const qsizetype cut = whole.indexOf("\xe2") + 1;
    world.fake.events("dpl", Response(200).chunk(whole.left(cut)).pause(30ms).chunk(whole.mid(cut)));
    auto stream = world.service->buildLogStream(QStringLiteral("dpl"), QStringLiteral("t"));
    const Drained got = drain(*stream);
    EXPECT_EQ(got.payloads, QStringList{QStringLiteral("café ✓ done")});
}

TEST(VercelBuildLog, ADropMidStreamFailsAfterTheLinesBeforeIt)
{
    VercelWorld world;
    world.fake.events("dpl", Response(200).chunk(line(1, "one")).chunk(line(2, "two") + R"({"created":3,"pay)").close());
    auto stream = world.service->buildLogStream(QStringLiteral("dpl"), QStringLiteral("t"));
    const Drained got = drain(*stream);
    EXPECT_EQ(got.payloads, (QStringList{QStringLiteral("one"), QStringLiteral("two")}));
    EXPECT_TRUE(got.failure.has_value());
}

TEST(VercelBuildLog, ALongLogKeepsItsLinesInOrderAcrossBatches)
{
    // Far more than one decoding batch, in pieces that cut lines and characters.
    constexpr int kLines = 20000;
    QByteArray body;
    QStringList expected;
    for (int i = 0; i < kLines; ++i) {
        const QByteArray payload = "step " + QByteArray::number(i) + (i % 3 == 0 ? " caf\xc3\xa9 \xe2\x9c\x93" : " plain");
        body += line(i, payload, i % 7 == 0 ? "stderr" : "stdout");
        if (i % 1000 == 500)
            body += "garbage\n\n";
        expected.append(QString::fromUtf8(payload));
    }
    Response response(200);
    for (qsizetype at = 0; at < body.size(); at += 4093)
        response.chunk(body.mid(at, 4093));
    VercelWorld world;
    world.fake.events("dpl", response);
    auto stream = world.service->buildLogStream(QStringLiteral("dpl"), QStringLiteral("t"));
    const Drained got = drain(*stream);
    EXPECT_FALSE(got.failure);
    ASSERT_EQ(got.payloads.size(), kLines);
    EXPECT_EQ(got.payloads, expected);
}

TEST(VercelBuildLog, LinesOfASlowTrickleArriveBeforeTheBodyEnds)
{
    VercelWorld world;
    world.fake.events("dpl", Response(200).chunk(line(1, "early")).hold());
    auto stream = world.service->buildLogStream(QStringLiteral("dpl"), QStringLiteral("t"));
    const auto first = runTask(stream->next());
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->payload, QStringLiteral("early"));
    EXPECT_FALSE(stream->isFinished());
}

TEST(VercelBuildLog, ClosingTheStreamAbortsTheRequestAtTheFake)
{
    VercelWorld world;
    world.fake.events("dpl", Response(200).chunk(line(1, "one")).hold());
    auto stream = world.service->buildLogStream(QStringLiteral("dpl"), QStringLiteral("t"));
    ASSERT_TRUE(runTask(stream->next()).has_value());
    EXPECT_EQ(world.fake.server.openConnections(), 1);
    stream.reset();
    FakeHttpServer* server = &world.fake.server;
    runTask(waitUntil(server, &FakeHttpServer::clientClosed, [server] { return server->openConnections() == 0; }));
    EXPECT_EQ(world.fake.server.openConnections(), 0);
}

TEST(VercelBuildLog, AnEmptyBodyEndsWithoutElements)
{
    VercelWorld world;
    world.fake.events("dpl", Response(200).body(""));
    auto stream = world.service->buildLogStream(QStringLiteral("dpl"), QStringLiteral("t"));
    const Drained got = drain(*stream);
    EXPECT_TRUE(got.payloads.isEmpty());
    EXPECT_FALSE(got.failure);
}

// ---- one line ----

namespace {

// The record the document reader makes of a line, or none where it fails.
std::optional<VercelBuildLog> byDocument(const QByteArray& line)
{
    try {
        return json::decode<VercelBuildLog>(QByteArrayView(line));
    } catch (const json::DecodeError&) {
        return std::nullopt;
    }
}

} // namespace

// Flat lines take a quicker way than the rest; either way a line gives the
// record the document reader gives, or none where it fails.
TEST(VercelBuildLog, EveryLineDecodesAsTheDocumentReaderDecodesIt)
{
    const QByteArray lines[] = {
        R"({"type":"stdout","created":1700000000000,"payload":"step café ✓ …"})",
        R"({"type":"stderr","created":1700000000001,"payload":"x"})",
        R"({"created":5,"payload":"no type"})",
        R"({"type":null,"created":5,"payload":"null type"})",
        R"({"payload":"later keys","created":7,"type":"command","extra":true})",
        R"({"type":"stdout","created":1.5,"payload":"fraction"})",
        R"({"type":"stdout","created":-3,"payload":"negative"})",
        R"({"type":"stdout","created":1e3,"payload":"exponent"})",
        R"({"type":"stdout","created":12345678901234567890,"payload":"beyond 64 bits"})",
        R"({"type":"stdout","created":5,"payload":"say \"hi\"\n"})",
        R"({"type":"stdout","created":5,"payload":"first","payload":"second"})",
        R"({"type":"stdout","created":5,"payload":"x","info":{"name":"build"}})",
        R"({"type":7,"created":5,"payload":"type of another kind"})",
        R"({"type":"stdout","created":"5","payload":"created as text"})",
        R"({"type":"stdout","created":null,"payload":"created null"})",
        R"({"type":"stdout","created":true,"payload":"created flag"})",
        R"({"type":"stdout","created":5,"payload":null})",
        R"({"type":"stdout","created":5,"payload":5})",
        R"({"type":"stdout","created":5})",
        R"({"type":"stdout","payload":"no created"})",
        R"({"type":"stdout","created":-0,"payload":"negative zero"})",
        "{\"type\":\"stdout\",\"created\":5,\"payload\":\"bad \xFF byte\"}",
        R"({"type":"stdout","created":5,"payload":"x"} trailing)",
        R"([1,2])",
        "not json at all",
        "  \t ",
    };
    for (const QByteArray& line : lines) {
        const auto quick = VercelBuildLogStream::decodeLine(line);
        const auto reference = byDocument(line);
        EXPECT_EQ(quick, reference) << line.constData();
        if (quick && reference) {
            EXPECT_EQ(quick->type, reference->type) << line.constData();
            EXPECT_EQ(std::signbit(quick->created), std::signbit(reference->created)) << line.constData();
        }
    }
    EXPECT_TRUE(VercelBuildLogStream::decodeLine(lines[0])) << "the event line itself reads";
}

// Records taken in batches are the records taken one by one, in order, with
// the failure after the last of them.
TEST(VercelBuildLog, BatchesHoldEveryRecordInOrderAndThenTheFailure)
{
    VercelWorld world;
    world.fake.events("dpl", Response(200).chunk(line(1, "one") + "garbage\n" + line(2, "two")).chunk(line(3, "three") + R"({"created":4,"pay)").close());
    auto stream = world.service->buildLogStream(QStringLiteral("dpl"), QStringLiteral("t"));
    QStringList payloads;
    std::optional<QString> failure;
    runTask([&]() -> QCoro::Task<> {
        try {
            for (auto batch = co_await stream->nextBatch(); !batch.isEmpty(); batch = co_await stream->nextBatch()) {
                for (const VercelBuildLog& log : batch)
                    payloads.append(log.payload);
            }
        } catch (const std::exception&) {
            failure = failureText(std::current_exception());
        }
    }());
    EXPECT_EQ(payloads, (QStringList{QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")}));
    EXPECT_TRUE(failure);
}

// ---- statistics ----

namespace {

const QDateTime statsNow = QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC);
const double nowMs = 1'700'000'000'000.0;

VercelDeployment deployment(std::optional<double> createdAt, const char* state, std::optional<double> buildingAt = {},
                            std::optional<double> ready = {})
{
    VercelDeployment d;
    d.id = QStringLiteral("d");
    d.createdAt = createdAt;
    d.readyState = QString::fromLatin1(state);
    d.buildingAt = buildingAt;
    d.ready = ready;
    return d;
}

} // namespace

TEST(VercelDeployStats, AnEmptyListGivesZeros)
{
    const DeployStatistics s = computeDeployStats({}, statsNow);
    EXPECT_EQ(s.weekly, (WeeklyDeployStats{0, 0}));
    EXPECT_EQ(s.recentFailed, 0);
    EXPECT_EQ(s.avgBuildTimeSeconds, 0);
}

TEST(VercelDeployStats, EachFigureCoversItsOwnSet)
{
    const double weekCut = nowMs - 604800e3;
    const DeployStatistics s = computeDeployStats(
        {
            deployment(nowMs - 8 * 86400e3, "READY", 0, 10'000),     // only in the mean
            deployment(weekCut, "READY"),                            // exactly at the cut-off
            deployment(nowMs - 3600e3, "ERROR", 0, 20'000),          // week and day
            deployment(std::nullopt, "ERROR", 5'000, 5'000),        // nowhere: equal build times
            deployment(nowMs + 60e3, "ERROR"),                       // ahead: week and day
            deployment(nowMs - 2 * 86400e3, "ERROR", 10'000, 1'000), // week only; ready before building
            deployment(nowMs - 60e3, "ready"),                       // lower case is not READY
        },
        statsNow);
    EXPECT_EQ(s.weekly, (WeeklyDeployStats{1, 5}));
    EXPECT_EQ(s.recentFailed, 2);
    EXPECT_DOUBLE_EQ(s.avgBuildTimeSeconds, 15);
}

TEST(VercelDeployStats, TheServiceReadsTheInjectedClock)
{
    VercelWorld world;
    time::ManualClock clock(statsNow);
    time::ClockOverride override(clock);
    world.service->recomputeDeployStats({deployment(nowMs - 3600e3, "ERROR")});
    EXPECT_EQ(world.service->recentFailedCount(), 1);
    clock.advance(std::chrono::hours(24));
    world.service->recomputeDeployStats({deployment(nowMs - 3600e3, "ERROR")});
    EXPECT_EQ(world.service->recentFailedCount(), 0);
    EXPECT_EQ(world.service->weeklyDeployStats().total, 1);
}
