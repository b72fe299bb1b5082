#pragma once

#include <QObject>
#include <QPointer>

#include <optional>

class QWindow;

namespace pellory::platform {

// The application's quit rule on a desktop with a tray: a quit request from the
// user hides the main window and leaves the app running in the tray ("tray-only
// mode"), unless `forceQuit` is set (the tray panel's Quit) or there is no tray
// to come back from. SIGTERM, SIGINT, SIGHUP and the end of the desktop session
// always quit for real.
class AppShell : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool trayOnly READ isTrayOnly NOTIFY trayOnlyChanged)

public:
    static AppShell& shared();

    [[nodiscard]] bool forceQuit() const { return m_forceQuit; }
    void setForceQuit(bool force) { m_forceQuit = force; }

    // Whether the desktop shows tray icons (tests may override).
    [[nodiscard]] bool isTrayAvailable() const;
    void setTrayAvailableOverride(std::optional<bool> available) { m_trayOverride = available; }

    // True while the app runs without a visible main window (only its tray icon).
    [[nodiscard]] bool isTrayOnly() const { return m_trayOnly; }

    // A user's request to quit (window closed, Quit menu): true when the app
    // should terminate now; otherwise the main window is hidden and the app
    // stays in tray-only mode.
    bool shouldTerminate();
    // The tray panel's Quit: sets forceQuit and ends the event loop.
    void quitForReal();

    // SIGTERM, SIGINT and SIGHUP and the session's end quit for real. Call once,
    // after the application object exists.
    void installTerminationHandlers();

    // Leaves tray-only mode: shows the first window that is not a panel, raises
    // and activates it. Returns that window, or null when there is none.
    QWindow* showMainWindow();

    // Panels (the tray panel, the brain-dump window) are skipped when looking
    // for the main window.
    static void markAsPanel(QWindow* window);
    [[nodiscard]] static bool isPanel(const QWindow* window);
    // The first top-level window that is not a panel, or null.
    [[nodiscard]] static QWindow* mainWindow();

signals:
    void trayOnlyChanged();
    // A real quit is under way (the event loop is asked to end next).
    void quitting();

private:
    AppShell() = default;
    void setTrayOnly(bool trayOnly);
    void onTerminationSignal();

    bool m_forceQuit = false;
    bool m_trayOnly = false;
    std::optional<bool> m_trayOverride;
    bool m_handlersInstalled = false;
};

} // namespace pellory::platform
