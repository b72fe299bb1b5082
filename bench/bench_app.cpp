// Speed of the app shell's per-keystroke and per-output work, each beside the
// bare operation it builds on (measured in the same run).
#include "app/launcher/QuickLauncherViewModel.h"
#include "engine/supervisor/EngineLifecycleManager.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QGuiApplication>

using namespace pellory;

namespace {

QList<LauncherRepo> repositories(int count)
{
    QList<LauncherRepo> list;
    for (int i = 0; i < count; ++i)
        list.append({QStringLiteral("service-%1").arg(i), QStringLiteral("team-%1/service-%2").arg(i % 7).arg(i),
                     QUrl(QStringLiteral("https://example.invalid/service-%1").arg(i))});
    return list;
}

const QStringList keystrokes{"s", "se", "ser", "serv", "servi", "servic", "service", "service-4", "service-42"};

// One keystroke in the quick launcher with 100 repositories: the results are
// rebuilt and the list model reset.
void BM_QuickLauncherKeystroke(benchmark::State& state)
{
    QuickLauncherViewModel launcher;
    launcher.setRepos(repositories(100));
    qsizetype i = 0;
    for (auto _ : state) {
        launcher.search(keystrokes[i++ % keystrokes.size()]);
        benchmark::DoNotOptimize(launcher.count());
    }
}
BENCHMARK(BM_QuickLauncherKeystroke);

// The bare matching the launcher's search is built on: lowercase substring
// tests over the same 100 names.
void BM_BareSubstringScan(benchmark::State& state)
{
    const auto repos = repositories(100);
    qsizetype i = 0;
    for (auto _ : state) {
        const QString q = keystrokes[i++ % keystrokes.size()].toLower();
        int matches = 0;
        for (const auto& repo : repos)
            matches += repo.name.toLower().contains(q) || repo.fullName.toLower().contains(q);
        benchmark::DoNotOptimize(matches);
    }
}
BENCHMARK(BM_BareSubstringScan);

// 10,000 output chunks into the engine log, kept at its newest 500 lines.
void BM_EngineLogAppend(benchmark::State& state)
{
    const QString chunk = QStringLiteral("[stdout] request served in 12 ms\nsecond line");
    for (auto _ : state) {
        EngineLifecycleManager manager;
        for (int i = 0; i < 10000; ++i)
            manager.appendLog(chunk);
        benchmark::DoNotOptimize(manager.logLines().size());
    }
}
BENCHMARK(BM_EngineLogAppend)->Unit(benchmark::kMillisecond);

// The bare bounded list the log is: append and drop the oldest beyond 500.
void BM_BareBoundedList(benchmark::State& state)
{
    const QString chunk = QStringLiteral("[stdout] request served in 12 ms\nsecond line");
    for (auto _ : state) {
        QStringList lines;
        for (int i = 0; i < 10000; ++i) {
            lines.append(chunk);
            if (lines.size() > 500)
                lines.removeFirst();
        }
        benchmark::DoNotOptimize(lines.size());
    }
}
BENCHMARK(BM_BareBoundedList)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
