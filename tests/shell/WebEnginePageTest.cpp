// Smoke test of the real web page: a loopback page loads into the state, a
// refused address reports its failure, and the forced dark look reaches the page.
#include "platform/webview/WebAppearance.h"
#include "platform/webview/WebEnginePage.h"
#include "shell/web/WebViewState.h"
#include "support/FakeHttpServer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QQuickWindow>
#include <QTcpServer>
#include <QTest>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

using namespace pellory;
using pellory::test::FakeHttpServer;

namespace {

// Profile data goes to a throw-away home, never the user's.
QTemporaryDir& scratchHome()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/pellory-web-XXXXXX"));
    return dir;
}

// The web engine has to be set up before the application object is made.
const bool webEngineReady = [] {
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("HOME", scratchHome().path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", (scratchHome().path() + QStringLiteral("/data")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (scratchHome().path() + QStringLiteral("/cache")).toLocal8Bit());
    QtWebEngineQuick::initialize();
    return true;
}();

const QByteArray kPage = R"(<!doctype html><html><head><title>loading</title>
<script>
document.title = 'Hello ' + (window.matchMedia('(prefers-color-scheme: dark)').matches ? 'dark' : 'light');
</script></head><body>hi</body></html>)";

} // namespace

TEST(WebAppearance, ScriptsPerLook)
{
    EXPECT_TRUE(platform::webAppearanceScript(platform::WebAppearance::followApp).isEmpty());
    EXPECT_TRUE(platform::webAppearanceScript(platform::WebAppearance::dark).contains(QStringLiteral("'dark'")));
    EXPECT_TRUE(platform::webAppearanceScript(platform::WebAppearance::light).contains(QStringLiteral("'light'")));
}

TEST(WebEnginePage, LoadsALoopbackPageAndFollowsTheForcedLook)
{
    ASSERT_TRUE(webEngineReady);
    FakeHttpServer server;
    server.on("/page", FakeHttpServer::Response(200).header("Content-Type", "text/html").body(kPage));
    QQmlEngine engine;
    platform::WebEnginePageFactory factory(&engine);
    WebViewState state;
    auto page = factory.makeWebPage(&state);
    QQuickWindow window;
    window.resize(640, 480);
    page->item()->setParentItem(window.contentItem());
    page->item()->setSize(QSizeF(640, 480));
    window.show();

    const QUrl url = server.url(QStringLiteral("/page"));
    page->load(url);
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.pageTitle().startsWith(QLatin1String("Hello")) && !state.isLoading(); },
                                60000))
        << "title: " << state.pageTitle().toStdString();
    EXPECT_EQ(state.currentURL(), url);
    EXPECT_FALSE(state.hasError());
    EXPECT_DOUBLE_EQ(state.estimatedProgress(), 1.0);

    page->setAppearance(WebViewThemeOverride::dark);
    page->reload();
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.pageTitle() == QLatin1String("Hello dark"); }, 60000))
        << "title: " << state.pageTitle().toStdString();
    page->setAppearance(WebViewThemeOverride::light);
    page->reload();
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.pageTitle() == QLatin1String("Hello light"); }, 60000));

    // A refused address: the failure's description, until a load succeeds.
    quint16 closed = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        closed = probe.serverPort();
    }
    page->load(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(closed)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.hasError(); }, 60000));
    EXPECT_FALSE(state.error()->isEmpty());
    page->load(url);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state.hasError() && !state.isLoading(); }, 60000));
    EXPECT_TRUE(state.canGoBack() || state.currentURL() == url);
}
