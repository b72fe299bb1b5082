// The dashboard's per-render work, each beside a baseline measured in the same run:
// - resolving all 225 component ids through the factory, against a bare hash
//   lookup of the same ids (the least any id-to-type table can cost);
// - grouping 50 Drive files into Today / This Week / Earlier, against the bare
//   pass that turns the files into rows without grouping them.
// - packing the 282 items of the sixteen presets into grid rows, against a
//   bare loop over the same items that only finds where rows start;
// - filtering the palette for each keystroke of a search, against a bare copy
//   of the catalogue entries into a new list.
// Targets, read from the "ratio" counters of the *VsBaseline benchmarks,
// which time subject and baseline alternately in the same loop: the factory
// within 5x of the bare lookup, the grouping within 3x of the mapping pass,
// the packing and the palette filtering each within 2x of their baselines.
#include <benchmark/benchmark.h>

#include "dashboard/ComponentFactory.h"
#include "dashboard/DriveActivityModel.h"
#include "dashboard/builder/DashboardBuilderViewModel.h"
#include "dashboard/layouts/DashboardLayoutStore.h"
#include "dashboard/layouts/LayoutGrid.h"
#include "core/settings/Settings.h"

#include <QTemporaryDir>

#include <QGuiApplication>
#include <QHash>

#include <chrono>

using namespace pellory;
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

// Every preset's rows, with the packer's reusable buffer.
void packPresets(std::vector<qsizetype>& starts)
{
    for (const DashboardLayout& preset : DashboardLayout::presets()) {
        grid::packRowStarts(preset.items, 12, starts);
        benchmark::DoNotOptimize(starts.data());
    }
}

// The same pass written out by hand: where each row starts, nothing else.
void bareRowStarts(std::vector<qsizetype>& starts)
{
    for (const DashboardLayout& preset : DashboardLayout::presets()) {
        starts.clear();
        int running = 0;
        for (qsizetype i = 0; i < preset.items.size(); ++i) {
            const int span = preset.items[i].span;
            if (starts.empty() || running + span > 12) {
                starts.push_back(i);
                running = 0;
            }
            running += span;
        }
        benchmark::DoNotOptimize(starts.data());
    }
}

void BM_PackPresetItems(benchmark::State& state)
{
    std::vector<qsizetype> starts;
    for (auto _ : state)
        packPresets(starts);
    state.SetItemsProcessed(state.iterations() * 282);
}
BENCHMARK(BM_PackPresetItems);

void BM_PackingVsBaseline(benchmark::State& state)
{
    std::vector<qsizetype> starts, bare;
    measureRatio(state, [&] { packPresets(starts); }, [&] { bareRowStarts(bare); });
}
BENCHMARK(BM_PackingVsBaseline);

// A builder on the real catalogue, with a settings file of its own.
struct PaletteFixture {
    QTemporaryDir dir;
    Settings settings{dir.filePath(QStringLiteral("bench.ini"))};
    DashboardLayoutStore store{settings};
    ComponentRegistry registry;
    DashboardBuilderViewModel builder{DashboardLayout::presets().first(), store, registry};
};

// The search text after each keystroke of "deploy st".
const QStringList& keystrokes()
{
    static const QStringList texts = [] {
        const QString typed = QStringLiteral("deploy st");
        QStringList list;
        for (qsizetype n = 1; n <= typed.size(); ++n)
            list.append(typed.left(n));
        return list;
    }();
    return texts;
}

void BM_PaletteFilterPerKeystroke(benchmark::State& state)
{
    PaletteFixture fixture;
    for (auto _ : state)
        for (const QString& text : keystrokes()) {
            fixture.builder.setSearchText(text);
            benchmark::DoNotOptimize(fixture.builder.filteredComponents());
        }
    state.SetItemsProcessed(state.iterations() * keystrokes().size());
}
BENCHMARK(BM_PaletteFilterPerKeystroke);

void BM_PaletteFilterVsBaseline(benchmark::State& state)
{
    PaletteFixture fixture;
    const QList<ComponentMetadata>& catalogue = fixture.registry.allComponents();
    measureRatio(
        state,
        [&] {
            for (const QString& text : keystrokes()) {
                fixture.builder.setSearchText(text);
                benchmark::DoNotOptimize(fixture.builder.filteredComponents());
            }
        },
        [&] {
            for (qsizetype k = 0; k < keystrokes().size(); ++k) {
                QList<ComponentMetadata> copy;
                for (const ComponentMetadata& metadata : catalogue)
                    copy.append(metadata);
                benchmark::DoNotOptimize(copy);
            }
        });
}
BENCHMARK(BM_PaletteFilterVsBaseline);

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
