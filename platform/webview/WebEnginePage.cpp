#include "platform/webview/WebEnginePage.h"

#include "platform/webview/WebAppearance.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWebEngineProfile>
#include <QWebEngineLoadingInfo>
#include <QWebEngineScript>

namespace pellory::platform {

namespace {

WebAppearance appearanceFor(WebViewThemeOverride theme)
{
    switch (theme) {
    case WebViewThemeOverride::light:
        return WebAppearance::light;
    case WebViewThemeOverride::dark:
        return WebAppearance::dark;
    case WebViewThemeOverride::system:
        break;
    }
    return WebAppearance::followApp;
}

} // namespace

WebEnginePage::WebEnginePage(QQmlEngine* engine, QQuickWebEngineProfile* profile, WebPageState* state)
    : m_state(state)
{
    QQmlComponent component(engine);
    component.setData("import QtWebEngine\nWebEngineView {}\n", QUrl(QStringLiteral("qrc:/pellory/WebPage.qml")));
    m_view = qobject_cast<QQuickItem*>(component.createWithInitialProperties(
        {{QStringLiteral("profile"), QVariant::fromValue(profile)}}));
    if (!m_view) {
        qWarning("web page: %s", qPrintable(component.errorString()));
        m_view = new QQuickItem();
    }
    m_view->setParent(this);
    QQmlEngine::setObjectOwnership(m_view, QQmlEngine::CppOwnership);

    if (auto* settings = m_view->property("settings").value<QObject*>()) {
        settings->setProperty("javascriptEnabled", true);
        settings->setProperty("playbackRequiresUserGesture", false);
        settings->setProperty("fullScreenSupportEnabled", true);
    }
    // The view's class is not public API: follow it through its meta-object.
    const QMetaObject* meta = m_view->metaObject();
    for (const char* signal : {"urlChanged()", "titleChanged()", "loadProgressChanged()", "canGoBackChanged()",
                               "canGoForwardChanged()"}) {
        const int index = meta->indexOfSignal(signal);
        if (index >= 0)
            connect(m_view, meta->method(index), this,
                    metaObject()->method(metaObject()->indexOfSlot("syncNavigation()")));
    }
    m_loadDeadline.setSingleShot(true);
    m_loadDeadline.setInterval(std::chrono::seconds(60));
    connect(&m_loadDeadline, &QTimer::timeout, this, [this] {
        if (m_view)
            QMetaObject::invokeMethod(m_view, "stop");
        if (m_state) {
            m_state->setLoading(false);
            m_state->setError(QStringLiteral("The request timed out."));
        }
    });
    const int loading = meta->indexOfSignal("loadingChanged(QWebEngineLoadingInfo)");
    if (loading >= 0)
        connect(m_view, meta->method(loading), this,
                metaObject()->method(metaObject()->indexOfSlot("onLoadingChanged(QWebEngineLoadingInfo)")));
}

WebEnginePage::~WebEnginePage() = default;

void WebEnginePage::load(const QUrl& url)
{
    if (!m_view)
        return;
    m_loadDeadline.start();
    m_view->setProperty("url", url);
}

void WebEnginePage::reload()
{
    if (m_view)
        QMetaObject::invokeMethod(m_view, "reload");
}

void WebEnginePage::goBack()
{
    if (m_view)
        QMetaObject::invokeMethod(m_view, "goBack");
}

void WebEnginePage::goForward()
{
    if (m_view)
        QMetaObject::invokeMethod(m_view, "goForward");
}

void WebEnginePage::setAppearance(WebViewThemeOverride theme)
{
    if (!m_view)
        return;
    auto* scripts = m_view->property("userScripts").value<QObject*>();
    if (!scripts)
        return;
    QMetaObject::invokeMethod(scripts, "clear");
    const QString source = webAppearanceScript(appearanceFor(theme));
    if (source.isEmpty())
        return;
    QWebEngineScript script;
    script.setName(webAppearanceScriptName());
    script.setSourceCode(source);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(true);
    QMetaObject::invokeMethod(scripts, "insert", Q_ARG(QWebEngineScript, script));
}

bool WebEnginePage::isCancellation(int errorCode, int errorDomain)
{
    // Chromium's "aborted" (-3): the load was replaced before any page arrived.
    return errorCode == -3 && errorDomain != QWebEngineLoadingInfo::HttpErrorDomain;
}

void WebEnginePage::syncNavigation()
{
    if (!m_state || !m_view)
        return;
    const QUrl url = m_view->property("url").toUrl();
    m_state->setCurrentURL(url.isEmpty() ? std::nullopt : std::optional<QUrl>(url));
    m_state->setPageTitle(m_view->property("title").toString());
    m_state->setEstimatedProgress(m_view->property("loadProgress").toInt() / 100.0);
    m_state->setCanGoBack(m_view->property("canGoBack").toBool());
    m_state->setCanGoForward(m_view->property("canGoForward").toBool());
    m_state->setSecure(url.scheme() == QLatin1String("https"));
}

void WebEnginePage::onLoadingChanged(const QWebEngineLoadingInfo& info)
{
    if (!m_state)
        return;
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
        m_state->setLoading(true);
        break;
    default:
        m_loadDeadline.stop();
        break;
    }
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
        break;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        m_state->setLoading(false);
        m_state->setError(std::nullopt);
        m_state->setHasOnlySecureContent(info.url().scheme() == QLatin1String("https"));
        break;
    case QWebEngineLoadingInfo::LoadFailedStatus:
        m_state->setLoading(false);
        if (!isCancellation(info.errorCode(), info.errorDomain()))
            m_state->setError(info.errorString().isEmpty() ? QStringLiteral("The page could not be loaded.")
                                                           : info.errorString());
        break;
    case QWebEngineLoadingInfo::LoadStoppedStatus:
        m_state->setLoading(false);
        break;
    }
    syncNavigation();
}

WebEnginePageFactory::WebEnginePageFactory(QQmlEngine* engine)
    : m_engine(engine)
    , m_profile(new QQuickWebEngineProfile())
{
    m_profile->setStorageName(QStringLiteral("Pellory"));
    m_profile->setOffTheRecord(false);
    m_profile->setPersistentCookiesPolicy(QQuickWebEngineProfile::ForcePersistentCookies);
    m_profile->setHttpUserAgent(userAgent());
}

WebEnginePageFactory::~WebEnginePageFactory()
{
    delete m_profile;
}

std::unique_ptr<WebPage> WebEnginePageFactory::makeWebPage(WebPageState* state)
{
    return std::make_unique<WebEnginePage>(m_engine, m_profile, state);
}

QString WebEnginePageFactory::userAgent()
{
    return QStringLiteral("Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) "
                          "Chrome/102.0.0.0 Safari/537.36");
}

} // namespace pellory::platform
