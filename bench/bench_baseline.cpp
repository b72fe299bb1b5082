// The Qt JSON parse every decoding benchmark compares itself against.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QJsonDocument>

static QByteArray sampleArray(int entries)
{
    QByteArray bytes = "[";
    for (int i = 0; i < entries; ++i) {
        if (i)
            bytes += ',';
        bytes += R"({"id":")" + QByteArray::number(i) + R"(","name":"entry","value":)" + QByteArray::number(i * 1.5) + "}";
    }
    bytes += "]";
    return bytes;
}

static void BM_QJsonParse(benchmark::State& state)
{
    const QByteArray bytes = sampleArray(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(bytes));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_QJsonParse)->Arg(1000)->Arg(20000);

BENCHMARK_MAIN();
