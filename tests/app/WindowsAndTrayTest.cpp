#include "AppTestSupport.h"

#include "app/PelloryApp.h"
#include "app/about/AboutWindowController.h"
#include "placeholders/SettingsViewModel.h"
#include "state/AppNotifications.h"
#include "app/window/SettingsWindowController.h"
#include "engine/client/MarrowbyAPI.h"
#include "engine/supervisor/EngineLifecycleManager.h"
#include "engine/supervisor/MarrowbyConfig.h"
#include "platform/appshell/AppShell.h"
#include "shell/tray/MenuBarViewModel.h"
#include "support/PollUntil.h"
#include "support/FakeHttpServer.h"
#include "support/MarrowbyProcess.h"
#include "support/QmlScene.h"
#include "support/RunTask.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonObject>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <csignal>

using namespace pellory;
using namespace std::chrono_literals;
using pellory::test::FakeHttpServer;
using pellory::test::MarrowbyProcess;
using pellory::test::QmlScene;

namespace {

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 15s)
{
    return pellory::test::pollUntil(condition, timeout);
}

QQuickItem* child(QObject* root, const char* name)
{
    return root->findChild<QQuickItem*>(QString::fromLatin1(name));
}

// A left click in the middle of `item`, as the user's pointer would do it.
void click(QQuickItem* item)
{
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(item->window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
}

class WindowsTest : public pellory::test::AppTest {
protected:
    std::unique_ptr<PelloryApp> makeApp()
    {
        // A state of its own: the shared one may still read an earlier test's settings file.
        state = std::make_unique<AppState>(Settings::app(), std::make_shared<test::InMemoryCredentials>());
        PelloryApp::Options options;
        options.appState = state.get();
        options.runStartupWhenShown = false;
        options.objectStorePath = scratch.filePath("objects.sqlite");
        options.startUpdater = [] {};
        return std::make_unique<PelloryApp>(options);
    }

    QRect primaryArea() const { return QGuiApplication::primaryScreen()->availableGeometry(); }

    std::unique_ptr<AppState> state;
};

} // namespace

// ---- Settings window ----

TEST_F(WindowsTest, SettingsCommandOpensOneSettingsWindowThatClosingOnlyHides)
{
    engine::MarrowbyAPI::Connection::configure(QUrl("http://127.0.0.1:9"), std::nullopt);
    auto app = makeApp();
    QmlScene scene(QSize(1200, 800));
    SettingsWindowController::shared()->setEngine(&scene.engine());
    SettingsWindowController::shared()->setAppState(app->appState());
    ASSERT_TRUE(pellory::test::loadMainWindow(scene, app.get()));
    QQuickWindow* main = scene.window();
    main->requestActivate();
    ASSERT_FALSE(SettingsWindowController::shared()->window());

    // Ctrl+, is the platform's "Settings…" shortcut on Linux.
    QTest::keyClick(main, Qt::Key_Comma, Qt::ControlModifier);
    QPointer<QQuickWindow> settings = SettingsWindowController::shared()->window();
    ASSERT_TRUE(settings);
    EXPECT_TRUE(settings->isVisible());
    EXPECT_EQ(settings->title(), "Settings");
    auto* view = child(settings, "settingsView");
    ASSERT_TRUE(view);
    EXPECT_EQ(view->property("vm").value<QObject*>(), placeholder::SettingsViewModel::shared());
    EXPECT_EQ(view->property("appState").value<QObject*>(), app->appState());
    const AppSection section = app->appState()->selectedSection();

    settings->close();
    QTest::qWait(20);
    ASSERT_TRUE(settings); // hidden, not destroyed
    EXPECT_FALSE(settings->isVisible());

    // The gateway-settings request of the GitHub and Bitbucket screens shows the same window.
    AppNotifications::shared()->post("openGatewaySettings");
    EXPECT_EQ(SettingsWindowController::shared()->window(), settings.data());
    EXPECT_TRUE(settings->isVisible());
    EXPECT_EQ(app->appState()->selectedSection(), section);
    scene.expectNoWarnings();
    delete settings.data();
}

TEST_F(WindowsTest, SettingsSectionAndWindowShareOneViewModel)
{
    QQmlEngine engine;
    engine.addImportPath("qrc:/");
    SettingsWindowController controller;
    controller.setEngine(&engine);
    auto state = std::make_unique<AppState>(Settings::app(), std::make_shared<test::InMemoryCredentials>());
    controller.setAppState(state.get());
    controller.show();
    QPointer<QQuickWindow> window = controller.window();
    ASSERT_TRUE(window);
    controller.show();
    EXPECT_EQ(controller.window(), window.data());

    QmlScene scene(QSize(800, 600));
    ASSERT_TRUE(scene.loadClean(QUrl("qrc:/Pellory/Placeholders/SettingsView.qml"),
                                {{"vm", QVariant::fromValue(placeholder::SettingsViewModel::shared())},
                                 {"appState", QVariant::fromValue(state.get())}}));
    EXPECT_EQ(scene.rootObject()->property("vm").value<QObject*>(),
              child(window, "settingsView")->property("vm").value<QObject*>());
    scene.expectNoWarnings();
}

// ---- About window placement ----

TEST_F(WindowsTest, AboutWindowOpensCentredThenWhereTheUserLeftIt)
{
    QQmlEngine engine;
    engine.addImportPath("qrc:/");
    {
        AboutWindowController controller;
        controller.setEngine(&engine);
        controller.show();
        QQuickWindow* first = controller.window();
        ASSERT_TRUE(first);
        const QRect area = primaryArea();
        const QPoint centred(area.x() + (area.width() - first->width()) / 2,
                             area.y() + (area.height() - first->height()) / 2);
        EXPECT_EQ(first->position(), centred);

        first->setPosition(40, 30); // the user drags it
        first->close();
        controller.show();
        ASSERT_NE(controller.window(), first);
        EXPECT_EQ(controller.window()->position(), QPoint(40, 30));
        controller.window()->close();
    }
    const auto saved = Settings::app().find<QJsonObject>(AboutWindowController::frameAutosaveKey);
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved, (QJsonObject{{"x", 40}, {"y", 30}}));

    // The next launch restores it too.
    AboutWindowController nextLaunch;
    nextLaunch.setEngine(&engine);
    nextLaunch.show();
    ASSERT_TRUE(nextLaunch.window());
    EXPECT_EQ(nextLaunch.window()->position(), QPoint(40, 30));
}

TEST(AboutPlacement, SavedPositionsOnlyWhereAScreenShowsThem)
{
    const QSize size(380, 520);
    const QList<QRect> screens{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
    const QRect primary = screens[0];
    const QPoint centred(960 - 190, 540 - 260);
    const struct {
        const char* name;
        std::optional<QPoint> saved;
        QPoint expected;
    } cases[] = {
        {"never saved", std::nullopt, centred},
        {"saved on the first screen", QPoint(100, 80), QPoint(100, 80)},
        {"saved on the second screen", QPoint(2500, 300), QPoint(2500, 300)},
        {"hanging off the left edge", QPoint(-200, 50), QPoint(-200, 50)},
        {"on a screen that is gone", QPoint(4000, 200), centred},
        {"above every screen", QPoint(100, -600), centred},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AboutWindowController::placement(size, c.saved, screens, primary), c.expected) << c.name;
}

// ---- Tray popup ----

TEST_F(WindowsTest, TrayQuitStopsTheEngineAndEndsTheApp)
{
    for (const char* name : {"GROQ_API_KEY", "GEMINI_API_KEY", "DEEPSEEK_API_KEY", "ANTHROPIC_API_KEY",
                             "OPENAI_API_KEY", "OPENROUTER_API_KEY", "GOOGLE_API_KEY"})
        qunsetenv(name);
    quint16 port = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    auto config = MarrowbyConfigManager::detectProvider();
    config.listenAddress = QStringLiteral("127.0.0.1:%1").arg(port);
    MarrowbyConfigManager::writeConfig(config);

    EngineLifecycleManager engine;
    engine.setEngineExecutable(MarrowbyProcess::executable());
    engine.setBaseURLProvider([port] { return QStringLiteral("http://127.0.0.1:%1").arg(port); });
    test::runTask(engine.start(), 30s);
    ASSERT_EQ(engine.stateKind(), EngineLifecycleManager::StateKind::Running) << engine.stateMessage().toStdString();
    const qint64 pid = engine.processId();
    ASSERT_GT(pid, 0);

    auto state = std::make_unique<AppState>(Settings::app(), std::make_shared<test::InMemoryCredentials>());
    MenuBarViewModel menuBar;
    menuBar.setState(state.get());
    QmlScene tray;
    ASSERT_TRUE(tray.loadClean(QUrl("qrc:/Pellory/Shell/tray/MenuBarContentView.qml"),
                               {{"viewModel", QVariant::fromValue(&menuBar)}}));
    QQuickItem* quit = child(tray.rootObject(), "quit");
    ASSERT_TRUE(quit);
    tray.window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tray.window()));

    auto& shell = platform::AppShell::shared();
    shell.setForceQuit(false);
    QSignalSpy quitting(&shell, &platform::AppShell::quitting);
    bool clicked = false;
    bool timedOut = false;
    // The click lands while the app's event loop runs, as it does for a user.
    QTimer::singleShot(0, [&] {
        clicked = true;
        click(quit);
    });
    QTimer::singleShot(30s, [&] {
        timedOut = true;
        QCoreApplication::exit(1);
    });
    const int code = QCoreApplication::exec();

    EXPECT_TRUE(clicked);
    EXPECT_FALSE(timedOut);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(quitting.count(), 1);
    EXPECT_TRUE(shell.forceQuit());
    // The supervisor's end-of-app observer stopped the engine it launched.
    EXPECT_TRUE(waitUntil([pid] { return ::kill(pid_t(pid), 0) != 0; }, 10s));
    shell.setForceQuit(false);
}

// ---- Extensions screen ----

TEST_F(WindowsTest, ExtensionsScreenShowsLoadingWhileTheRegistryAnswersSlowly)
{
    FakeHttpServer server;
    server.on("/api/extensions", FakeHttpServer::Response(200)
                                     .pause(1500ms)
                                     .header("Content-Type", "application/json")
                                     .body(R"({"extensions":[{"id":"gh","name":"GitHub","installed":false}]})"));
    engine::MarrowbyAPI::Connection::configure(server.url("/"), QString("t"));

    QmlScene scene(QSize(900, 600));
    ASSERT_TRUE(scene.loadClean(QUrl("qrc:/Pellory/Hub/ExtensionsView.qml")));
    QObject* model = scene.rootObject()->property("viewModel").value<QObject*>();
    ASSERT_TRUE(model);
    QQuickItem* loading = child(scene.rootObject(), "loadingState");
    QQuickItem* error = child(scene.rootObject(), "errorState");
    QQuickItem* empty = child(scene.rootObject(), "emptyState");
    ASSERT_TRUE(loading && error && empty);

    ASSERT_TRUE(waitUntil([&] { return !server.requests().isEmpty(); }, 10s));
    EXPECT_TRUE(model->property("isLoading").toBool());
    EXPECT_TRUE(loading->isVisible());
    EXPECT_FALSE(error->isVisible());
    EXPECT_FALSE(empty->isVisible());

    ASSERT_TRUE(waitUntil([&] { return !model->property("isLoading").toBool(); }, 15s));
    EXPECT_FALSE(loading->isVisible());
    EXPECT_FALSE(error->isVisible());
    EXPECT_FALSE(empty->isVisible());
    EXPECT_EQ(model->property("count").toInt(), 1);
    scene.expectNoWarnings();
}
