#include "app/PelloryApp.h"

#include "app/about/AboutWindowController.h"
#include "placeholders/PlaceholderServices.h"
#include "app/startup/AppStartupEnvironment.h"
#include "app/startup/StartupSequence.h"
#include "state/AnalyticsService.h"
#include "state/AppNotifications.h"
#include "app/window/DesktopAppearance.h"
#include "app/window/ObjectStore.h"
#include "tools/focus/FocusModeViewModel.h"
#include "app/window/ContentViewModel.h"
#include "app/window/SettingsWindowController.h"
#include "core/async/TaskHandle.h"
#include "core/settings/Settings.h"
#include "engine/supervisor/MarrowbyConfig.h"
#include "platform/appshell/AppShell.h"
#include "ui/design/Theme.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <QCoro/QCoroTimer>

namespace pellory {

PelloryApp::PelloryApp()
    : PelloryApp(Options{})
{
}

PelloryApp::PelloryApp(Options options, QObject* parent)
    : QObject(parent)
    , m_options(std::move(options))
{
    // In the order the app needs them: state, onboarding decision, progress, store.
    // The shared state waits for its first use (appState()): its secrets are
    // read from the secret store, which the first frame must not wait on.
    if (m_options.appState)
        (void)appState();
    m_showOnboarding = !MarrowbyConfigManager::configExists();
    m_coordinator = std::make_unique<StartupCoordinator>();
    if (m_options.environment) {
        m_environment = m_options.environment;
    } else {
        m_ownEnvironment = std::make_unique<AppStartupEnvironment>();
        m_environment = m_ownEnvironment.get();
    }
    const auto store = ObjectStore::open(m_options.objectStorePath.isEmpty() ? ObjectStore::defaultPath()
                                                                               : m_options.objectStorePath);
    if (std::holds_alternative<QString>(store))
        m_failureMessage = QStringLiteral("The app database could not be initialised and Pellory cannot start.\n\n")
            + std::get<QString>(store);
    else
        m_objectStore = std::get<std::shared_ptr<ObjectStore>>(store);
    if (m_objectStore)
        focus::FocusModeViewModel::setStoreConnection(m_objectStore->connectionName());

    connect(AppNotifications::shared(), &AppNotifications::previewOnboardingRequested, this,
            [this] { setShowOnboarding(true); });
    // The GitHub and Bitbucket screens ask for the gateway settings: they live in the settings.
    connect(AppNotifications::shared(), &AppNotifications::openGatewaySettings, this, &PelloryApp::showSettings);
    connect(m_coordinator.get(), &StartupCoordinator::isCompleteChanged, this,
            [this] { startupCompleted(m_coordinator->isComplete()); });
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(gui, &QGuiApplication::applicationStateChanged, this, &PelloryApp::handleApplicationState);
    }
    applyTheme(themeSelection());
}

AppState* PelloryApp::appState()
{
    if (m_state || m_stateTaken)
        return m_state;
    m_stateTaken = true;
    m_state = m_options.appState ? m_options.appState : AppState::shared();
    connect(m_state, &AppState::themeSelectionChanged, this, [this] { applyTheme(themeSelection()); });
    // The desktop's look is asked on the session bus, also not before the first frame.
    m_appearance = new DesktopAppearance(this);
    connect(m_appearance, &DesktopAppearance::prefersDarkChanged, this, [this] {
        if (themeSelection() == ThemeSelection::system)
            applyTheme(ThemeSelection::system);
    });
    applyTheme(themeSelection());
    if (m_options.stateTaken)
        m_options.stateTaken(m_state);
    return m_state;
}

ThemeSelection PelloryApp::themeSelection()
{
    return m_state ? m_state->themeSelection() : AppState::storedThemeSelection(Settings::app());
}

PelloryApp::~PelloryApp() = default;

void PelloryApp::setShowOnboarding(bool show)
{
    if (show == m_showOnboarding)
        return;
    m_showOnboarding = show;
    emit showOnboardingChanged();
}

QUrl PelloryApp::splashUrl() const
{
    const QUrl real(QStringLiteral("qrc:/Pellory/Shell/splash/SplashScreenView.qml"));
    return sectionscreens::hasQml(real) ? real : QUrl(QStringLiteral("qrc:/Pellory/Placeholders/PlaceholderSplash.qml"));
}

QUrl PelloryApp::onboardingUrl() const
{
    const QUrl real(QStringLiteral("qrc:/Pellory/Shell/OnboardingView.qml"));
    return sectionscreens::hasQml(real) ? real
                                        : QUrl(QStringLiteral("qrc:/Pellory/Placeholders/PlaceholderOnboarding.qml"));
}

QVariantList PelloryApp::navigationCommands()
{
    struct Command {
        const char* title;
        const char* shortcut;
        AppSection section;
    };
    static const Command commands[] = {
        {"Dashboard", "Ctrl+1", AppSection::dashboard},
        {"Projects", "Ctrl+2", AppSection::projectManagement},
        {"GitHub", "Ctrl+3", AppSection::github},
        {"Bitbucket", "Ctrl+4", AppSection::bitbucket},
        {"AI Assistant", "Ctrl+5", AppSection::aiAssistant},
        {"Agent Hub", "Ctrl+6", AppSection::vuvuzeriHub},
        {"Focus Mode", "Ctrl+7", AppSection::focusMode},
        {"Team Feed", "Ctrl+8", AppSection::teamFeed},
        {"Local Dev Env", "Ctrl+9", AppSection::localDevEnv},
        {"Google Drive", "Ctrl+0", AppSection::googleDrive},
    };
    QVariantList list;
    for (const auto& command : commands)
        list.append(QVariantMap{{QStringLiteral("title"), QString::fromLatin1(command.title)},
                                {QStringLiteral("shortcut"), QString::fromLatin1(command.shortcut)},
                                {QStringLiteral("section"), appsection::rawValue(command.section)}});
    return list;
}

QCoro::Task<> PelloryApp::runStartup()
{
    StartupSequence sequence(m_coordinator.get(), *m_environment);
    co_await sequence.run();
}

void PelloryApp::startStartup()
{
    if (m_startupStarted || !hasModelContainer() || !m_options.runStartupWhenShown)
        return;
    m_startupStarted = true;
    startDetached("startup", runStartup());
}

void PelloryApp::retryStartup()
{
    m_coordinator->reset();
    startDetached("startup retry", runStartup());
}

void PelloryApp::selectSection(const QString& rawValue)
{
    if (AppState* state = appState())
        state->selectSection(rawValue);
}

void PelloryApp::requestQuickLauncher()
{
    AppNotifications::shared()->post(QStringLiteral("quickLauncherRequested"));
}

void PelloryApp::showAbout()
{
    AboutWindowController::shared()->show();
}

void PelloryApp::showSettings()
{
    SettingsWindowController::shared()->show();
}

void PelloryApp::checkForUpdates()
{
    placeholder::UpdaterController::shared().checkForUpdates();
}

bool PelloryApp::requestQuit()
{
    if (!platform::AppShell::shared().shouldTerminate())
        return false;
    QCoreApplication::quit();
    return true;
}

void PelloryApp::quitForReal()
{
    platform::AppShell::shared().quitForReal();
}

void PelloryApp::applyTheme(ThemeSelection theme)
{
    switch (theme) {
    case ThemeSelection::light: Theme::shared().setDark(false); break;
    case ThemeSelection::dark: Theme::shared().setDark(true); break;
    case ThemeSelection::system: Theme::shared().setDark(m_appearance && m_appearance->prefersDark()); break;
    }
}

void PelloryApp::handleApplicationState(Qt::ApplicationState state)
{
    if (state == Qt::ApplicationActive) {
        AnalyticsService::shared()->setSessionStartDate(QDateTime::currentDateTimeUtc());
        // The window becomes active as it is shown, before its first frame: the
        // refresh would make the shared state there and write the widgets' file
        // (waiting on the disk) ahead of that frame. The start-up refreshes the
        // widgets itself once the window is up.
        if (m_stateTaken)
            placeholder::WidgetRefreshCoordinator::shared().refreshAll();
    } else {
        AnalyticsService::shared()->endSession();
    }
}

void PelloryApp::startupCompleted(bool complete)
{
    if (!complete)
        return;
    auto start = m_options.startUpdater ? m_options.startUpdater : [] { placeholder::UpdaterController::shared().start(); };
    startDetached("updater", [delay = m_options.updaterDelay, start]() -> QCoro::Task<> {
        co_await QCoro::sleepFor(delay);
        start();
    });
}

} // namespace pellory
