#include "platform/panel/FloatingPanel.h"

#include "support/ScratchDir.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QtGui/qguiapplication_platform.h>
#include <gtest/gtest.h>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

using pellory::platform::FloatingPanel;
using pellory::test::ScratchDir;

namespace {

const QSize kMinimum(320, 300);
const QSize kMaximum(600, 900);

struct ClampCase {
    const char* name;
    QRect frame;
    QList<QRect> areas;
    QRect expected;
};

class ClampTest : public ::testing::TestWithParam<ClampCase> {};

TEST_P(ClampTest, KeepsTheFrameInsideAScreen)
{
    const ClampCase& c = GetParam();
    EXPECT_EQ(FloatingPanel::clampToAreas(c.frame, c.areas, kMinimum, kMaximum), c.expected) << c.name;
}

const QRect kLeft(0, 0, 1920, 1080);
const QRect kRight(1920, 0, 1280, 1024);

INSTANTIATE_TEST_SUITE_P(
    Frames, ClampTest,
    ::testing::Values(
        ClampCase{"inside stays", QRect(100, 100, 400, 500), {kLeft}, QRect(100, 100, 400, 500)},
        ClampCase{"off the right edge slides back", QRect(1800, 100, 400, 500), {kLeft}, QRect(1520, 100, 400, 500)},
        ClampCase{"above the top slides down", QRect(50, -200, 400, 500), {kLeft}, QRect(50, 0, 400, 500)},
        ClampCase{"a vanished screen falls to the first", QRect(5000, 3000, 400, 500), {kLeft, kRight},
                  QRect(1520, 580, 400, 500)},
        ClampCase{"picks the screen it overlaps most", QRect(1900, 100, 400, 500), {kLeft, kRight},
                  QRect(1920, 100, 400, 500)},
        ClampCase{"too tall for a small screen shrinks", QRect(0, 0, 400, 900), {QRect(0, 0, 1024, 600)},
                  QRect(0, 0, 400, 600)},
        ClampCase{"never below the minimum", QRect(10, 10, 100, 100), {kLeft}, QRect(10, 10, 320, 300)}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

class FloatingPanelTest : public ::testing::Test {
protected:
    ScratchDir scratch;
    QSettings settings{scratch.filePath("panel.ini"), QSettings::IniFormat};

    std::unique_ptr<FloatingPanel> makePanel()
    {
        return std::make_unique<FloatingPanel>("BrainDump", kMinimum, kMaximum, QSize(380, 520), &settings);
    }
    QRect screenArea() const { return QGuiApplication::primaryScreen()->availableGeometry(); }
};

TEST_F(FloatingPanelTest, StaysOnTopWithinItsSizeLimits)
{
    auto panel = makePanel();
    EXPECT_TRUE(panel->flags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(panel->flags() & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_EQ(panel->minimumSize(), kMinimum);
    EXPECT_EQ(panel->maximumSize(), kMaximum);
}

TEST_F(FloatingPanelTest, FirstShowCentresOnThePrimaryScreen)
{
    auto panel = makePanel();
    panel->present();
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->geometry().center(), screenArea().center());
    EXPECT_EQ(panel->size(), QSize(380, 520));
}

TEST_F(FloatingPanelTest, CloseHidesAndSavesTheFrameWhichTheNextPanelRestores)
{
    const QRect area = screenArea();
    const QRect frame(area.left() + 20, area.top() + 30, 340, 400);
    {
        auto panel = makePanel();
        panel->present();
        panel->setGeometry(frame);
        EXPECT_FALSE(panel->close());
        EXPECT_FALSE(panel->isVisible());
        EXPECT_EQ(settings.value("BrainDump").toRect(), frame);
        // Hidden, not gone: it shows again as it was.
        panel->present();
        EXPECT_TRUE(panel->isVisible());
        EXPECT_EQ(panel->geometry(), frame);
    }
    auto next = makePanel();
    next->present();
    EXPECT_EQ(next->geometry(), frame);
}

TEST_F(FloatingPanelTest, ASavedFrameOffEveryScreenComesBackInside)
{
    settings.setValue("BrainDump", QRect(40000, -9000, 700, 1200));
    auto panel = makePanel();
    panel->present();
    // The offscreen platform may nudge the frame by its border: the corner and size tell.
    EXPECT_TRUE(screenArea().contains(panel->geometry().topLeft())) << panel->geometry().x() << "," << panel->geometry().y();
    EXPECT_LE(panel->width(), kMaximum.width());
    EXPECT_LE(panel->height(), std::min(kMaximum.height(), screenArea().height()));
}

TEST_F(FloatingPanelTest, HidesWhenTheAppGoesInactiveOnlyAfterItWasActive)
{
    auto panel = makePanel();
    panel->present();
    // The popup that opened it closing: the app was not active with the panel yet.
    panel->onApplicationStateChanged(Qt::ApplicationInactive);
    EXPECT_TRUE(panel->isVisible());
    panel->onApplicationStateChanged(Qt::ApplicationActive);
    panel->onApplicationStateChanged(Qt::ApplicationInactive);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(settings.contains("BrainDump"));
}

} // namespace

#if QT_CONFIG(xcb)
// Runs where the tests are started on X11 (xvfb-run with QT_QPA_PLATFORM=xcb).
TEST_F(FloatingPanelTest, AsksForEveryWorkspaceOnX11)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != "xcb" || !x11 || !x11->connection())
        GTEST_SKIP() << "not on X11";
    auto panel = makePanel();
    panel->present();
    xcb_connection_t* connection = x11->connection();
    const char* name = "_NET_WM_DESKTOP";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, uint16_t(qstrlen(name)), name), nullptr);
    ASSERT_NE(atom, nullptr);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, xcb_window_t(panel->winId()), atom->atom, XCB_ATOM_CARDINAL, 0, 1),
        nullptr);
    free(atom);
    ASSERT_NE(reply, nullptr);
    ASSERT_EQ(xcb_get_property_value_length(reply), 4);
    EXPECT_EQ(*static_cast<const uint32_t*>(xcb_get_property_value(reply)), 0xFFFFFFFFu);
    free(reply);
}
#endif
