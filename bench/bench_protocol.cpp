// Decoding engine answers into records, against the bare parse of the same
// bytes by Qt and by simdjson's document tree: a 20,000-entry vault index and
// a 2,000-message chat history. The *_Ratio benchmarks time all three in the
// same run and report decode/parse for each baseline; the targets are at most
// 2 over Qt and at most 4 over simdjson (padded bytes, parser reused).
#include "core/json/Json.h"
#include "engine/protocol/ChatRecords.h"
#include "engine/protocol/VaultRecords.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QJsonDocument>

#include <simdjson.h>

#include <chrono>

using namespace pellory;

namespace {

QByteArray vaultIndex(int entries)
{
    QByteArray bytes = R"({"entries":[)";
    for (int i = 0; i < entries; ++i) {
        if (i)
            bytes += ',';
        const QByteArray n = QByteArray::number(i);
        bytes += R"({"path":"Projects/Area )" + QByteArray::number(i % 40) + "/Note " + n + R"(.md","title":"Note )" + n
            + R"(","tags":["project","area-)" + QByteArray::number(i % 12) + R"("],"created_by":"curator","modified_ts":)"
            + QByteArray::number(1700000000 + i) + "}";
    }
    bytes += "]}";
    return bytes;
}

QByteArray chatHistory(int messages)
{
    QByteArray bytes = R"({"agent_id":"agent-1","session_id":"s-1","message_count":)" + QByteArray::number(messages)
        + R"(,"context_window_tokens":120000,"messages":[)";
    for (int i = 0; i < messages; ++i) {
        if (i)
            bytes += ',';
        const QByteArray n = QByteArray::number(i);
        const bool assistant = i % 2;
        bytes += R"({"id":"m-)" + n + R"(","role":")" + (assistant ? "assistant" : "user")
            + R"(","content":"Message number )" + n
            + R"( with a few words of text, as a short chat turn would have.","created_at":"2024-03-05T14:07:)"
            + QByteArray::number(10 + i % 50) + R"(.123Z","is_error":false)";
        if (assistant && i % 4 == 1)
            bytes += R"(,"tools":[{"name":"read_file","input":{"path":"src/main.cpp","lines":[1,40]},"result":"ok","is_error":false}])";
        bytes += "}";
    }
    bytes += "]}";
    return bytes;
}

const QByteArray& vaultBytes()
{
    static const QByteArray bytes = vaultIndex(20000);
    return bytes;
}

const QByteArray& historyBytes()
{
    static const QByteArray bytes = chatHistory(2000);
    return bytes;
}

template <class Record>
void decodeBench(benchmark::State& state, const QByteArray& bytes)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(json::decode<Record>(bytes));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void parseBench(benchmark::State& state, const QByteArray& bytes)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(bytes));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// simdjson at its fastest: the bytes already padded, one parser kept warm.
bool simdjsonParse(simdjson::dom::parser& parser, const simdjson::padded_string& padded)
{
    simdjson::dom::element root;
    const bool ok = parser.parse(padded).get(root) == simdjson::SUCCESS;
    benchmark::DoNotOptimize(root);
    return ok;
}

void simdjsonBench(benchmark::State& state, const QByteArray& bytes)
{
    const simdjson::padded_string padded(bytes.constData(), size_t(bytes.size()));
    simdjson::dom::parser parser;
    for (auto _ : state) {
        if (!simdjsonParse(parser, padded))
            state.SkipWithError("not JSON");
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// Alternates the bare parses and the full decode of the same bytes and
// reports the ratio of their total times.
template <class Record>
void ratioBench(benchmark::State& state, const QByteArray& bytes)
{
    using Clock = std::chrono::steady_clock;
    const simdjson::padded_string padded(bytes.constData(), size_t(bytes.size()));
    simdjson::dom::parser parser;
    Clock::duration parse{};
    Clock::duration simd{};
    Clock::duration decode{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(QJsonDocument::fromJson(bytes));
        const auto t1 = Clock::now();
        simdjsonParse(parser, padded);
        const auto t2 = Clock::now();
        benchmark::DoNotOptimize(json::decode<Record>(bytes));
        const auto t3 = Clock::now();
        parse += t1 - t0;
        simd += t2 - t1;
        decode += t3 - t2;
    }
    const auto perRun = [&state](Clock::duration total) {
        return std::chrono::duration<double, std::milli>(total).count() / double(state.iterations());
    };
    const double parseMs = perRun(parse);
    const double simdMs = perRun(simd);
    const double decodeMs = perRun(decode);
    state.counters["parse_ms"] = parseMs;
    state.counters["simdjson_ms"] = simdMs;
    state.counters["decode_ms"] = decodeMs;
    state.counters["decode_over_parse"] = decodeMs / parseMs;
    state.counters["decode_over_simdjson"] = decodeMs / simdMs;
}

void BM_VaultIndex_Parse(benchmark::State& state) { parseBench(state, vaultBytes()); }
void BM_VaultIndex_Simdjson(benchmark::State& state) { simdjsonBench(state, vaultBytes()); }
void BM_VaultIndex_Decode(benchmark::State& state) { decodeBench<engine::VaultIndexEnvelope>(state, vaultBytes()); }
void BM_VaultIndex_Ratio(benchmark::State& state) { ratioBench<engine::VaultIndexEnvelope>(state, vaultBytes()); }
void BM_ChatHistory_Parse(benchmark::State& state) { parseBench(state, historyBytes()); }
void BM_ChatHistory_Simdjson(benchmark::State& state) { simdjsonBench(state, historyBytes()); }
void BM_ChatHistory_Decode(benchmark::State& state) { decodeBench<engine::EngineChatHistoryPayload>(state, historyBytes()); }
void BM_ChatHistory_Ratio(benchmark::State& state) { ratioBench<engine::EngineChatHistoryPayload>(state, historyBytes()); }

} // namespace

BENCHMARK(BM_VaultIndex_Parse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VaultIndex_Simdjson)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VaultIndex_Decode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VaultIndex_Ratio)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChatHistory_Parse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChatHistory_Simdjson)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChatHistory_Decode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChatHistory_Ratio)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
