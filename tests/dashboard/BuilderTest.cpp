// The builder's decisions: edits of the layout being edited, drops, the
// palette's filters, presets and saved layouts, saving and the analytics it
// sends, and the card configuration sheet.
#include "platform/analytics/AnalyticsClient.h"
#include "core/settings/Settings.h"
#include "dashboard/builder/DashboardBuilderViewModel.h"
#include "dashboard/builder/ItemConfigModel.h"
#include "dashboard/layouts/DashboardLayoutStore.h"
#include "state/AnalyticsService.h"
#include "support/ScratchDir.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace pellory;
using namespace pellory::dashboard;

namespace {

ComponentMetadata entry(const char* id, ComponentSize size, const char* category,
                        QList<data::IntegrationType> types = {}, const char* name = nullptr)
{
    ComponentMetadata metadata;
    metadata.id = QString::fromLatin1(id);
    metadata.displayName = QString::fromLatin1(name ? name : id);
    metadata.description = QStringLiteral("About ") + metadata.id;
    metadata.size = size;
    metadata.category = QString::fromLatin1(category);
    metadata.integrationTypes = types;
    return metadata;
}

class Builder : public ::testing::Test {
protected:
    void SetUp() override
    {
        client.setTransport(transport);
        client.setEndpoint(QUrl(QStringLiteral("http://127.0.0.1:9/collect")));
        client.configure(QStringLiteral("00000000-0000-0000-0000-000000000000"));
        client.initialize();
    }

    // A builder on a saved layout of `count` stat cards "c0" ….
    std::unique_ptr<DashboardBuilderViewModel> builderWith(int count)
    {
        DashboardLayout layout;
        layout.id = QStringLiteral("edited");
        layout.name = QStringLiteral("Edited");
        layout.createdAt = QDateTime::currentDateTimeUtc();
        for (int i = 0; i < count; ++i)
            layout.items.append({QStringLiteral("c%1").arg(i), QStringLiteral("vercel-deploys-stat"), std::nullopt, 3, {}});
        store->saveLayout(layout);
        return std::make_unique<DashboardBuilderViewModel>(layout, *store, registry, &analytics);
    }
    static QStringList ids(const DashboardBuilderViewModel& builder)
    {
        QStringList list;
        for (const DashboardLayoutItem& item : builder.editingLayout().items)
            list << item.id;
        return list;
    }
    [[nodiscard]] QStringList sent() const
    {
        QStringList names;
        for (const auto& signal : transport->signals_)
            names << signal.name;
        return names;
    }

    test::ScratchDir dir;
    Settings settings{dir.filePath(QStringLiteral("pellory.ini"))};
    std::unique_ptr<DashboardLayoutStore> store = std::make_unique<DashboardLayoutStore>(settings);
    ComponentRegistry registry;
    std::shared_ptr<analytics::RecordingTransport> transport = std::make_shared<analytics::RecordingTransport>();
    analytics::AnalyticsClient client;
    AnalyticsService analytics{&settings, client};
};

} // namespace

TEST_F(Builder, StartsCleanWithThePaletteShown)
{
    auto builder = builderWith(2);
    EXPECT_FALSE(builder->hasUnsavedChanges());
    EXPECT_TRUE(builder->showPalette());
    EXPECT_FALSE(builder->isEditingName());
    EXPECT_TRUE(builder->searchText().isEmpty());
    EXPECT_FALSE(builder->selectedCategory());
    EXPECT_FALSE(builder->selectedSize());
    EXPECT_FALSE(builder->selectedItemId());
    EXPECT_FALSE(builder->dropTargetIndex());
    EXPECT_EQ(builder->filteredComponents().size(), registry.count());
}

TEST_F(Builder, WholeRowsUseTheFirstComponentOfTheirSize)
{
    const struct {
        AddRowType type;
        ComponentSize size;
        int cards;
        int span;
    } cases[] = {
        {AddRowType::badges, ComponentSize::small, 6, 2},
        {AddRowType::stats, ComponentSize::stat, 4, 3},
        {AddRowType::cards, ComponentSize::medium, 3, 4},
        {AddRowType::widgets, ComponentSize::large, 2, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cards);
        auto builder = builderWith(2);
        builder->addRow(c.type);
        const QList<DashboardLayoutItem>& items = builder->editingLayout().items;
        ASSERT_EQ(items.size(), 2 + c.cards);
        QSet<QString> newIds;
        for (qsizetype i = 2; i < items.size(); ++i) {
            EXPECT_EQ(items[i].componentId, registry.componentsOfSize(c.size).first().id);
            EXPECT_EQ(items[i].span, c.span);
            EXPECT_TRUE(items[i].config.isEmpty());
            newIds.insert(items[i].id);
        }
        EXPECT_EQ(newIds.size(), c.cards);
        EXPECT_TRUE(builder->hasUnsavedChanges());
    }
    EXPECT_TRUE(sent().isEmpty()); // rows send nothing

    // A size the catalogue lacks adds nothing.
    registry.setAllComponents({entry("only-badge", ComponentSize::small, "stats")});
    auto builder = builderWith(1);
    builder->addRow(AddRowType::cards);
    EXPECT_EQ(builder->editingLayout().items.size(), 1);
    EXPECT_FALSE(builder->hasUnsavedChanges());
}

TEST_F(Builder, InsertIndexesAndSpansAreClamped)
{
    const ComponentMetadata card = entry("vercel-latest-deploy", ComponentSize::medium, "deployment");
    const struct {
        int index;
        qsizetype landsAt;
    } inserts[] = {{-3, 0}, {0, 0}, {2, 2}, {5, 5}, {99, 5}};
    for (const auto& c : inserts) {
        auto builder = builderWith(5);
        builder->insertComponent(card, c.index);
        ASSERT_EQ(builder->editingLayout().items.size(), 6);
        EXPECT_EQ(builder->editingLayout().items[c.landsAt].componentId, card.id) << c.index;
        EXPECT_EQ(builder->editingLayout().items[c.landsAt].span, 4);
    }

    const struct {
        int asked;
        int stored;
    } spans[] = {{0, 1}, {-4, 1}, {1, 1}, {7, 7}, {12, 12}, {13, 12}};
    auto builder = builderWith(1);
    for (const auto& c : spans) {
        builder->updateSpan(QStringLiteral("c0"), c.asked);
        EXPECT_EQ(builder->editingLayout().items[0].span, c.stored) << c.asked;
    }
}

TEST_F(Builder, MovesFollowListMoveSemantics)
{
    const struct {
        const char* name;
        QString id;
        int destination;
        QStringList order;
        bool unsaved;
    } cases[] = {
        {"first to 3", QStringLiteral("c0"), 3, {"c1", "c2", "c0", "c3", "c4"}, true},
        {"first to the end", QStringLiteral("c0"), 5, {"c1", "c2", "c3", "c4", "c0"}, true},
        {"first before the second", QStringLiteral("c0"), 1, {"c0", "c1", "c2", "c3", "c4"}, true},
        {"first before the third", QStringLiteral("c0"), 2, {"c1", "c0", "c2", "c3", "c4"}, true},
        {"onto itself", QStringLiteral("c2"), 2, {"c0", "c1", "c2", "c3", "c4"}, true},
        {"last to the front", QStringLiteral("c4"), 0, {"c4", "c0", "c1", "c2", "c3"}, true},
        {"past the end", QStringLiteral("c1"), 40, {"c0", "c2", "c3", "c4", "c1"}, true},
        {"unknown card", QStringLiteral("zz"), 1, {"c0", "c1", "c2", "c3", "c4"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto builder = builderWith(5);
        builder->moveItem(c.id, c.destination);
        EXPECT_EQ(ids(*builder), c.order);
        EXPECT_EQ(builder->hasUnsavedChanges(), c.unsaved);
    }
}

// The drop targets of the canvas: a card (its flat index), the append area
// (the card count) and the empty state (0).
TEST_F(Builder, DropsInsertOrMoveAtTheirTarget)
{
    const struct {
        const char* name;
        QStringList texts;
        int index;
        QStringList order; // "new" stands for the inserted card
        bool targetCleared;
    } cases[] = {
        {"palette on the third card", {"palette:vercel-latest-deploy"}, 2, {"c0", "c1", "new", "c2", "c3", "c4"}, true},
        {"palette on the append area", {"palette:vercel-latest-deploy"}, 5, {"c0", "c1", "c2", "c3", "c4", "new"}, true},
        {"palette on a stale index", {"palette:vercel-latest-deploy"}, 9, {"c0", "c1", "c2", "c3", "c4", "new"}, true},
        {"first card on the second", {"canvas:c0"}, 1, {"c0", "c1", "c2", "c3", "c4"}, true},
        {"first card on the third", {"canvas:c0"}, 2, {"c1", "c0", "c2", "c3", "c4"}, true},
        {"first card on the append area", {"canvas:c0"}, 5, {"c1", "c2", "c3", "c4", "c0"}, true},
        {"only the first of two texts", {"canvas:c4", "palette:vercel-latest-deploy"}, 0, {"c4", "c0", "c1", "c2", "c3"}, true},
        {"unknown card id", {"canvas:nope"}, 1, {"c0", "c1", "c2", "c3", "c4"}, true},
        {"unknown component", {"palette:nope"}, 1, {"c0", "c1", "c2", "c3", "c4"}, false},
        {"another prefix", {"Palette:vercel-latest-deploy"}, 1, {"c0", "c1", "c2", "c3", "c4"}, false},
        {"plain text", {"hello"}, 1, {"c0", "c1", "c2", "c3", "c4"}, false},
        {"no text", {}, 1, {"c0", "c1", "c2", "c3", "c4"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto builder = builderWith(5);
        builder->setDropTargetIndex(c.index);
        builder->handleDrop(c.texts, c.index);
        QStringList order = ids(*builder);
        for (QString& id : order)
            if (!id.startsWith(QLatin1Char('c')) || id.size() > 2)
                id = QStringLiteral("new");
        EXPECT_EQ(order, c.order);
        EXPECT_EQ(builder->dropTargetIndex().has_value(), !c.targetCleared);
    }

    // An empty layout takes a palette drop at 0.
    auto empty = builderWith(0);
    empty->handleDrop({QStringLiteral("palette:vercel-status-badge")}, 0);
    ASSERT_EQ(empty->editingLayout().items.size(), 1);
    EXPECT_EQ(empty->editingLayout().items[0].span, 2);
}

TEST_F(Builder, ConfigConnectionRemoveAndClear)
{
    auto builder = builderWith(3);
    builder->updateConfig(QStringLiteral("c1"), QStringLiteral("readOnly"), QStringLiteral("false"));
    EXPECT_EQ(builder->editingLayout().items[1].config.value(QStringLiteral("readOnly")), QStringLiteral("false"));
    builder->updateConfig(QStringLiteral("c1"), QStringLiteral("readOnly"), std::nullopt);
    EXPECT_FALSE(builder->editingLayout().items[1].config.contains(QStringLiteral("readOnly")));
    builder->updateConnection(QStringLiteral("c1"), QStringLiteral("conn"));
    EXPECT_EQ(builder->editingLayout().items[1].connectionId, QStringLiteral("conn"));
    builder->updateConnection(QStringLiteral("c1"), std::nullopt);
    EXPECT_FALSE(builder->editingLayout().items[1].connectionId.has_value());

    // Unknown ids change nothing and leave nothing unsaved.
    auto untouched = builderWith(2);
    untouched->updateConfig(QStringLiteral("x"), QStringLiteral("k"), QStringLiteral("v"));
    untouched->updateConnection(QStringLiteral("x"), QStringLiteral("c"));
    untouched->updateSpan(QStringLiteral("x"), 3);
    EXPECT_FALSE(untouched->hasUnsavedChanges());
    // ...except removing, which marks unsaved and clears a matching selection.
    untouched->selectItem(QStringLiteral("x"));
    untouched->removeItem(QStringLiteral("x"));
    EXPECT_TRUE(untouched->hasUnsavedChanges());
    EXPECT_FALSE(untouched->selectedItemId());
    EXPECT_EQ(untouched->editingLayout().items.size(), 2);
    EXPECT_TRUE(sent().isEmpty());

    builder->toggleSelection(QStringLiteral("c2"));
    EXPECT_EQ(builder->selectedItemId(), QStringLiteral("c2"));
    builder->toggleSelection(QStringLiteral("c2"));
    EXPECT_FALSE(builder->selectedItemId());
    builder->selectItem(QStringLiteral("c2"));
    builder->removeItem(QStringLiteral("c2"));
    EXPECT_FALSE(builder->selectedItemId());
    EXPECT_EQ(sent(), QStringList{QStringLiteral("dashboard_card_removed")});
    EXPECT_EQ(transport->signals_.last().parameters.value(QStringLiteral("componentId")), QStringLiteral("vercel-deploys-stat"));

    builder->selectItem(QStringLiteral("c0"));
    builder->clearAll();
    EXPECT_TRUE(builder->editingLayout().items.isEmpty());
    EXPECT_FALSE(builder->selectedItemId());
    EXPECT_TRUE(builder->hasUnsavedChanges());
}

TEST_F(Builder, LoadingAPresetCopiesItWithoutTouchingTheStore)
{
    auto builder = builderWith(1);
    const QString storedBefore = settings.storedText(DashboardLayoutStore::layoutsKey).value_or(QString());
    const DashboardLayout devOps = DashboardLayout::presets().at(1);
    builder->loadPreset(devOps.id);
    const DashboardLayout& edited = builder->editingLayout();
    EXPECT_EQ(edited.name, QStringLiteral("DevOps Focus"));
    EXPECT_FALSE(edited.isDefault);
    EXPECT_NE(edited.id, devOps.id);
    ASSERT_EQ(edited.items.size(), devOps.items.size());
    for (qsizetype i = 0; i < edited.items.size(); ++i) {
        EXPECT_NE(edited.items[i].id, devOps.items[i].id);
        EXPECT_EQ(edited.items[i].componentId, devOps.items[i].componentId);
    }
    EXPECT_TRUE(builder->hasUnsavedChanges());
    EXPECT_EQ(settings.storedText(DashboardLayoutStore::layoutsKey).value_or(QString()), storedBefore);
}

TEST_F(Builder, ActivatingStoresInPlaceAndReportsTheCardCount)
{
    store->saveLayout(DashboardLayout{QStringLiteral("other"), QStringLiteral("Other"), {}, false, QDateTime::currentDateTimeUtc()});
    auto builder = builderWith(6);
    builder->addComponent(entry("vercel-latest-deploy", ComponentSize::medium, "deployment"));
    builder->addComponent(entry("vercel-status-badge", ComponentSize::small, "deployment"));
    builder->activateLayout();
    EXPECT_FALSE(builder->hasUnsavedChanges());
    ASSERT_EQ(store->layouts().size(), 2);
    EXPECT_EQ(store->layouts()[0].id, QStringLiteral("other"));
    EXPECT_EQ(store->layouts()[1].items.size(), 8); // replaced in place
    EXPECT_EQ(store->activeLayoutId(), QStringLiteral("edited"));
    EXPECT_EQ(settings.find<QString>(DashboardLayoutStore::activeKey), QStringLiteral("edited"));
    ASSERT_EQ(sent(), (QStringList{"dashboard_card_added", "dashboard_card_added", "dashboard_layout_activated"}));
    EXPECT_EQ(transport->signals_[0].parameters,
              (QHash<QString, QString>{{"componentId", "vercel-latest-deploy"}, {"category", "deployment"}}));
    EXPECT_EQ(transport->signals_[2].parameters, (QHash<QString, QString>{{"cardCount", "8"}}));
}

TEST_F(Builder, NothingIsSentWithAnalyticsOff)
{
    analytics.setEnabled(false);
    auto builder = builderWith(2);
    builder->addComponentById(QStringLiteral("vercel-latest-deploy"));
    builder->removeItem(QStringLiteral("c0"));
    builder->activateLayout();
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_EQ(store->layouts().last().items.size(), 2); // the edits behave the same
    EXPECT_FALSE(builder->hasUnsavedChanges());
}

TEST_F(Builder, TheProtectedLayoutIsActivatedButNotStored)
{
    DashboardBuilderViewModel builder(DashboardLayout::presets().first(), *store, registry, &analytics);
    builder.clearAll();
    builder.activateLayout();
    EXPECT_TRUE(store->layouts().isEmpty());
    EXPECT_EQ(store->activeLayoutId(), QStringLiteral("preset-command-center"));
    EXPECT_FALSE(builder.hasUnsavedChanges());
}

TEST_F(Builder, PaletteFiltersBySizeCategoryAndSearch)
{
    registry.setAllComponents({
        entry("a", ComponentSize::stat, "stats", {}, "Deploy Count"),
        entry("b", ComponentSize::stat, "deployment", {}, "Builds"),
        entry("c", ComponentSize::medium, "deployment", {}, "Deploys"),
        entry("d", ComponentSize::stat, "Monitoring", {}, "Errors"),
        entry("e", ComponentSize::stat, "zeta", {}, "Zed"),
    });
    auto builder = builderWith(0);
    auto idsOf = [&] {
        QStringList list;
        for (const ComponentMetadata& metadata : builder->filteredComponents())
            list << metadata.id;
        return list;
    };
    builder->setSelectedSize(ComponentSize::stat);
    builder->setSearchText(QStringLiteral("DEPLOY")); // name "Deploy Count", category "deployment"
    EXPECT_EQ(idsOf(), (QStringList{"a", "b"}));
    builder->setSearchText(QStringLiteral("about e")); // the description
    EXPECT_EQ(idsOf(), QStringList{"e"});
    builder->setSearchText(QStringLiteral("Y C"));
    EXPECT_EQ(idsOf(), QStringList{"a"}); // a space is text too: "Deploy Count"
    builder->setSearchText({});
    builder->chooseCategory(QStringLiteral("deployment"));
    EXPECT_EQ(idsOf(), QStringList{"b"});
    builder->chooseSize({});
    EXPECT_EQ(idsOf(), (QStringList{"b", "c"}));
    EXPECT_EQ(builder->filteredCount(), 2);
    builder->chooseCategory({});

    // Sections: plain string order, upper case first.
    QStringList sections;
    for (const QVariant& section : builder->paletteSections())
        sections << section.toMap().value(QStringLiteral("category")).toString();
    EXPECT_EQ(sections, (QStringList{"Monitoring", "deployment", "stats", "zeta"}));
    // Chips list every category even when the filters hide some.
    builder->setSearchText(QStringLiteral("zed"));
    EXPECT_EQ(builder->categoryChips().size(), 5);
    EXPECT_EQ(builder->paletteSections().size(), 1);
}

TEST_F(Builder, CategoryTitlesAndSymbols)
{
    const struct {
        const char* category;
        const char* title;
        const char* icon;
    } cases[] = {
        {"stats", "Stats", "number.square.fill"},
        {"insight", "Weekly Insight", "chart.bar.doc.horizontal"},
        {"projectMgmt", "Project Management", "rectangle.stack"},
        {"github", "GitHub", "chevron.left.forwardslash.chevron.right"},
        {"Stats", "Stats", "square.grid.2x2"},
        {"google workspace", "Google Workspace", "square.grid.2x2"},
        {"INFRASTRUCTURE", "Infrastructure", "square.grid.2x2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DashboardBuilderViewModel::categoryTitle(QString::fromLatin1(c.category)), QString::fromLatin1(c.title));
        EXPECT_EQ(DashboardBuilderViewModel::categoryIcon(QString::fromLatin1(c.category)), QString::fromLatin1(c.icon));
    }
    EXPECT_EQ(DashboardBuilderViewModel::presetSymbol(QStringLiteral("Minimal Monitor")),
              QStringLiteral("gauge.with.dots.needle.bottom.50percent"));
    EXPECT_EQ(DashboardBuilderViewModel::presetSymbol(QStringLiteral("minimal monitor")), QStringLiteral("rectangle.3.group"));
}

TEST_F(Builder, PresetCardsCountBadgesCardsAndWidgetsOnly)
{
    auto builder = builderWith(0);
    const QVariantList cards = builder->presetCards();
    ASSERT_EQ(cards.size(), 16);
    auto chips = [&](int index) {
        QStringList texts;
        for (const QVariant& chip : cards[index].toMap().value(QStringLiteral("chips")).toList())
            texts << chip.toMap().value(QStringLiteral("text")).toString();
        return texts;
    };
    // Minimal Monitor: 4 stats (not counted), 6 badges, 3 cards.
    EXPECT_EQ(chips(3), (QStringList{"6 badges", "3 cards"}));
    // Notion Workspace: two of its three cards have no catalogue entry.
    EXPECT_EQ(chips(12), (QStringList{"6 badges", "1 cards", "1 widgets"}));
    EXPECT_TRUE(cards[0].toMap().value(QStringLiteral("isDefault")).toBool());
    EXPECT_FALSE(cards[1].toMap().value(QStringLiteral("isDefault")).toBool());

    registry.setAllComponents({entry("vercel-deploys-stat", ComponentSize::stat, "stats")});
    for (const QVariant& card : builder->presetCards())
        EXPECT_TRUE(card.toMap().value(QStringLiteral("chips")).toList().isEmpty());
}

TEST_F(Builder, SavedLayoutRowsFollowTheStore)
{
    auto builder = builderWith(2); // saves "edited"
    QSignalSpy changed(builder.get(), &DashboardBuilderViewModel::savedLayoutsChanged);
    store->setActive(QStringLiteral("edited"));
    QVariantList rows = builder->savedLayoutRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows[0].toMap().value(QStringLiteral("isActive")).toBool());
    EXPECT_TRUE(rows[0].toMap().value(QStringLiteral("summary")).toString().startsWith(QStringLiteral("2 components \u2022 ")));

    builder->duplicateSavedLayout(QStringLiteral("edited"));
    rows = builder->savedLayoutRows();
    ASSERT_EQ(rows.size(), 2);
    const QString copyId = rows[1].toMap().value(QStringLiteral("id")).toString();
    EXPECT_EQ(rows[1].toMap().value(QStringLiteral("name")).toString(), QStringLiteral("Edited Copy"));
    builder->activateSavedLayout(copyId);
    EXPECT_EQ(settings.find<QString>(DashboardLayoutStore::activeKey), copyId);
    EXPECT_FALSE(builder->savedLayoutRows()[0].toMap().value(QStringLiteral("isActive")).toBool());
    EXPECT_FALSE(builder->hasUnsavedChanges()); // the editor is not touched

    builder->loadSavedLayout(copyId);
    EXPECT_NE(builder->editingLayout().id, copyId);
    EXPECT_TRUE(builder->hasUnsavedChanges());
    builder->deleteSavedLayout(QStringLiteral("edited"));
    EXPECT_EQ(builder->savedLayoutRows().size(), 1);
    EXPECT_GE(changed.count(), 3);

    // A preset id is active: no row is marked.
    store->setActive(QStringLiteral("preset-minimal"));
    EXPECT_FALSE(builder->savedLayoutRows()[0].toMap().value(QStringLiteral("isActive")).toBool());
}

// ---- the card configuration sheet ----------------------------------------------

namespace {

data::IntegrationConnection connection(const char* id, const char* label, data::IntegrationType type)
{
    data::IntegrationConnection made;
    made.id = QString::fromLatin1(id);
    made.label = QString::fromLatin1(label);
    made.type = type;
    return made;
}

} // namespace

TEST_F(Builder, CardSheetOffersWhatTheCardSupports)
{
    using data::IntegrationType;
    registry.setAllComponents({
        entry("stripe-card", ComponentSize::medium, "payments", {IntegrationType::stripe}, "Stripe Card"),
        entry("stripe-badge", ComponentSize::small, "payments", {IntegrationType::stripe}),
        entry("mixed", ComponentSize::large, "payments", {IntegrationType::linear, IntegrationType::stripe}),
        entry("plain", ComponentSize::stat, "stats"),
    });
    QList<data::IntegrationConnection> connections;
    ConnectionsOfType lookup = [&](IntegrationType type) {
        QList<data::IntegrationConnection> found;
        for (const auto& c : connections)
            if (c.type == type)
                found.append(c);
        return found;
    };
    const struct {
        const char* name;
        const char* componentId;
        QList<data::IntegrationConnection> connections;
        bool picker;
        bool readOnly;
        QStringList options;
    } cases[] = {
        {"one connection hides the picker", "stripe-card", {connection("s1", "Live", IntegrationType::stripe)}, false, true, {"Default", "Live"}},
        {"two connections show it", "stripe-card",
         {connection("s1", "Live", IntegrationType::stripe), connection("s2", "Test", IntegrationType::stripe)}, true, true,
         {"Default", "Live", "Test"}},
        {"a small Stripe card has no switch", "stripe-badge",
         {connection("s1", "Live", IntegrationType::stripe), connection("s2", "Test", IntegrationType::stripe)}, true, false,
         {"Default", "Live", "Test"}},
        {"Stripe second: switch, picker of the first type", "mixed",
         {connection("s1", "Live", IntegrationType::stripe), connection("s2", "Test", IntegrationType::stripe),
          connection("l1", "Team A", IntegrationType::linear), connection("l2", "Team B", IntegrationType::linear)},
         true, true, {"Default", "Team A", "Team B"}},
        {"no integration", "plain", {connection("s1", "Live", IntegrationType::stripe)}, false, false, {"Default"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        connections = c.connections;
        auto builder = builderWith(0);
        builder->addComponentById(QString::fromLatin1(c.componentId));
        builder->selectItem(builder->editingLayout().items.first().id);
        ItemConfigModel sheet(*builder, lookup);
        EXPECT_TRUE(sheet.hasMetadata());
        EXPECT_EQ(sheet.showConnectionPicker(), c.picker);
        EXPECT_EQ(sheet.showReadOnly(), c.readOnly);
        QStringList labels;
        for (const QVariant& option : sheet.connectionOptions())
            labels << option.toMap().value(QStringLiteral("label")).toString();
        EXPECT_EQ(labels, c.options);
    }
}

TEST_F(Builder, CardSheetWritesSpanConnectionAndReadOnly)
{
    using data::IntegrationType;
    const QList<data::IntegrationConnection> connections{connection("s1", "Live", IntegrationType::stripe),
                                                         connection("s2", "Test", IntegrationType::stripe)};
    auto builder = builderWith(1);
    builder->addComponentById(QStringLiteral("stripe-invoice-card"));
    const QString id = builder->editingLayout().items.last().id;
    builder->selectItem(id);
    builder->setHasUnsavedChanges(false);
    ItemConfigModel sheet(*builder, [&](IntegrationType) { return connections; });
    QSignalSpy changed(&sheet, &ItemConfigModel::changed);
    auto card = [&] { return builder->selectedItem().value(); };

    EXPECT_EQ(sheet.sizeChipText(), QStringLiteral("Card"));
    EXPECT_EQ(sheet.sizeChipColor(), QStringLiteral("hvPrimary"));
    EXPECT_TRUE(sheet.readOnlyOn()); // no key: on
    sheet.setReadOnly(false);
    EXPECT_EQ(card().config.value(QStringLiteral("readOnly")), QStringLiteral("false"));
    EXPECT_FALSE(sheet.readOnlyOn());
    EXPECT_TRUE(builder->hasUnsavedChanges());
    sheet.setReadOnly(true);
    EXPECT_FALSE(card().config.contains(QStringLiteral("readOnly")));
    builder->updateConfig(id, QStringLiteral("readOnly"), QStringLiteral("no"));
    EXPECT_TRUE(sheet.readOnlyOn()); // any other text is on

    sheet.chooseConnection(QStringLiteral("s2"));
    EXPECT_EQ(card().connectionId, QStringLiteral("s2"));
    EXPECT_EQ(sheet.connectionIndex(), 2);
    sheet.chooseConnection(QString()); // "Default"
    EXPECT_FALSE(card().connectionId.has_value());
    EXPECT_EQ(sheet.connectionIndex(), 0);

    sheet.setSpan(12);
    EXPECT_EQ(sheet.spanLabel(), QStringLiteral("12 / 12 columns"));
    sheet.setSpan(13);
    EXPECT_EQ(card().span, 12);
    sheet.setSpan(0);
    EXPECT_EQ(card().span, 1);
    EXPECT_GE(changed.count(), 6);

    // A card the catalogue does not know shows only the header.
    builder->handleDrop({}, 0);
    DashboardLayout unknown = builder->editingLayout();
    unknown.items.first().componentId = QStringLiteral("not-a-component");
    builder->loadLayout(unknown);
    builder->selectItem(builder->editingLayout().items.first().id);
    EXPECT_TRUE(sheet.hasItem());
    EXPECT_FALSE(sheet.hasMetadata());
    builder->selectItem({});
    EXPECT_FALSE(sheet.hasItem());
}
