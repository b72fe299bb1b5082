// Screens of the application shell for pellory-shot: the main window in its
// layers, the quick launcher, About, the ambient sound picker, the cards and
// the agent hub's screens (with the engine stand-in's data where they load any).
#include "../ShotRegistry.h"

#include "app/PelloryApp.h"
#include "app/about/AboutWindowController.h"
#include "placeholders/PlaceholderServices.h"
#include "placeholders/SettingsViewModel.h"
#include "agents/AgentStatusStream.h"
#include "state/AppState.h"
#include "core/settings/Settings.h"
#include "engine/client/MarrowbyAPI.h"
#include "engine/supervisor/EngineLifecycleManager.h"
#include "engine/supervisor/MarrowbyConfig.h"
#include "placeholders/PlaceholderServices.h"
#include "shell/tray/MenuBarViewModel.h"
#include "shell/splash/StartupCoordinator.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <QDir>
#include <QEventLoop>
#include <QMouseEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>

using namespace pellory;

namespace {

// Lets timers and animations run for a while.
void settle(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// The app object of the shot: start-up driven by the shot itself.
PelloryApp* makeApp(shot::ShotContext& ctx, bool brokenStore = false)
{
    PelloryApp::Options options;
    options.runStartupWhenShown = false;
    options.objectStorePath = brokenStore ? QStringLiteral("/proc/pellory-cannot-write-here/objects.sqlite")
                                          : QDir(ctx.homeDir).filePath(QStringLiteral("objects.sqlite"));
    return new PelloryApp(options, ctx.engine);
}

QObject* mainWindow(shot::ShotContext& ctx, PelloryApp* app)
{
    QObject* window = shot::createQml(ctx, QStringLiteral("qrc:/Pellory/App/Main.qml"),
                                      {{QStringLiteral("app"), QVariant::fromValue(app)}});
    // The menu bar, the content and the onboarding come after the first frame.
    shot::waitForProperty(window, "built");
    return window;
}

// A start-up log as far as the engine step, with a warning.
void fillLog(StartupCoordinator* coordinator)
{
    coordinator->log(QStringLiteral("Initializing security…"), 0.05);
    coordinator->log(QStringLiteral("Starting AI Engine…"), 0.28);
    coordinator->addEntry(QStringLiteral("AI Engine unavailable — Marrowby binary not found in app bundle"),
                          StartupLogEntry::Kind::warning);
    coordinator->log(QStringLiteral("Continuing in degraded mode…"), 0.68);
    coordinator->log(QStringLiteral("Opening database…"), 0.72);
}

// A screen on the window's background colour, as the main window shows it.
QObject* onBackground(shot::ShotContext& ctx, const QString& url, const QVariantMap& properties = {})
{
    QQmlComponent component(ctx.engine);
    component.setData("import QtQuick\nimport Pellory.Design\nRectangle { color: Theme.hvBackground; property alias item: loader.item; "
                      "function load(url, properties) { loader.setSource(url, properties) } "
                      "Loader { id: loader; anchors.fill: parent } }",
                      QUrl(QStringLiteral("qrc:/shot/background.qml")));
    QObject* host = component.create();
    if (!host) {
        std::fprintf(stderr, "pellory-shot: %s\n", qPrintable(component.errorString()));
        return nullptr;
    }
    QMetaObject::invokeMethod(host, "load", Q_ARG(QVariant, QVariant(QUrl(url))), Q_ARG(QVariant, QVariant(properties)));
    QObject* item = host->property("item").value<QObject*>();
    if (!item) {
        std::fprintf(stderr, "pellory-shot: %s did not load\n", qPrintable(url));
        delete host;
        return nullptr;
    }
    return host;
}

// Sends one request to the stand-in and waits for its answer.
void engineRequest(const QString& base, const QString& token, const QByteArray& method, const QString& path,
                   const QJsonObject& body = {})
{
    static QNetworkAccessManager network;
    QNetworkRequest request(QUrl(base + path));
    request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    QNetworkReply* reply = network.sendCustomRequest(request, method, QJsonDocument(body).toJson(QJsonDocument::Compact));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    reply->deleteLater();
}

// Starts the stand-in with a few agents, points the engine client at it and
// lets the supervisor adopt it. Returns the base address, or empty.
QString startEngineWithData(shot::ShotContext& ctx)
{
    const QString base = ctx.startEngine();
    if (base.isEmpty())
        return {};
    for (const char* name : {"researcher", "reviewer", "deployer"})
        engineRequest(base, ctx.engineToken, "POST", QStringLiteral("/api/agents"),
                      {{QStringLiteral("manifest_toml"), QStringLiteral("name = \"%1\"\n").arg(QLatin1String(name))}});
    engine::MarrowbyAPI::Connection::configure(QUrl(base), ctx.engineToken);
    // An engine found answering is adopted, not stopped as a stale one.
    QFile::remove(QDir(ctx.homeDir).filePath(QStringLiteral(".marrowby/daemon.json")));
    auto* lifecycle = EngineLifecycleManager::shared();
    lifecycle->setBaseURLProvider([base] { return base; });
    [](EngineLifecycleManager* manager) -> QCoro::Task<> { co_await manager->start(); }(lifecycle);
    settle(1200);
    return base;
}

// One of the hub's screens, after its data has arrived.
QObject* hubScreen(shot::ShotContext& ctx, const QString& url, int wait = 1200)
{
    QObject* screen = onBackground(ctx, url);
    settle(wait);
    return screen;
}

} // namespace

PELLORY_SHOT("app-main", "The main window after start-up, on the dashboard")
{
    auto* app = makeApp(ctx);
    app->setShowOnboarding(false);
    app->startupCoordinator()->setComplete(true);
    return mainWindow(ctx, app);
}

PELLORY_SHOT("app-splash", "The main window while the start-up runs")
{
    auto* app = makeApp(ctx);
    app->setShowOnboarding(false);
    fillLog(app->startupCoordinator());
    return mainWindow(ctx, app);
}

PELLORY_SHOT("app-onboarding", "The first-run onboarding over the start-up splash")
{
    auto* app = makeApp(ctx);
    app->setShowOnboarding(true);
    fillLog(app->startupCoordinator());
    return mainWindow(ctx, app);
}

PELLORY_SHOT("app-menu-navigation", "The main window with the Navigation menu open, Agent Hub under the pointer")
{
    auto* app = makeApp(ctx);
    app->setShowOnboarding(false);
    app->startupCoordinator()->setComplete(true);
    QObject* window = mainWindow(ctx, app);
    if (!window)
        return nullptr;
    // Opened by a click on its title once the tool shows the window.
    QTimer::singleShot(50, window, [window] {
        auto* quickWindow = qobject_cast<QQuickWindow*>(window);
        auto* barItem = window->findChild<QQuickItem*>(QStringLiteral("menuBarItem:Navigation"));
        auto* menu = window->findChild<QObject*>(QStringLiteral("navigationMenu"));
        if (!quickWindow || !barItem || !menu) {
            std::fputs("pellory-shot: no Navigation menu\n", stderr);
            return;
        }
        const QPointF at = barItem->mapToScene(QPointF(barItem->width() / 2, barItem->height() / 2));
        for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, quickWindow->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(quickWindow, &event);
        }
        // The menu builds its rows as it opens: the row is marked once they show.
        auto* marker = new QTimer(menu);
        QObject::connect(marker, &QTimer::timeout, menu, [menu, marker] {
            if (!menu->property("opened").toBool())
                return;
            menu->setProperty("currentIndex", 5);
            marker->deleteLater();
        });
        marker->start(10);
    });
    return window;
}

PELLORY_SHOT("app-section-placeholder", "The main window on a section this build does not have yet, its tile scrolled into the rail")
{
    auto* app = makeApp(ctx);
    app->setShowOnboarding(false);
    app->startupCoordinator()->setComplete(true);
    app->appState()->setSelectedSection(AppSection::stripeDashboard);
    return mainWindow(ctx, app);
}

PELLORY_SHOT("app-failure", "The failure screen when the app's store cannot be created")
{
    return mainWindow(ctx, makeApp(ctx, true));
}

PELLORY_SHOT("app-quick-launcher", "The quick launcher over the main window, searching \"proj\"")
{
    auto* app = makeApp(ctx);
    app->setShowOnboarding(false);
    app->startupCoordinator()->setComplete(true);
    QObject* window = mainWindow(ctx, app);
    if (!window)
        return nullptr;
    app->requestQuickLauncher();
    settle(300);
    auto* field = window->findChild<QObject*>(QStringLiteral("searchField"));
    if (field) {
        // What a user types goes through the field's own edit signal.
        field->setProperty("text", QStringLiteral("proj"));
        QMetaObject::invokeMethod(field, "textEdited");
    }
    return window;
}

PELLORY_SHOT("app-about", "The About window")
{
    return shot::createQml(ctx, QStringLiteral("qrc:/Pellory/App/about/AboutWindow.qml"));
}

PELLORY_SHOT("app-settings", "The Settings window over the shared settings view model")
{
    return shot::createQml(ctx, QStringLiteral("qrc:/Pellory/App/window/SettingsWindow.qml"),
                           {{QStringLiteral("vm"), QVariant::fromValue(placeholder::SettingsViewModel::shared())},
                            {QStringLiteral("appState"), QVariant::fromValue(AppState::shared())}});
}

PELLORY_SHOT("hub", "The agent hub on its overview, with the stand-in's data")
{
    startEngineWithData(ctx);
    return hubScreen(ctx, QStringLiteral("qrc:/Pellory/Hub/MarrowbyHubView.qml"));
}

PELLORY_SHOT("hub-overview", "The hub's overview dashboard with the stand-in's agents, live states and activity")
{
    startEngineWithData(ctx);
    agents::AgentStatusStream::shared()->setAgentStates({{"a1", "researcher", "running"},
                                                              {"a2", "reviewer", "idle"},
                                                              {"a3", "deployer", "error"}});
    agents::AgentStatusStream::shared()->setConnected(true);
    return hubScreen(ctx, QStringLiteral("qrc:/Pellory/Hub/OverviewDashboardView.qml"));
}

PELLORY_SHOT("hub-network", "The hub's network screen with the stand-in's data")
{
    const QString base = startEngineWithData(ctx);
    for (const char* url : {"https://peer-one.example.invalid/a2a", "https://research.example.invalid/agent"})
        engineRequest(base, ctx.engineToken, "POST", QStringLiteral("/api/a2a/discover"), {{"url", QString::fromLatin1(url)}});
    return hubScreen(ctx, QStringLiteral("qrc:/Pellory/Hub/NetworkTopologyView.qml"));
}

PELLORY_SHOT("hub-network-empty", "The hub's network screen without an engine")
{
    return hubScreen(ctx, QStringLiteral("qrc:/Pellory/Hub/NetworkTopologyView.qml"), 600);
}

PELLORY_SHOT("hub-engine-status", "The engine status screen, Status tab, with the stand-in running")
{
    startEngineWithData(ctx);
    return hubScreen(ctx, QStringLiteral("qrc:/Pellory/Hub/EngineStatusView.qml"));
}

PELLORY_SHOT("hub-engine-config", "The engine status screen, Config tab")
{
    startEngineWithData(ctx);
    MarrowbyConfigManager::writeConfig(MarrowbyConfigManager::detectProvider());
    QObject* screen = hubScreen(ctx, QStringLiteral("qrc:/Pellory/Hub/EngineStatusView.qml"), 600);
    if (auto* item = screen ? screen->property("item").value<QObject*>() : nullptr) {
        if (auto* model = item->property("viewModel").value<QObject*>())
            model->setProperty("activeTab", QStringLiteral("config"));
    }
    settle(800);
    return screen;
}

PELLORY_SHOT("hub-approvals", "The approvals screen with two pushed requests")
{
    const QString base = startEngineWithData(ctx);
    QObject* screen = hubScreen(ctx, QStringLiteral("qrc:/Pellory/Hub/ExecApprovalsView.qml"), 600);
    const QJsonObject first{{"id", "apr-1"}, {"agent_id", "agent-1"}, {"tool_name", "rm -rf ./build"},
                            {"action_summary", "Delete the build folder before a clean build"},
                            {"description", "The build cache is stale"}, {"risk_level", "high"},
                            {"requested_at", "2025-03-04T09:00:00Z"}};
    const QJsonObject second{{"id", "apr-2"}, {"agent_id", "agent-2"}, {"tool_name", "git push origin main"},
                             {"risk_level", "medium"}, {"requested_at", "2025-03-04T09:01:00Z"}};
    for (const auto& request : {first, second})
        engineRequest(base, ctx.engineToken, "POST", QStringLiteral("/api/test/events"),
                      {{"event", "approval_requested"}, {"detail", request}});
    settle(1000);
    return screen;
}

PELLORY_SHOT("hub-extensions", "The extensions screen with the stand-in's registry")
{
    startEngineWithData(ctx);
    return hubScreen(ctx, QStringLiteral("qrc:/Pellory/Hub/ExtensionsView.qml"));
}

PELLORY_SHOT("hub-extensions-error", "The extensions screen without an engine")
{
    engine::MarrowbyAPI::Connection::configure(QUrl(QStringLiteral("http://127.0.0.1:9")), std::nullopt);
    return hubScreen(ctx, QStringLiteral("qrc:/Pellory/Hub/ExtensionsView.qml"), 2500);
}

PELLORY_SHOT("app-cards", "The four cards of this area: integrations, quick actions, engine badge and status")
{
    AppState* state = AppState::shared();
    state->setEngineConnected(true);
    QQmlComponent component(ctx.engine);
    component.setData("import QtQuick\nimport QtQuick.Layouts\nimport Pellory.Design\nimport Pellory.App\n"
                      "Rectangle { id: root; property var appState; color: Theme.hvBackground\n"
                      " GridLayout { anchors.fill: parent; anchors.margins: 24; columns: 2; rowSpacing: 24; columnSpacing: 24\n"
                      "  ConnectedIntegrationsStatCardView { appState: root.appState; Layout.preferredWidth: 180; Layout.preferredHeight: 120; Layout.alignment: Qt.AlignTop }\n"
                      "  QuickActionsCardView { appState: root.appState; Layout.preferredWidth: 420; Layout.alignment: Qt.AlignTop }\n"
                      "  EngineHealthBadgeView { appState: root.appState; Layout.alignment: Qt.AlignTop }\n"
                      "  EngineStatusWidgetView { appState: root.appState; Layout.preferredWidth: 420; Layout.alignment: Qt.AlignTop }\n"
                      "  Item { Layout.fillHeight: true } } }",
                      QUrl(QStringLiteral("qrc:/shot/cards.qml")));
    QObject* object = component.createWithInitialProperties({{QStringLiteral("appState"), QVariant::fromValue(state)}});
    if (!object)
        std::fprintf(stderr, "pellory-shot: %s\n", qPrintable(component.errorString()));
    return object;
}

PELLORY_SHOT("app-tray-popup", "The tray popup over the app's state")
{
    auto* model = new MenuBarViewModel(ctx.engine);
    model->setState(AppState::shared());
    return onBackground(ctx, QStringLiteral("qrc:/Pellory/Shell/tray/MenuBarContentView.qml"),
                        {{QStringLiteral("viewModel"), QVariant::fromValue(model)}});
}
