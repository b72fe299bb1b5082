// The dashboard's views load offscreen with their models and no QML warning,
// and show what their models decide.
#include "DashboardTestSupport.h"

#include "dashboard/DashboardScreenModel.h"
#include "dashboard/DriveActivityModel.h"
#include "SceneItems.h"
#include "support/QmlScene.h"
#include "support/RunTask.h"
#include "support/WaitUntil.h"
#include "ui/design/Theme.h"

#include <QElapsedTimer>
#include <QFile>
#include <functional>
#include <stdexcept>

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace pellory;
using namespace pellory::dashboard;
using namespace pellory::test::sceneitems;
using pellory::test::DashboardWorld;
using pellory::test::QmlScene;

namespace {

// Installs the world's services for views that make their own models.
class DashboardViews : public ::testing::Test {
protected:
    void SetUp() override { DashboardServices::setCurrent(world.services()); }
    void TearDown() override { DashboardServices::setCurrent(std::nullopt); }

    static QStringList texts(QQuickItem* root)
    {
        QStringList all;
        for (QQuickItem* child : root->childItems()) {
            const QVariant text = child->property("text");
            if (text.isValid() && shown(child))
                all.append(text.toString());
            all.append(texts(child));
        }
        return all;
    }
    // The scene rectangle an item covers.
    static QRectF sceneRect(QQuickItem* item)
    {
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    }
    static void collect(QQuickItem* root, const std::function<bool(QQuickItem*)>& wanted, QList<QQuickItem*>& found)
    {
        for (QQuickItem* child : root->childItems()) {
            if (wanted(child))
                found.append(child);
            collect(child, wanted, found);
        }
    }
    // The card hosts the normal-mode grid shows, in layout order.
    static QList<QQuickItem*> gridCards(QmlScene& scene)
    {
        QList<QQuickItem*> cards;
        collect(find(scene, QStringLiteral("cardGrid")), [](QQuickItem* item) { return item->property("componentId").isValid(); },
                cards);
        return cards;
    }
    static QQuickItem* cardOf(const QList<QQuickItem*>& cards, const QString& componentId)
    {
        for (QQuickItem* card : cards)
            if (card->property("componentId").toString() == componentId)
                return card;
        ADD_FAILURE() << "no card " << componentId.toStdString();
        return nullptr;
    }
    static bool loadInline(QmlScene& scene, const test::ScratchDir& dir, const QString& body)
    {
        QFile file(dir.filePath(QStringLiteral("Inline.qml")));
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write(body.toUtf8());
        file.close();
        return scene.loadClean(QUrl::fromLocalFile(file.fileName()));
    }
    DashboardScreenModel* screenModel(QmlScene& scene)
    {
        return scene.rootItem()->property("screenModel").value<DashboardScreenModel*>();
    }

    DashboardWorld world;
};

QString itemText(const QList<QString>& list, const QString& needle)
{
    for (const QString& text : list)
        if (text.contains(needle))
            return text;
    return {};
}

} // namespace

TEST_F(DashboardViews, DashboardLoadsCleanInNormalMode)
{
    QmlScene scene(QSize(1200, 800));
    ASSERT_TRUE(scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Dashboard/DashboardView.qml"))));
    DashboardScreenModel* model = screenModel(scene);
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(shown(find(scene, QStringLiteral("dashboardHeader"))));
    EXPECT_TRUE(shown(find(scene, QStringLiteral("fab"))));
    EXPECT_FALSE(shown(find(scene, QStringLiteral("editToolbarBar"))));
    const QStringList visible = texts(scene.rootItem());
    EXPECT_TRUE(visible.contains(QStringLiteral("Dashboard")));
    EXPECT_TRUE(visible.contains(QStringLiteral("Command Center")));
    EXPECT_TRUE(visible.contains(QStringLiteral("Gateway")));
    EXPECT_TRUE(visible.contains(QStringLiteral("Unified Activity"))); // a card of the preset
    scene.expectNoWarnings();
}

TEST_F(DashboardViews, BuilderSheetsAreBuiltWhenFirstAskedForAndOpenEachTime)
{
    world.layouts->addLayout(DashboardLayout::presets().first(), QStringLiteral("Mine"));
    QmlScene scene(QSize(1200, 800));
    ASSERT_TRUE(scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Dashboard/DashboardView.qml"))));
    const QString list = QStringLiteral("savedLayoutsList");
    const auto listShown = [&] {
        QQuickItem* item = findIn(scene.window()->contentItem(), list);
        return item && shown(item);
    };
    EXPECT_EQ(findIn(scene.window()->contentItem(), list), nullptr);
    click(scene, find(scene, QStringLiteral("editButton")));
    DashboardScreenModel* model = screenModel(scene);
    ASSERT_TRUE(model->isEditing());
    for (int round = 0; round < 2; ++round) {
        model->setProperty("showSavedLayouts", true);
        QCoreApplication::processEvents();
        EXPECT_TRUE(listShown()) << "round " << round;
        model->setProperty("showSavedLayouts", false);
        QCoreApplication::processEvents();
        EXPECT_FALSE(listShown()) << "round " << round;
    }
    scene.expectNoWarnings();
}

TEST_F(DashboardViews, EditModeShowsToolbarCanvasAndPaletteAndHidesTheButton)
{
    world.layouts->addLayout(DashboardLayout::presets().first(), QStringLiteral("Mine"));
    QmlScene scene(QSize(1200, 800));
    ASSERT_TRUE(scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Dashboard/DashboardView.qml"))));
    // The builder's canvas and palette are built on the first edit.
    const auto built = [&](const char* name) {
        return find(scene, QString::fromLatin1(name))->property("item").value<QObject*>() != nullptr;
    };
    EXPECT_FALSE(built("builderCanvas"));
    EXPECT_FALSE(built("builderPalette"));
    EXPECT_FALSE(built("editToolbar"));
    click(scene, find(scene, QStringLiteral("editButton")));
    DashboardScreenModel* model = screenModel(scene);
    ASSERT_TRUE(model->isEditing());
    EXPECT_TRUE(built("builderCanvas"));
    EXPECT_TRUE(built("builderPalette"));
    EXPECT_TRUE(built("editToolbar"));
    EXPECT_TRUE(shown(find(scene, QStringLiteral("editToolbarBar"))));
    EXPECT_TRUE(shown(find(scene, QStringLiteral("builderCanvas"))));
    EXPECT_TRUE(shown(find(scene, QStringLiteral("builderPalette"))));
    EXPECT_FALSE(shown(find(scene, QStringLiteral("fab"))));
    const qsizetype presetCards = DashboardLayout::presets().first().items.size();
    EXPECT_EQ(find(scene, QStringLiteral("componentCount"))->property("text").toString(),
              QStringLiteral("%1 components").arg(presetCards));
    EXPECT_FALSE(shown(find(scene, QStringLiteral("itemConfigButton"))));

    click(scene, find(scene, QStringLiteral("paletteToggle")));
    EXPECT_FALSE(shown(find(scene, QStringLiteral("builderPalette"))));
    EXPECT_TRUE(built("builderPalette")); // kept once built
    model->builder()->clearAll();
    QCoreApplication::processEvents();
    EXPECT_FALSE(find(scene, QStringLiteral("clearButton"))->isEnabled());
    EXPECT_EQ(find(scene, QStringLiteral("componentCount"))->property("text").toString(), QStringLiteral("0 components"));
    EXPECT_TRUE(shown(find(scene, QStringLiteral("unsavedDot"))));

    click(scene, find(scene, QStringLiteral("cancelEditing")));
    EXPECT_FALSE(model->isEditing());
    EXPECT_TRUE(shown(find(scene, QStringLiteral("fab"))));
    EXPECT_EQ(model->displayedLayout().items.size(), presetCards); // cancel dropped the clearing
    scene.expectNoWarnings();
}

TEST_F(DashboardViews, EditOnThePresetOpensTheNamePrompt)
{
    QmlScene scene(QSize(1200, 800));
    ASSERT_TRUE(scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Dashboard/DashboardView.qml"))));
    click(scene, find(scene, QStringLiteral("editButton")));
    auto* prompt = scene.rootItem()->findChild<QObject*>(QStringLiteral("namePrompt"));
    ASSERT_NE(prompt, nullptr);
    EXPECT_TRUE(prompt->property("visible").toBool());
    QQuickItem* field = find(scene, QStringLiteral("dashboardNameField"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("Command Center"));

    // "Create" makes the copy and opens it in the builder; "Done" stores it.
    click(scene, find(scene, QStringLiteral("createDashboard")));
    DashboardScreenModel* model = screenModel(scene);
    ASSERT_TRUE(model->isEditing());
    EXPECT_FALSE(prompt->property("visible").toBool());
    model->builder()->addComponentById(QStringLiteral("github-prs-stat"));
    click(scene, find(scene, QStringLiteral("doneButton")));
    EXPECT_FALSE(model->isEditing());
    ASSERT_EQ(world.layouts->layouts().size(), 1);
    EXPECT_EQ(model->displayedLayoutId(), world.layouts->layouts().first().id);
    EXPECT_EQ(model->displayedLayout().items.last().componentId, QStringLiteral("github-prs-stat"));
    scene.expectNoWarnings();
}

TEST_F(DashboardViews, FloatingButtonUnfoldsAndFoldsItsActions)
{
    QmlScene scene(QSize(1200, 800));
    ASSERT_TRUE(scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Dashboard/DashboardView.qml"))));
    QQuickItem* fab = find(scene, QStringLiteral("fab"));
    QQuickItem* symbol = find(scene, QStringLiteral("fabSymbol"));
    EXPECT_EQ(symbol->property("name").toString(), QStringLiteral("plus"));
    // The actions are built on the first unfold.
    EXPECT_EQ(scene.rootItem()->findChild<QQuickItem*>(QStringLiteral("quickAction_Start Focus")), nullptr);
    click(scene, find(scene, QStringLiteral("fabMainButton")));
    EXPECT_TRUE(fab->property("isExpanded").toBool());
    EXPECT_EQ(symbol->property("name").toString(), QStringLiteral("xmark"));
    click(scene, find(scene, QStringLiteral("fabMainButton")));
    EXPECT_FALSE(fab->property("isExpanded").toBool());
    EXPECT_EQ(symbol->property("name").toString(), QStringLiteral("plus"));

    fab->setProperty("isExpanded", true);
    QQuickItem* actions = find(scene, QStringLiteral("quickActions"));
    QElapsedTimer clock;
    clock.start();
    while (actions->opacity() < 1.0 && clock.elapsed() < 5000) // the unfold animation
        QTest::qWait(10);
    QQuickItem* focus = find(scene, QStringLiteral("quickAction_Start Focus"));
    ASSERT_NE(focus, nullptr);
    click(scene, focus);
    EXPECT_EQ(world.appState->selectedSection(), AppSection::focusMode);
    EXPECT_FALSE(fab->property("isExpanded").toBool());
    scene.expectNoWarnings();
}

TEST_F(DashboardViews, LayoutMenuListsPresetsAndNewDashboard)
{
    QmlScene scene(QSize(1200, 800));
    ASSERT_TRUE(scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Dashboard/DashboardView.qml"))));
    click(scene, find(scene, QStringLiteral("layoutMenuButton")));
    auto* menu = scene.rootItem()->findChild<QObject*>(QStringLiteral("layoutMenu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->property("visible").toBool());
    QQuickItem* preset = find(scene, QStringLiteral("preset_preset-command-center"));
    ASSERT_NE(preset, nullptr);
    click(scene, preset);
    EXPECT_EQ(world.layouts->activeLayoutId(), QStringLiteral("preset-command-center"));
    EXPECT_FALSE(menu->property("visible").toBool());
    scene.expectNoWarnings();
}

TEST_F(DashboardViews, CardHostShowsRealPendingAndUnknownCards)
{
    QmlScene scene(QSize(900, 400));
    const QString body = QStringLiteral(R"(import QtQuick
import Pellory.Dashboard
Row {
    width: 900; height: 400
    CardHost { objectName: "unknown"; width: 300; height: 300; componentId: " vercel-status-badge" }
    CardHost { objectName: "pending"; width: 300; height: 300; componentId: "stripe-balance-card"; config: ({ readOnly: "false" }) }
    CardHost { objectName: "drive"; width: 300; height: 300; componentId: "drive-activity-widget"; connectionId: "c1" }
})");
    test::ScratchDir dir;
    QFile file(dir.filePath(QStringLiteral("Hosts.qml")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(body.toUtf8());
    file.close();
    ASSERT_TRUE(scene.loadClean(QUrl::fromLocalFile(file.fileName())));
    const QStringList unknown = texts(find(scene, QStringLiteral("unknown")));
    EXPECT_TRUE(unknown.contains(QStringLiteral("Unknown Component")));
    EXPECT_TRUE(unknown.contains(QStringLiteral(" vercel-status-badge")));
    const QStringList pending = texts(find(scene, QStringLiteral("pending")));
    EXPECT_TRUE(pending.contains(QStringLiteral("Stripe Balance")));
    EXPECT_FALSE(pending.contains(QStringLiteral("StripeBalanceCard")));
    EXPECT_FALSE(pending.contains(QStringLiteral("Coming soon")));
    const QStringList drive = texts(find(scene, QStringLiteral("drive")));
    EXPECT_TRUE(drive.contains(QStringLiteral("Drive Activity")));
    EXPECT_TRUE(drive.contains(QStringLiteral("Connect Google Workspace")));
    scene.expectNoWarnings();
}

TEST_F(DashboardViews, DriveCardInEachState)
{
    struct Case {
        const char* state;
        const char* expectedText;
    };
    const Case cases[] = {{"notConnected", "Connect Google Workspace"},
                          {"loading", nullptr},
                          {"empty", "No Recent Activity"},
                          {"error", "Sample data — Drive could not be loaded"},
                          {"list", "File 1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        DashboardWorld local;
        DashboardServices::setCurrent(local.services());
        const QString state = QString::fromLatin1(c.state);
        if (state != QLatin1String("notConnected")) {
            local.integrations.setConnected(QStringLiteral("googleWorkspace"), true);
            local.googleAuth.setAuthenticated(true);
        }
        local.drive->setLastSyncDateForPreview(QDateTime::currentDateTimeUtc()); // fresh: showing it loads nothing
        if (state == QLatin1String("loading"))
            local.drive->setIsLoading(true);
        if (state == QLatin1String("error")) {
            local.driveApi.script("GET", "/drive/v3/files",
                                  test::FakeHttpServer::Response::json(500, R"({"error":{"code":500,"message":"Backend Error"}})"));
            test::runTask(local.drive->loadRecentFiles());
        }
        if (state == QLatin1String("list")) {
            google::DriveFile file;
            file.id = QStringLiteral("1");
            file.name = QStringLiteral("File 1");
            file.mimeType = QStringLiteral("application/pdf");
            file.modifiedTime = QDateTime::currentDateTime();
            local.drive->setRecentFiles({file});
        }
        QmlScene scene(QSize(380, 340));
        ASSERT_TRUE(scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Dashboard/DriveActivityWidget.qml"))));
        auto* model = scene.rootItem()->property("driveModel").value<DriveActivityModel*>();
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->contentState(), state);
        const QStringList visible = texts(scene.rootItem());
        EXPECT_TRUE(visible.contains(QStringLiteral("Drive Activity")));
        if (c.expectedText) {
            EXPECT_FALSE(itemText(visible, QString::fromUtf8(c.expectedText)).isEmpty()) << visible.join(u'|').toStdString();
        }
        EXPECT_EQ(local.driveFileLoads(), state == QLatin1String("error") ? 1 : 0);
        scene.expectNoWarnings();
    }
    DashboardServices::setCurrent(world.services());
}

TEST_F(DashboardViews, ConnectionPillDotFollowsTheState)
{
    for (const bool connected : {true, false}) {
        QmlScene scene(QSize(200, 40));
        ASSERT_TRUE(scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Dashboard/ConnectionPill.qml")),
                                    {{QStringLiteral("label"), QStringLiteral("Gateway")},
                                     {QStringLiteral("isConnected"), connected},
                                     {QStringLiteral("icon"), QStringLiteral("pawprint")}}));
        const QColor dot = find(scene, QStringLiteral("pillDot"))->property("color").value<QColor>();
        if (connected)
            EXPECT_EQ(dot, Theme::shared().hvSuccess());
        else
            EXPECT_NEAR(dot.alphaF(), 0.4, 0.01);
    }
}

TEST_F(DashboardViews, RefreshShortcutAndPullToRefreshRunTheReload)
{
    QmlScene scene(QSize(1200, 800));
    ASSERT_TRUE(scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Dashboard/DashboardView.qml"))));
    DashboardScreenModel* model = screenModel(scene);
    const int before = world.cost.refreshCount();
    auto waitForRefreshes = [&](int count) {
        test::runTask(test::waitUntil(model, &DashboardScreenModel::isRefreshingChanged,
                                      [&] { return !model->isRefreshing() && world.cost.refreshCount() >= count; }, std::chrono::seconds(20)),
                      std::chrono::seconds(25));
    };

    scene.window()->requestActivate();
    QTest::keyClick(scene.window(), Qt::Key_R, Qt::ControlModifier);
    waitForRefreshes(before + 1);
    EXPECT_EQ(world.cost.refreshCount(), before + 1);

    // Dragging the grid down past the threshold and letting go reloads too.
    QQuickItem* scroller = find(scene, QStringLiteral("cardScroller"));
    scroller->setProperty("contentY", -100.0);
    QMetaObject::invokeMethod(scroller, "dragEnded");
    waitForRefreshes(before + 2);
    EXPECT_EQ(world.cost.refreshCount(), before + 2);
    // A short pull does nothing.
    scroller->setProperty("contentY", -20.0);
    QMetaObject::invokeMethod(scroller, "dragEnded");
    EXPECT_FALSE(model->isRefreshing());
    scene.expectNoWarnings();
}

TEST_F(DashboardViews, PendingCardCentresItsCatalogueNameAtEverySize)
{
    struct Case {
        const char* componentId;
        int width, height;
        const char* name;
    };
    const Case cases[] = {
        {"stripe-balance-card", 300, 64, "Stripe Balance"},        // a badge-row cell
        {"github-pr-badge", 140, 64, "GitHub PRs"},                // a narrow one
        {"netlify-functions-card", 300, 240, "Netlify Functions"}, // not in the catalogue
        {"weekly-commits-stat", 400, 120, "Weekly Commits"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.componentId);
        QmlScene scene(QSize(c.width, c.height));
        test::ScratchDir dir;
        ASSERT_TRUE(loadInline(scene, dir, QStringLiteral(R"(import QtQuick
import Pellory.Dashboard
CardHost { width: %1; height: %2; componentId: "%3" })").arg(c.width).arg(c.height).arg(QLatin1String(c.componentId))));
        QQuickItem* name = find(scene, QStringLiteral("pendingName"));
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->property("text").toString(), QString::fromLatin1(c.name));
        EXPECT_EQ(texts(scene.rootItem()), QStringList{QString::fromLatin1(c.name)}); // nothing else: no "Coming soon"
        const QRectF card = sceneRect(scene.rootItem());
        const QRectF text = sceneRect(name);
        EXPECT_NEAR(text.center().x(), card.center().x(), 1.0);
        EXPECT_NEAR(text.center().y(), card.center().y(), 1.0);
        // What is drawn stays inside the card.
        EXPECT_LE(name->property("contentHeight").toReal(), card.height());
        EXPECT_LE(name->property("contentWidth").toReal(), card.width());
        scene.expectNoWarnings();
    }
}

TEST_F(DashboardViews, BadgeRowCellsAlignAndTheEngineBadgeSitsOnACard)
{
    QmlScene scene(QSize(1200, 800));
    ASSERT_TRUE(scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Dashboard/DashboardView.qml"))));
    const QList<QQuickItem*> cards = gridCards(scene);
    QQuickItem* engine = cardOf(cards, QStringLiteral("engine-health-badge"));
    ASSERT_NE(engine, nullptr);
    QList<QQuickItem*> row;
    for (QQuickItem* card : cards)
        if (qAbs(sceneRect(card).top() - sceneRect(engine).top()) < 0.5)
            row.append(card);
    ASSERT_EQ(row.size(), 6); // the engine badge and its five neighbours
    for (QQuickItem* card : row)
        EXPECT_DOUBLE_EQ(card->height(), engine->height()) << card->property("componentId").toString().toStdString();

    // Its dot and word sit in the middle of the cell.
    QQuickItem* badgeRow = find(scene, QStringLiteral("engineBadgeRow"));
    ASSERT_NE(badgeRow, nullptr);
    EXPECT_NEAR(sceneRect(badgeRow).center().x(), sceneRect(engine).center().x(), 1.0);
    EXPECT_NEAR(sceneRect(badgeRow).center().y(), sceneRect(engine).center().y(), 1.0);

    // Beside the word, every cell of the row shows the same card surface,
    // which is not the screen's background.
    const QImage image = scene.grab();
    ASSERT_FALSE(image.isNull());
    const qreal scale = image.width() / qreal(scene.window()->width());
    auto pixel = [&](QPointF at) { return QColor(image.pixel((at * scale).toPoint())); };
    const QColor background = pixel(sceneRect(engine).topLeft() + QPointF(sceneRect(engine).width() / 2, -4));
    for (QQuickItem* card : row) {
        SCOPED_TRACE(card->property("componentId").toString().toStdString());
        const QRectF cell = sceneRect(card);
        const QColor surface = pixel(QPointF(cell.left() + 12, cell.center().y()));
        const QColor engineSurface = pixel(QPointF(sceneRect(engine).left() + 12, sceneRect(engine).center().y()));
        EXPECT_NEAR(surface.red(), engineSurface.red(), 3);
        EXPECT_NEAR(surface.green(), engineSurface.green(), 3);
        EXPECT_NEAR(surface.blue(), engineSurface.blue(), 3);
        EXPECT_GT(qAbs(surface.lightness() - background.lightness()), 4);
    }
    scene.expectNoWarnings();
}

TEST_F(DashboardViews, RemoveButtonsInEditModeCoverNoControlOfACard)
{
    // Twelve cards, the Drive card with its own refresh button among them.
    DashboardLayout drive;
    const std::pair<const char*, int> cards[] = {
        {"engine-health-badge", 3}, {"active-agent-badge", 3}, {"integration-count-badge", 3}, {"github-pr-badge", 3},
        {"open-tasks-stat", 3}, {"active-agents-stat", 3}, {"connected-integrations-stat", 3}, {"weekly-commits-stat", 3},
        {"engine-status-widget", 6}, {"quick-actions-card", 6}, {"unified-activity-widget", 6}, {"drive-activity-widget", 6}};
    for (const auto& [componentId, span] : cards)
        drive.items.append(DashboardLayoutItem{newLayoutId(), QString::fromLatin1(componentId), std::nullopt, span, {}});
    world.layouts->addLayout(drive, QStringLiteral("Mine"));
    QmlScene scene(QSize(1200, 800));
    ASSERT_TRUE(scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Dashboard/DashboardView.qml"))));
    click(scene, find(scene, QStringLiteral("editButton")));
    DashboardScreenModel* model = screenModel(scene);
    ASSERT_TRUE(model->isEditing());
    QQuickItem* canvas = find(scene, QStringLiteral("builderCanvas"));

    QList<QQuickItem*> removeButtons;
    collect(canvas, [](QQuickItem* item) { return item->objectName() == QLatin1String("removeButton") && shown(item); },
            removeButtons);
    ASSERT_EQ(removeButtons.size(), 12);
    // A card of the canvas holds its remove button in its header.
    auto cardOf = [](QQuickItem* item) {
        while (item && !item->objectName().startsWith(QLatin1String("canvasCard_")))
            item = item->parentItem();
        return item;
    };
    QSet<QQuickItem*> cells;
    for (QQuickItem* button : removeButtons)
        cells.insert(cardOf(button));
    EXPECT_EQ(cells.size(), 12);

    // Every button a card draws, except a card that is a button as a whole.
    QList<QQuickItem*> controls;
    collect(canvas, [&](QQuickItem* item) {
        if (!item->inherits("QQuickAbstractButton") || item->objectName() == QLatin1String("removeButton") || !shown(item))
            return false;
        QQuickItem* cell = item->parentItem();
        while (cell && !cells.contains(cell))
            cell = cell->parentItem();
        return cell && (item->width() < cell->width() - 1 || item->height() < cell->height() - 1);
    }, controls);
    QStringList names;
    for (QQuickItem* control : controls)
        names << control->objectName();
    ASSERT_TRUE(names.contains(QStringLiteral("driveRefresh")));

    for (QQuickItem* button : removeButtons)
        for (QQuickItem* control : controls)
            EXPECT_FALSE(sceneRect(button).intersects(sceneRect(control)))
                << "remove button at " << sceneRect(button).x() << "," << sceneRect(button).y() << " covers "
                << control->objectName().toStdString();

    // The corner button still removes its own card.
    QQuickItem* refresh = find(scene, QStringLiteral("driveRefresh"));
    QQuickItem* driveCell = refresh;
    while (driveCell && !cells.contains(driveCell))
        driveCell = driveCell->parentItem();
    ASSERT_NE(driveCell, nullptr);
    QQuickItem* driveRemove = nullptr;
    for (QQuickItem* button : removeButtons)
        if (cardOf(button) == driveCell)
            driveRemove = button;
    ASSERT_NE(driveRemove, nullptr);
    click(scene, driveRemove);
    QStringList left;
    for (const DashboardLayoutItem& item : model->builder()->editingLayout().items)
        left << item.componentId;
    EXPECT_EQ(left.size(), 11);
    EXPECT_FALSE(left.contains(QStringLiteral("drive-activity-widget")));
    scene.expectNoWarnings();
}

TEST_F(DashboardViews, ScrolledToTheEndNoCardLiesUnderTheFloatingButton)
{
    const QSize sizes[] = {QSize(1200, 800), QSize(900, 600), QSize(1400, 560), QSize(1200, 1400)};
    for (const QSize& size : sizes) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
        QmlScene scene(size);
        ASSERT_TRUE(scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Dashboard/DashboardView.qml"))));
        QQuickItem* scroller = find(scene, QStringLiteral("cardScroller"));
        const qreal end = std::max(0.0, scroller->property("contentHeight").toReal() - scroller->height());
        scroller->setProperty("contentY", end);
        QCoreApplication::processEvents();
        const QRectF button = sceneRect(find(scene, QStringLiteral("fabMainButton")));
        const QList<QQuickItem*> cards = gridCards(scene);
        ASSERT_EQ(cards.size(), DashboardLayout::presets().first().items.size());
        for (QQuickItem* card : cards)
            EXPECT_FALSE(sceneRect(card).intersects(button)) << card->property("componentId").toString().toStdString();
        scene.expectNoWarnings();
    }
}
