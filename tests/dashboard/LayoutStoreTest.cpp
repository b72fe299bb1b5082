// The stored layouts and the active layout id on a real settings file, the
// sixteen presets, and the one row packer of the dashboard grid.
#include "core/settings/Settings.h"
#include "core/time/Clock.h"
#include "dashboard/layouts/DashboardLayoutStore.h"
#include "dashboard/layouts/LayoutGrid.h"
#include "state/ComponentRegistry.h"
#include "support/ScratchDir.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QSettings>

#include <gtest/gtest.h>

using namespace pellory;
using namespace pellory::dashboard;

namespace {

const QString commandCenter = QStringLiteral("preset-command-center");

class LayoutStore : public ::testing::Test {
protected:
    std::unique_ptr<DashboardLayoutStore> open() { return std::make_unique<DashboardLayoutStore>(*settings); }
    // Writes `text` under `key` as it would stand in the file, bypassing the typed writer.
    void storeRaw(const QString& key, const QString& text)
    {
        settings->sync();
        QSettings raw(settings->filePath(), QSettings::IniFormat);
        raw.setValue(key, text);
        raw.sync();
        settings = std::make_unique<Settings>(dir.filePath(QStringLiteral("pellory.ini")));
    }
    static DashboardLayout saved(const QString& id, const QString& name, int items = 1)
    {
        DashboardLayout layout;
        layout.id = id;
        layout.name = name;
        layout.createdAt = QDateTime(QDate(2024, 5, 1), QTime(8, 0), Qt::UTC);
        for (int i = 0; i < items; ++i)
            layout.items.append({QStringLiteral("%1-%2").arg(id).arg(i), QStringLiteral("github-pr-badge"), std::nullopt, 2, {}});
        return layout;
    }
    [[nodiscard]] QString storedLayouts() const { return settings->storedText(DashboardLayoutStore::layoutsKey).value_or(QString()); }

    test::ScratchDir dir;
    std::unique_ptr<Settings> settings = std::make_unique<Settings>(dir.filePath(QStringLiteral("pellory.ini")));
};

const char* const validLayout =
    R"([{"id":"L1","name":"Mine","isDefault":false,"createdAt":100,)"
    R"("items":[{"id":"I1","componentId":"github-pr-badge","connectionId":null,"span":2,"config":{}}]}])";

} // namespace

TEST_F(LayoutStore, FreshSettingsActivateAndWriteCommandCenter)
{
    auto store = open();
    EXPECT_TRUE(store->layouts().isEmpty());
    EXPECT_EQ(store->activeLayoutId(), commandCenter);
    EXPECT_EQ(store->activeLayout()->name, QStringLiteral("Command Center"));
    EXPECT_EQ(settings->find<QString>(DashboardLayoutStore::activeKey), commandCenter);
    EXPECT_FALSE(settings->contains(DashboardLayoutStore::layoutsKey)); // nothing to write
}

TEST_F(LayoutStore, StoredLayoutsLoadAndTheirActiveIdIsKept)
{
    storeRaw(DashboardLayoutStore::layoutsKey, QString::fromLatin1(validLayout));
    {
        auto store = open(); // no active key: the first preset, written
        ASSERT_EQ(store->layouts().size(), 1);
        EXPECT_EQ(store->activeLayoutId(), commandCenter);
        EXPECT_EQ(settings->find<QString>(DashboardLayoutStore::activeKey), commandCenter);
        store->setActive(QStringLiteral("preset-minimal"));
    }
    auto store = open();
    EXPECT_EQ(store->activeLayoutId(), QStringLiteral("preset-minimal"));
    EXPECT_EQ(store->activeLayout()->name, QStringLiteral("Minimal Monitor"));
    store->setActive(QStringLiteral("L1"));
    EXPECT_EQ(open()->activeLayout()->name, QStringLiteral("Mine"));
    // An id that names nothing falls back to the first preset, written.
    settings->setValue(DashboardLayoutStore::activeKey, QStringLiteral("gone"));
    EXPECT_EQ(open()->activeLayoutId(), commandCenter);
    EXPECT_EQ(settings->find<QString>(DashboardLayoutStore::activeKey), commandCenter);
}

TEST_F(LayoutStore, NullConnectionReadsAbsentAndIsWrittenWithoutTheKey)
{
    storeRaw(DashboardLayoutStore::layoutsKey, QString::fromLatin1(validLayout));
    auto store = open();
    ASSERT_EQ(store->layouts().size(), 1);
    const DashboardLayout layout = store->layouts().first();
    EXPECT_FALSE(layout.items.first().connectionId.has_value());
    EXPECT_EQ(layout.createdAt, QDateTime(QDate(2001, 1, 1), QTime(0, 1, 40), Qt::UTC));
    store->saveLayout(layout);
    EXPECT_FALSE(storedLayouts().contains(QStringLiteral("connectionId")));
    EXPECT_TRUE(storedLayouts().contains(QStringLiteral("\"componentId\":\"github-pr-badge\"")));
}

TEST_F(LayoutStore, ALayoutOfTheFirstVersionWithATextDateStillReads)
{
    storeRaw(DashboardLayoutStore::layoutsKey,
             QStringLiteral(R"([{"id":"L1","name":"Old","isDefault":false,"createdAt":"2024-05-01T08:00:00Z",)"
                            R"("items":[{"id":"I1","componentId":"github-pr-badge","span":3,"config":{"readOnly":"false"}}]}])"));
    auto store = open();
    ASSERT_EQ(store->layouts().size(), 1);
    EXPECT_EQ(store->layouts().first().createdAt, QDateTime(QDate(2024, 5, 1), QTime(8, 0), Qt::UTC));
    EXPECT_EQ(store->layouts().first().items.first().config.value(QStringLiteral("readOnly")), QStringLiteral("false"));
}

// Any unreadable value loads nothing; its text is set aside before the first
// write and never overwritten.
TEST_F(LayoutStore, UnreadableLayoutsAreKeptAsideBeforeTheFirstWrite)
{
    const QString layout = QStringLiteral(R"({"id":"L1","name":"Mine","createdAt":100,"items":[]})");
    const struct {
        const char* name;
        QString text;
    } cases[] = {
        {"a layout lacks isDefault", QStringLiteral("[%1]").arg(layout)},
        {"createdAt is a flag", QStringLiteral(R"([{"id":"L1","name":"M","isDefault":false,"createdAt":true,"items":[]}])")},
        {"span is text",
         QStringLiteral(R"([{"id":"L","name":"M","isDefault":false,"createdAt":1,"items":[{"id":"I","componentId":"c","span":"2","config":{}}]}])")},
        {"config holds a number",
         QStringLiteral(R"([{"id":"L","name":"M","isDefault":false,"createdAt":1,"items":[{"id":"I","componentId":"c","span":2,"config":{"a":1}}]}])")},
        {"not JSON", QStringLiteral("[{broken")},
        {"an object, not a list", QStringLiteral(R"({"layouts":[]})")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        settings->remove(DashboardLayoutStore::unreadableKey);
        storeRaw(DashboardLayoutStore::layoutsKey, c.text);
        auto store = open();
        EXPECT_TRUE(store->layouts().isEmpty());
        EXPECT_EQ(store->activeLayoutId(), commandCenter);
        EXPECT_FALSE(settings->contains(DashboardLayoutStore::unreadableKey)); // nothing written yet
        EXPECT_EQ(storedLayouts(), c.text);
        store->saveLayout(saved(QStringLiteral("new"), QStringLiteral("New")));
        EXPECT_EQ(settings->find<QString>(DashboardLayoutStore::unreadableKey), c.text);
        EXPECT_EQ(open()->layouts().size(), 1);
    }
}

TEST_F(LayoutStore, ALaterUnreadableCopyGetsATimestampedKey)
{
    time::ManualClock clock(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7), Qt::UTC));
    time::ClockOverride pinned(clock);
    storeRaw(DashboardLayoutStore::layoutsKey, QStringLiteral("first broken"));
    open()->duplicateLayout(saved(QStringLiteral("a"), QStringLiteral("A")));
    storeRaw(DashboardLayoutStore::layoutsKey, QStringLiteral("second broken"));
    open()->duplicateLayout(saved(QStringLiteral("b"), QStringLiteral("B")));
    EXPECT_EQ(settings->find<QString>(DashboardLayoutStore::unreadableKey), QStringLiteral("first broken"));
    EXPECT_EQ(settings->find<QString>(DashboardLayoutStore::unreadableKey + QStringLiteral(".20260304T050607Z")),
              QStringLiteral("second broken"));
}

TEST_F(LayoutStore, SavedCopiesOfPresetsAreRemovedAtStart)
{
    storeRaw(DashboardLayoutStore::layoutsKey,
             QStringLiteral(R"([{"id":"preset-minimal","name":"Mine","isDefault":false,"createdAt":5,"items":[]},)"
                            R"({"id":"keep","name":"Keep","isDefault":false,"createdAt":6,"items":[]}])"));
    auto store = open();
    ASSERT_EQ(store->layouts().size(), 1);
    EXPECT_EQ(store->layouts().first().id, QStringLiteral("keep"));
    EXPECT_FALSE(storedLayouts().contains(QStringLiteral("preset-minimal")));
    EXPECT_TRUE(storedLayouts().contains(QStringLiteral("keep")));
    // A start without preset copies writes nothing.
    settings->remove(DashboardLayoutStore::layoutsKey);
    open();
    EXPECT_FALSE(settings->contains(DashboardLayoutStore::layoutsKey));
}

TEST_F(LayoutStore, SaveReplacesTheFirstOfTwinsAndDeleteRemovesBoth)
{
    auto store = open();
    store->setLayouts({saved(QStringLiteral("twin"), QStringLiteral("One")), saved(QStringLiteral("twin"), QStringLiteral("Two"))});
    store->saveLayout(saved(QStringLiteral("twin"), QStringLiteral("Edited"), 3));
    ASSERT_EQ(store->layouts().size(), 2);
    EXPECT_EQ(store->layouts()[0].name, QStringLiteral("Edited"));
    EXPECT_EQ(store->layouts()[1].name, QStringLiteral("Two"));
    store->deleteLayout(saved(QStringLiteral("twin"), QStringLiteral("any")));
    EXPECT_TRUE(store->layouts().isEmpty());
    EXPECT_EQ(open()->layouts().size(), 0);
    // The protected layout is neither stored nor deleted.
    store->saveLayout(DashboardLayout::presets().first());
    EXPECT_TRUE(store->layouts().isEmpty());
}

TEST_F(LayoutStore, DeletingTheActiveLayoutActivatesTheNextAndStoresIt)
{
    auto store = open();
    for (const char* id : {"gone", "A", "B"})
        store->saveLayout(saved(QString::fromLatin1(id), QString::fromLatin1(id)));
    store->setActive(QStringLiteral("gone"));
    store->deleteLayout(saved(QStringLiteral("gone"), {}));
    EXPECT_EQ(store->activeLayoutId(), QStringLiteral("A"));
    EXPECT_EQ(open()->activeLayoutId(), QStringLiteral("A")); // the same after a restart

    store->deleteLayout(saved(QStringLiteral("B"), {}));
    store->deleteLayout(saved(QStringLiteral("A"), {}));
    EXPECT_EQ(store->activeLayoutId(), commandCenter);
    EXPECT_EQ(settings->find<QString>(DashboardLayoutStore::activeKey), commandCenter);
}

TEST_F(LayoutStore, DuplicateAndAddCopyCardsUnderNewIds)
{
    time::ManualClock clock(QDateTime(QDate(2001, 1, 1), QTime(0, 1, 40), Qt::UTC));
    time::ClockOverride pinned(clock);
    auto store = open();
    const DashboardLayout minimal = DashboardLayout::presets().at(3);
    store->duplicateLayout(minimal);
    ASSERT_EQ(store->layouts().size(), 1);
    const DashboardLayout copy = store->layouts().first();
    EXPECT_EQ(copy.name, QStringLiteral("Minimal Monitor Copy"));
    EXPECT_FALSE(copy.isDefault);
    EXPECT_NE(copy.id, minimal.id);
    EXPECT_EQ(store->activeLayoutId(), commandCenter); // not activated
    ASSERT_EQ(copy.items.size(), minimal.items.size());
    for (qsizetype i = 0; i < copy.items.size(); ++i) {
        EXPECT_NE(copy.items[i].id, minimal.items[i].id);
        EXPECT_EQ(copy.items[i].componentId, minimal.items[i].componentId);
        EXPECT_EQ(copy.items[i].span, minimal.items[i].span);
    }

    const DashboardLayout revenue = DashboardLayout::presets().at(4);
    const DashboardLayout added = store->addLayout(revenue, QStringLiteral("  Money "));
    EXPECT_EQ(added.name, QStringLiteral("  Money "));
    EXPECT_EQ(store->layouts().last(), added);
    EXPECT_EQ(store->activeLayoutId(), added.id);
    EXPECT_EQ(settings->find<QString>(DashboardLayoutStore::activeKey), added.id);
    EXPECT_EQ(added.items.first().config, revenue.items.first().config);
    EXPECT_EQ(added.items.at(10).config.value(QStringLiteral("readOnly")), QStringLiteral("false"));

    // createdAt is written as seconds since 2001.
    const QJsonArray stored = QJsonDocument::fromJson(storedLayouts().toUtf8()).array();
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored.at(1).toObject().value(QStringLiteral("createdAt")).toDouble(), 100.0);
    EXPECT_EQ(open()->layouts(), store->layouts()); // reads back equal
}

// ---- presets ------------------------------------------------------------------

TEST(Presets, SixteenInOrderWithTheirRowsAndDistinctIds)
{
    const QList<DashboardLayout>& presets = DashboardLayout::presets();
    ASSERT_EQ(presets.size(), 16);
    const int expectedRows[] = {6, 6, 6, 3, 8, 7, 7, 7, 7, 6, 6, 4, 3, 3, 5, 5};
    QSet<QString> presetIds, itemIds, componentIds;
    int items = 0;
    for (qsizetype p = 0; p < presets.size(); ++p) {
        const DashboardLayout& preset = presets[p];
        SCOPED_TRACE(preset.name.toStdString());
        EXPECT_EQ(preset.isDefault, p == 0);
        EXPECT_TRUE(preset.id.startsWith(QStringLiteral("preset-")));
        presetIds.insert(preset.id);
        const auto rows = grid::packRows(preset.items, 12);
        EXPECT_EQ(int(rows.size()), expectedRows[p]);
        for (const auto& row : rows) {
            int filled = 0;
            for (qsizetype index : row)
                filled += preset.items[index].span;
            EXPECT_EQ(filled, 12);
        }
        for (const DashboardLayoutItem& item : preset.items) {
            ++items;
            itemIds.insert(item.id);
            componentIds.insert(item.componentId);
            EXPECT_FALSE(item.connectionId.has_value());
            EXPECT_EQ(item.id, item.id.toUpper());
            EXPECT_EQ(item.id.size(), 36);
        }
    }
    EXPECT_EQ(presets.first().id, commandCenter);
    EXPECT_EQ(presets.at(3).id, QStringLiteral("preset-minimal"));
    EXPECT_EQ(presetIds.size(), 16);
    EXPECT_EQ(items, 282);
    EXPECT_EQ(itemIds.size(), 282);
    EXPECT_EQ(componentIds.size(), 183);
    // 39 of them have no catalogue entry.
    int unknown = 0;
    for (const QString& id : componentIds)
        unknown += componentcatalogue::entry(id).id.isEmpty() ? 1 : 0;
    EXPECT_EQ(unknown, 39);
    EXPECT_EQ(&DashboardLayout::presets(), &presets); // built once
}

TEST(Presets, OnlyTenRevenueCardsCarryAWritableSetting)
{
    int withConfig = 0;
    for (const DashboardLayout& preset : DashboardLayout::presets())
        for (const DashboardLayoutItem& item : preset.items)
            if (!item.config.isEmpty()) {
                ++withConfig;
                EXPECT_EQ(preset.id, QStringLiteral("preset-revenue-ops"));
                EXPECT_EQ(item.config, (QHash<QString, QString>{{QStringLiteral("readOnly"), QStringLiteral("false")}}));
                EXPECT_NE(item.componentId, QStringLiteral("stripe-balance-card"));
            }
    EXPECT_EQ(withConfig, 10);
}

// ---- the grid -------------------------------------------------------------------

TEST(LayoutGrid, PacksGreedilyInOrder)
{
    using Rows = std::vector<std::vector<qsizetype>>;
    const struct {
        std::vector<int> spans;
        Rows rows;
    } cases[] = {
        {{3, 3, 3, 3, 4}, {{0, 1, 2, 3}, {4}}},
        {{6, 6}, {{0, 1}}},
        {{8, 6, 4}, {{0}, {1, 2}}}, // the 4 is not moved up beside the 8
        {{13, 2}, {{0}, {1}}},      // too wide for the grid: alone on its row
        {{2, 13}, {{0}, {1}}},
        {{}, {}},
        {{12, 12, 1}, {{0}, {1}, {2}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(grid::packRows(c.spans, 12), c.rows);
}

TEST(LayoutGrid, WidthsAndMinimumHeights)
{
    const double column = grid::columnWidth(1000, 12, 8);
    EXPECT_DOUBLE_EQ(column, 72);
    EXPECT_DOUBLE_EQ(grid::cardWidth(column, 4, 8), 312);
    EXPECT_DOUBLE_EQ(grid::cardWidth(column, 12, 8), 952);
    EXPECT_DOUBLE_EQ(3 * grid::cardWidth(column, 4, 8) + 2 * 8, 952);

    const QList<ComponentMetadata>& catalogue = componentcatalogue::entries();
    const struct {
        const char* componentId;
        int height;
    } cases[] = {
        {"vercel-deployment-timeline", 240}, {"vercel-latest-deploy", 120}, {"vercel-build-success-rate-stat", 72},
        {"vercel-status-badge", 36},         {"linear-sla-badge", 72},      {"Vercel-Status-Badge", 72},
    };
    for (const auto& c : cases)
        EXPECT_EQ(grid::cardHeight(QString::fromLatin1(c.componentId), catalogue), c.height) << c.componentId;
    EXPECT_EQ(grid::cardHeight(QStringLiteral("vercel-deployment-timeline"), {}), 72); // empty catalogue
}

TEST(LayoutGrid, QmlRowsCarryFlatIndexAndHeights)
{
    QVariantList items;
    for (auto [id, span] : {std::pair{"vercel-deployment-timeline", 8}, {"vercel-latest-deploy", 6}, {"nope", 4}})
        items.append(QVariantMap{{QStringLiteral("id"), QString::fromLatin1(id)},
                                 {QStringLiteral("componentId"), QString::fromLatin1(id)},
                                 {QStringLiteral("span"), span}});
    LayoutGridQml gridQml;
    const QVariantList rows = gridQml.rows(items, 12);
    ASSERT_EQ(rows.size(), 2);
    const QVariantList second = rows[1].toList();
    ASSERT_EQ(second.size(), 2);
    EXPECT_EQ(second[1].toMap().value(QStringLiteral("flatIndex")).toInt(), 2);
    EXPECT_EQ(second[1].toMap().value(QStringLiteral("minHeight")).toInt(), 72);
    EXPECT_EQ(second[1].toMap().value(QStringLiteral("catalogueHeight")).toInt(), 0);
    EXPECT_EQ(rows[0].toList()[0].toMap().value(QStringLiteral("minHeight")).toInt(), 240);
    EXPECT_DOUBLE_EQ(gridQml.cardWidth(1000, 12, 8, 4), 312);
    EXPECT_DOUBLE_EQ(gridQml.cardWidth(40, 12, 8, 4), 0); // narrower than the gaps
}
