#include "AppTestSupport.h"

#include "app/PelloryApp.h"
#include "core/settings/Settings.h"
#include "app/about/AboutWindowController.h"
#include "placeholders/PlaceholderServices.h"
#include "state/AppNotifications.h"
#include "app/startup/StartupEnvironment.h"
#include "app/window/FirstFrameWatcher.h"
#include "app/window/AppDelegate.h"
#include "engine/client/MarrowbyAPI.h"
#include "engine/supervisor/MarrowbyConfig.h"
#include "platform/appshell/AppShell.h"
#include "platform/auth/BrowserSignIn.h"
#include "support/PollUntil.h"
#include "support/QmlScene.h"
#include "support/RunTask.h"
#include "tools/focus/FocusModeViewModel.h"
#include "ui/design/Theme.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

using namespace pellory;
using namespace std::chrono_literals;
using pellory::test::QmlScene;

namespace {

class ViewsTest : public pellory::test::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // Nothing answers on this address: the screens show their fallbacks.
        engine::MarrowbyAPI::Connection::configure(QUrl("http://127.0.0.1:9"), std::nullopt);
    }

    std::unique_ptr<PelloryApp> makeApp(const QString& storePath = {})
    {
        // A state of its own: the shared one would keep reading an earlier test's settings.
        state = std::make_unique<AppState>(Settings::app(), std::make_shared<test::InMemoryCredentials>());
        PelloryApp::Options options;
        options.appState = state.get();
        options.runStartupWhenShown = false;
        options.objectStorePath = storePath.isEmpty() ? scratch.filePath("objects.sqlite") : storePath;
        options.startUpdater = [this] { ++updaterStarts; };
        options.updaterDelay = 100ms;
        return std::make_unique<PelloryApp>(options);
    }

    int updaterStarts = 0;
    std::unique_ptr<AppState> state;
};

void settle(int milliseconds)
{
    QTest::qWait(milliseconds);
}

QQuickItem* child(QObject* root, const char* name)
{
    return root->findChild<QQuickItem*>(QString::fromLatin1(name));
}

// A start-up with nothing behind it: every step answers at once.
class QuietStartupEnvironment : public StartupEnvironment {
public:
    QCoro::Task<data::KeychainService::Access> openSecretStore(std::function<void()>) override
    {
        co_return data::KeychainService::Access::available;
    }
    void migrateLegacyKeychainItems() override {}
    void configureAnalyticsClient(const QString&) override {}
    void trackAppLaunched() override {}
    bool analyticsEnabled() override { return false; }
    void sendAnalyticsEvent(const QString&, const QHash<QString, QString>&) override {}
    QCoro::Task<> installEngineErrorHandler(EngineFailureHandler) override { co_return; }
    QCoro::Task<> startEngine() override { co_return; }
    engine::EngineState engineState() override { return engine::EngineState::running(); }
    std::optional<QString> engineVersion() override { return std::nullopt; }
    void reportEngineFailure(int, const QString&) override {}
    std::optional<data::DatabaseRecoveryInfo> openDatabase() override { return std::nullopt; }
    void requestNotificationAuthorization(std::function<void(bool)> completion) override { completion(false); }
    bool morningBriefingEnabled() override { return false; }
    void scheduleMorningBriefing(bool, const QString&, bool) override {}
    bool weeklyReportEnabled() override { return false; }
    void scheduleWeeklyReport(bool, const QString&, bool) override {}
    void startListener(Listener) override {}
    bool isMorningBriefStale() override { return false; }
    QCoro::Task<> generateMorningBrief() override { co_return; }
    QCoro::Task<> verifyAllConnections() override { co_return; }
    QCoro::Task<> connectVercelIfNeeded() override { co_return; }
    void refreshAllWidgets() override {}
};

// What a layer of the main window holds: its Loader's item.
QObject* layerItem(QObject* root, const char* name)
{
    QObject* loader = root->findChild<QObject*>(QString::fromLatin1(name));
    return loader ? loader->property("item").value<QObject*>() : nullptr;
}

} // namespace

TEST_F(ViewsTest, EveryScreenLoadsWithoutWarnings)
{
    const char* const screens[] = {
        "qrc:/Pellory/Hub/OverviewDashboardView.qml",
        "qrc:/Pellory/Hub/NetworkTopologyView.qml",
        "qrc:/Pellory/Hub/EngineStatusView.qml",
        "qrc:/Pellory/Hub/ExecApprovalsView.qml",
        "qrc:/Pellory/Hub/ExtensionsView.qml",
        "qrc:/Pellory/Hub/MarrowbyHubView.qml",
        "qrc:/Pellory/Focus/FocusModeView.qml",
        "qrc:/Pellory/App/about/AboutView.qml",
        "qrc:/Pellory/App/cards/ConnectedIntegrationsStatCardView.qml",
        "qrc:/Pellory/App/cards/QuickActionsCardView.qml",
        "qrc:/Pellory/App/cards/EngineHealthBadgeView.qml",
        "qrc:/Pellory/App/cards/EngineStatusWidgetView.qml",
        "qrc:/Pellory/Placeholders/PlaceholderScreen.qml",
        "qrc:/Pellory/Placeholders/PlaceholderSplash.qml",
        "qrc:/Pellory/Placeholders/PlaceholderOnboarding.qml",
    };
    for (const char* url : screens) {
        SCOPED_TRACE(url);
        QmlScene scene(QSize(1000, 700));
        ASSERT_TRUE(scene.loadClean(QUrl(QString::fromLatin1(url))));
        settle(300);
        scene.expectNoWarnings();
    }
}

TEST_F(ViewsTest, TheHubBuildsEachSectionWithoutWarnings)
{
    QmlScene scene(QSize(1100, 760));
    ASSERT_TRUE(scene.loadClean(QUrl("qrc:/Pellory/Hub/MarrowbyHubView.qml")));
    auto* hub = scene.rootObject()->property("viewModel").value<QObject*>();
    ASSERT_TRUE(hub);
    for (const char* section : {"topology", "engineStatus", "approvals", "extensions", "a2a", "workflows", "hatch", "skills", "tools", "overview"}) {
        QMetaObject::invokeMethod(hub, "select", Q_ARG(QString, QString::fromLatin1(section)));
        settle(150);
        auto* content = child(scene.rootObject(), "hubContent");
        ASSERT_TRUE(content);
        EXPECT_TRUE(content->property("item").value<QObject*>()) << section;
    }
    scene.expectNoWarnings();
}

TEST_F(ViewsTest, TheHubOpensAnAgentAndReturnsToTheSection)
{
    QmlScene scene(QSize(1100, 760));
    ASSERT_TRUE(scene.loadClean(QUrl("qrc:/Pellory/Hub/MarrowbyHubView.qml")));
    auto* hub = scene.rootObject()->property("viewModel").value<QObject*>();
    ASSERT_TRUE(hub);
    QMetaObject::invokeMethod(hub, "select", Q_ARG(QString, QStringLiteral("agents")));
    settle(100);
    auto* content = child(scene.rootObject(), "hubContent");
    ASSERT_TRUE(content);
    const QUrl section = content->property("source").toUrl();

    const QVariant agent = QVariantMap{{"id", "agent-1"}, {"name", "Scout"}};
    QMetaObject::invokeMethod(scene.rootObject(), "showAgent", Q_ARG(QVariant, agent));
    settle(100);
    EXPECT_EQ(content->property("source").toUrl(), QUrl("qrc:/Pellory/Agents/AgentDetailView.qml"));
    auto* detail = content->property("item").value<QObject*>();
    ASSERT_TRUE(detail);
    auto* agentName = child(detail, "agentName");
    ASSERT_TRUE(agentName);
    EXPECT_EQ(agentName->property("text").toString(), "Scout");

    QMetaObject::invokeMethod(detail, "back");
    settle(100);
    EXPECT_EQ(content->property("source").toUrl(), section);
    scene.expectNoWarnings();
}

TEST_F(ViewsTest, TheFirstFrameShowsTheSplashAndTheRestIsBuiltRightAfterIt)
{
    // The look chosen in an earlier run.
    Theme& theme = Theme::shared();
    const bool lookBefore = theme.isDark();
    theme.setDark(false);
    AppState(Settings::app(), std::make_shared<test::InMemoryCredentials>()).setThemeSelection(ThemeSelection::dark);

    // The app takes the shared state lazily; one made by an earlier test would
    // read settings that are gone, so this test starts without it.
    delete AppState::shared();

    QuietStartupEnvironment environment;
    PelloryApp::Options options;
    options.environment = &environment;
    options.objectStorePath = scratch.filePath("objects.sqlite");
    options.startUpdater = [] {};
    int statesTaken = 0;
    options.stateTaken = [&](AppState*) { ++statesTaken; };
    PelloryApp app(options);
    ASSERT_TRUE(app.showOnboarding()); // a first run: no engine configuration yet
    EXPECT_TRUE(theme.isDark()); // read from the settings, before the state exists

    QmlScene scene(QSize(1200, 800));
    QQmlComponent component(&scene.engine(), QUrl("qrc:/Pellory/App/Main.qml"));
    std::unique_ptr<QObject> root(component.createWithInitialProperties({{"app", QVariant::fromValue(&app)}}));
    ASSERT_TRUE(root) << component.errorString().toStdString();
    auto* window = qobject_cast<QQuickWindow*>(root.get());
    ASSERT_TRUE(window);

    // What each layer held when the first frame went out.
    struct Layers {
        bool splash = false, menuBar = false, content = false, onboarding = false;
        qsizetype logLines = -1;
        int statesTaken = -1;
    } atFirstFrame;
    bool framed = false;
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
        if (framed)
            return;
        framed = true;
        atFirstFrame = {layerItem(window, "splash") != nullptr, layerItem(window, "menuBarHost") != nullptr,
                        layerItem(window, "content") != nullptr, layerItem(window, "onboarding") != nullptr,
                        app.startupCoordinator()->logEntries().size(), statesTaken};
    }, Qt::DirectConnection);
    ASSERT_TRUE(pellory::test::pollUntil([&] { return window->property("built").toBool(); }));

    ASSERT_TRUE(framed);
    EXPECT_TRUE(atFirstFrame.splash);
    EXPECT_FALSE(atFirstFrame.menuBar);
    EXPECT_FALSE(atFirstFrame.content);
    EXPECT_FALSE(atFirstFrame.onboarding);
    EXPECT_EQ(atFirstFrame.logLines, 0); // the start-up starts with the content, after the frame
    EXPECT_EQ(atFirstFrame.statesTaken, 0); // the state reads the secret store: not before the frame
    EXPECT_EQ(statesTaken, 1);

    EXPECT_TRUE(layerItem(window, "menuBarHost"));
    EXPECT_TRUE(root->findChild<QObject*>("navigationMenu"));
    EXPECT_TRUE(layerItem(window, "content"));
    EXPECT_TRUE(layerItem(window, "onboarding"));
    ASSERT_TRUE(pellory::test::pollUntil([&] { return !app.startupCoordinator()->logEntries().isEmpty(); }));
    EXPECT_EQ(app.startupCoordinator()->logEntries().constFirst().text, "Initializing security…");
    EXPECT_TRUE(theme.isDark());
    scene.expectNoWarnings();
    theme.setDark(lookBefore);
}

TEST_F(ViewsTest, FirstFrameWatcherWaitsForAFrameOrItsFallback)
{
    struct Case {
        const char* name;
        bool showWindow;
    };
    for (const Case& c : {Case{"a shown window", true}, Case{"a window never shown", false}}) {
        SCOPED_TRACE(c.name);
        QQuickWindow window;
        window.resize(200, 100);
        FirstFrameWatcher watcher;
        watcher.setFallback(std::chrono::milliseconds(c.showWindow ? 60000 : 300));
        int frames = 0;
        QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&] { ++frames; }, Qt::DirectConnection);
        watcher.setWindow(&window);
        EXPECT_FALSE(watcher.shown());
        if (c.showWindow)
            window.show();
        ASSERT_TRUE(pellory::test::pollUntil([&] { return watcher.shown(); }, std::chrono::seconds(5)));
        EXPECT_EQ(frames > 0, c.showWindow);
    }
}

TEST_F(ViewsTest, MainWindowShortcutsSelectSectionsAndToggleTheLauncher)
{
    auto app = makeApp();
    QmlScene scene(QSize(1200, 800));
    ASSERT_TRUE(pellory::test::loadMainWindow(scene, app.get()));
    QQuickWindow* window = scene.window();
    ASSERT_TRUE(window);
    window->requestActivate();
    // The shortcuts work with their menus never opened: neither menu has rows.
    const auto expectMenusUnbuilt = [&] {
        for (const char* name : {"appMenu", "navigationMenu"}) {
            auto* menu = scene.rootObject()->findChild<QObject*>(name);
            ASSERT_TRUE(menu) << name;
            EXPECT_EQ(menu->property("count").toInt(), 0) << name;
        }
    };
    expectMenusUnbuilt();
    const struct {
        Qt::Key key;
        AppSection section;
    } keys[] = {
        {Qt::Key_1, AppSection::dashboard}, {Qt::Key_2, AppSection::projectManagement}, {Qt::Key_3, AppSection::github},
        {Qt::Key_4, AppSection::bitbucket}, {Qt::Key_5, AppSection::aiAssistant}, {Qt::Key_6, AppSection::vuvuzeriHub},
        {Qt::Key_7, AppSection::focusMode}, {Qt::Key_8, AppSection::teamFeed}, {Qt::Key_9, AppSection::localDevEnv},
        {Qt::Key_0, AppSection::googleDrive},
    };
    for (const auto& entry : keys) {
        QTest::keyClick(window, entry.key, Qt::ControlModifier);
        settle(30);
        EXPECT_EQ(app->appState()->selectedSection(), entry.section) << int(entry.key);
    }
    auto* launcher = child(scene.rootObject(), "quickLauncher");
    ASSERT_TRUE(launcher);
    const AppSection before = app->appState()->selectedSection();
    QTest::keyClick(window, Qt::Key_K, Qt::ControlModifier);
    settle(50);
    EXPECT_TRUE(launcher->property("active").toBool());
    QTest::keyClick(window, Qt::Key_K, Qt::ControlModifier);
    settle(50);
    EXPECT_FALSE(launcher->property("active").toBool());
    EXPECT_EQ(app->appState()->selectedSection(), before);
    expectMenusUnbuilt();
    scene.expectNoWarnings();
}

TEST_F(ViewsTest, TheMenusBuildTheirRowsWhenOneFirstOpensAndOnlyThen)
{
    auto app = makeApp();
    QmlScene scene(QSize(1200, 800));
    ASSERT_TRUE(pellory::test::loadMainWindow(scene, app.get()));
    auto* menu = scene.rootObject()->findChild<QObject*>("appMenu");
    auto* barItem = child(scene.rootObject(), "menuBarItem:Pellory");
    ASSERT_TRUE(menu);
    ASSERT_TRUE(barItem);
    EXPECT_EQ(menu->property("count").toInt(), 0);
    const auto rows = [&] {
        QStringList shown;
        const int count = menu->property("count").toInt();
        for (int i = 0; i < count; ++i) {
            QQuickItem* item = nullptr;
            QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, i));
            auto* title = item ? item->findChild<QQuickItem*>("menuItemTitle") : nullptr;
            shown << (title ? title->property("text").toString() : QStringLiteral("—"));
        }
        return shown;
    };
    const QStringList expected{"About Pellory", "Check for Updates…", "—", "Settings…", "—", "Quit"};

    // Opened as a person would: a click on its title in the bar.
    QTest::mouseClick(scene.window(), Qt::LeftButton, {},
                      barItem->mapToScene(QPointF(barItem->width() / 2, barItem->height() / 2)).toPoint());
    ASSERT_TRUE(pellory::test::pollUntil([&] { return menu->property("opened").toBool(); }));
    EXPECT_EQ(rows(), expected);
    QQuickItem* settings = nullptr;
    QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, settings), Q_ARG(int, 3));
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->findChild<QQuickItem*>("menuItemShortcut")->property("text").toString(), "Ctrl+,");
    // The other menu has its rows too, ready before the arrow keys move there.
    auto* navigation = scene.rootObject()->findChild<QObject*>("navigationMenu");
    ASSERT_TRUE(navigation);
    EXPECT_EQ(navigation->property("count").toInt(), 12);

    // Opened again, it keeps the rows it has.
    QMetaObject::invokeMethod(menu, "close");
    ASSERT_TRUE(pellory::test::pollUntil([&] { return !menu->property("visible").toBool(); }));
    QMetaObject::invokeMethod(menu, "open");
    ASSERT_TRUE(pellory::test::pollUntil([&] { return menu->property("opened").toBool(); }));
    EXPECT_EQ(rows(), expected);
    scene.expectNoWarnings();
}

TEST_F(ViewsTest, MenusAreThemedAndTheNavigationMenuShowsItsShortcuts)
{
    const QStringList titles{"Dashboard", "Projects", "GitHub", "Bitbucket", "AI Assistant", "Agent Hub",
                             "Focus Mode", "Team Feed", "Local Dev Env", "Google Drive", "Quick Launcher"};
    const QStringList shortcuts{"Ctrl+1", "Ctrl+2", "Ctrl+3", "Ctrl+4", "Ctrl+5", "Ctrl+6",
                                "Ctrl+7", "Ctrl+8", "Ctrl+9", "Ctrl+0", "Ctrl+K"};
    Theme& theme = Theme::shared();
    const bool before = theme.isDark();
    for (const bool dark : {true, false}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        auto app = makeApp();
        app->appState()->setThemeSelection(dark ? ThemeSelection::dark : ThemeSelection::light);
        QmlScene scene(QSize(1200, 800));
        ASSERT_TRUE(pellory::test::loadMainWindow(scene, app.get()));
        ASSERT_EQ(theme.isDark(), dark);
        auto* bar = child(scene.rootObject(), "menuBar");
        ASSERT_TRUE(bar);
        auto* barSurface = bar->property("background").value<QQuickItem*>();
        ASSERT_TRUE(barSurface);
        EXPECT_EQ(barSurface->property("color").value<QColor>(), theme.railBackground());
        EXPECT_EQ(bar->property("font").value<QFont>().family(), theme.textFamily());

        // Opened as a person would: a click on its title in the bar.
        auto* navigation = child(scene.rootObject(), "menuBarItem:Navigation");
        ASSERT_TRUE(navigation);
        QTest::mouseClick(scene.window(), Qt::LeftButton, {},
                          navigation->mapToScene(QPointF(navigation->width() / 2, navigation->height() / 2)).toPoint());
        auto* menu = scene.rootObject()->findChild<QObject*>("navigationMenu");
        ASSERT_TRUE(menu);
        ASSERT_TRUE(pellory::test::pollUntil([&] { return menu->property("opened").toBool(); }));
        auto* surface = menu->property("background").value<QQuickItem*>();
        ASSERT_TRUE(surface);
        EXPECT_GT(surface->property("radius").toReal(), 0);
        EXPECT_EQ(surface->property("color").value<QColor>(), theme.regularMaterial());

        QStringList shownTitles;
        QStringList shownShortcuts;
        const int count = menu->property("count").toInt();
        for (int i = 0; i < count; ++i) {
            QQuickItem* item = nullptr;
            QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, i));
            auto* title = item ? item->findChild<QQuickItem*>("menuItemTitle") : nullptr;
            if (!title)
                continue; // the separator
            shownTitles << title->property("text").toString();
            shownShortcuts << item->findChild<QQuickItem*>("menuItemShortcut")->property("text").toString();
            EXPECT_EQ(title->property("font").value<QFont>().family(), theme.textFamily());
            EXPECT_EQ(title->property("color").value<QColor>(), theme.label());
        }
        EXPECT_EQ(shownTitles, titles);
        EXPECT_EQ(shownShortcuts, shortcuts);

        // The row under the pointer takes the accent colour.
        QQuickItem* hub = nullptr;
        QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, hub), Q_ARG(int, 5));
        ASSERT_TRUE(hub);
        QTest::mouseMove(scene.window(), hub->mapToScene(QPointF(hub->width() / 2, hub->height() / 2)).toPoint());
        EXPECT_TRUE(pellory::test::pollUntil([&] { return hub->property("highlighted").toBool(); }));
        EXPECT_EQ(hub->property("background").value<QQuickItem*>()->property("color").value<QColor>(), theme.hvPrimary());
        QTest::mouseClick(scene.window(), Qt::LeftButton, {},
                          hub->mapToScene(QPointF(hub->width() / 2, hub->height() / 2)).toPoint());
        EXPECT_TRUE(pellory::test::pollUntil([&] { return app->appState()->selectedSection() == AppSection::vuvuzeriHub; }));
        scene.expectNoWarnings();
    }
    theme.setDark(before);
}

TEST_F(ViewsTest, ClosingTheMainWindowOnlyHidesIt)
{
    auto app = makeApp();
    QmlScene scene(QSize(1200, 800));
    ASSERT_TRUE(pellory::test::loadMainWindow(scene, app.get()));
    QPointer<QQuickWindow> window = scene.window();
    ASSERT_TRUE(window);
    window->show();
    app->appState()->setSelectedSection(AppSection::teamFeed);
    window->close();
    settle(50);
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->isVisible());
    window->show();
    EXPECT_EQ(app->appState()->selectedSection(), AppSection::teamFeed);
}

TEST_F(ViewsTest, QuitHidesIntoTheTrayUnlessQuittingForReal)
{
    auto& shell = platform::AppShell::shared();
    shell.setTrayAvailableOverride(true);
    shell.setForceQuit(false);
    QQuickWindow window;
    window.show();
    ASSERT_EQ(platform::AppShell::mainWindow(), &window);
    EXPECT_FALSE(shell.shouldTerminate());
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(shell.isTrayOnly());
    // Without a tray there is nothing to stay in.
    shell.setTrayAvailableOverride(false);
    window.show();
    EXPECT_TRUE(shell.shouldTerminate());
    shell.setTrayAvailableOverride(std::nullopt);
}

TEST_F(ViewsTest, TheFailureScreenShowsTheStoreError)
{
    QFile blocker(scratch.filePath("blocked"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    auto app = makeApp(scratch.filePath("blocked/objects.sqlite"));
    EXPECT_FALSE(app->hasModelContainer());
    EXPECT_TRUE(app->failureMessage().startsWith("The app database could not be initialised and Pellory cannot start.\n\n"));
    QmlScene scene(QSize(1000, 700));
    ASSERT_TRUE(pellory::test::loadMainWindow(scene, app.get()));
    auto* failure = child(scene.rootObject(), "failureScreen");
    ASSERT_TRUE(failure);
    EXPECT_TRUE(failure->property("active").toBool());
    EXPECT_FALSE(child(scene.rootObject(), "mainLayers")->isVisible());
    // Its one button quits, and shows it: no retry arrow.
    auto* quit = child(failure, "retryButton");
    ASSERT_TRUE(quit);
    EXPECT_EQ(quit->property("title").toString(), "Quit Pellory");
    EXPECT_EQ(quit->property("iconName").toString(), "power");
    scene.expectNoWarnings();
}

TEST_F(ViewsTest, OnboardingFollowsTheEngineConfigurationAndThePreviewRequest)
{
    auto app = makeApp();
    EXPECT_TRUE(app->showOnboarding()); // no config.toml yet
    app->setShowOnboarding(false);
    AppNotifications::shared()->post("previewOnboardingRequested");
    EXPECT_TRUE(app->showOnboarding());

    MarrowbyConfigManager::writeConfig(MarrowbyConfigManager::detectProvider());
    EXPECT_FALSE(makeApp()->showOnboarding());
}

TEST_F(ViewsTest, TheUpdaterStartsAfterEachCompletion)
{
    auto app = makeApp();
    app->startupCompleted(false);
    app->startupCompleted(true);
    EXPECT_EQ(updaterStarts, 0);
    settle(300);
    EXPECT_EQ(updaterStarts, 1);
    app->startupCompleted(true);
    settle(300);
    EXPECT_EQ(updaterStarts, 2);
}

TEST_F(ViewsTest, NavigationCommandsAreTheTenSections)
{
    const QVariantList commands = PelloryApp::navigationCommands();
    ASSERT_EQ(commands.size(), 10);
    EXPECT_EQ(commands[5].toMap().value("title"), "Agent Hub");
    EXPECT_EQ(commands[5].toMap().value("section"), "vuvuzeriHub");
    EXPECT_EQ(commands[9].toMap().value("shortcut"), "Ctrl+0");
}

TEST_F(ViewsTest, AboutWindowIsReusedWhileVisible)
{
    QQmlEngine engine;
    engine.addImportPath("qrc:/");
    AboutWindowController controller;
    controller.setEngine(&engine);
    controller.show();
    QPointer<QQuickWindow> first = controller.window();
    ASSERT_TRUE(first);
    controller.show();
    EXPECT_EQ(controller.window(), first.data());
    first->close();
    controller.show();
    EXPECT_NE(controller.window(), first.data());

    AboutViewModel model;
    QList<QUrl> opened;
    model.setOpener([&](const QUrl& url) { opened.append(url); });
    EXPECT_TRUE(model.openLink("https://example.invalid/"));
    EXPECT_FALSE(model.openLink("not a url"));
    EXPECT_EQ(opened.size(), 1);
    EXPECT_EQ(AboutViewModel::versionText(QString("2.0"), QString("57")), "Version 2.0 (57)");
    EXPECT_EQ(AboutViewModel::versionText(std::nullopt, std::nullopt), "Version — (—)");
}

TEST_F(ViewsTest, DelegatePostsOnlyPelloryLinks)
{
    AppDelegate delegate;
    QList<QUrl> posted;
    QObject context;
    QObject::connect(AppNotifications::shared(), &AppNotifications::oauthCallbackReceived, &context,
                     [&](const QUrl& url) { posted.append(url); });
    delegate.postCallbackURLStrings({"pellory://oauth/github/callback?code=1", "https://example.invalid",
                                     "Pellory://section/dashboard", "pellory://section/dashboard", "nonsense"});
    EXPECT_EQ(posted, (QList<QUrl>{QUrl("pellory://oauth/github/callback?code=1"), QUrl("pellory://section/dashboard")}));
}

TEST_F(ViewsTest, DelegateHandsCallbacksToTheWaitingSignIn)
{
    AppDelegate delegate;
    QList<QUrl> opened;
    auth::BrowserSignIn signIn({.callbackPath = "/oauth/github/callback", .opener = [&](const QUrl& url) {
        opened.append(url);
        return true;
    }});
    auto waiting = signIn.start(QUrl("https://sign-in.example.invalid/authorize?state=S1"), QString("S1"));
    delegate.postCallbackURLStrings({"pellory://oauth/github/callback?code=wrong&state=S2",
                                     "Pellory://oauth/github/callback?code=capitals&state=S1",
                                     "pellory://oauth/github/callback?code=right&state=S1"});
    EXPECT_EQ(test::runTask(std::move(waiting)), QUrl("pellory://oauth/github/callback?code=right&state=S1"));
    EXPECT_EQ(opened.size(), 1);
    EXPECT_FALSE(auth::CallbackRouter::shared().isWaiting("/oauth/github/callback"));
}

TEST_F(ViewsTest, NotificationResponsesShowTheHubOrAnswerApprovals)
{
    auto state = std::make_unique<AppState>(Settings::app(), std::make_shared<test::InMemoryCredentials>());
    AppDelegate delegate;
    delegate.setAppState(state.get());
    int activations = 0;
    delegate.setWindowActivator([&] { ++activations; });

    notifications::NotificationResponse click;
    click.actionIdentifier = notifications::NotificationCenter::defaultActionIdentifier;
    click.userInfo = {{"event", "morningBriefing"}};
    test::runTask(delegate.handleNotificationResponse(click));
    EXPECT_EQ(state->selectedSection(), AppSection::vuvuzeriHub);
    EXPECT_EQ(activations, 1);

    // The engine is unreachable: the count drops all the same, never below 0.
    state->setPendingApprovalCount(3);
    notifications::NotificationResponse approve;
    approve.actionIdentifier = "APPROVAL_APPROVE";
    approve.userInfo = {{"approvalId", "apr-1"}};
    test::runTask(delegate.handleNotificationResponse(approve), 30s);
    EXPECT_EQ(state->pendingApprovalCount(), 2);
    notifications::NotificationResponse noId;
    noId.actionIdentifier = "APPROVAL_DECLINE";
    test::runTask(delegate.handleNotificationResponse(noId));
    EXPECT_EQ(state->pendingApprovalCount(), 2);
    state->setPendingApprovalCount(0);
    approve.actionIdentifier = "APPROVAL_DECLINE";
    test::runTask(delegate.handleNotificationResponse(approve), 30s);
    EXPECT_EQ(state->pendingApprovalCount(), 0);

    const auto& categories = AppDelegate::notificationCategories();
    ASSERT_EQ(categories.size(), 2);
    EXPECT_EQ(categories[0].actions.size(), 3);
    EXPECT_TRUE(categories[0].actions[0].requiresAuthentication);
    EXPECT_TRUE(categories[0].actions[1].destructive);
}

TEST_F(ViewsTest, TheFocusScreenSavesFinishedSessionsIntoTheAppsStore)
{
    auto app = makeApp();
    QmlScene scene(QSize(1000, 800));
    ASSERT_TRUE(scene.loadClean(QUrl("qrc:/Pellory/Focus/FocusModeView.qml")));
    auto& focusModel = focus::FocusModeViewModel::shared();
    focusModel.stop();
    focusModel.start();
    test::runTask(focusModel.completeSession());
    focusModel.stop();
    int rows = 0;
    for (const QString& name : QSqlDatabase::connectionNames()) {
        if (!name.startsWith("objects-"))
            continue;
        QSqlQuery count(QSqlDatabase::database(name, false));
        if (count.exec("SELECT COUNT(*) FROM focus_session") && count.next())
            rows += count.value(0).toInt();
    }
    EXPECT_EQ(rows, 1) << "the screen handed the store to the timer";
}
