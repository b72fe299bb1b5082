#pragma once

#include "platform/webview/WebPage.h"

#include <QPointer>
#include <QQuickItem>
#include <QTimer>

#include <memory>

class QQmlEngine;
class QQuickWebEngineProfile;
class QWebEngineLoadingInfo;

namespace pellory::platform {

// A page on Qt WebEngine, keeping its state in step. New windows load in the
// same view, script dialogs go to whoever listens to dialogRequested.
class WebEnginePage : public WebPage {
    Q_OBJECT
public:
    WebEnginePage(QQmlEngine* engine, QQuickWebEngineProfile* profile, WebPageState* state,
                  WebPageOptions options = {});
    ~WebEnginePage() override;

    void load(const QUrl& url) override;
    void loadHtml(const QString& html) override;
    void reload() override;
    void stop() override;
    void goBack() override;
    void goForward() override;
    void setAppearance(WebViewThemeOverride theme) override;
    QQuickItem* item() override { return m_view; }

    // The text a failed load of `url` leaves in the state, or none when the
    // failure only reports a load cut short before anything of the new page
    // arrived (a newer load replaced it), or a server's error status, whose
    // page is shown. An address whose scheme no page can show fails.
    [[nodiscard]] static std::optional<QString> failureText(const QUrl& url, int errorCode, int errorDomain,
                                                            const QString& description);
    // Whether pages show addresses of `scheme` themselves.
    [[nodiscard]] static bool showsScheme(const QString& scheme);
    // The page's title, empty when the engine only stands its address in for a missing one.
    [[nodiscard]] static QString pageTitleFor(const QString& title, const QUrl& url);

    // Called by the view's own handlers.
    Q_INVOKABLE void openNewWindow(const QUrl& url);
    Q_INVOKABLE bool allowNavigation(const QUrl& url, bool isMainFrame, int navigationType);
    Q_INVOKABLE void showDialog(QObject* request);

private slots:
    void syncNavigation();
    void onLoadingChanged(const QWebEngineLoadingInfo& info);

private:
    void startOwnNavigation();

    WebPageState* m_state; // outlives the page
    WebPageOptions m_options;
    QPointer<QQuickItem> m_view;
    // A load that has not finished after 60 s is stopped and reported.
    QTimer m_loadDeadline;
    // For the hand-off mode: the first load has ended, and the app itself
    // started the navigation that comes next.
    bool m_firstLoadDone = false;
    bool m_ownNavigation = false;
};

// Makes the pages. Persistent pages share one profile on disk, so cookies and
// logins outlive the app and are common to all of them; off-the-record pages
// share one profile kept in memory.
class WebEnginePageFactory : public WebPageFactory {
public:
    // `engine` must outlive the factory and its pages.
    explicit WebEnginePageFactory(QQmlEngine* engine);
    ~WebEnginePageFactory() override;

    std::unique_ptr<WebPage> makeWebPage(WebPageState* state, const WebPageOptions& options = {}) override;
    // The persistent profile, made on first use: making it starts the web
    // engine, which must not delay the window's first frame.
    [[nodiscard]] QQuickWebEngineProfile* profile();
    // The memory-only profile, made on first use.
    [[nodiscard]] QQuickWebEngineProfile* offTheRecordProfile();

    // The fixed desktop browser identity pages are sent with.
    [[nodiscard]] static QString userAgent();

private:
    QQmlEngine* m_engine;
    QQuickWebEngineProfile* m_profile = nullptr;
    QQuickWebEngineProfile* m_offTheRecord = nullptr;
};

} // namespace pellory::platform
