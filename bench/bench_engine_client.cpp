// Parsing the engine's event stream and chat socket frames, each against the
// bare work it cannot avoid: cutting the same bytes into lines and parsing
// their JSON. The *_Ratio benchmarks time both in the same run and report
// path/baseline; targets: both at most 1.5.
#include "engine/client/SSEParser.h"
#include "engine/client/WSEvent.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDateTime>
#include <QJsonDocument>
#include <QList>

#include <chrono>

namespace {

constexpr int eventCount = 50000;

QByteArray eventStream()
{
    QByteArray bytes;
    for (int i = 0; i < eventCount; ++i) {
        bytes += "data: {\"id\":\"evt-" + QByteArray::number(i)
            + "\",\"timestamp\":\"2024-05-01T10:00:00.123Z\",\"kind\":\"agent_message\",\"detail\":\"reply number "
            + QByteArray::number(i) + "\",\"source_id\":\"agent-1\",\"source_name\":\"Scout\",\"target_id\":\"\",\"target_name\":\"\"}\n\n";
        if (i % 100 == 0)
            bytes += ": keep-alive\n\n";
    }
    return bytes;
}

QList<QByteArray> chatFrames()
{
    QList<QByteArray> frames;
    frames.reserve(eventCount);
    for (int i = 0; i < eventCount; ++i) {
        if (i % 50 == 49)
            frames.append(R"({"type":"response","content":"done","input_tokens":12,"output_tokens":40,"iterations":1,"cost_usd":0.002})");
        else
            frames.append(R"({"type":"text_delta","content":"piece )" + QByteArray::number(i) + R"( of the reply"})");
    }
    return frames;
}

// Baseline: split into lines, parse each data line's JSON.
qsizetype splitAndParse(const QByteArray& bytes)
{
    qsizetype parsed = 0;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        const QByteArrayView line(bytes.constData() + start, end - start);
        if (line.startsWith("data: "))
            parsed += !QJsonDocument::fromJson(line.sliced(6).toByteArray()).isNull();
        start = end + 1;
    }
    return parsed;
}

// The client's path: SSE parsing and the mapping to engine event frames, fed
// in 16 KiB chunks.
qsizetype streamToFrames(const QByteArray& bytes, const QDateTime& now)
{
    pellory::engine::SSEParser parser;
    QList<pellory::engine::SSEEvent> events;
    qsizetype frames = 0;
    for (qsizetype offset = 0; offset < bytes.size(); offset += 16384) {
        parser.feed(QByteArrayView(bytes).sliced(offset, std::min<qsizetype>(16384, bytes.size() - offset)), events);
        for (const auto& event : events)
            frames += pellory::engine::makeFrame(event, now).has_value();
        events.clear();
    }
    return frames;
}

qsizetype parseFrames(const QList<QByteArray>& frames)
{
    qsizetype parsed = 0;
    for (const QByteArray& frame : frames)
        parsed += QJsonDocument::fromJson(frame).isObject();
    return parsed;
}

// The socket's path: text frame to WSEvent.
qsizetype framesToEvents(const QList<QString>& frames)
{
    qsizetype events = 0;
    for (const QString& frame : frames)
        events += pellory::engine::WSEvent::parse(frame).has_value();
    return events;
}

QList<QString> chatFrameTexts()
{
    QList<QString> frames;
    for (const QByteArray& frame : chatFrames())
        frames.append(QString::fromUtf8(frame));
    return frames;
}

void BM_EventStreamBaseline(benchmark::State& state)
{
    const QByteArray bytes = eventStream();
    for (auto _ : state)
        benchmark::DoNotOptimize(splitAndParse(bytes));
    state.SetItemsProcessed(state.iterations() * eventCount);
}
BENCHMARK(BM_EventStreamBaseline)->Unit(benchmark::kMillisecond);

void BM_EventStreamToFrames(benchmark::State& state)
{
    const QByteArray bytes = eventStream();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (auto _ : state) {
        const qsizetype frames = streamToFrames(bytes, now);
        if (frames != eventCount)
            state.SkipWithError("lost events");
        benchmark::DoNotOptimize(frames);
    }
    state.SetItemsProcessed(state.iterations() * eventCount);
}
BENCHMARK(BM_EventStreamToFrames)->Unit(benchmark::kMillisecond);

void BM_ChatFramesBaseline(benchmark::State& state)
{
    const QList<QByteArray> frames = chatFrames();
    for (auto _ : state)
        benchmark::DoNotOptimize(parseFrames(frames));
    state.SetItemsProcessed(state.iterations() * eventCount);
}
BENCHMARK(BM_ChatFramesBaseline)->Unit(benchmark::kMillisecond);

void BM_ChatFramesToEvents(benchmark::State& state)
{
    const QList<QString> frames = chatFrameTexts();
    for (auto _ : state) {
        const qsizetype events = framesToEvents(frames);
        if (events != eventCount)
            state.SkipWithError("lost events");
        benchmark::DoNotOptimize(events);
    }
    state.SetItemsProcessed(state.iterations() * eventCount);
}
BENCHMARK(BM_ChatFramesToEvents)->Unit(benchmark::kMillisecond);

// Alternates the baseline and the client's path on the same input and
// reports the ratio of their total times.
template <class Baseline, class Path>
void ratioBench(benchmark::State& state, Baseline&& baseline, Path&& path)
{
    using Clock = std::chrono::steady_clock;
    Clock::duration base{};
    Clock::duration client{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(baseline());
        const auto t1 = Clock::now();
        const qsizetype done = path();
        const auto t2 = Clock::now();
        if (done != eventCount)
            state.SkipWithError("lost events");
        base += t1 - t0;
        client += t2 - t1;
    }
    const auto perRun = [&state](Clock::duration total) {
        return std::chrono::duration<double, std::milli>(total).count() / double(state.iterations());
    };
    state.counters["baseline_ms"] = perRun(base);
    state.counters["path_ms"] = perRun(client);
    state.counters["path_over_baseline"] = perRun(client) / perRun(base);
}

void BM_EventStream_Ratio(benchmark::State& state)
{
    const QByteArray bytes = eventStream();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    ratioBench(state, [&bytes] { return splitAndParse(bytes); }, [&bytes, &now] { return streamToFrames(bytes, now); });
}
BENCHMARK(BM_EventStream_Ratio)->Unit(benchmark::kMillisecond);

void BM_ChatFrames_Ratio(benchmark::State& state)
{
    const QList<QByteArray> bytes = chatFrames();
    const QList<QString> texts = chatFrameTexts();
    ratioBench(state, [&bytes] { return parseFrames(bytes); }, [&texts] { return framesToEvents(texts); });
}
BENCHMARK(BM_ChatFrames_Ratio)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
