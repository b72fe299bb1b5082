// Listing an agent's workspace folder of 10,000 entries (1,000 folders, 9,000
// files, mixed case) with the hidden and link filtering and the locale sort,
// against a bare QDir::entryInfoList of the same folder in the same run
// (target: at most 1.5 times).
#include "agents/workspace/WorkspaceFile.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

using namespace pellory;

namespace {

QTemporaryDir* workspaceDir = nullptr;

const QString& workspace()
{
    static QTemporaryDir& dir = *workspaceDir;
    static const bool filled = [] {
        QRandomGenerator random(33);
        for (int i = 0; i < 10000; ++i) {
            const QString name = QStringLiteral("%1Entry-%2")
                                     .arg(random.bounded(2) ? QStringLiteral("a") : QStringLiteral("B"))
                                     .arg(random.bounded(1000000));
            if (i % 10 == 0) {
                QDir(dir.path()).mkdir(name + QString::number(i));
            } else {
                QFile file(dir.filePath(name + QString::number(i) + QStringLiteral(".md")));
                file.open(QIODevice::WriteOnly);
            }
        }
        return true;
    }();
    (void)filled;
    static const QString path = dir.path();
    return path;
}

void BM_ListWorkspace(benchmark::State& state)
{
    const QString path = workspace();
    for (auto _ : state)
        benchmark::DoNotOptimize(agents::listWorkspaceDirectory(path));
}
BENCHMARK(BM_ListWorkspace)->Unit(benchmark::kMillisecond);

void BM_BareEntryInfoList(benchmark::State& state)
{
    const QString path = workspace();
    for (auto _ : state)
        benchmark::DoNotOptimize(QDir(path).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::NoSort));
}
BENCHMARK(BM_BareEntryInfoList)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    workspaceDir = &dir;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    workspace();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
