// The vault's two heavy computations against baselines measured in the same
// run: the graph layout of 500 notes and 1,500 links against a bare pair loop
// over the same positions (target: at most 1.5 times; once with the hub's
// parameters, once with the dashboard preview card's), and the note converter
// on 1 MB of Markdown against cmark-gfm on the same bytes (target: at most 3 times).
#include "core/graph/ForceLayout.h"
#include "tools/vault/NoteMarkdown.h"

#include <benchmark/benchmark.h>
#include <cmark-gfm.h>

#include <QString>

#include <cmath>
#include <cstdlib>
#include <vector>

using namespace pellory;

namespace {

constexpr int nodeCount = 500;
constexpr int edgeCount = 1500;
constexpr int iterations = 100;

QList<QString> nodeIds()
{
    QList<QString> ids;
    for (int i = 0; i < nodeCount; ++i)
        ids.append(QStringLiteral("notes/%1.md").arg(i));
    return ids;
}

QList<graph::LayoutEdge> edges()
{
    QList<graph::LayoutEdge> list;
    for (int i = 0; i < edgeCount; ++i)
        list.append({QStringLiteral("notes/%1.md").arg(i % nodeCount), QStringLiteral("notes/%1.md").arg((i * 37 + 11) % nodeCount)});
    return list;
}

void BM_ForceLayout(benchmark::State& state)
{
    const QList<QString> ids = nodeIds();
    const QList<graph::LayoutEdge> links = edges();
    for (auto _ : state)
        benchmark::DoNotOptimize(graph::computeForceLayout(ids, links, {iterations, 360000.0, 0.5, 60.0}));
}
BENCHMARK(BM_ForceLayout)->Unit(benchmark::kMillisecond);

// The least any layout must do: every pair, every iteration, one distance each.
void BM_BarePairLoop(benchmark::State& state)
{
    std::vector<double> x(nodeCount);
    std::vector<double> y(nodeCount);
    for (int i = 0; i < nodeCount; ++i) {
        x[size_t(i)] = 300 * std::cos(i * 0.01256);
        y[size_t(i)] = 300 * std::sin(i * 0.01256);
    }
    for (auto _ : state) {
        double sum = 0;
        for (int iteration = 0; iteration < iterations; ++iteration) {
            for (int i = 0; i < nodeCount; ++i) {
                for (int j = i + 1; j < nodeCount; ++j) {
                    const double dx = x[size_t(i)] - x[size_t(j)];
                    const double dy = y[size_t(i)] - y[size_t(j)];
                    sum += 1.0 / std::max(std::sqrt(dx * dx + dy * dy), 0.1);
                }
            }
            x[0] += sum * 1e-12;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_BarePairLoop)->Unit(benchmark::kMillisecond);

// The dashboard's graph preview card lays out with 80 iterations on a start
// circle of radius 240; the same bare pair loop at 80 iterations is its baseline.
constexpr int previewIterations = 80;

void BM_GraphPreviewLayout(benchmark::State& state)
{
    const QList<QString> ids = nodeIds();
    const QList<graph::LayoutEdge> links = edges();
    for (auto _ : state)
        benchmark::DoNotOptimize(graph::computeForceLayout(ids, links, {previewIterations, 360000.0, 0.4, 60.0}));
}
BENCHMARK(BM_GraphPreviewLayout)->Unit(benchmark::kMillisecond);

void BM_GraphPreviewBarePairLoop(benchmark::State& state)
{
    std::vector<double> x(nodeCount);
    std::vector<double> y(nodeCount);
    for (int i = 0; i < nodeCount; ++i) {
        x[size_t(i)] = 240 * std::cos(i * 0.01256);
        y[size_t(i)] = 240 * std::sin(i * 0.01256);
    }
    for (auto _ : state) {
        double sum = 0;
        for (int iteration = 0; iteration < previewIterations; ++iteration) {
            for (int i = 0; i < nodeCount; ++i) {
                for (int j = i + 1; j < nodeCount; ++j) {
                    const double dx = x[size_t(i)] - x[size_t(j)];
                    const double dy = y[size_t(i)] - y[size_t(j)];
                    sum += 1.0 / std::max(std::sqrt(dx * dx + dy * dy), 0.1);
                }
            }
            x[0] += sum * 1e-12;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_GraphPreviewBarePairLoop)->Unit(benchmark::kMillisecond);

// About 1 MB of a note with every form the converter knows.
const QByteArray& megabyteNote()
{
    static const QByteArray note = [] {
        const QByteArray block =
            "---\ntitle: Plan\ntags: a\n---\n# Heading with #tag\nA paragraph with **bold**, *it*, `code`, [[Wiki|alias]] and "
            "[a link](https://example.com/?a=1&b=2).\n- item one\n- item two with ==mark==\n1. first\n2. second\n> quoted "
            "~~text~~\n\n| A | B |\n|---|---|\n| 1 | 2 |\n\n```cpp\nint main() { return 0; }\n```\nsnake_case_name and _em_ "
            "and ![img](p.png)\n\n";
        QByteArray all;
        while (all.size() < 1024 * 1024)
            all += block;
        return all;
    }();
    return note;
}

void BM_NoteConverter(benchmark::State& state)
{
    const QString text = QString::fromUtf8(megabyteNote());
    for (auto _ : state) {
        const auto split = vault::notemarkdown::splitFrontMatter(text);
        benchmark::DoNotOptimize(vault::notemarkdown::renderBlocks(split.body));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * megabyteNote().size());
}
BENCHMARK(BM_NoteConverter)->Unit(benchmark::kMillisecond);

void BM_CmarkGfm(benchmark::State& state)
{
    const QByteArray& bytes = megabyteNote();
    for (auto _ : state) {
        char* html = cmark_markdown_to_html(bytes.constData(), size_t(bytes.size()), CMARK_OPT_DEFAULT);
        benchmark::DoNotOptimize(html);
        std::free(html);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}
BENCHMARK(BM_CmarkGfm)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
