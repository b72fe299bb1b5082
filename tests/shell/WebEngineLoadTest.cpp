// The app's page factory opens the web engine library on its first page, not
// before, and the page it makes then shows a loopback page; without the library
// every page says why. Its own executable, linking no web engine, set up the
// way the app is: only the shared contexts before the application object.
#include "platform/webview/WebEngineModule.h"
#include "shell/web/WebViewState.h"
#include "support/FakeHttpServer.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

using namespace pellory;
using pellory::test::FakeHttpServer;

namespace {

QTemporaryDir& scratchHome()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/pellory-webload-XXXXXX"));
    return dir;
}

const bool appLikeSetUp = [] {
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("HOME", scratchHome().path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", (scratchHome().path() + QStringLiteral("/data")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (scratchHome().path() + QStringLiteral("/cache")).toLocal8Bit());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return true;
}();

constexpr int kWait = 60000;

// Whether a Qt WebEngine library is mapped into this process.
bool webEngineMapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngine");
}

} // namespace

TEST(WebEngineModule, LooksBesideTheProgramFirstAndEndsWithTheBuiltLibrary)
{
    const QStringList paths = platform::webEngineModulePaths();
    ASSERT_GE(paths.size(), 2);
    EXPECT_EQ(paths.first(), QDir(QCoreApplication::applicationDirPath()).filePath(platform::webEngineModuleFileName()));
    EXPECT_TRUE(QFile::exists(paths.last())) << paths.last().toStdString();
}

TEST(WebEngineModule, WithoutTheLibraryEveryPageSaysWhy)
{
    test::ScratchDir dir;
    const QString missing = dir.path() + QStringLiteral("/missing.so");
    const QString broken = dir.path() + QStringLiteral("/broken.so");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a library");
    file.close();

    QQmlEngine engine;
    platform::LazyWebPageFactory factory(&engine, {missing, broken});
    WebViewState state;
    auto page = factory.makeWebPage(&state);
    ASSERT_TRUE(page);
    EXPECT_FALSE(factory.isLoaded());
    ASSERT_NE(page->item(), nullptr);
    EXPECT_FALSE(state.hasError());

    const QUrl address(QStringLiteral("http://127.0.0.1:1/x"));
    state.setLoading(true);
    page->load(address);
    EXPECT_FALSE(state.isLoading());
    EXPECT_EQ(state.currentURL(), address);
    ASSERT_TRUE(state.hasError());
    EXPECT_TRUE(state.errorText().startsWith(QStringLiteral("Web pages cannot be shown")));
    // Both places tried are named.
    EXPECT_TRUE(state.errorText().contains(missing)) << state.errorText().toStdString();
    EXPECT_TRUE(state.errorText().contains(QStringLiteral("broken.so"))) << state.errorText().toStdString();

    // A second page reports the same, without trying again.
    WebViewState other;
    auto second = factory.makeWebPage(&other);
    second->loadHtml(QStringLiteral("<p>hi</p>"));
    EXPECT_EQ(other.errorText(), state.errorText());
}

TEST(WebEngineModule, OpensTheEngineOnTheFirstPageAndShowsALoopbackPage)
{
    ASSERT_TRUE(appLikeSetUp);
    FakeHttpServer server;
    server.on("/page", FakeHttpServer::Response(200)
                           .header("Content-Type", "text/html; charset=utf-8")
                           .body("<!doctype html><html><head><title>Loaded late</title></head>"
                                 "<body style='background:#00ff00'>hi</body></html>"));
    QQmlEngine engine;
    QQuickWindow window;
    window.resize(320, 240);
    window.show();

    platform::LazyWebPageFactory factory(&engine);
    EXPECT_FALSE(factory.isLoaded());
    EXPECT_FALSE(webEngineMapped()) << "the web engine was loaded before any page was made";

    WebViewState state;
    auto page = factory.makeWebPage(&state);
    ASSERT_TRUE(factory.isLoaded());
    EXPECT_TRUE(webEngineMapped());
    ASSERT_NE(page->item(), nullptr);
    page->item()->setParentItem(window.contentItem());
    page->item()->setSize(QSizeF(320, 240));
    page->load(server.url(QStringLiteral("/page")));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return state.pageTitle() == QStringLiteral("Loaded late") && !state.isLoading(); }, kWait))
        << "title: " << state.pageTitle().toStdString() << " error: " << state.errorText().toStdString();
    EXPECT_FALSE(state.hasError());

    // The page's pixels reach the window.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        const QColor centre = window.grabWindow().pixelColor(160, 120);
        return centre.green() > 200 && centre.red() < 60;
    }, kWait));
    page.reset();
}
