#include "platform/webview/WebEnginePage.h"

#include "platform/webview/WebAppearance.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWebEngineProfile>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNavigationRequest>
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

// The view answers new windows, navigations and script dialogs through its host
// (the WebEnginePage); a page may never hand an unknown scheme to the desktop.
const char* const kViewSource = R"QML(import QtQuick
import QtWebEngine
WebEngineView {
    property QtObject host
    settings.unknownUrlSchemePolicy: WebEngineSettings.DisallowUnknownUrlSchemes
    onNewWindowRequested: function(request) { if (host) host.openNewWindow(request.requestedUrl) }
    onNavigationRequested: function(request) {
        if (host && !host.allowNavigation(request.url, request.isMainFrame, request.navigationType))
            request.reject()
    }
    onJavaScriptDialogRequested: function(request) {
        request.accepted = true
        if (host)
            host.showDialog(request)
        else
            request.dialogReject()
    }
}
)QML";

// Chromium's "aborted": the load was cut short before the new page arrived.
constexpr int kAborted = -3;
// Script dialog types as the view reports them.
constexpr int kDialogAlert = 0;
constexpr int kDialogConfirm = 1;
constexpr int kDialogPrompt = 2;

} // namespace

WebEnginePage::WebEnginePage(QQmlEngine* engine, QQuickWebEngineProfile* profile, WebPageState* state,
                             WebPageOptions options)
    : m_state(state)
    , m_options(std::move(options))
{
    QQmlComponent component(engine);
    component.setData(kViewSource, QUrl(QStringLiteral("qrc:/pellory/WebPage.qml")));
    m_view = qobject_cast<QQuickItem*>(component.createWithInitialProperties(
        {{QStringLiteral("profile"), QVariant::fromValue(profile)},
         {QStringLiteral("host"), QVariant::fromValue<QObject*>(this)}}));
    if (!m_view) {
        qWarning("web page: %s", qPrintable(component.errorString()));
        m_view = new QQuickItem();
    }
    m_view->setParent(this);
    QQmlEngine::setObjectOwnership(m_view, QQmlEngine::CppOwnership);

    if (auto* settings = m_view->property("settings").value<QObject*>()) {
        settings->setProperty("javascriptEnabled", m_options.javaScriptEnabled);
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

void WebEnginePage::startOwnNavigation()
{
    m_ownNavigation = true;
    m_loadDeadline.start();
}

void WebEnginePage::load(const QUrl& url)
{
    if (!m_view)
        return;
    startOwnNavigation();
    m_view->setProperty("url", url);
}

void WebEnginePage::loadHtml(const QString& html)
{
    if (!m_view)
        return;
    startOwnNavigation();
    QMetaObject::invokeMethod(m_view, "loadHtml", Q_ARG(QString, html), Q_ARG(QUrl, QUrl()));
}

void WebEnginePage::reload()
{
    if (!m_view)
        return;
    m_ownNavigation = true;
    QMetaObject::invokeMethod(m_view, "reload");
}

void WebEnginePage::stop()
{
    if (m_view)
        QMetaObject::invokeMethod(m_view, "stop");
}

void WebEnginePage::goBack()
{
    if (!m_view)
        return;
    m_ownNavigation = true;
    QMetaObject::invokeMethod(m_view, "goBack");
}

void WebEnginePage::goForward()
{
    if (!m_view)
        return;
    m_ownNavigation = true;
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

std::optional<QString> WebEnginePage::failureText(const QUrl& url, int errorCode, int errorDomain,
                                                 const QString& description)
{
    // A server's error status still brings its page, which is shown like any other.
    if (errorDomain == QWebEngineLoadingInfo::HttpStatusCodeDomain)
        return std::nullopt;
    if (errorCode == kAborted) {
        // Refusing an unknown scheme also reports an abort: that one is a failure.
        if (!url.scheme().isEmpty() && !showsScheme(url.scheme()))
            return QStringLiteral("unsupported URL");
        return std::nullopt;
    }
    return description.isEmpty() ? QStringLiteral("The page could not be loaded.") : description;
}

bool WebEnginePage::showsScheme(const QString& scheme)
{
    static const QStringList shown{QStringLiteral("http"),  QStringLiteral("https"), QStringLiteral("file"),
                                   QStringLiteral("data"),  QStringLiteral("about"), QStringLiteral("blob"),
                                   QStringLiteral("qrc"),   QStringLiteral("view-source")};
    return shown.contains(scheme.toLower());
}

QString WebEnginePage::pageTitleFor(const QString& title, const QUrl& url)
{
    // The engine names a page without a title after its address.
    if (title.isEmpty() || url.isEmpty())
        return title;
    QString full = url.toString();
    QStringList forms{full};
    if (full.startsWith(QLatin1String("http://")))
        forms << full.mid(7);
    for (int i = 0, n = int(forms.size()); i < n; ++i)
        if (forms[i].endsWith(QLatin1Char('/')))
            forms << forms[i].chopped(1);
    return forms.contains(title) ? QString() : title;
}

void WebEnginePage::openNewWindow(const QUrl& url)
{
    // No second view, ever: the page replaces itself and its history keeps the step.
    // A window opened without an address comes as a blank "about:" page.
    if (url.isEmpty() || !url.isValid() || url.scheme() == QLatin1String("about"))
        return;
    if (m_options.handOffNavigation) {
        m_options.handOffNavigation(url);
        return;
    }
    load(url);
}

bool WebEnginePage::allowNavigation(const QUrl& url, bool isMainFrame, int navigationType)
{
    if (!m_options.handOffNavigation || !isMainFrame)
        return true;
    if (!m_firstLoadDone || navigationType == QWebEngineNavigationRequest::RedirectNavigation)
        return true;
    if (m_ownNavigation) {
        m_ownNavigation = false;
        return true;
    }
    m_options.handOffNavigation(url);
    return false;
}

void WebEnginePage::showDialog(QObject* request)
{
    if (!request)
        return;
    // The request stays alive until it is answered, whatever the script engine does.
    QQmlEngine::setObjectOwnership(request, QQmlEngine::CppOwnership);
    const int type = request->property("type").toInt();
    if (type != kDialogAlert && type != kDialogConfirm && type != kDialogPrompt) {
        // Leaving the page is never held up by it.
        QMetaObject::invokeMethod(request, "dialogAccept", Q_ARG(QString, QString()));
        request->deleteLater();
        return;
    }
    const auto kind = type == kDialogAlert     ? WebPageDialog::Kind::alert
                      : type == kDialogConfirm ? WebPageDialog::Kind::confirm
                                               : WebPageDialog::Kind::prompt;
    auto* dialog = new WebPageDialog(kind, request->property("message").toString(),
                                     request->property("defaultText").toString(), this);
    request->setParent(dialog);
    QPointer<QObject> held(request);
    connect(dialog, &WebPageDialog::answered, request, [held, dialog](bool accepted, const QString& text) {
        if (held) {
            if (accepted)
                QMetaObject::invokeMethod(held, "dialogAccept", Q_ARG(QString, text));
            else
                QMetaObject::invokeMethod(held, "dialogReject");
        }
        dialog->deleteLater();
    });
    if (!isSignalConnected(QMetaMethod::fromSignal(&WebPage::dialogRequested))) {
        dialog->reject();
        return;
    }
    emit dialogRequested(dialog);
}

void WebEnginePage::syncNavigation()
{
    if (!m_state || !m_view)
        return;
    const QUrl url = m_view->property("url").toUrl();
    m_state->setCurrentURL(url.isEmpty() ? std::nullopt : std::optional<QUrl>(url));
    m_state->setPageTitle(pageTitleFor(m_view->property("title").toString(), url));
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
        // Whatever the app started has been let through by now.
        m_ownNavigation = false;
        m_loadDeadline.start();
        m_state->setLoading(true);
        break;
    default:
        m_loadDeadline.stop();
        break;
    }
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
        break;
    case QWebEngineLoadingInfo::LoadFailedStatus:
        if (info.errorDomain() != QWebEngineLoadingInfo::HttpStatusCodeDomain) {
            m_firstLoadDone = true;
            m_state->setLoading(false);
            if (const auto text = failureText(info.url(), info.errorCode(), info.errorDomain(), info.errorString()))
                m_state->setError(text);
            break;
        }
        [[fallthrough]];
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        m_firstLoadDone = true;
        m_state->setLoading(false);
        m_state->setError(std::nullopt);
        m_state->setHasOnlySecureContent(info.url().scheme() == QLatin1String("https"));
        break;
    case QWebEngineLoadingInfo::LoadStoppedStatus:
        m_firstLoadDone = true;
        m_state->setLoading(false);
        // A plain stop carries no error; the time-out reports itself.
        if (info.errorCode() != 0)
            if (const auto text = failureText(info.url(), info.errorCode(), info.errorDomain(), info.errorString()))
                m_state->setError(text);
        break;
    }
    syncNavigation();
}

WebEnginePageFactory::WebEnginePageFactory(QQmlEngine* engine)
    : m_engine(engine)
{
}

QQuickWebEngineProfile* WebEnginePageFactory::profile()
{
    if (!m_profile) {
        m_profile = new QQuickWebEngineProfile();
        m_profile->setStorageName(QStringLiteral("Pellory"));
        m_profile->setOffTheRecord(false);
        m_profile->setPersistentCookiesPolicy(QQuickWebEngineProfile::ForcePersistentCookies);
        m_profile->setHttpUserAgent(userAgent());
    }
    return m_profile;
}

WebEnginePageFactory::~WebEnginePageFactory()
{
    delete m_offTheRecord;
    delete m_profile;
}

std::unique_ptr<WebPage> WebEnginePageFactory::makeWebPage(WebPageState* state, const WebPageOptions& options)
{
    QQuickWebEngineProfile* profile = options.offTheRecord ? offTheRecordProfile() : this->profile();
    return std::make_unique<WebEnginePage>(m_engine, profile, state, options);
}

QQuickWebEngineProfile* WebEnginePageFactory::offTheRecordProfile()
{
    if (!m_offTheRecord) {
        m_offTheRecord = new QQuickWebEngineProfile();
        m_offTheRecord->setOffTheRecord(true);
        m_offTheRecord->setHttpUserAgent(userAgent());
    }
    return m_offTheRecord;
}

QString WebEnginePageFactory::userAgent()
{
    return QStringLiteral("Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) "
                          "Chrome/102.0.0.0 Safari/537.36");
}

} // namespace pellory::platform
