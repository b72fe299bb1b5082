// Screens of the window frame for pellory-shot: rail, splash, custom item
// page, editor sheets, symbol picker and tray panel.
#include "../ShotRegistry.h"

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

#include <QFont>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTimer>

#include <cstdio>

using namespace pellory;

namespace {

const char* kImports = "import QtQuick\nimport QtQuick.Controls\nimport QtQuick.Layouts\nimport Pellory.Design\nimport Pellory.Shell\n";

QObject* createInline(shot::ShotContext& ctx, const QByteArray& body, const QVariantMap& properties, const char* name)
{
    auto* component = new QQmlComponent(ctx.engine);
    component->setData(QByteArray(kImports) + body, QUrl(QStringLiteral("qrc:/shot/%1.qml").arg(QLatin1String(name))));
    if (!component->isReady()) {
        std::fprintf(stderr, "pellory-shot: %s\n", qPrintable(component->errorString()));
        return nullptr;
    }
    QObject* object = component->createWithInitialProperties(properties);
    if (!object)
        std::fprintf(stderr, "pellory-shot: %s\n", qPrintable(component->errorString()));
    return object;
}

// No network beyond loopback: favicon lookups go to a closed local port.
void keepFaviconsLocal()
{
    FaviconService::shared().setLookupBase(QUrl(QStringLiteral("http://127.0.0.1:9")));
}

// A small stand-in site icon: a rounded square with a letter.
QImage siteIcon(QColor colour, QChar letter)
{
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(2, 2, 60, 60), 14, 14);
    painter.fillPath(path, colour);
    QFont font(QStringLiteral("Inter"));
    font.setPixelSize(38);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(image.rect(), Qt::AlignCenter, QString(letter));
    return image;
}

const char* kRailHost = R"(
Rectangle {
    id: root
    property SidebarViewModel viewModel
    property string detailTitle
    property string detailSubtitle
    property string detailIcon
    color: Theme.hvBackground
    RowLayout {
        anchors.fill: parent
        spacing: 0
        SidebarView { viewModel: root.viewModel; Layout.fillHeight: true }
        HVDivider { vertical: true; Layout.fillHeight: true; strength: 0.1 }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0
            HVSectionHeader { Layout.fillWidth: true; title: root.detailTitle; subtitle: root.detailSubtitle }
            HVDivider { Layout.fillWidth: true; strength: 0.08 }
            HVEmptyState {
                Layout.fillWidth: true
                Layout.fillHeight: true
                iconName: root.detailIcon
                title: root.detailTitle
                subtitle: "This screen arrives with its own part of the app."
            }
        }
    }
}
)";

struct RailScene {
    ShellState* state;
    SidebarViewModel* viewModel;
};

RailScene makeRail(QObject* owner)
{
    auto* state = new ShellState(nullptr, owner);
    auto* viewModel = new SidebarViewModel(owner);
    viewModel->setState(state);
    return {state, viewModel};
}

QObject* railShot(shot::ShotContext& ctx, RailScene scene, const QString& title, const QString& subtitle,
                  const QString& icon)
{
    QObject* root = createInline(ctx, kRailHost,
                                 {{QStringLiteral("viewModel"), QVariant::fromValue(scene.viewModel)},
                                  {QStringLiteral("detailTitle"), title},
                                  {QStringLiteral("detailSubtitle"), subtitle},
                                  {QStringLiteral("detailIcon"), icon}},
                                 "RailHost");
    if (root) {
        scene.state->setParent(root);
        scene.viewModel->setParent(root);
    }
    return root;
}

CustomMenuItem customItem(const QString& id, const QString& name, const QString& url, const QString& icon,
                          std::optional<QString> colour = std::nullopt, std::optional<QString> group = std::nullopt)
{
    CustomMenuItem item;
    item.id = id;
    item.name = name;
    item.urlString = url;
    item.iconName = icon;
    item.useFavicon = true;
    item.colorHex = std::move(colour);
    item.groupID = std::move(group);
    return item;
}

const QString kLocalID = QStringLiteral("0B9A4C1E-7F55-4E4B-9C36-2D7A1B0C9E11");
const QString kStatusID = QStringLiteral("5D2F9E0A-3C4B-4A1D-8E6F-7B9C0D1E2F33");
const QString kDocsID = QStringLiteral("9E8D7C6B-5A4F-4E3D-2C1B-0A9F8E7D6C55");
const QString kGroupID = QStringLiteral("C3D4E5F6-A7B8-4C9D-8E0F-1A2B3C4D5E77");

// Two custom items with cached favicons, one grouped; a group with two sections.
SidebarConfig richConfig()
{
    SidebarConfig config = SidebarConfig::defaultConfig();
    config.groups.append(SidebarGroup{kGroupID, QStringLiteral("Google Workspace"), QStringLiteral("folder.fill"),
                                      QStringLiteral("#3498DB"), true, 3});
    config.assignGroup(QStringLiteral("googleDrive"), kGroupID);
    config.assignGroup(QStringLiteral("gmailDashboard"), kGroupID);
    config.addCustomItem(customItem(kLocalID, QStringLiteral("Web App (dev)"), QStringLiteral("http://localhost:3000"),
                                    QStringLiteral("hammer"), QStringLiteral("#2ECC71")));
    config.addCustomItem(customItem(kStatusID, QStringLiteral("Status Page"), QStringLiteral("https://status.example.com"),
                                    QStringLiteral("gauge"), QStringLiteral("#F39C12")));
    config.addCustomItem(customItem(kDocsID, QStringLiteral("Team Docs"), QStringLiteral("https://docs.example.com"),
                                    QStringLiteral("book"), std::nullopt, kGroupID));
    // Bring the two top-level items up next to the group.
    QSet<int> customOffsets;
    const auto entries = config.allEntries();
    for (int i = 0; i < static_cast<int>(entries.size()); ++i)
        if (entries[static_cast<std::size_t>(i)].kind == SidebarEntry::Kind::custom)
            customOffsets.insert(i);
    config.moveEntries(customOffsets, 5);
    return config;
}

void seedFavicons()
{
    keepFaviconsLocal();
    FaviconService::shared().saveFavicon(siteIcon(QColor(0x7C, 0x4D, 0xFF), QLatin1Char('W')), kLocalID);
    FaviconService::shared().saveFavicon(siteIcon(QColor(0xF3, 0x9C, 0x12), QLatin1Char('S')), kStatusID);
    FaviconService::shared().saveFavicon(siteIcon(QColor(0x34, 0x98, 0xDB), QLatin1Char('D')), kDocsID);
}

} // namespace

PELLORY_SHOT("rail", "The icon rail in its default arrangement")
{
    keepFaviconsLocal();
    auto* owner = new QObject();
    RailScene scene = makeRail(owner);
    scene.state->setEngineConnected(true);
    scene.state->setPendingApprovalCount(3);
    QObject* root = railShot(ctx, scene, QStringLiteral("Dashboard"), QStringLiteral("Your day at a glance"),
                             QStringLiteral("square.grid.2x2"));
    if (root)
        owner->setParent(root);
    return root;
}

PELLORY_SHOT("rail-group-open", "The icon rail with a group's fan-out open")
{
    seedFavicons();
    auto* owner = new QObject();
    RailScene scene = makeRail(owner);
    scene.state->setSidebarConfig(richConfig());
    scene.state->setSelectedSection(AppSection::gmailDashboard);
    scene.state->setEngineConnected(true);
    QObject* root = railShot(ctx, scene, QStringLiteral("Gmail"), QStringLiteral("Inbox"), QStringLiteral("envelope.fill"));
    if (!root)
        return nullptr;
    owner->setParent(root);
    // Open the group's fan-out once the rail has its tiles.
    QTimer::singleShot(100, root, [root] {
        std::function<void(QQuickItem*)> open = [&open](QQuickItem* item) {
            if (item->property("groupId").toString() == kGroupID)
                item->setProperty("isExpanded", true);
            for (QQuickItem* child : item->childItems())
                open(child);
        };
        if (auto* item = qobject_cast<QQuickItem*>(root))
            open(item);
    });
    return root;
}

const char* kRailPageHost = R"(
Rectangle {
    id: root
    property SidebarViewModel viewModel
    property CustomURLContentModel pageModel
    color: Theme.hvBackground
    RowLayout {
        anchors.fill: parent
        spacing: 0
        SidebarView { viewModel: root.viewModel; Layout.fillHeight: true }
        HVDivider { vertical: true; Layout.fillHeight: true; strength: 0.1 }
        CustomURLContentView { viewModel: root.pageModel; Layout.fillWidth: true; Layout.fillHeight: true }
    }
}
)";

// A page that draws a simple site instead of loading one.
class PictureWebPage : public WebPage {
public:
    PictureWebPage(QQmlEngine* engine, WebPageState* state)
    {
        QQmlComponent component(engine);
        component.setData(R"(
import QtQuick
import QtQuick.Layouts
Rectangle {
    color: "#f6f7f9"
    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 32
        spacing: 18
        Text { text: "All systems operational"; font.pixelSize: 26; font.weight: Font.DemiBold; color: "#1b1d22" }
        Repeater {
            model: ["API", "Dashboard", "Webhooks", "Background jobs"]
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 52
                radius: 8
                color: "white"
                border.color: "#e3e5ea"
                Text { x: 18; anchors.verticalCenter: parent.verticalCenter; text: modelData; font.pixelSize: 15; color: "#1b1d22" }
                Rectangle { width: 10; height: 10; radius: 5; color: "#2eb872"; anchors.right: parent.right; anchors.rightMargin: 18; anchors.verticalCenter: parent.verticalCenter }
            }
        }
        Item { Layout.fillHeight: true }
    }
}
)", QUrl(QStringLiteral("qrc:/shot/Site.qml")));
        m_item = qobject_cast<QQuickItem*>(component.create());
        if (m_item)
            m_item->setParent(this);
        state->setCurrentURL(QUrl(QStringLiteral("https://status.example.com/")));
        state->setPageTitle(QStringLiteral("Status"));
    }
    void load(const QUrl&) override {}
    void loadHtml(const QString&) override {}
    void reload() override {}
    void goBack() override {}
    void goForward() override {}
    void setAppearance(WebViewThemeOverride) override {}
    QQuickItem* item() override { return m_item; }

private:
    QQuickItem* m_item = nullptr;
};

class PictureWebPageFactory : public WebPageFactory {
public:
    explicit PictureWebPageFactory(QQmlEngine* engine)
        : m_engine(engine)
    {
    }
    std::unique_ptr<WebPage> makeWebPage(WebPageState* state, const WebPageOptions& = {}) override
    {
        return std::make_unique<PictureWebPage>(m_engine, state);
    }

private:
    QQmlEngine* m_engine;
};

PELLORY_SHOT("rail-custom-item", "The icon rail with custom web items, one selected and shown")
{
    seedFavicons();
    CustomWebViewCache::shared().setFactory(std::make_shared<PictureWebPageFactory>(ctx.engine));
    auto* owner = new QObject();
    RailScene scene = makeRail(owner);
    scene.state->setSidebarConfig(richConfig());
    scene.state->setSelectedCustomItemID(kStatusID);
    scene.state->setSelectedSection(AppSection::browser);
    auto* page = new CustomURLContentModel(owner);
    page->setState(scene.state);
    page->setItemID(kStatusID);
    QObject* root = createInline(ctx, kRailPageHost,
                                 {{QStringLiteral("viewModel"), QVariant::fromValue(scene.viewModel)},
                                  {QStringLiteral("pageModel"), QVariant::fromValue(page)}},
                                 "RailPageHost");
    if (root)
        owner->setParent(root);
    return root;
}

PELLORY_SHOT("custom-item-failed", "A custom item whose page failed to load, with a local server")
{
    keepFaviconsLocal();
    auto* owner = new QObject();
    auto* state = new ShellState(nullptr, owner);
    SidebarConfig config = SidebarConfig::defaultConfig();
    config.addCustomItem(customItem(kLocalID, QStringLiteral("Web App (dev)"), QStringLiteral("http://localhost:9/"),
                                    QStringLiteral("hammer"), QStringLiteral("#2ECC71")));
    state->setSidebarConfig(config);
    auto* page = new CustomURLContentModel(owner);
    page->setProbeTimeout(std::chrono::milliseconds(100));
    page->setState(state);
    page->setItemID(kLocalID);
    if (WebViewState* pageState = page->page())
        pageState->setError(QStringLiteral("Could not connect to the server."));
    QObject* root = createInline(ctx, R"(
CustomURLContentView { }
)", {{QStringLiteral("viewModel"), QVariant::fromValue(page)}}, "FailedPage");
    if (root)
        owner->setParent(root);
    return root;
}

namespace {

void fillLog(StartupCoordinator& coordinator, int steps)
{
    const std::pair<const char*, double> sequence[] = {
        {"Initializing security\u2026", 0.05},           {"Starting AI Engine\u2026", 0.28},
        {"AI Engine ready (v0.9.4)", 0.68},              {"Opening database\u2026", 0.72},
        {"Database ready", 0.74},                        {"Configuring notification services\u2026", 0.80},
        {"Scheduling automations\u2026", 0.88},          {"Verifying integration connections\u2026", 0.94},
        {"Widget Refresh", 0.97},                        {"Ready", 1.0},
    };
    for (int i = 0; i < steps && i < 10; ++i)
        coordinator.log(QString::fromUtf8(sequence[i].first), sequence[i].second);
}

QObject* splashShot(shot::ShotContext& ctx, StartupCoordinator* coordinator)
{
    QObject* root = createInline(ctx, "SplashScreenView { }\n",
                                 {{QStringLiteral("coordinator"), QVariant::fromValue(coordinator)}}, "Splash");
    if (root)
        coordinator->setParent(root);
    return root;
}

// A sheet on a dimmed window, as the app presents it.
const char* kSheetHost = R"(
Rectangle {
    id: root
    property Component sheet
    color: Theme.hvBackground
    Rectangle { anchors.fill: parent; color: Qt.rgba(0, 0, 0, 0.5) }
    HVShadow {
        anchors.fill: holder
        radius: 12
        blur: 24
        offsetY: 8
        strength: 0.6
    }
    Loader {
        id: holder
        anchors.centerIn: parent
        sourceComponent: root.sheet
        width: item ? item.implicitWidth : 0
        height: item ? item.implicitHeight : 0
    }
}
)";

QObject* sheetShot(shot::ShotContext& ctx, const QByteArray& sheet, QObject* viewModel, const char* name)
{
    const QByteArray body = QByteArray(kSheetHost).replace("property Component sheet",
                                                           "property QtObject viewModel\n    property Component sheet: Component { "
                                                               + sheet + " }");
    QObject* root = createInline(ctx, body, {{QStringLiteral("viewModel"), QVariant::fromValue(viewModel)}}, name);
    if (root)
        viewModel->setParent(root);
    return root;
}

} // namespace

PELLORY_SHOT("splash-running", "The splash while start-up runs")
{
    auto* coordinator = new StartupCoordinator();
    fillLog(*coordinator, 4);
    return splashShot(ctx, coordinator);
}

PELLORY_SHOT("splash-warnings", "The splash at the end of a start-up with warnings")
{
    auto* coordinator = new StartupCoordinator();
    fillLog(*coordinator, 2);
    coordinator->addEntry(QStringLiteral("AI Engine unavailable \u2014 Marrowby binary not found in app bundle"),
                          StartupLogEntry::Kind::warning);
    coordinator->log(QStringLiteral("Continuing in degraded mode\u2026"), 0.68);
    coordinator->log(QStringLiteral("Opening database\u2026"), 0.72);
    coordinator->addEntry(QStringLiteral("Database recovered from a corrupt file; a copy was kept"),
                          StartupLogEntry::Kind::warning);
    coordinator->log(QStringLiteral("Configuring notification services\u2026"), 0.80);
    coordinator->log(QStringLiteral("Scheduling automations\u2026"), 0.88);
    coordinator->log(QStringLiteral("Verifying integration connections\u2026"), 0.94);
    coordinator->log(QStringLiteral("Widget Refresh"), 0.97);
    coordinator->log(QStringLiteral("Ready"), 1.0);
    return splashShot(ctx, coordinator);
}

PELLORY_SHOT("splash-failed", "The splash after a start-up failure, with Retry")
{
    auto* coordinator = new StartupCoordinator();
    fillLog(*coordinator, 4);
    coordinator->addEntry(QStringLiteral("The database file is locked by another process"), StartupLogEntry::Kind::error);
    coordinator->setFatalErrorMessage(
        QStringLiteral("The app database could not be opened: the file is locked by another process."));
    return splashShot(ctx, coordinator);
}

PELLORY_SHOT("custom-item-add", "The custom item editor adding a page from the browser")
{
    keepFaviconsLocal();
    auto* state = new ShellState();
    SidebarConfig config = SidebarConfig::defaultConfig();
    config.groups.append(SidebarGroup{kGroupID, QStringLiteral("Dev Tools"), QStringLiteral("hammer"), std::nullopt, true, 26});
    state->setSidebarConfig(config);
    auto* editor = new CustomItemEditorModel();
    editor->setState(state);
    editor->setProperty("initialName", QStringLiteral("Grafana"));
    editor->setProperty("initialURL", QString());
    state->setParent(editor);
    return sheetShot(ctx, "CustomItemEditorSheet { viewModel: root.viewModel }", editor, "AddSheet");
}

PELLORY_SHOT("custom-item-edit", "The custom item editor changing an existing item")
{
    seedFavicons();
    auto* state = new ShellState();
    SidebarConfig config = richConfig();
    CustomMenuItem item = customItem(QStringLiteral("2C8A1F6E-4B3D-4E59-9A7C-5D1E0F2A3B44"), QStringLiteral("Grafana"),
                                     QStringLiteral("http://localhost:9/d/overview"), QStringLiteral("gauge"),
                                     QStringLiteral("#9B59B6"), kGroupID);
    item.useFavicon = false;
    item.autoRefreshSeconds = 300;
    config.addCustomItem(item);
    state->setSidebarConfig(config);
    auto* editor = new CustomItemEditorModel();
    editor->setState(state);
    editor->setMode(QStringLiteral("edit"));
    editor->setEditItemID(item.id);
    state->setParent(editor);
    return sheetShot(ctx, "CustomItemEditorSheet { viewModel: root.viewModel }", editor, "EditSheet");
}

PELLORY_SHOT("group-manager-empty", "The group manager without groups")
{
    auto* state = new ShellState();
    auto* groups = new GroupManagerModel();
    groups->setState(state);
    state->setParent(groups);
    return sheetShot(ctx, "GroupManagerSheet { viewModel: root.viewModel }", groups, "GroupsEmpty");
}

PELLORY_SHOT("group-manager", "The group manager listing groups, one in its edit form")
{
    auto* state = new ShellState();
    SidebarConfig config = richConfig();
    config.groups.append(SidebarGroup{QStringLiteral("A1B2C3D4-E5F6-4A7B-8C9D-0E1F2A3B4C5D"), QStringLiteral("Monitoring"),
                                      QStringLiteral("gauge"), std::nullopt, true, 40});
    config.groups.append(SidebarGroup{QStringLiteral("B1B2C3D4-E5F6-4A7B-8C9D-0E1F2A3B4C5D"), QStringLiteral("Payments"),
                                      QStringLiteral("creditcard"), std::nullopt, true, 41});
    config.assignGroup(QStringLiteral("stripeDashboard"), QStringLiteral("B1B2C3D4-E5F6-4A7B-8C9D-0E1F2A3B4C5D"));
    state->setSidebarConfig(config);
    auto* groups = new GroupManagerModel();
    groups->setState(state);
    groups->startEditing(QStringLiteral("A1B2C3D4-E5F6-4A7B-8C9D-0E1F2A3B4C5D"));
    state->setParent(groups);
    return sheetShot(ctx, "GroupManagerSheet { viewModel: root.viewModel }", groups, "Groups");
}

PELLORY_SHOT("symbol-picker", "The symbol picker with a search")
{
    return createInline(ctx, R"(
Rectangle {
    color: Theme.hvBackground
    HVGlassCard {
        anchors.centerIn: parent
        width: 440
        height: 300
        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 16
            spacing: 10
            Text { text: "Icon"; font: Theme.hvSubheadline; color: Theme.label }
            SFSymbolPicker {
                id: picker
                Layout.fillWidth: true
                selectedSymbol: "chart.bar.fill"
                onPicked: (name) => selectedSymbol = name
                Component.onCompleted: {
                    const search = findSearch(picker)
                    if (search) { search.text = "chart"; search.textEdited() }
                }
                function findSearch(item) {
                    for (let i = 0; i < item.children.length; ++i) {
                        const child = item.children[i]
                        if (child.objectName === "symbolSearch")
                            return child
                        const found = findSearch(child)
                        if (found)
                            return found
                    }
                    return null
                }
            }
        }
    }
}
)", {}, "Picker");
}

PELLORY_SHOT("tray-panel", "The tray panel")
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    auto* state = new ShellState();
    state->setEngineConnected(true);
    auto* costs = new AgentCostService(state);
    costs->setSessions({AgentSession{QStringLiteral("a"), AgentSession::Status::running, 200000, 172000},
                        AgentSession{QStringLiteral("b"), AgentSession::Status::running, 200000, 40000}});
    costs->setTodaySpendUSD(3.42);
    auto* model = new MenuBarViewModel();
    model->setCostService(costs);
    model->setState(state);
    state->setParent(model);
    QObject* root = createInline(ctx, R"(
Rectangle {
    id: root
    property MenuBarViewModel viewModel
    gradient: Gradient {
        GradientStop { position: 0; color: "#2b3150" }
        GradientStop { position: 1; color: "#151823" }
    }
    HVShadow { anchors.fill: panel; radius: 10; blur: 18; offsetY: 6; strength: 0.7 }
    MenuBarContentView { id: panel; viewModel: root.viewModel; anchors.centerIn: parent }
}
)", {{QStringLiteral("viewModel"), QVariant::fromValue(model)}}, "Tray");
    if (root)
        model->setParent(root);
    return root;
}
