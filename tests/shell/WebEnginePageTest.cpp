// The real web page against a loopback page server: loads reach the state,
// new windows stay in the one view, script dialogs are answered by our modal
// dialog, unknown schemes never leave the app, and the per-page options hold.
#include "platform/webview/WebAppearance.h"
#include "platform/webview/WebEnginePage.h"
#include "shell/web/WebViewState.h"
#include "support/ClosedPort.h"
#include "support/FakeHttpServer.h"
#include "ui/design/WebPageHost.h"

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QDir>
#include <QQmlEngine>
#include <QQuickWebEngineProfile>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineLoadingInfo>
#include <QtQml/qqmlextensionplugin.h>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

Q_IMPORT_QML_PLUGIN(Pellory_DesignPlugin)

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

constexpr int kWait = 60000;

const QByteArray kPage = R"(<!doctype html><html><head><title>loading</title>
<script>
document.title = 'Hello ' + (window.matchMedia('(prefers-color-scheme: dark)').matches ? 'dark' : 'light');
</script></head><body>hi</body></html>)";

FakeHttpServer::Response html(const QByteArray& body)
{
    return FakeHttpServer::Response(200).header("Content-Type", "text/html; charset=utf-8").body(body);
}

// A page whose script does `action` once it has loaded.
QByteArray pageThat(const QByteArray& title, const QByteArray& bodyHtml, const QByteArray& action)
{
    return "<!doctype html><html><head><title>" + title + "</title></head><body>" + bodyHtml
        + "<script>window.addEventListener('load', function () { setTimeout(function () { " + action
        + " }, 20); });</script></body></html>";
}

// Records what the desktop would have been asked to open.
class DesktopRecorder : public QObject {
    Q_OBJECT
public slots:
    void open(const QUrl& url) { opened.push_back(url); }

public:
    std::vector<QUrl> opened;
};

// One page in a shown window, on a fresh engine and factory.
class WebPageFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(webEngineReady);
        m_engine.addImportPath(QStringLiteral("qrc:/"));
        m_window.resize(640, 480);
        m_window.show();
        m_server.on("/page", html(kPage));
        m_server.on("/second", html("<!doctype html><html><head><title>Second</title></head><body>2</body></html>"));
        m_server.on("/untitled", html("<!doctype html><html><body>no title</body></html>"));
    }

    WebPage& makePage(const WebPageOptions& options = {})
    {
        m_page = m_factory.makeWebPage(&m_state, options);
        m_page->item()->setParentItem(m_window.contentItem());
        m_page->item()->setSize(QSizeF(640, 480));
        return *m_page;
    }

    bool loaded(const QString& title)
    {
        return QTest::qWaitFor([&] { return m_state.pageTitle() == title && !m_state.isLoading(); }, kWait);
    }

    QUrl url(const char* path) { return m_server.url(QString::fromLatin1(path)); }

    QQmlEngine m_engine;
    QQuickWindow m_window;
    FakeHttpServer m_server;
    platform::WebEnginePageFactory m_factory{&m_engine};
    WebViewState m_state;
    std::unique_ptr<WebPage> m_page;
};

QObject* settingsOf(WebPage& page)
{
    return page.item()->property("settings").value<QObject*>();
}

} // namespace

TEST(WebAppearance, ScriptsPerLook)
{
    EXPECT_TRUE(platform::webAppearanceScript(platform::WebAppearance::followApp).isEmpty());
    EXPECT_TRUE(platform::webAppearanceScript(platform::WebAppearance::dark).contains(QStringLiteral("'dark'")));
    EXPECT_TRUE(platform::webAppearanceScript(platform::WebAppearance::light).contains(QStringLiteral("'light'")));
}

struct FailureCase {
    const char* name;
    const char* url;
    int code;
    int domain;
    const char* description;
    std::optional<const char*> expected;
};

void PrintTo(const FailureCase& c, std::ostream* os)
{
    *os << c.name;
}

class WebPageFailureText : public ::testing::TestWithParam<FailureCase> {};

TEST_P(WebPageFailureText, OnlyALoadCutShortIsIgnored)
{
    const FailureCase& c = GetParam();
    const auto text = platform::WebEnginePage::failureText(QUrl(QString::fromUtf8(c.url)), c.code, c.domain,
                                                           QString::fromUtf8(c.description));
    ASSERT_EQ(text.has_value(), c.expected.has_value());
    if (c.expected) {
        EXPECT_EQ(*text, QString::fromUtf8(*c.expected));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, WebPageFailureText,
    ::testing::Values(
        FailureCase{"aborted", "https://a.example/", -3, QWebEngineLoadingInfo::InternalErrorDomain,
                    "net::ERR_ABORTED", std::nullopt},
        FailureCase{"abortedUnknownScheme", "pellory://auth/callback", -3, QWebEngineLoadingInfo::InternalErrorDomain,
                    "net::ERR_ABORTED", "unsupported URL"},
        FailureCase{"refused", "http://127.0.0.1:1/", -102, QWebEngineLoadingInfo::ConnectionErrorDomain,
                    "net::ERR_CONNECTION_REFUSED", "net::ERR_CONNECTION_REFUSED"},
        FailureCase{"httpStatus", "https://a.example/", 404, QWebEngineLoadingInfo::HttpStatusCodeDomain,
                    "No webpage was found", std::nullopt},
        FailureCase{"noDescription", "https://a.example/", -105, QWebEngineLoadingInfo::ConnectionErrorDomain, "",
                    "The page could not be loaded."}),
    [](const auto& info) { return std::string(info.param.name); });

struct TitleCase {
    const char* name;
    const char* title;
    const char* url;
    const char* expected;
};

void PrintTo(const TitleCase& c, std::ostream* os)
{
    *os << c.name;
}

class WebPageTitle : public ::testing::TestWithParam<TitleCase> {};

TEST_P(WebPageTitle, AnAddressStandingInForATitleIsNoTitle)
{
    const TitleCase& c = GetParam();
    EXPECT_EQ(platform::WebEnginePage::pageTitleFor(QString::fromUtf8(c.title), QUrl(QString::fromUtf8(c.url))),
              QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Table, WebPageTitle,
    ::testing::Values(TitleCase{"own", "Docs", "https://a.example/docs", "Docs"},
                      TitleCase{"httpAddress", "127.0.0.1:4000/untitled", "http://127.0.0.1:4000/untitled", ""},
                      TitleCase{"httpHost", "a.example", "http://a.example/", ""},
                      TitleCase{"httpsAddress", "https://a.example/x", "https://a.example/x", ""},
                      TitleCase{"otherAddress", "b.example/x", "https://a.example/x", "b.example/x"},
                      TitleCase{"empty", "", "https://a.example/", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WebPageFixture, FreshPageLeavesTheStateAtItsStart)
{
    makePage();
    QTest::qWait(50);
    EXPECT_FALSE(m_state.currentURL().has_value());
    EXPECT_TRUE(m_state.pageTitle().isEmpty());
    EXPECT_DOUBLE_EQ(m_state.estimatedProgress(), 0);
    EXPECT_FALSE(m_state.hasError());
    EXPECT_EQ(m_state.themeOverride(), WebViewThemeOverride::system);
}

TEST_F(WebPageFixture, LoadsALoopbackPageAndFollowsTheForcedLook)
{
    WebPage& page = makePage();
    const QUrl address = url("/page");
    page.load(address);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return m_state.pageTitle().startsWith(QLatin1String("Hello")) && !m_state.isLoading(); }, kWait))
        << "title: " << m_state.pageTitle().toStdString();
    EXPECT_EQ(m_state.currentURL(), address);
    EXPECT_FALSE(m_state.hasError());
    EXPECT_FALSE(m_state.isSecure());
    EXPECT_DOUBLE_EQ(m_state.estimatedProgress(), 1.0);

    page.setAppearance(WebViewThemeOverride::dark);
    page.reload();
    ASSERT_TRUE(loaded(QStringLiteral("Hello dark"))) << "title: " << m_state.pageTitle().toStdString();
    page.setAppearance(WebViewThemeOverride::light);
    page.reload();
    ASSERT_TRUE(loaded(QStringLiteral("Hello light")));

    // A page without a title leaves the title empty.
    page.load(url("/untitled"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return m_state.currentURL() == url("/untitled") && !m_state.isLoading()
                && m_state.pageTitle() != QLatin1String("Hello light");
        },
        kWait));
    EXPECT_TRUE(m_state.pageTitle().isEmpty()) << m_state.pageTitle().toStdString();
}

TEST_F(WebPageFixture, AServerErrorPageIsShownLikeAnyPage)
{
    m_server.on("/missing", FakeHttpServer::Response(404)
                                .header("Content-Type", "text/html")
                                .body("<!doctype html><html><head><title>Missing</title></head><body>404</body></html>"));
    WebPage& page = makePage();
    page.load(url("/missing"));
    ASSERT_TRUE(loaded(QStringLiteral("Missing")));
    EXPECT_FALSE(m_state.hasError()) << m_state.errorText().toStdString();
}

TEST_F(WebPageFixture, AFailureStaysUntilALoadFinishes)
{
    WebPage& page = makePage();
    const test::ClosedPort refusing;
    ASSERT_NE(refusing.port(), 0);
    const quint16 closed = refusing.port();
    page.load(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(closed)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_state.hasError(); }, kWait));
    EXPECT_FALSE(m_state.error()->isEmpty());
    EXPECT_FALSE(m_state.isLoading());

    // A slow load that is replaced before anything of it arrived leaves the error alone...
    m_server.on("/slow", FakeHttpServer::Response::never());
    page.load(url("/slow"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_state.isLoading(); }, kWait));
    page.load(url("/second"));
    ASSERT_TRUE(loaded(QStringLiteral("Second")));
    // ...and the finished load clears it.
    EXPECT_FALSE(m_state.hasError());
}

TEST_F(WebPageFixture, BlankTargetLinksLoadInTheSameView)
{
    m_server.on("/blank", html(pageThat("Links", R"(<a id="l" target="_blank" href="/second">go</a>)",
                                        "document.getElementById('l').click();")));
    WebPage& page = makePage();
    page.load(url("/blank"));
    ASSERT_TRUE(loaded(QStringLiteral("Second"))) << "title: " << m_state.pageTitle().toStdString();
    EXPECT_EQ(m_state.currentURL(), url("/second"));
    EXPECT_TRUE(m_state.canGoBack());
    page.goBack();
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_state.currentURL() == url("/blank"); }, kWait));
}

TEST_F(WebPageFixture, WindowOpenLoadsInTheSameView)
{
    m_server.on("/opener", html(pageThat("Opener", "", "window.open('/second');")));
    WebPage& page = makePage();
    page.load(url("/opener"));
    ASSERT_TRUE(loaded(QStringLiteral("Second"))) << "title: " << m_state.pageTitle().toStdString();
    EXPECT_TRUE(m_state.canGoBack());
}

TEST_F(WebPageFixture, AWindowWithoutAnAddressChangesNothing)
{
    m_server.on("/empty-open",
                html(pageThat("Empty", "", "var w = window.open(); document.title = 'opened ' + (w === null);")));
    WebPage& page = makePage();
    page.load(url("/empty-open"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_state.pageTitle().startsWith(QLatin1String("opened")); }, kWait));
    EXPECT_EQ(m_state.currentURL(), url("/empty-open")) << m_state.currentURLValue().toString().toStdString();
    EXPECT_FALSE(m_state.canGoBack());
}

// The page's script dialogs, answered through the design system's dialog.
class WebPageDialogs : public WebPageFixture {
protected:
    // Waits for the page's dialog popup and presses the button named `button`.
    void press(const char* button, const QString& typed = {})
    {
        QObject* popup = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const auto dialogs = m_page->findChildren<WebPageDialog*>();
                for (auto* dialog : dialogs)
                    if (!dialog->isAnswered())
                        for (auto* child : dialog->children())
                            if (child->property("opened").toBool())
                                popup = child;
                return popup != nullptr;
            },
            kWait));
        auto* content = popup->property("contentItem").value<QQuickItem*>();
        ASSERT_NE(content, nullptr);
        if (!typed.isNull()) {
            auto* field = content->findChild<QQuickItem*>(QStringLiteral("dialogField"));
            ASSERT_NE(field, nullptr);
            EXPECT_TRUE(field->isVisible());
            field->setProperty("text", typed);
        }
        auto* target = content->findChild<QQuickItem*>(QString::fromLatin1(button));
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(target->isVisible()) << button;
        QMetaObject::invokeMethod(target, "activated");
    }
};

TEST_F(WebPageDialogs, ConfirmAnsweredCancelIsFalse)
{
    m_server.on("/confirm", html(pageThat("Confirm", "", "document.title = 'answer ' + confirm('Sure?');")));
    WebPage& page = makePage();
    presentWebPageDialogs(&page);
    page.load(url("/confirm"));
    press("dialogCancel");
    EXPECT_TRUE(loaded(QStringLiteral("answer false"))) << m_state.pageTitle().toStdString();
    page.reload();
    press("dialogOK");
    EXPECT_TRUE(loaded(QStringLiteral("answer true"))) << m_state.pageTitle().toStdString();
}

TEST_F(WebPageDialogs, PromptAnswersTheFieldOrNoText)
{
    m_server.on("/prompt", html(pageThat("Prompt", "", "document.title = 'got [' + prompt('Name?', 'Ada') + ']';")));
    WebPage& page = makePage();
    presentWebPageDialogs(&page);
    page.load(url("/prompt"));
    press("dialogOK", QStringLiteral("Grace"));
    EXPECT_TRUE(loaded(QStringLiteral("got [Grace]"))) << m_state.pageTitle().toStdString();
    page.reload();
    press("dialogOK", QStringLiteral(""));
    EXPECT_TRUE(loaded(QStringLiteral("got []"))) << m_state.pageTitle().toStdString();
    page.reload();
    press("dialogCancel");
    EXPECT_TRUE(loaded(QStringLiteral("got [null]"))) << m_state.pageTitle().toStdString();
}

TEST_F(WebPageDialogs, AlertWaitsForOK)
{
    m_server.on("/alert", html(pageThat("Alert", "", "alert('Hi'); document.title = 'after alert';")));
    WebPage& page = makePage();
    presentWebPageDialogs(&page);
    page.load(url("/alert"));
    press("dialogOK");
    EXPECT_TRUE(loaded(QStringLiteral("after alert")));
}

TEST_F(WebPageDialogs, WithNobodyToAskTheDialogIsCancelled)
{
    m_server.on("/confirm", html(pageThat("Confirm", "", "document.title = 'answer ' + confirm('Sure?');")));
    WebPage& page = makePage();
    page.load(url("/confirm"));
    EXPECT_TRUE(loaded(QStringLiteral("answer false"))) << m_state.pageTitle().toStdString();
}

TEST_F(WebPageFixture, UnknownSchemesNeverLeaveTheApp)
{
    DesktopRecorder desktop;
    QDesktopServices::setUrlHandler(QStringLiteral("pellory"), &desktop, "open");
    m_server.on("/scheme",
                html(pageThat("Scheme", R"(<a id="l" href="pellory://auth/callback?code=1">in</a>)",
                              "document.getElementById('l').click(); setTimeout(function () { location.href = '/second'; }, 500);")));
    WebPage& page = makePage();
    page.load(url("/scheme"));
    EXPECT_TRUE(loaded(QStringLiteral("Second")));
    // A typed address with that scheme fails inside the view.
    page.load(QUrl(QStringLiteral("pellory://auth/callback")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_state.hasError(); }, kWait));
    EXPECT_EQ(m_state.errorText(), QStringLiteral("unsupported URL"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("pellory"));
    EXPECT_TRUE(desktop.opened.empty()) << desktop.opened.front().toString().toStdString();
    EXPECT_EQ(settingsOf(page)->property("unknownUrlSchemePolicy").toInt(), 1 /* disallowed */);
}

TEST_F(WebPageFixture, JavaScriptCanBeSwitchedOff)
{
    m_server.on("/script", html("<!doctype html><html><head><title>static</title>"
                                "<script>document.title = 'scripted';</script></head><body></body></html>"));
    WebPageOptions options;
    options.javaScriptEnabled = false;
    WebPage& page = makePage(options);
    page.load(url("/script"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_state.pageTitle().isEmpty() && !m_state.isLoading(); }, kWait));
    EXPECT_EQ(m_state.pageTitle(), QStringLiteral("static"));
    EXPECT_FALSE(settingsOf(page)->property("javascriptEnabled").toBool());
}

TEST_F(WebPageFixture, OffTheRecordPagesKeepToMemory)
{
    WebPageOptions options;
    options.offTheRecord = true;
    WebPage& page = makePage(options);
    auto* profile = page.item()->property("profile").value<QObject*>();
    ASSERT_NE(profile, nullptr);
    EXPECT_TRUE(profile->property("offTheRecord").toBool());
    EXPECT_EQ(profile, m_factory.offTheRecordProfile());
    EXPECT_NE(profile, static_cast<QObject*>(m_factory.profile()));
    EXPECT_FALSE(m_factory.profile()->property("offTheRecord").toBool());
}

TEST_F(WebPageFixture, HandOffModeShowsOnlyWhatTheAppLoads)
{
    std::vector<QUrl> handed;
    WebPageOptions options;
    options.handOffNavigation = [&](const QUrl& target) { handed.push_back(target); };
    m_server.on("/note", html(pageThat("Note", R"(<a id="l" href="/second">link</a>)",
                                       "setTimeout(function () { document.getElementById('l').click(); }, 300); "
                                       "setTimeout(function () { document.title = 'still here'; }, 800);")));
    WebPage& page = makePage(options);
    page.load(url("/note"));
    ASSERT_TRUE(loaded(QStringLiteral("still here"))) << m_state.pageTitle().toStdString();
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed.front(), url("/second"));
    EXPECT_EQ(m_state.currentURL(), url("/note"));

    // What the app loads itself still shows.
    page.loadHtml(QStringLiteral("<html><head><title>Own</title></head><body>x</body></html>"));
    EXPECT_TRUE(loaded(QStringLiteral("Own")));
    EXPECT_EQ(handed.size(), 1u);
}

#include "WebEnginePageTest.moc"
