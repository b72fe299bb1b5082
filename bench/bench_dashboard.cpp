// The dashboard's per-render work, each beside a baseline measured in the same run:
// - resolving all 225 component ids through the factory, against a bare hash
//   lookup of the same ids (the least any id-to-type table can cost);
// - grouping 50 Drive files into Today / This Week / Earlier, against the bare
//   pass that turns the files into rows without grouping them.
// Targets, read from the "ratio" counters of the two *VsBaseline benchmarks,
// which time subject and baseline alternately in the same loop: the factory
// within 5x of the bare lookup, the grouping within 3x of the mapping pass.
#include <benchmark/benchmark.h>

#include "dashboard/ComponentFactory.h"
#include "dashboard/DriveActivityModel.h"

#include <QGuiApplication>
#include <QHash>

#include <chrono>

using namespace pellory::dashboard;

namespace {

QList<DashboardLayoutItem> allItems()
{
    QList<DashboardLayoutItem> items;
    for (const ComponentRow& row : componentRows()) {
        DashboardLayoutItem item;
        item.id = QStringLiteral("item");
        item.componentId = QString::fromLatin1(row.id);
        item.connectionId = QStringLiteral("connection");
        item.config.insert(QStringLiteral("readOnly"), QStringLiteral("false"));
        items.append(item);
    }
    return items;
}

QList<DriveFile> fiftyFiles(const QDateTime& now)
{
    static const char* mimes[] = {"application/vnd.google-apps.document", "application/vnd.google-apps.spreadsheet",
                                  "application/pdf", "image/png", "application/zip"};
    QList<DriveFile> files;
    for (int i = 0; i < 50; ++i)
        files.append(DriveFile{QStringLiteral("file-%1").arg(i), QStringLiteral("Document %1").arg(i),
                               QString::fromLatin1(mimes[i % 5]), QStringLiteral("https://drive.test/%1").arg(i),
                               now.addSecs(-qint64(i) * 3600 * 17)});
    return files;
}

void BM_ResolveAllComponentIds(benchmark::State& state)
{
    const QList<DashboardLayoutItem> items = allItems();
    for (auto _ : state)
        for (const DashboardLayoutItem& item : items)
            benchmark::DoNotOptimize(componentView(item));
    state.SetItemsProcessed(state.iterations() * items.size());
}
BENCHMARK(BM_ResolveAllComponentIds);

void BM_Baseline_HashLookupOfAllIds(benchmark::State& state)
{
    const QList<DashboardLayoutItem> items = allItems();
    QHash<QString, const char*> table;
    for (const ComponentRow& row : componentRows())
        table.insert(QString::fromLatin1(row.id), row.viewType);
    for (auto _ : state)
        for (const DashboardLayoutItem& item : items)
            benchmark::DoNotOptimize(table.value(item.componentId));
    state.SetItemsProcessed(state.iterations() * items.size());
}
BENCHMARK(BM_Baseline_HashLookupOfAllIds);

void BM_GroupFiftyDriveFiles(benchmark::State& state)
{
    const QDateTime now = QDateTime::currentDateTime();
    const QList<DriveFile> files = fiftyFiles(now);
    const QTimeZone zone = QTimeZone::systemTimeZone();
    for (auto _ : state)
        benchmark::DoNotOptimize(groupDriveFiles(files, now, zone));
    state.SetItemsProcessed(state.iterations() * files.size());
}
BENCHMARK(BM_GroupFiftyDriveFiles);

void BM_Baseline_MapFiftyDriveFiles(benchmark::State& state)
{
    const QDateTime now = QDateTime::currentDateTime();
    const QList<DriveFile> files = fiftyFiles(now);
    for (auto _ : state) {
        QList<DriveFileGroup> rows;
        rows.reserve(files.size());
        for (const DriveFile& file : files)
            rows.append(DriveFileGroup{file.id, file.name, file.iconName(), file.iconColor(), file.typeLabel(),
                                       file.modifiedTime, file.webViewLink});
        benchmark::DoNotOptimize(rows);
    }
    state.SetItemsProcessed(state.iterations() * files.size());
}
BENCHMARK(BM_Baseline_MapFiftyDriveFiles);

template<typename Subject, typename Baseline>
void measureRatio(benchmark::State& state, Subject subject, Baseline baseline)
{
    using Clock = std::chrono::steady_clock;
    Clock::duration subjectTime{}, baselineTime{};
    for (auto _ : state) {
        const auto start = Clock::now();
        subject();
        const auto middle = Clock::now();
        baseline();
        subjectTime += middle - start;
        baselineTime += Clock::now() - middle;
    }
    state.counters["ratio"] = double(subjectTime.count()) / double(std::max<Clock::rep>(1, baselineTime.count()));
}

void BM_FactoryVsBaseline(benchmark::State& state)
{
    const QList<DashboardLayoutItem> items = allItems();
    QHash<QString, const char*> table;
    for (const ComponentRow& row : componentRows())
        table.insert(QString::fromLatin1(row.id), row.viewType);
    measureRatio(
        state,
        [&] {
            for (const DashboardLayoutItem& item : items)
                benchmark::DoNotOptimize(componentView(item));
        },
        [&] {
            for (const DashboardLayoutItem& item : items)
                benchmark::DoNotOptimize(table.value(item.componentId));
        });
}
BENCHMARK(BM_FactoryVsBaseline);

void BM_GroupingVsBaseline(benchmark::State& state)
{
    const QDateTime now = QDateTime::currentDateTime();
    const QList<DriveFile> files = fiftyFiles(now);
    const QTimeZone zone = QTimeZone::systemTimeZone();
    measureRatio(
        state, [&] { benchmark::DoNotOptimize(groupDriveFiles(files, now, zone)); },
        [&] {
            QList<DriveFileGroup> rows;
            rows.reserve(files.size());
            for (const DriveFile& file : files)
                rows.append(DriveFileGroup{file.id, file.name, file.iconName(), file.iconColor(), file.typeLabel(),
                                           file.modifiedTime, file.webViewLink});
            benchmark::DoNotOptimize(rows);
        });
}
BENCHMARK(BM_GroupingVsBaseline);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
