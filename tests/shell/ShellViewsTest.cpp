// Every view of the frame loads offscreen with its view model, without a QML
// warning, and shows what its model says.
#include "FakeWebPage.h"
#include "core/settings/Settings.h"
#include "shell/tray/AgentCostService.h"
#include "shell/customitems/CustomItemEditorModel.h"
#include "shell/web/CustomURLContentModel.h"
#include "shell/web/CustomWebViewCache.h"
#include "shell/customitems/FaviconService.h"
#include "shell/sidebar/GroupManagerModel.h"
#include "shell/tray/MenuBarViewModel.h"
#include "state/NotificationProfileManager.h"
#include "state/ShellState.h"
#include "shell/sidebar/SidebarViewModel.h"
#include "shell/splash/StartupCoordinator.h"
#include "shell/symbols/SymbolPicker.h"
#include "support/PollUntil.h"
#include "support/QmlScene.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <cmath>

Q_IMPORT_QML_PLUGIN(Pellory_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Pellory_ShellPlugin)

using namespace pellory;
using pellory::test::FakeWebPageFactory;
using pellory::test::QmlScene;
using pellory::test::ScratchDir;

namespace {

QList<QQuickItem*> descendants(QQuickItem* root)
{
    QList<QQuickItem*> all;
    for (auto* child : root->childItems()) {
        all << child;
        all << descendants(child);
    }
    return all;
}

QQuickItem* named(QmlScene& scene, const QString& name)
{
    for (auto* item : descendants(scene.rootItem()))
        if (item->objectName() == name)
            return item;
    ADD_FAILURE() << "no item named " << name.toStdString();
    return nullptr;
}

void click(QmlScene& scene, QQuickItem* item)
{
    ASSERT_NE(item, nullptr);
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(scene.window(), Qt::LeftButton, {}, centre.toPoint());
    QCoreApplication::processEvents();
}

QString textOf(QmlScene& scene, const QString& name)
{
    QQuickItem* item = named(scene, name);
    return item ? item->property("text").toString() : QString();
}

class ShellViews : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_favicons.setLookupBase(QUrl(QStringLiteral("http://127.0.0.1:9")));
        CustomWebViewCache::shared().clear();
        CustomWebViewCache::shared().setFactory(m_pages);
    }
    void TearDown() override
    {
        CustomWebViewCache::shared().clear();
        CustomWebViewCache::shared().setFactory(nullptr);
    }

    QString addCustomItem(const QString& url, std::optional<QString> group = std::nullopt)
    {
        CustomMenuItem item;
        item.id = QStringLiteral("6B29FC40-CA47-1067-B31D-00DD010662D%1").arg(++m_items);
        item.name = QStringLiteral("Item %1").arg(m_items);
        item.urlString = url;
        item.iconName = QStringLiteral("hammer");
        item.useFavicon = false;
        item.colorHex = QStringLiteral("#2ECC71");
        item.groupID = std::move(group);
        SidebarConfig config = m_state.sidebarConfig();
        config.addCustomItem(item);
        m_state.setSidebarConfig(config);
        return item.id;
    }

    ScratchDir m_dir;
    FaviconService m_favicons{m_dir.filePath(QStringLiteral("favicons"))};
    std::shared_ptr<FakeWebPageFactory> m_pages = std::make_shared<FakeWebPageFactory>();
    ShellState m_state;
    int m_items = 0;
};

} // namespace

TEST_F(ShellViews, SidebarShowsItsTilesAndSelects)
{
    SidebarConfig config = m_state.sidebarConfig();
    config.groups.append(SidebarGroup{QStringLiteral("G"), QStringLiteral("Work"), QStringLiteral("folder.fill"),
                                      QStringLiteral("#3498DB"), true, 1});
    config.assignGroup(QStringLiteral("gmailDashboard"), QStringLiteral("G"));
    m_state.setSidebarConfig(config);
    addCustomItem(QStringLiteral("http://localhost:3000"));
    addCustomItem(QStringLiteral("https://127.0.0.1:8443"), QStringLiteral("G"));
    m_state.setPendingApprovalCount(4);
    SidebarViewModel viewModel;
    viewModel.setFaviconService(&m_favicons);
    viewModel.setState(&m_state);

    QmlScene scene(QSize(56, 1400));
    ASSERT_TRUE(scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Shell/sidebar/SidebarView.qml")),
                                {{QStringLiteral("viewModel"), QVariant::fromValue(&viewModel)}}));
    QQuickItem* tiles = named(scene, QStringLiteral("tiles"));
    ASSERT_NE(tiles, nullptr);
    EXPECT_EQ(tiles->property("count").toInt(), 20); // 18 sections, a custom item, a group
    QTest::qWait(50);
    click(scene, named(scene, QStringLiteral("tile:section:vault")));
    EXPECT_EQ(m_state.selectedSection(), AppSection::vault);
    click(scene, named(scene, QStringLiteral("settingsTile")));
    EXPECT_EQ(m_state.selectedSection(), AppSection::settings);

    // The group opens its fan-out; choosing a member selects it and closes the fan-out.
    click(scene, named(scene, QStringLiteral("tile:group:G")));
    QQuickItem* member = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (auto* item : descendants(scene.window()->contentItem()))
            if (item->property("entry").toMap().value(QStringLiteral("entryId")) == QStringLiteral("section:gmailDashboard")
                && item->isVisible())
                member = item;
        return member != nullptr;
    }, 3000));
    QTest::qWait(100);
    click(scene, member);
    EXPECT_EQ(m_state.selectedSection(), AppSection::gmailDashboard);
    scene.expectNoWarnings();
}

TEST_F(ShellViews, RailShowsItsOverflowAndBringsTheSelectionIntoView)
{
    SidebarConfig config = m_state.sidebarConfig();
    config.groups.append(SidebarGroup{QStringLiteral("G"), QStringLiteral("Work"), QStringLiteral("folder.fill"),
                                      std::nullopt, true, 500});
    config.assignGroup(QStringLiteral("gmailDashboard"), QStringLiteral("G"));
    m_state.setSidebarConfig(config);
    m_state.setSelectedSection(AppSection::dashboard);
    SidebarViewModel viewModel;
    viewModel.setFaviconService(&m_favicons);
    viewModel.setState(&m_state);

    QmlScene scene(QSize(56, 480));
    ASSERT_TRUE(scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Shell/sidebar/SidebarView.qml")),
                                {{QStringLiteral("viewModel"), QVariant::fromValue(&viewModel)}}));
    QQuickItem* tiles = named(scene, QStringLiteral("tiles"));
    QQuickItem* topFade = named(scene, QStringLiteral("topFade"));
    QQuickItem* bottomFade = named(scene, QStringLiteral("bottomFade"));
    QQuickItem* bar = named(scene, QStringLiteral("railScrollBar"));
    ASSERT_TRUE(tiles && topFade && bottomFade && bar);
    const qreal fade = tiles->property("fadeHeight").toReal();

    // At the top with more below: only the bottom edge fades; no bar until hovered.
    ASSERT_TRUE(pellory::test::pollUntil([&] { return bottomFade->isVisible() && !topFade->isVisible(); }));
    EXPECT_FALSE(bar->isVisible());
    QTest::mouseMove(scene.window(), QPoint(28, 200));
    EXPECT_TRUE(pellory::test::pollUntil([&] { return bar->isVisible(); }));
    QTest::mouseMove(scene.window(), QPoint(28, 10));   // over the logo, not the tiles
    EXPECT_TRUE(pellory::test::pollUntil([&] { return !bar->isVisible(); }));

    // A selection made elsewhere (a shortcut, the launcher, a menu) scrolls its
    // tile whole into view, clear of the fades unless the list ends there.
    const struct {
        AppSection section;
        const char* tile;
    } cases[] = {
        {AppSection::stripeDashboard, "tile:section:stripeDashboard"},
        {AppSection::dashboard, "tile:section:dashboard"},
        {AppSection::gmailDashboard, "tile:group:G"},
        {AppSection::localDevEnv, "tile:section:localDevEnv"},
        {AppSection::projectManagement, "tile:section:projectManagement"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tile);
        m_state.setSelectedSection(c.section);
        QQuickItem* tile = nullptr;
        const auto shownWhole = [&] {
            tile = nullptr;
            for (auto* item : descendants(tiles))
                if (item->objectName() == QLatin1String(c.tile))
                    tile = item;
            if (!tile)
                return false;
            const QRectF rect = tile->mapRectToItem(tiles, QRectF(0, 0, tile->width(), tile->height()));
            const qreal top = tiles->property("atYBeginning").toBool() ? 0 : fade;
            const qreal bottom = tiles->height() - (tiles->property("atYEnd").toBool() ? 0 : fade);
            return rect.top() >= top - 0.5 && rect.bottom() <= bottom + 0.5;
        };
        EXPECT_TRUE(pellory::test::pollUntil(shownWhole, std::chrono::seconds(2)));
        // Each fade marks an edge with tiles beyond it (after its short fade-in).
        EXPECT_TRUE(pellory::test::pollUntil([&] {
            return topFade->isVisible() == !tiles->property("atYBeginning").toBool()
                && bottomFade->isVisible() == !tiles->property("atYEnd").toBool();
        }, std::chrono::seconds(2)));
    }
    // The group at the end scrolled the list to its end: now only the top fades.
    m_state.setSelectedSection(AppSection::gmailDashboard);
    EXPECT_TRUE(pellory::test::pollUntil([&] { return topFade->isVisible() && !bottomFade->isVisible(); }));
    scene.expectNoWarnings();
}

TEST_F(ShellViews, SplashShowsProgressWarningsAndFailure)
{
    StartupCoordinator coordinator;
    coordinator.log(QStringLiteral("Initializing security…"), 0.05);
    coordinator.log(QStringLiteral("Starting AI Engine…"), 0.29);
    QmlScene scene(QSize(900, 700));
    ASSERT_TRUE(scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Shell/splash/SplashScreenView.qml")),
                                {{QStringLiteral("coordinator"), QVariant::fromValue(&coordinator)}}));
    EXPECT_EQ(textOf(scene, QStringLiteral("percent")), QStringLiteral("28%"));
    EXPECT_FALSE(named(scene, QStringLiteral("warningSummary"))->isVisible());
    EXPECT_EQ(named(scene, QStringLiteral("log"))->property("count").toInt(), 2);

    coordinator.addEntry(QStringLiteral("AI Engine unavailable — not found"), StartupLogEntry::Kind::warning);
    coordinator.addEntry(QStringLiteral("Database recovered from a backup"), StartupLogEntry::Kind::warning);
    coordinator.log(QStringLiteral("Ready"), 1.0);
    EXPECT_TRUE(named(scene, QStringLiteral("warningSummary"))->isVisible());
    EXPECT_EQ(textOf(scene, QStringLiteral("warningText")), QStringLiteral("2 startup warnings — check integrations"));
    EXPECT_EQ(textOf(scene, QStringLiteral("percent")), QStringLiteral("100%"));

    QSignalSpy retry(scene.rootObject(), SIGNAL(retry()));
    coordinator.setFatalErrorMessage(QStringLiteral("The database could not be opened."));
    EXPECT_TRUE(named(scene, QStringLiteral("failurePanel"))->isVisible());
    EXPECT_FALSE(named(scene, QStringLiteral("warningSummary"))->isVisible());
    QTest::qWait(50);
    click(scene, named(scene, QStringLiteral("retryButton")));
    EXPECT_EQ(retry.count(), 1);
    scene.expectNoWarnings();
}

TEST_F(ShellViews, CustomPageShowsTheErrorPanelAndRetries)
{
    const QString id = addCustomItem(QStringLiteral("http://127.0.0.1:9/"));
    CustomURLContentModel viewModel;
    viewModel.setFaviconService(&m_favicons);
    viewModel.setProbeTimeout(std::chrono::milliseconds(200));
    viewModel.setState(&m_state);
    viewModel.setItemID(id);
    QmlScene scene(QSize(900, 600));
    ASSERT_TRUE(scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Shell/web/CustomURLContentView.qml")),
                                {{QStringLiteral("viewModel"), QVariant::fromValue(&viewModel)}}));
    auto* page = m_pages->pages.front();
    EXPECT_EQ(page->item()->parentItem(), named(scene, QStringLiteral("pageHost")));
    EXPECT_FALSE(named(scene, QStringLiteral("errorPanel"))->isVisible());
    EXPECT_FALSE(named(scene, QStringLiteral("backButton"))->isEnabled());
    EXPECT_EQ(textOf(scene, QStringLiteral("displayURL")), QStringLiteral("127.0.0.1:9"));

    page->state()->setError(QStringLiteral("Could not connect to the server."));
    EXPECT_TRUE(named(scene, QStringLiteral("errorPanel"))->isVisible());
    EXPECT_EQ(textOf(scene, QStringLiteral("errorText")), QStringLiteral("Could not connect to the server."));
    QTest::qWait(50);
    click(scene, named(scene, QStringLiteral("tryAgain")));
    EXPECT_EQ(page->loads.size(), 2u);
    scene.expectNoWarnings();
}

TEST_F(ShellViews, CustomPageWithAnUnparsableAddressDisablesReloadAndOpen)
{
    const QString id = addCustomItem(QStringLiteral("http://bad host"));
    CustomURLContentModel viewModel;
    viewModel.setState(&m_state);
    viewModel.setItemID(id);
    QmlScene scene(QSize(900, 600));
    ASSERT_TRUE(scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Shell/web/CustomURLContentView.qml")),
                                {{QStringLiteral("viewModel"), QVariant::fromValue(&viewModel)}}));
    EXPECT_FALSE(named(scene, QStringLiteral("reloadButton"))->isEnabled());
    EXPECT_FALSE(named(scene, QStringLiteral("openButton"))->isEnabled());
    EXPECT_TRUE(named(scene, QStringLiteral("themeButton"))->isEnabled());
    EXPECT_EQ(textOf(scene, QStringLiteral("displayURL")), QStringLiteral("http://bad host"));
    EXPECT_TRUE(m_pages->pages.front()->loads.empty());
}

TEST_F(ShellViews, EditorSheetInBothModes)
{
    for (const bool edit : {false, true}) {
        CustomItemEditorModel viewModel;
        viewModel.setFaviconService(&m_favicons);
        viewModel.setState(&m_state);
        if (edit) {
            viewModel.setMode(QStringLiteral("edit"));
            viewModel.setEditItemID(addCustomItem(QStringLiteral("http://127.0.0.1:9")));
        }
        QmlScene scene(QSize(520, 640));
        ASSERT_TRUE(scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Shell/customitems/CustomItemEditorSheet.qml")),
                                    {{QStringLiteral("viewModel"), QVariant::fromValue(&viewModel)}}));
        EXPECT_EQ(textOf(scene, QStringLiteral("sheetTitle")), edit ? QStringLiteral("Edit Custom Item")
                                                                     : QStringLiteral("Add Custom Item"));
        EXPECT_EQ(named(scene, QStringLiteral("deleteButton"))->isVisible(), edit);
        EXPECT_EQ(named(scene, QStringLiteral("saveButton"))->isEnabled(), edit); // add starts blank
        viewModel.setName(QStringLiteral("   "));
        viewModel.setUrlString(QStringLiteral("localhost:3000"));
        EXPECT_FALSE(named(scene, QStringLiteral("saveButton"))->isEnabled());
        viewModel.setName(QStringLiteral("Dev"));
        EXPECT_TRUE(named(scene, QStringLiteral("saveButton"))->isEnabled());
        viewModel.setUseFavicon(false); // the symbol picker appears
        QTest::qWait(20);
        EXPECT_NE(named(scene, QStringLiteral("symbolGrid")), nullptr);
        QSignalSpy closed(scene.rootObject(), SIGNAL(closed()));
        QTest::keyClick(scene.window(), Qt::Key_Escape);
        EXPECT_EQ(closed.count(), 1);
        scene.expectNoWarnings();
    }
}

TEST_F(ShellViews, GroupManagerEmptyAndListing)
{
    GroupManagerModel viewModel;
    viewModel.setState(&m_state);
    QmlScene scene(QSize(480, 680));
    ASSERT_TRUE(scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Shell/sidebar/GroupManagerSheet.qml")),
                                {{QStringLiteral("viewModel"), QVariant::fromValue(&viewModel)}}));
    EXPECT_TRUE(named(scene, QStringLiteral("emptyState"))->isVisible());
    click(scene, named(scene, QStringLiteral("newGroupButton")));
    EXPECT_TRUE(viewModel.showNewGroupForm());
    EXPECT_FALSE(named(scene, QStringLiteral("emptyState"))->isVisible());
    viewModel.setNewGroupName(QStringLiteral("Infra"));
    QTest::qWait(20);
    click(scene, named(scene, QStringLiteral("createGroupButton")));
    EXPECT_EQ(viewModel.rowCount(), 1);
    QTest::qWait(20);
    EXPECT_EQ(textOf(scene, QStringLiteral("memberCount")), QStringLiteral("0 items"));
    scene.expectNoWarnings();
}

TEST_F(ShellViews, SymbolPickerFiltersAndPicks)
{
    const QString all = QString::number(SymbolPickerModel::entries().size()) + QStringLiteral(" symbols");
    QmlScene scene(QSize(420, 260));
    ASSERT_TRUE(scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Shell/symbols/SFSymbolPicker.qml")),
                                {{QStringLiteral("selectedSymbol"), QString()}}));
    EXPECT_EQ(textOf(scene, QStringLiteral("symbolCount")), all);
    EXPECT_EQ(textOf(scene, QStringLiteral("footerName")), QStringLiteral("globe"));
    named(scene, QStringLiteral("symbolSearch"))->forceActiveFocus();
    for (const char key : {'g', 'e', 'a', 'r'})
        QTest::keyClick(scene.window(), key);
    EXPECT_EQ(textOf(scene, QStringLiteral("symbolCount")), QStringLiteral("2 symbols"));
    EXPECT_EQ(named(scene, QStringLiteral("symbolGrid"))->property("count").toInt(), 2);
    click(scene, named(scene, QStringLiteral("clearSearch")));
    EXPECT_EQ(textOf(scene, QStringLiteral("symbolCount")), all);
    QTest::keyClick(scene.window(), Qt::Key_Space);
    EXPECT_EQ(textOf(scene, QStringLiteral("symbolCount")), QStringLiteral("0 symbols"));
    scene.expectNoWarnings();
}

TEST_F(ShellViews, SymbolPickerOpensOnWholeRowsWithItsChoiceShown)
{
    // Inside the editor the picker gets its width late, from the sheet's layout;
    // it must still open scrolled by whole rows with the choice in view, and
    // the group chips below it must sit inside the sheet.
    const struct {
        const char* symbol;
        const char* cell;
    } cases[] = {{"globe", "globe"}, {"gauge", "gauge"}, {"key.fill", "key"}, {"bell.badge", "bell.badge"}, {"tornado", "tornado"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.symbol);
        CustomItemEditorModel viewModel;
        viewModel.setFaviconService(&m_favicons);
        viewModel.setState(&m_state);
        viewModel.setMode(QStringLiteral("edit"));
        const QString id = addCustomItem(QStringLiteral("http://127.0.0.1:9"));
        SidebarConfig config = m_state.sidebarConfig();
        for (auto& item : config.customItems)
            if (item.id == id)
                item.iconName = QString::fromLatin1(c.symbol);
        m_state.setSidebarConfig(config);
        viewModel.setEditItemID(id);
        QmlScene scene; // the sheet's own size
        ASSERT_TRUE(scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Shell/customitems/CustomItemEditorSheet.qml")),
                                    {{QStringLiteral("viewModel"), QVariant::fromValue(&viewModel)}}));
        QQuickItem* grid = named(scene, QStringLiteral("symbolGrid"));
        ASSERT_TRUE(grid);
        QTest::qWait(100);
        const qreal cellHeight = grid->property("cellHeight").toReal();
        // Rows count from originY, which the view moves when it lays the cells out anew.
        const qreal rowsScrolled = (grid->property("contentY").toReal() - grid->property("originY").toReal()
                                    + grid->property("topMargin").toReal())
            / cellHeight;
        EXPECT_NEAR(rowsScrolled, std::round(rowsScrolled), 0.01) << "a row is cut under the search field";
        // The chosen cell is drawn selected and lies whole inside the grid (a
        // delegate laid out for an earlier width may linger until deleted).
        bool shown = false;
        for (auto* item : descendants(grid)) {
            if (!item->property("selected").toBool() || item->property("name").toString() != QLatin1String(c.cell))
                continue;
            const QRectF rect = item->mapRectToItem(grid, QRectF(0, 0, item->width(), item->height()));
            shown = shown || (rect.top() >= 0 && rect.bottom() <= grid->height());
        }
        EXPECT_TRUE(shown) << "the chosen cell is not drawn selected in view";
        // The chips of the next section are whole inside the scrolling body.
        QQuickItem* body = named(scene, QStringLiteral("sheetBody"));
        QQuickItem* chip = named(scene, QStringLiteral("chipNone"));
        ASSERT_TRUE(body && chip);
        const QRectF chipRect = chip->mapRectToItem(body, QRectF(0, 0, chip->width(), chip->height()));
        EXPECT_LE(chipRect.bottom(), body->height()) << "the group chips are cut at the sheet's edge";
        scene.expectNoWarnings();
    }
}

TEST_F(ShellViews, TrayPanelShowsTheFigures)
{
    Settings settings(m_dir.filePath(QStringLiteral("p.ini")));
    AgentCostService costs;
    NotificationProfileManager profiles(&settings);
    costs.setSessions({AgentSession{QStringLiteral("a"), AgentSession::Status::running, 100, 81}});
    MenuBarViewModel viewModel;
    viewModel.setCostService(&costs);
    viewModel.setProfileManager(&profiles);
    viewModel.setState(&m_state);
    QmlScene scene(QSize(280, 420));
    ASSERT_TRUE(scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Shell/tray/MenuBarContentView.qml")),
                                {{QStringLiteral("viewModel"), QVariant::fromValue(&viewModel)}}));
    EXPECT_EQ(textOf(scene, QStringLiteral("runningText")), QStringLiteral("1 agent running"));
    EXPECT_TRUE(named(scene, QStringLiteral("contextWarning"))->isVisible());
    EXPECT_EQ(textOf(scene, QStringLiteral("statusText")), QStringLiteral("Disconnected"));
    costs.setSessions({});
    EXPECT_EQ(textOf(scene, QStringLiteral("runningText")), QStringLiteral("0 agents running"));
    EXPECT_FALSE(named(scene, QStringLiteral("contextWarning"))->isVisible());
    click(scene, named(scene, QStringLiteral("startFocus")));
    EXPECT_EQ(m_state.selectedSection(), AppSection::focusMode);
    scene.expectNoWarnings();
}
