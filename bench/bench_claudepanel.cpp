// The Claude panel's scan over a generated ~/.claude/projects tree, each
// against a baseline measured in the same run:
//   cold scan vs reading every log, splitting its lines and parsing each
//   with QJsonDocument: "cold_ratio" at most 1.5;
//   warm rescan (nothing changed) vs the cold scan: "warm_ratio" at most 0.05;
//   cache load and save vs a bare QJsonDocument parse and serialise of the
//   same file: "load_ratio" and "save_ratio" at most 2.
// The tree has 60 logs of about 300 KB by default; PELLORY_CLAUDE_BENCH_LOGS=500
// gives the 150 MB tree, and larger counts the multi-gigabyte one by hand.
#include <benchmark/benchmark.h>

#include "tools/claudepanel/ClaudeLogFixture.h" // tests/ folder
#include "core/settings/Settings.h"
#include "tools/claudepanel/ClaudePanelService.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>
#include <QTemporaryDir>

#include <chrono>
#include <memory>

using namespace pellory;
using namespace pellory::claude;
using Clock = std::chrono::steady_clock;

namespace {

struct Tree {
    QTemporaryDir home;
    QString cacheFile;
    std::unique_ptr<Settings> settings;
    QStringList logs;

    Tree()
    {
        const int logCount = qEnvironmentVariableIntValue("PELLORY_CLAUDE_BENCH_LOGS") > 0
            ? qEnvironmentVariableIntValue("PELLORY_CLAUDE_BENCH_LOGS")
            : 60;
        const QString root = home.filePath(QStringLiteral(".claude/projects"));
        test::claudelogs::generateTree(root, 12, logCount, 700);
        cacheFile = home.filePath(QStringLiteral("support/claude-panel-cache.json"));
        settings = std::make_unique<Settings>(home.filePath(QStringLiteral("bench.ini")));
        QDirIterator it(root, {QStringLiteral("*.jsonl")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            logs.append(it.next());
    }

    std::unique_ptr<ClaudePanelService> service()
    {
        return std::make_unique<ClaudePanelService>(
            ClaudePanelService::Options{home.path(), cacheFile, settings.get(), {}});
    }
};

Tree& tree()
{
    static Tree instance;
    return instance;
}

void scan(ClaudePanelService& service)
{
    QEventLoop loop;
    QObject::connect(&service, &ClaudePanelService::isScanningChanged, &loop, [&] {
        if (!service.isScanning())
            loop.quit();
    });
    service.startScan();
    if (service.isScanning())
        loop.exec();
}

// Read, split and parse every line of every log: what any scan must at least do.
qint64 bareParse(const QStringList& logs)
{
    qint64 objects = 0;
    for (const QString& path : logs) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        for (const QByteArray& line : bytes.split('\n')) {
            if (!line.isEmpty() && QJsonDocument::fromJson(line).isObject())
                ++objects;
        }
    }
    return objects;
}

double seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

void BM_ColdScanVsBareParse(benchmark::State& state)
{
    Tree& t = tree();
    Clock::duration bare{}, cold{};
    for (auto _ : state) {
        auto start = Clock::now();
        benchmark::DoNotOptimize(bareParse(t.logs));
        bare += Clock::now() - start;

        QFile::remove(t.cacheFile);
        auto service = t.service();
        start = Clock::now();
        scan(*service);
        cold += Clock::now() - start;
        benchmark::DoNotOptimize(service->projects().size());
    }
    state.counters["cold_ratio"] = seconds(cold) / seconds(bare);
    state.counters["logs"] = double(t.logs.size());
}
BENCHMARK(BM_ColdScanVsBareParse)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WarmRescanVsColdScan(benchmark::State& state)
{
    Tree& t = tree();
    Clock::duration cold{}, warm{};
    for (auto _ : state) {
        QFile::remove(t.cacheFile);
        auto service = t.service();
        auto start = Clock::now();
        scan(*service);
        cold += Clock::now() - start;
        start = Clock::now();
        scan(*service);
        warm += Clock::now() - start;
    }
    state.counters["warm_ratio"] = seconds(warm) / seconds(cold);
}
BENCHMARK(BM_WarmRescanVsColdScan)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CacheLoadAndSaveVsBareJson(benchmark::State& state)
{
    Tree& t = tree();
    {
        auto service = t.service();
        scan(*service);
    }
    Clock::duration bareLoad{}, load{}, bareSave{}, save{};
    for (auto _ : state) {
        auto start = Clock::now();
        QFile file(t.cacheFile);
        file.open(QIODevice::ReadOnly);
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
        file.close();
        bareLoad += Clock::now() - start;

        start = Clock::now();
        auto service = t.service();
        load += Clock::now() - start;
        benchmark::DoNotOptimize(service->sessionCache().size());

        start = Clock::now();
        QSaveFile out(t.home.filePath(QStringLiteral("bare.json")));
        out.open(QIODevice::WriteOnly);
        out.write(document.toJson(QJsonDocument::Compact));
        out.commit();
        bareSave += Clock::now() - start;

        start = Clock::now();
        service->saveCache();
        save += Clock::now() - start;
    }
    state.counters["load_ratio"] = seconds(load) / seconds(bareLoad);
    state.counters["save_ratio"] = seconds(save) / seconds(bareSave);
}
BENCHMARK(BM_CacheLoadAndSaveVsBareJson)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
