// The browser screen on the real web engine against a loopback page server:
// a refused address shows the error page and the tab stays usable, a typed
// address of our own scheme fails inside the view, and the three screenshots
// reach the clipboard or a PNG file.
#include "platform/webview/WebEnginePage.h"
#include "support/ClosedPort.h"
#include "support/FakeHttpServer.h"
#include "support/QmlScene.h"
#include "support/ScratchDir.h"
#include "tools/browser/BrowserScreenModel.h"
#include "tools/browser/WebViewScreenshot.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

Q_IMPORT_QML_PLUGIN(Pellory_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Pellory_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Pellory_BrowserPlugin)

using namespace pellory;
using pellory::test::FakeHttpServer;
using pellory::test::QmlScene;
using pellory::test::ScratchDir;

namespace {

QTemporaryDir& scratchHome()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/pellory-browser-web-XXXXXX"));
    return dir;
}

const bool webEngineReady = [] {
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("HOME", scratchHome().path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", (scratchHome().path() + QStringLiteral("/data")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (scratchHome().path() + QStringLiteral("/cache")).toLocal8Bit());
    QtWebEngineQuick::initialize();
    return true;
}();

constexpr int kWait = 60000;

QQuickItem* named(QQuickItem* root, const QString& name)
{
    if (!root)
        return nullptr;
    for (auto* child : root->childItems()) {
        if (child->objectName() == name)
            return child;
        if (auto* found = named(child, name))
            return found;
    }
    return nullptr;
}

FakeHttpServer::Response html(const QByteArray& body)
{
    return FakeHttpServer::Response(200).header("Content-Type", "text/html; charset=utf-8").body(body);
}

class BrowserWeb : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(webEngineReady);
        m_factory = std::make_unique<platform::WebEnginePageFactory>(&m_scene.engine());
        m_browser = std::make_unique<BrowserViewModel>(m_factory.get());
        m_screen.setBrowser(m_browser.get());
        m_screen.setBookmarks(&m_bookmarks);
        m_server.on("/page", html("<!doctype html><html><head><title>Page</title></head>"
                                  "<body style='margin:0;background:#3070d0'>hello</body></html>"));
        m_server.on("/long", html("<!doctype html><html><head><title>Long</title><style>html,body{margin:0}</style>"
                                  "</head><body><div style='width:600px;height:2400px;"
                                  "background:linear-gradient(#d03030,#3030d0)'></div></body></html>"));
        ASSERT_TRUE(m_scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Browser/BrowserView.qml")),
                                      {{QStringLiteral("screenModel"), QVariant::fromValue(&m_screen)}}));
        // Whatever the clipboard held before a test does not count.
        QGuiApplication::clipboard()->clear();
    }
    void TearDown() override { WebViewScreenshot::setSaveDialog({}); }

    BrowserTab* tab() { return m_browser->selectedTab(); }
    QQuickItem* item(const char* name) { return named(m_scene.rootItem(), QString::fromLatin1(name)); }
    bool loadedTitle(const QString& title)
    {
        return QTest::qWaitFor(
            [&] { return tab()->state()->pageTitle() == title && !tab()->state()->isLoading(); }, kWait);
    }

    QmlScene m_scene{QSize(1000, 700)};
    ScratchDir m_dir;
    FakeHttpServer m_server;
    std::unique_ptr<platform::WebEnginePageFactory> m_factory;
    std::unique_ptr<BrowserViewModel> m_browser;
    BookmarkService m_bookmarks{m_dir.filePath(QStringLiteral("bookmarks.jsonl"))};
    BrowserScreenModel m_screen;
};

TEST_F(BrowserWeb, AClosedPortShowsFailedToLoadAndTheTabStaysUsable)
{
    const test::ClosedPort refusing;
    ASSERT_NE(refusing.port(), 0);
    const quint16 closed = refusing.port();
    tab()->navigate(QStringLiteral("127.0.0.1:%1/").arg(closed));
    ASSERT_TRUE(QTest::qWaitFor([&] { return tab()->state()->hasError(); }, kWait));
    QCoreApplication::processEvents();
    EXPECT_TRUE(item("errorPage")->isVisible());
    EXPECT_FALSE(item("errorText")->property("text").toString().isEmpty());

    tab()->navigate(m_server.url(QStringLiteral("/page")).toString());
    ASSERT_TRUE(loadedTitle(QStringLiteral("Page")));
    QCoreApplication::processEvents();
    EXPECT_FALSE(item("errorPage")->isVisible());
    EXPECT_TRUE(item("pageHost")->isVisible());
}

TEST_F(BrowserWeb, OurOwnSchemeFailsInsideTheView)
{
    tab()->navigate(QStringLiteral("pellory://auth/callback"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return tab()->state()->hasError(); }, kWait));
    QCoreApplication::processEvents();
    EXPECT_TRUE(item("errorPage")->isVisible());
}

TEST_F(BrowserWeb, ScreenshotsOfTheVisibleAreaTheWholePageAndARegion)
{
    tab()->navigate(m_server.url(QStringLiteral("/long")).toString());
    ASSERT_TRUE(loadedTitle(QStringLiteral("Long")));
    QTest::qWait(300);

    // A region of 100 x 50 points.
    ASSERT_TRUE(m_screen.finishSelection(120, 90, 20, 40, QStringLiteral("clipboard")));
    QImage region = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(region.isNull());
    EXPECT_EQ(region.size(), QSize(100, 50));
    EXPECT_FALSE(m_screen.finishSelection(20, 40, 24, 200, QStringLiteral("clipboard")));

    // The visible area, saved where the dialog says.
    const QString saved = m_dir.filePath(QStringLiteral("shot.png"));
    QString suggested;
    WebViewScreenshot::setSaveDialog([&](const QString& name, std::function<void(const QString&)> chosen) {
        suggested = name;
        chosen(saved);
    });
    m_screen.captureVisible(QStringLiteral("file"));
    EXPECT_TRUE(suggested.startsWith(QLatin1String("screenshot-")) && suggested.endsWith(QLatin1String(".png")));
    const QImage visible(saved);
    ASSERT_FALSE(visible.isNull());
    EXPECT_EQ(visible.width(), int(tab()->webItem()->width()));

    // The whole page, one tall image at twice its size in points (a CSS pixel
    // prints as 0.75 points).
    QGuiApplication::clipboard()->clear();
    m_screen.captureFullPage(QStringLiteral("clipboard"));
    ASSERT_TRUE(QTest::qWaitFor([] { return !QGuiApplication::clipboard()->image().isNull(); }, kWait));
    const QImage page = QGuiApplication::clipboard()->image();
    EXPECT_EQ(page.height(), 2 * 2400 * 3 / 4) << page.width() << "x" << page.height();
    EXPECT_GT(page.height(), page.width());
}

} // namespace
