// Filtering the symbol picker's list per keystroke, against walking the same
// list once without matching (the baseline).
#include "shell/symbols/SymbolPicker.h"

#include <benchmark/benchmark.h>

#include <QStringList>

namespace {

void BM_WalkSymbolsBaseline(benchmark::State& state)
{
    const QStringList& symbols = pellory::SymbolPickerModel::symbols();
    for (auto _ : state) {
        QStringList copy;
        for (const QString& name : symbols)
            copy.append(name);
        benchmark::DoNotOptimize(copy);
    }
    state.SetItemsProcessed(state.iterations() * symbols.size());
}
BENCHMARK(BM_WalkSymbolsBaseline);

void BM_FilterSymbols(benchmark::State& state)
{
    const QStringList queries{QStringLiteral("g"), QStringLiteral("ge"), QStringLiteral("gea"), QStringLiteral("gear"),
                              QStringLiteral("GEARSHAPE.2"), QStringLiteral(" ")};
    qsizetype n = 0;
    for (auto _ : state) {
        auto result = pellory::SymbolPickerModel::filteredSymbols(queries[n++ % queries.size()]);
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations() * pellory::SymbolPickerModel::symbols().size());
}
BENCHMARK(BM_FilterSymbols);

} // namespace

BENCHMARK_MAIN();
