#include "app/AppServices.h"
#include "app/CommandLine.h"
#include "app/PelloryApp.h"
#include "app/about/AboutWindowController.h"
#include "app/window/AppDelegate.h"
#include "app/window/FirstFrameWatcher.h"
#include "app/window/SettingsWindowController.h"
#include "core/AppInfo.h"
#include "dashboard/ComponentFactory.h"
#include "data/keychain/KeychainService.h"
#include "engine/supervisor/EngineLifecycleManager.h"
#include "platform/appshell/AppShell.h"
#include "platform/instance/SingleInstance.h"
#include "platform/notifications/NotificationCenter.h"
#include "platform/webview/WebEngineModule.h"
#include "shell/web/CustomWebViewCache.h"
#include "shell/tray/MenuBarViewModel.h"
#include "shell/tray/TrayController.h"
#include "tasks/BrainDumpWindowController.h"
#include "tools/browser/BrowserViewModel.h"
#include "integrations/render/RenderRegistryHook.h"
#include "integrations/sentry/SentryRegistryHook.h"
#include "integrations/posthog/client/PostHogRegistryHook.h"
#include "integrations/vercel/VercelRegistryHook.h"

#include <QApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include <cstdio>

int main(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const auto command = pellory::parseCommandLine(arguments);
    if (command.action == pellory::CommandLineResult::Action::PrintAndExit) {
        std::fputs(command.output.toLocal8Bit().constData(), command.exitCode == 0 ? stdout : stderr);
        return command.exitCode;
    }

    // The web engine, opened on the first page, draws in a context shared with
    // the windows': that is settled before the application object exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(pellory::appinfo::applicationName());
    QApplication::setApplicationVersion(pellory::appinfo::version());
    QApplication::setOrganizationDomain(pellory::appinfo::organizationDomain());
    QApplication::setQuitOnLastWindowClosed(false);

    // A second start hands its links to the running app and leaves, saying why
    // no new window opened.
    pellory::instance::SingleInstance instance;
    if (instance.claim(command.urls) == pellory::instance::SingleInstance::Role::forwarded) {
        std::fputs("Pellory is already running; its window was brought to the front.\n", stderr);
        return 0;
    }

    pellory::platform::AppShell::shared().installTerminationHandlers();

    auto credentials = std::make_shared<pellory::KeychainCredentialAccess>();
    pellory::AppState::setSharedCredentialAccess(credentials);
    pellory::data::IntegrationHooks::setDefaultVercelClient(std::make_shared<pellory::vercel::VercelRegistryHook>());
    pellory::data::IntegrationHooks::setDefaultRenderClient(std::make_shared<pellory::render::RenderRegistryHook>());
    pellory::data::IntegrationHooks::setDefaultSentryClient(std::make_shared<pellory::sentry::SentryRegistryHook>());
    pellory::data::IntegrationHooks::setDefaultPostHogClient(std::make_shared<pellory::posthog::PostHogRegistryHook>());

    // The shared state is created on its first use, after the window's first
    // frame (it reads its secrets from the secret store); the services that
    // read it are wired to it then.
    pellory::MenuBarViewModel menuBar;
    pellory::PelloryApp::Options options;
    options.stateTaken = [&menuBar](pellory::AppState* state) {
        pellory::appservices::wire(state, pellory::EngineLifecycleManager::shared(),
                                   pellory::data::KeychainService::shared());
        menuBar.setState(state);
    };
    // The app object outlives the views that bind to it.
    pellory::PelloryApp pelloryApp(options);
    pellory::AppDelegate delegate;
    QObject::connect(&instance, &pellory::instance::SingleInstance::urlsReceived, &delegate,
                     &pellory::AppDelegate::postCallbackURLStrings);
    QObject::connect(&instance, &pellory::instance::SingleInstance::activationRequested, &delegate,
                     &pellory::AppDelegate::bringMainWindowFront);

    // Card views that live in integration folders.
    pellory::dashboard::addViewModule(QStringLiteral("Pellory/Integrations/Linear"));
    pellory::dashboard::addViewModule(QStringLiteral("Pellory/Integrations/Supabase"));
    pellory::dashboard::addViewModule(QStringLiteral("Pellory/Vault"));
    pellory::dashboard::addViewModule(QStringLiteral("Pellory/Integrations/Notion"));
    pellory::dashboard::addViewModule(QStringLiteral("Pellory/Integrations/Render"));
    pellory::dashboard::addViewModule(QStringLiteral("Pellory/Integrations/Railway"));
    pellory::dashboard::addViewModule(QStringLiteral("Pellory/Integrations/Netlify"));
    pellory::dashboard::addViewModule(QStringLiteral("Pellory/Integrations/Render/Cards"));
    pellory::dashboard::addViewModule(QStringLiteral("Pellory/Integrations/Google/Calendar"));
    pellory::dashboard::addViewModule(QStringLiteral("Pellory/Integrations/Google/Drive"));
    pellory::dashboard::addViewModule(QStringLiteral("Pellory/Integrations/PostHog"));
    pellory::dashboard::addViewModule(QStringLiteral("Pellory/Tasks/Pm"));
    pellory::dashboard::addViewModule(QStringLiteral("Pellory/Integrations/Sentry/Cards"));
    pellory::dashboard::addViewModule(QStringLiteral("Pellory/Integrations/Slack"));
    pellory::dashboard::addViewModule(QStringLiteral("Pellory/Weekly"));
    pellory::dashboard::addViewModule(QStringLiteral("Pellory/Deployments"));
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    // One page factory for the browser's tabs and the custom items: they share
    // cookies and logins. It opens the web engine on the first page it makes,
    // and lives until the process ends.
    std::shared_ptr<pellory::WebPageFactory> pageFactory(new pellory::platform::LazyWebPageFactory(&engine),
                                                         [](pellory::WebPageFactory*) {});
    pellory::CustomWebViewCache::shared().setFactory(pageFactory);
    pellory::BrowserViewModel::setSharedPageFactory(pageFactory);
    pellory::AboutWindowController::shared()->setEngine(&engine);
    pellory::SettingsWindowController::shared()->setEngine(&engine);
    pellory::TrayController tray(&engine, &menuBar);
    pellory::tasks::BrainDumpWindowController::shared().setEngine(&engine);
    QObject::connect(&menuBar, &pellory::MenuBarViewModel::brainDumpRequested, &app,
                     [] { pellory::tasks::BrainDumpWindowController::shared().show(); });

    QObject::connect(&engine, &QQmlApplicationEngine::objectCreationFailed, &app,
                     [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.setInitialProperties({{QStringLiteral("app"), QVariant::fromValue(&pelloryApp)}});
    engine.load(QUrl(QStringLiteral("qrc:/Pellory/App/Main.qml")));
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
    // Start-up benchmarks time a launch up to this line on standard output.
    if (window && qEnvironmentVariableIsSet("PELLORY_REPORT_FIRST_FRAME")) {
        QObject::connect(window, &QQuickWindow::frameSwapped, window, [] {
            std::fputs("pellory: first frame\n", stdout);
            std::fflush(stdout);
        }, Qt::SingleShotConnection);
    }
    // What talks to the session bus waits for the window's first frame: the
    // state (and its secrets), the notification centre, the desktop's tray.
    pellory::FirstFrameWatcher afterFirstFrame;
    QObject::connect(&afterFirstFrame, &pellory::FirstFrameWatcher::shownChanged, &tray, [&] {
        (void)pelloryApp.appState();
        delegate.setUp(pellory::notifications::NotificationCenter::current());
        pellory::platform::AppShell::shared().setTrayAvailableOverride(tray.install());
    });
    afterFirstFrame.setWindow(window);
    delegate.postCallbackURLStrings(command.urls);
    return app.exec();
}
