#pragma once

#include "state/AppState.h"
#include "shell/splash/StartupCoordinator.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

namespace pellory {

class AppDelegate;
class DesktopAppearance;
class ObjectStore;
class StartupEnvironment;

// The application object: owns what must exist before any window (delegate,
// global state, start-up progress, object store) and answers the window's
// commands, theme, activity changes and the splash's retry.
class PelloryApp : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the program's entry")
    Q_PROPERTY(pellory::AppState* appState READ appState CONSTANT)
    Q_PROPERTY(pellory::StartupCoordinator* startupCoordinator READ startupCoordinator CONSTANT)
    Q_PROPERTY(bool showOnboarding READ showOnboarding WRITE setShowOnboarding NOTIFY showOnboardingChanged)
    Q_PROPERTY(bool hasModelContainer READ hasModelContainer CONSTANT)
    Q_PROPERTY(QString failureMessage READ failureMessage CONSTANT)
    Q_PROPERTY(QUrl splashUrl READ splashUrl CONSTANT)
    Q_PROPERTY(QUrl onboardingUrl READ onboardingUrl CONSTANT)
    Q_PROPERTY(QVariantList navigationCommands READ navigationCommands CONSTANT)

public:
    struct Options {
        AppState* appState = nullptr;                 // the shared state when null
        StartupEnvironment* environment = nullptr;    // the app's own environment when null
        QString objectStorePath;                      // the default location when empty
        std::chrono::milliseconds updaterDelay{2000};
        std::function<void()> startUpdater;           // the software-update framework's start
        bool runStartupWhenShown = true;              // false: the caller drives the start-up
        // Called once when the app takes the shared state (see appState()).
        std::function<void(AppState*)> stateTaken;
    };

    PelloryApp();
    explicit PelloryApp(Options options, QObject* parent = nullptr);
    ~PelloryApp() override;

    // The global state. The shared one is taken on first use, after the
    // window's first frame: creating it reads the secret store.
    [[nodiscard]] AppState* appState();
    [[nodiscard]] StartupCoordinator* startupCoordinator() const { return m_coordinator.get(); }
    [[nodiscard]] bool showOnboarding() const { return m_showOnboarding; }
    void setShowOnboarding(bool show);
    [[nodiscard]] bool hasModelContainer() const { return m_objectStore != nullptr; }
    // "The app database could not be initialised…" and the error, when the store failed.
    [[nodiscard]] QString failureMessage() const { return m_failureMessage; }
    [[nodiscard]] QUrl splashUrl() const;
    [[nodiscard]] QUrl onboardingUrl() const;
    // The Navigation menu: {title, shortcut, section} for the ten sections.
    [[nodiscard]] static QVariantList navigationCommands();

    // The start-up sequence (the main content starts it once when first shown).
    QCoro::Task<> runStartup();
    Q_INVOKABLE void startStartup();
    // The splash's retry: resets the log and runs every step again.
    Q_INVOKABLE void retryStartup();
    Q_INVOKABLE void selectSection(const QString& rawValue);
    Q_INVOKABLE void requestQuickLauncher();
    Q_INVOKABLE void showAbout();
    // "Settings…" (Ctrl+,): the Settings window.
    Q_INVOKABLE void showSettings();
    Q_INVOKABLE void checkForUpdates();
    // Ctrl+Q and the window manager's quit: hides into the tray unless quitting for real.
    Q_INVOKABLE bool requestQuit();
    // The failure screen's button: quits for real.
    Q_INVOKABLE void quitForReal();

    // light and dark set the look; system follows the desktop.
    void applyTheme(ThemeSelection theme);
    void handleApplicationState(Qt::ApplicationState state);
    void startupCompleted(bool complete);

signals:
    void showOnboardingChanged();

private:
    [[nodiscard]] ThemeSelection themeSelection();

    Options m_options;
    QPointer<AppState> m_state;
    std::unique_ptr<StartupCoordinator> m_coordinator;
    std::unique_ptr<StartupEnvironment> m_ownEnvironment;
    StartupEnvironment* m_environment = nullptr;
    std::shared_ptr<ObjectStore> m_objectStore;
    QString m_failureMessage;
    bool m_showOnboarding = false;
    bool m_startupStarted = false;
    bool m_stateTaken = false;
    DesktopAppearance* m_appearance = nullptr;
};

} // namespace pellory
