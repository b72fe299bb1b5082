// The app-shell layer: hide instead of quit while a tray exists, a real quit
// on request or on SIGTERM, panels skipped when looking for the main window,
// and where the tray panel opens.
#include "platform/appshell/AppShell.h"
#include "platform/appshell/TrayIcon.h"

#include <gtest/gtest.h>

#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <csignal>

using pellory::platform::AppShell;
using pellory::platform::TrayPanel;

TEST(AppShell, WithATrayAQuitRequestOnlyHidesTheMainWindow)
{
    AppShell& shell = AppShell::shared();
    shell.setTrayAvailableOverride(true);
    shell.setForceQuit(false);
    QQuickWindow panel;
    AppShell::markAsPanel(&panel);
    panel.show();
    QQuickWindow main;
    main.show();
    ASSERT_EQ(AppShell::mainWindow(), &main);

    QSignalSpy trayOnly(&shell, &AppShell::trayOnlyChanged);
    EXPECT_FALSE(shell.shouldTerminate());
    EXPECT_FALSE(main.isVisible());
    EXPECT_TRUE(panel.isVisible());
    EXPECT_TRUE(shell.isTrayOnly());
    EXPECT_EQ(trayOnly.count(), 1);

    EXPECT_EQ(shell.showMainWindow(), &main);
    EXPECT_TRUE(main.isVisible());
    EXPECT_FALSE(shell.isTrayOnly());
}

TEST(AppShell, WithoutATrayTheAppNeverHidesIntoTrayOnlyMode)
{
    AppShell& shell = AppShell::shared();
    shell.setTrayAvailableOverride(false);
    shell.setForceQuit(false);
    QQuickWindow main;
    main.show();
    EXPECT_TRUE(shell.shouldTerminate());
    EXPECT_TRUE(main.isVisible());
    EXPECT_FALSE(shell.isTrayOnly());
}

TEST(AppShell, ForceQuitLetsTheRequestThrough)
{
    AppShell& shell = AppShell::shared();
    shell.setTrayAvailableOverride(true);
    shell.setForceQuit(true);
    EXPECT_TRUE(shell.shouldTerminate());
    QSignalSpy quitting(&shell, &AppShell::quitting);
    shell.quitForReal();
    EXPECT_EQ(quitting.count(), 1);
    EXPECT_TRUE(shell.forceQuit());
}

TEST(AppShell, SigtermQuitsForReal)
{
    AppShell& shell = AppShell::shared();
    shell.setTrayAvailableOverride(true);
    shell.setForceQuit(false);
    shell.installTerminationHandlers();
    QSignalSpy quitting(&shell, &AppShell::quitting);
    std::raise(SIGTERM);
    ASSERT_TRUE(QTest::qWaitFor([&] { return quitting.count() == 1; }, 5000));
    EXPECT_TRUE(shell.forceQuit());
    EXPECT_TRUE(shell.shouldTerminate()); // the same request no longer hides
}

TEST(TrayPanel, OpensBesideTheIconInsideTheScreen)
{
    const QRect screen(0, 0, 1920, 1080);
    const QSize panel(280, 420);
    // A tray at the top: below the icon, centred on it.
    EXPECT_EQ(TrayPanel::placement(panel, QPoint(1000, 24), screen), QPoint(860, 32));
    // Near the right edge: pushed back inside.
    EXPECT_EQ(TrayPanel::placement(panel, QPoint(1910, 24), screen), QPoint(1640, 32));
    // A tray at the bottom: above the icon.
    EXPECT_EQ(TrayPanel::placement(panel, QPoint(1000, 1070), screen), QPoint(860, 642));
    // Near the left edge of a second screen.
    EXPECT_EQ(TrayPanel::placement(panel, QPoint(1925, 30), QRect(1920, 0, 1280, 1024)), QPoint(1920, 38));
}
