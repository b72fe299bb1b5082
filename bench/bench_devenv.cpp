// The live engine log: 10,000 event frames, each decoded and appended to the
// 500-row log, against the bare decode of the same frames. Frames come from a
// fixed seed and carry payloads of every JSON kind. The Ratio benchmark times
// both in the same run and reports log/parse; the target is at most 2.
#include "core/json/Json.h"
#include "engine/client/EngineEvents.h"
#include "tools/devenv/LogsViewModel.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QRandomGenerator>

#include <chrono>

using namespace pellory;

namespace {

QList<QByteArray> frames(int count)
{
    QRandomGenerator random(20260304);
    const char* events[] = {"agent", "agent.start", "cron", "health", "heartbeat", "error", "chat", "tool_call"};
    QList<QByteArray> out;
    out.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QByteArray n = QByteArray::number(i);
        QByteArray payload;
        switch (random.bounded(6)) {
        case 0: payload = QByteArray::number(random.bounded(100000)); break;
        case 1: payload = QByteArray::number(random.generateDouble() * 100, 'g', 17); break;
        case 2: payload = "\"run " + n + " finished in the usual time\""; break;
        case 3: payload = random.bounded(2) ? "true" : "null"; break;
        case 4: payload = "[1,\"two\"," + n + ",{\"k\":false}]"; break;
        default: payload = R"({"agent":"coder","step":)" + n + R"(,"detail":"read src/main.cpp","ok":true})"; break;
        }
        out.append(R"({"event":")" + QByteArray(events[random.bounded(8)]) + R"(","payload":)" + payload
                   + R"(,"timestamp":"2026-03-04T09:15:02Z","agent_id":"a-)" + QByteArray::number(i % 7) + "\"}");
    }
    return out;
}

const QList<QByteArray>& eventFrames()
{
    static const QList<QByteArray> list = frames(10000);
    return list;
}

void parseAll()
{
    for (const QByteArray& frame : eventFrames())
        benchmark::DoNotOptimize(json::decode<engine::EngineEventFrame>(frame));
}

void logAll()
{
    devenv::LogsViewModel log;
    for (const QByteArray& frame : eventFrames())
        log.handlePush(engine::EnginePush::event(json::decode<engine::EngineEventFrame>(frame)));
    benchmark::DoNotOptimize(log.count());
}

void BM_LiveLog_Parse(benchmark::State& state)
{
    for (auto _ : state)
        parseAll();
}

void BM_LiveLog_Model(benchmark::State& state)
{
    for (auto _ : state)
        logAll();
}

void BM_LiveLog_Ratio(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    Clock::duration parse{};
    Clock::duration log{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        parseAll();
        const auto t1 = Clock::now();
        logAll();
        const auto t2 = Clock::now();
        parse += t1 - t0;
        log += t2 - t1;
    }
    const double parseMs = std::chrono::duration<double, std::milli>(parse).count() / double(state.iterations());
    const double logMs = std::chrono::duration<double, std::milli>(log).count() / double(state.iterations());
    state.counters["parse_ms"] = parseMs;
    state.counters["log_ms"] = logMs;
    state.counters["log_over_parse"] = logMs / parseMs;
}

} // namespace

BENCHMARK(BM_LiveLog_Parse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiveLog_Model)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiveLog_Ratio)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
