// Parsing a long unified diff into coloured lines, against the bare split of
// the same text at its newlines (the baseline).
#include "ui/design/DiffLines.h"

#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>

namespace {

QString sampleDiff(int lines)
{
    QString diff;
    diff.reserve(lines * 40);
    diff += QStringLiteral("--- a/src/radar.cpp\n+++ b/src/radar.cpp\n");
    for (int i = 2; i < lines; ++i) {
        switch (i % 12) {
        case 0:
            diff += QStringLiteral("@@ -%1,7 +%1,8 @@ void Radar::sweep()\n").arg(i);
            break;
        case 3:
        case 4:
            diff += QStringLiteral("-    ring.draw(angle, %1);\n").arg(i);
            break;
        case 5:
        case 6:
        case 7:
            diff += QStringLiteral("+    ring.draw(angle, %1, glow);\n").arg(i);
            break;
        default:
            diff += QStringLiteral("     const auto value = compute(%1);\n").arg(i);
        }
    }
    return diff;
}

void BM_SplitLinesBaseline(benchmark::State& state)
{
    const QString diff = sampleDiff(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QStringList lines = diff.split(QLatin1Char('\n'));
        benchmark::DoNotOptimize(lines);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SplitLinesBaseline)->Arg(10000);

void BM_ParseDiffLines(benchmark::State& state)
{
    const QString diff = sampleDiff(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto lines = pellory::parseDiffLines(diff);
        benchmark::DoNotOptimize(lines);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParseDiffLines)->Arg(10000);

} // namespace

BENCHMARK_MAIN();
