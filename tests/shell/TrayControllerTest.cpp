// The tray: its panel's view is built after the icon shows, a slice at a time,
// and a click on the icon before it is done finishes it at once.
#include "platform/appshell/AppShell.h"
#include "platform/appshell/TrayIcon.h"
#include "shell/tray/MenuBarViewModel.h"
#include "shell/tray/TrayController.h"
#include "state/ShellState.h"
#include "support/PollUntil.h"
#include "support/QmlScene.h"

#include <gtest/gtest.h>

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

using namespace pellory;

namespace {

struct TrayCase {
    const char* name;
    bool clickAtOnce;
};

class TrayControllerTest : public ::testing::TestWithParam<TrayCase> {
protected:
    void SetUp() override { platform::AppShell::shared().setTrayAvailableOverride(true); }
    void TearDown() override { platform::AppShell::shared().setTrayAvailableOverride(std::nullopt); }
};

} // namespace

TEST_P(TrayControllerTest, ThePanelViewIsBuiltAfterTheIconShows)
{
    const TrayCase& c = GetParam();
    test::QmlScene scene; // the software scene graph and the QML warning check
    QQmlEngine& engine = scene.engine();
    // A window drives the engine's slices, as the main window does in the app.
    QQuickWindow host;
    engine.setIncubationController(host.incubationController());
    ShellState state;
    MenuBarViewModel model;
    model.setState(&state);
    TrayController tray(&engine, &model);

    ASSERT_TRUE(tray.install());
    EXPECT_FALSE(tray.isPanelReady());
    if (c.clickAtOnce) {
        emit tray.icon()->clicked();
        EXPECT_TRUE(tray.isPanelReady());
        EXPECT_TRUE(tray.panel()->isVisible());
    } else {
        ASSERT_TRUE(test::pollUntil([&] { return tray.isPanelReady(); }));
        EXPECT_FALSE(tray.panel()->isVisible());
    }
    int views = 0;
    for (QQuickItem* item : tray.panel()->window()->contentItem()->childItems())
        views += item->property("viewModel").value<QObject*>() == &model ? 1 : 0;
    EXPECT_EQ(views, 1);
    EXPECT_GT(tray.panel()->window()->width(), 0);
    tray.panel()->hide();
    scene.expectNoWarnings();
}

INSTANTIATE_TEST_SUITE_P(Tray, TrayControllerTest,
                         ::testing::Values(TrayCase{"Slices", false}, TrayCase{"ClickAtOnce", true}),
                         [](const auto& info) { return std::string(info.param.name); });
