// The builder's views offscreen, with a real store, catalogue and builder:
// drops through a real Drag, the empty canvas, the palette and the sheets.
#include "DashboardTestSupport.h"

#include "dashboard/DashboardScreenModel.h"
#include "dashboard/builder/DashboardBuilderViewModel.h"
#include "dashboard/builder/ItemConfigModel.h"
#include "SceneItems.h"
#include "support/QmlScene.h"

#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

using namespace pellory;
using namespace pellory::dashboard;
using namespace pellory::test::sceneitems;
using pellory::test::QmlScene;

namespace {

class BuilderViews : public ::testing::Test {
protected:
    void SetUp() override
    {
        DashboardServices services = world.services();
        services.connectionsOfType = [this](data::IntegrationType) { return connections; };
        DashboardServices::setCurrent(services);
    }
    void TearDown() override { DashboardServices::setCurrent(std::nullopt); }

    // A builder on a saved layout of the given cards.
    std::unique_ptr<DashboardBuilderViewModel> builderOf(const QList<std::pair<const char*, int>>& cards)
    {
        DashboardLayout layout;
        layout.id = QStringLiteral("edited");
        layout.name = QStringLiteral("Edited");
        layout.createdAt = QDateTime::currentDateTimeUtc();
        int n = 0;
        for (const auto& [componentId, span] : cards)
            layout.items.append({QStringLiteral("card%1").arg(n++), QString::fromLatin1(componentId), std::nullopt, span, {}});
        return std::make_unique<DashboardBuilderViewModel>(layout, *world.layouts, registry);
    }
    bool loadInline(QmlScene& scene, const QString& body)
    {
        QFile file(world.home.filePath(QStringLiteral("Inline.qml")));
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write(body.toUtf8());
        file.close();
        return scene.loadClean(QUrl::fromLocalFile(file.fileName()));
    }
    static QPointF centreOf(QQuickItem* item) { return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)); }

    test::DashboardWorld world;
    ComponentRegistry registry;
    QList<data::IntegrationConnection> connections;
};

const char* const canvasScene = R"(import QtQuick
import Pellory.Dashboard
Item {
    width: 1000
    height: 760
    DashboardBuilderCanvasView {
        id: canvas
        objectName: "canvas"
        anchors.fill: parent
        viewModel: builderModel
    }
    // A drag inside the window, as the palette's rows make one.
    Item {
        id: dragger
        objectName: "dragger"
        width: 4
        height: 4
        property string dragPayload: "palette:vercel-latest-deploy"
        Drag.keys: ["text/plain"]
        Drag.hotSpot.x: 2
        Drag.hotSpot.y: 2
    }
    function startDrag(x, y) { dragger.x = x - 2; dragger.y = y - 2; dragger.Drag.active = true }
    function moveDrag(x, y) { dragger.x = x - 2; dragger.y = y - 2 }
    function dropDrag() { return dragger.Drag.drop() }
}
)";

} // namespace

TEST_F(BuilderViews, ADragFromThePaletteDropsBeforeTheCardItHovers)
{
    auto builder = builderOf({{"vercel-deployment-timeline", 8}, {"vercel-latest-deploy", 6}, {"vercel-build-status", 4}});
    QmlScene scene;
    scene.setContextObject(QStringLiteral("builderModel"), builder.get());
    ASSERT_TRUE(loadInline(scene, QString::fromLatin1(canvasScene)));
    // Rows [8] and [6, 4]: the span-4 card is the third, flat index 2, on the second row.
    QQuickItem* third = find(scene, QStringLiteral("canvasCard_2"));
    QQuickItem* second = find(scene, QStringLiteral("canvasCard_1"));
    ASSERT_NE(third, nullptr);
    EXPECT_NEAR(centreOf(third).y(), centreOf(second).y(), 0.5);
    EXPECT_GT(centreOf(third).x(), centreOf(second).x());

    const QPointF target = centreOf(third);
    QMetaObject::invokeMethod(scene.rootObject(), "startDrag", Q_ARG(QVariant, target.x()), Q_ARG(QVariant, target.y()));
    QCoreApplication::processEvents();
    EXPECT_EQ(builder->dropTargetIndex(), 2);
    QQuickItem* marker = findIn(third, QStringLiteral("insertionMarker"));
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->isVisible());

    QVariant action;
    QMetaObject::invokeMethod(scene.rootObject(), "dropDrag", Q_RETURN_ARG(QVariant, action));
    QCoreApplication::processEvents();
    EXPECT_EQ(action.toInt(), int(Qt::CopyAction)); // accepted
    const QList<DashboardLayoutItem>& items = builder->editingLayout().items;
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[2].componentId, QStringLiteral("vercel-latest-deploy"));
    EXPECT_EQ(items[3].id, QStringLiteral("card2"));
    EXPECT_FALSE(builder->dropTargetIndex().has_value());
    scene.expectNoWarnings();
}

TEST_F(BuilderViews, AppendAreaHighlightsAndSelectionBorders)
{
    auto builder = builderOf({{"vercel-latest-deploy", 4}, {"vercel-build-status", 4}});
    QmlScene scene;
    scene.setContextObject(QStringLiteral("builderModel"), builder.get());
    ASSERT_TRUE(loadInline(scene, QString::fromLatin1(canvasScene)));
    QQuickItem* append = find(scene, QStringLiteral("appendDropZone"));
    ASSERT_NE(append, nullptr);
    EXPECT_FALSE(append->property("targeted").toBool());
    builder->setDropTargetIndex(2);
    EXPECT_TRUE(append->property("targeted").toBool());
    builder->setDropTargetIndex(std::nullopt);

    // A click on the card selects it, a second click clears the selection.
    QQuickItem* preview = findIn(find(scene, QStringLiteral("canvasCard_1")), QStringLiteral("cardPreview"));
    click(scene, preview);
    EXPECT_EQ(builder->selectedItemId(), QStringLiteral("card1"));
    click(scene, preview);
    EXPECT_FALSE(builder->selectedItemId());

    // The remove button removes through the builder; the last card leaves the empty state.
    click(scene, findIn(find(scene, QStringLiteral("canvasCard_1")), QStringLiteral("removeButton")));
    click(scene, findIn(find(scene, QStringLiteral("canvasCard_0")), QStringLiteral("removeButton")));
    EXPECT_TRUE(builder->editingLayout().items.isEmpty());
    EXPECT_TRUE(shown(find(scene, QStringLiteral("builderEmptyState"))));
    EXPECT_FALSE(shown(find(scene, QStringLiteral("canvasGrid"))));
    scene.expectNoWarnings();
}

TEST_F(BuilderViews, EmptyCanvasOffersPresetsAndRows)
{
    auto builder = builderOf({});
    QmlScene scene;
    scene.setContextObject(QStringLiteral("builderModel"), builder.get());
    ASSERT_TRUE(loadInline(scene, QString::fromLatin1(canvasScene)));
    EXPECT_TRUE(shown(find(scene, QStringLiteral("builderEmptyState"))));
    EXPECT_FALSE(shown(find(scene, QStringLiteral("appendDropZone"))));
    QQuickItem* stats = find(scene, QStringLiteral("addRow_Stats"));
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(stats->property("help").toString(), QStringLiteral("Add a row of stats"));

    click(scene, find(scene, QStringLiteral("addRow_Cards")));
    ASSERT_EQ(builder->editingLayout().items.size(), 3);
    EXPECT_EQ(builder->editingLayout().items.last().span, 4);
    EXPECT_TRUE(shown(find(scene, QStringLiteral("canvasGrid"))));

    builder->clearAll();
    QCoreApplication::processEvents();
    click(scene, find(scene, QStringLiteral("presetChip_preset-devops-focus")));
    EXPECT_EQ(builder->editingLayout().name, QStringLiteral("DevOps Focus"));
    EXPECT_EQ(builder->editingLayout().items.size(), 19);
    EXPECT_TRUE(shown(find(scene, QStringLiteral("canvasGrid"))));
    scene.expectNoWarnings();
}

TEST_F(BuilderViews, PaletteSearchesFiltersAndAdds)
{
    auto builder = builderOf({});
    QmlScene scene(QSize(280, 760));
    scene.setContextObject(QStringLiteral("builderModel"), builder.get());
    ASSERT_TRUE(loadInline(scene, QStringLiteral(R"(import QtQuick
import Pellory.Dashboard
DashboardBuilderPaletteView { width: 280; height: 760; viewModel: builderModel })")));
    QQuickItem* count = find(scene, QStringLiteral("paletteCount"));
    EXPECT_EQ(count->property("text").toString(), QString::number(registry.count()));
    QQuickItem* clear = find(scene, QStringLiteral("paletteClearSearch"));
    EXPECT_FALSE(shown(clear));
    builder->setSearchText(QStringLiteral("zzz-nothing"));
    EXPECT_TRUE(shown(clear));
    EXPECT_EQ(count->property("text").toString(), QStringLiteral("0"));
    click(scene, clear);
    EXPECT_TRUE(builder->searchText().isEmpty());
    EXPECT_FALSE(shown(clear));

    click(scene, find(scene, QStringLiteral("sizeChip_Cards")));
    EXPECT_EQ(builder->selectedSize(), ComponentSize::medium);
    EXPECT_EQ(count->property("text").toString(), QString::number(registry.componentsOfSize(ComponentSize::medium).size()));
    click(scene, find(scene, QStringLiteral("sizeChip_All")));
    EXPECT_FALSE(builder->selectedSize());

    click(scene, find(scene, QStringLiteral("categoryChip_Google Workspace")));
    EXPECT_EQ(builder->selectedCategory(), QStringLiteral("Google Workspace"));
    click(scene, find(scene, QStringLiteral("categoryChip_Google Workspace"))); // stays selected
    EXPECT_EQ(builder->selectedCategory(), QStringLiteral("Google Workspace"));
    click(scene, find(scene, QStringLiteral("paletteRow_drive-activity-widget")));
    ASSERT_EQ(builder->editingLayout().items.size(), 1);
    EXPECT_EQ(builder->editingLayout().items[0].componentId, QStringLiteral("drive-activity-widget"));
    EXPECT_EQ(builder->editingLayout().items[0].span, 6);
    EXPECT_EQ(find(scene, QStringLiteral("paletteRow_drive-activity-widget"))->property("dragPayload").toString(),
              QStringLiteral("palette:drive-activity-widget"));
    click(scene, find(scene, QStringLiteral("categoryChip_All")));
    EXPECT_FALSE(builder->selectedCategory());
    scene.expectNoWarnings();
}

TEST_F(BuilderViews, SavedLayoutsSheetListsActivatesAndDeletes)
{
    auto builder = builderOf({{"vercel-latest-deploy", 4}});
    QmlScene scene(QSize(900, 700));
    scene.setContextObject(QStringLiteral("builderModel"), builder.get());
    ASSERT_TRUE(loadInline(scene, QStringLiteral(R"(import QtQuick
import Pellory.Dashboard
Item {
    width: 900
    height: 700
    SavedLayoutsSheet { id: sheet; viewModel: builderModel }
    function openSheet() { sheet.open() }
})")));
    QMetaObject::invokeMethod(scene.rootObject(), "openSheet");
    QCoreApplication::processEvents();
    EXPECT_TRUE(shown(find(scene, QStringLiteral("savedLayoutsEmpty"))));

    world.layouts->saveLayout(builder->editingLayout());
    world.layouts->addLayout(DashboardLayout::presets().at(3), QStringLiteral("Second"));
    QCoreApplication::processEvents();
    EXPECT_FALSE(shown(find(scene, QStringLiteral("savedLayoutsEmpty"))));
    QQuickItem* first = find(scene, QStringLiteral("savedLayoutRow_edited"));
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(shown(findIn(first, QStringLiteral("activeChip"))));
    click(scene, findIn(first, QStringLiteral("activateButton")));
    EXPECT_EQ(world.settings->find<QString>(DashboardLayoutStore::activeKey), QStringLiteral("edited"));
    first = find(scene, QStringLiteral("savedLayoutRow_edited")); // the rows are drawn anew
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(shown(findIn(first, QStringLiteral("activeChip"))));
    EXPECT_FALSE(shown(findIn(first, QStringLiteral("activateButton"))));

    click(scene, findIn(first, QStringLiteral("duplicateButton")));
    EXPECT_EQ(world.layouts->layouts().size(), 3);
    EXPECT_EQ(world.layouts->layouts().last().name, QStringLiteral("Edited Copy"));
    click(scene, findIn(find(scene, QStringLiteral("savedLayoutRow_edited")), QStringLiteral("deleteButton")));
    EXPECT_EQ(world.layouts->layouts().size(), 2);
    scene.expectNoWarnings();
}

TEST_F(BuilderViews, CardSheetTogglesReadOnlyAndHidesASingleConnection)
{
    connections = {[] {
        data::IntegrationConnection only;
        only.id = QStringLiteral("s1");
        only.label = QStringLiteral("Live");
        only.type = data::IntegrationType::stripe;
        return only;
    }()};
    DashboardLayout layout;
    layout.items.append({newLayoutId(), QStringLiteral("stripe-invoice-card"), std::nullopt, 4, {}});
    world.layouts->addLayout(layout, QStringLiteral("Money"));
    QmlScene scene(QSize(1200, 800));
    ASSERT_TRUE(scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Dashboard/DashboardView.qml"))));
    auto* model = scene.rootItem()->property("screenModel").value<DashboardScreenModel*>();
    ASSERT_NE(model, nullptr);
    model->enterEditMode();
    ASSERT_TRUE(model->builder());
    const QString cardId = model->builder()->editingLayout().items.first().id;
    model->builder()->selectItem(cardId);
    QCoreApplication::processEvents();
    click(scene, find(scene, QStringLiteral("itemConfigButton")));
    QQuickItem* toggle = find(scene, QStringLiteral("readOnlySwitch"));
    ASSERT_TRUE(shown(toggle));
    EXPECT_TRUE(toggle->property("checked").toBool());
    EXPECT_FALSE(shown(find(scene, QStringLiteral("connectionRow"))));

    click(scene, toggle);
    EXPECT_EQ(model->builder()->selectedItem()->config.value(QStringLiteral("readOnly")), QStringLiteral("false"));
    EXPECT_FALSE(toggle->property("checked").toBool());
    click(scene, toggle);
    EXPECT_FALSE(model->builder()->selectedItem()->config.contains(QStringLiteral("readOnly")));

    click(scene, find(scene, QStringLiteral("spanPlus")));
    EXPECT_EQ(model->builder()->selectedItem()->span, 5);
    EXPECT_EQ(find(scene, QStringLiteral("spanLabel"))->property("text").toString(), QStringLiteral("5 / 12 columns"));
    EXPECT_TRUE(model->builder()->hasUnsavedChanges());
    scene.expectNoWarnings();
}

TEST_F(BuilderViews, AnUnknownComponentIsAPlaceholderWithoutBadgeOrName)
{
    auto builder = builderOf({{"not-a-component", 12}, {"vercel-latest-deploy", 12}});
    QmlScene scene;
    scene.setContextObject(QStringLiteral("builderModel"), builder.get());
    ASSERT_TRUE(loadInline(scene, QString::fromLatin1(canvasScene)));
    struct Case {
        const char* card;
        bool badge;
        bool unknown;
        double previewHeight; // the size's minimum; the grid's 72 without a size
    };
    const Case cases[] = {{"canvasCard_0", false, true, 72}, {"canvasCard_1", true, false, 120}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        QQuickItem* card = find(scene, QString::fromLatin1(c.card));
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(shown(findIn(card, QStringLiteral("sizeBadge"))), c.badge);
        EXPECT_EQ(shown(findIn(card, QStringLiteral("cardName"))), c.badge);
        QQuickItem* placeholder = findIn(card, QStringLiteral("unknownComponent"));
        EXPECT_EQ(placeholder != nullptr && shown(placeholder), c.unknown);
        QQuickItem* preview = findIn(card, QStringLiteral("cardPreview"));
        ASSERT_NE(preview, nullptr);
        EXPECT_DOUBLE_EQ(preview->height(), c.previewHeight);
    }
    scene.expectNoWarnings();
}
