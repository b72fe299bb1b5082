#include "platform/appshell/AppShell.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QSystemTrayIcon>
#include <QWindow>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace pellory::platform {

namespace {

constexpr const char* kPanelProperty = "pelloryPanel";
int signalPipe[2] = {-1, -1};

void onSignal(int)
{
    const char byte = 1;
    // Only async-signal-safe work here: wake the event loop through the pipe.
    [[maybe_unused]] const auto written = ::write(signalPipe[0], &byte, 1);
}

} // namespace

AppShell& AppShell::shared()
{
    static auto* instance = new AppShell();
    return *instance;
}

bool AppShell::isTrayAvailable() const
{
    if (m_trayOverride)
        return *m_trayOverride;
    return QSystemTrayIcon::isSystemTrayAvailable();
}

bool AppShell::shouldTerminate()
{
    // Without a tray icon the hidden app could never be reached again.
    if (m_forceQuit || !isTrayAvailable())
        return true;
    if (QWindow* window = mainWindow())
        window->hide();
    setTrayOnly(true);
    return false;
}

void AppShell::quitForReal()
{
    m_forceQuit = true;
    emit quitting();
    QCoreApplication::quit();
}

void AppShell::onTerminationSignal()
{
    quitForReal();
}

void AppShell::installTerminationHandlers()
{
    if (m_handlersInstalled)
        return;
    m_handlersInstalled = true;
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) == 0) {
        auto* notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, [this] {
            char byte = 0;
            [[maybe_unused]] const auto got = ::read(signalPipe[1], &byte, 1);
            onTerminationSignal();
        });
        struct sigaction action = {};
        action.sa_handler = onSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(SIGTERM, &action, nullptr);
        sigaction(SIGINT, &action, nullptr);
        sigaction(SIGHUP, &action, nullptr);
    }
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // The desktop session is ending (logout, shutdown): let the quit through.
        connect(app, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { m_forceQuit = true; });
    }
}

void AppShell::setTrayOnly(bool trayOnly)
{
    if (trayOnly == m_trayOnly)
        return;
    m_trayOnly = trayOnly;
    emit trayOnlyChanged();
}

QWindow* AppShell::showMainWindow()
{
    setTrayOnly(false);
    QWindow* window = mainWindow();
    if (!window)
        return nullptr;
    window->show();
    window->raise();
    window->requestActivate();
    return window;
}

void AppShell::markAsPanel(QWindow* window)
{
    if (window)
        window->setProperty(kPanelProperty, true);
}

bool AppShell::isPanel(const QWindow* window)
{
    return window && window->property(kPanelProperty).toBool();
}

QWindow* AppShell::mainWindow()
{
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (!isPanel(window) && window->type() != Qt::Popup && window->type() != Qt::ToolTip)
            return window;
    return nullptr;
}

} // namespace pellory::platform
