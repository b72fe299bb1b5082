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

// A custom item's page on Qt WebEngine, keeping its state in step.
class WebEnginePage : public WebPage {
    Q_OBJECT
public:
    WebEnginePage(QQmlEngine* engine, QQuickWebEngineProfile* profile, WebPageState* state);
    ~WebEnginePage() override;

    void load(const QUrl& url) override;
    void reload() override;
    void goBack() override;
    void goForward() override;
    void setAppearance(WebViewThemeOverride theme) override;
    QQuickItem* item() override { return m_view; }

    // Whether a failed load only reports that it was cut short (a newer load
    // replaced it), which is not shown as an error.
    [[nodiscard]] static bool isCancellation(int errorCode, int errorDomain);

private slots:
    void syncNavigation();
    void onLoadingChanged(const QWebEngineLoadingInfo& info);

private:
    WebPageState* m_state; // outlives the page
    QPointer<QQuickItem> m_view;
    // A load that has not finished after 60 s is stopped and reported.
    QTimer m_loadDeadline;
};

// Makes the pages; all share one persistent profile, so cookies and logins
// outlive the app and are common to every custom item.
class WebEnginePageFactory : public WebPageFactory {
public:
    // `engine` must outlive the factory and its pages.
    explicit WebEnginePageFactory(QQmlEngine* engine);
    ~WebEnginePageFactory() override;

    std::unique_ptr<WebPage> makeWebPage(WebPageState* state) override;
    [[nodiscard]] QQuickWebEngineProfile* profile() const { return m_profile; }

    // The fixed desktop browser identity pages are sent with.
    [[nodiscard]] static QString userAgent();

private:
    QQmlEngine* m_engine;
    QQuickWebEngineProfile* m_profile;
};

} // namespace pellory::platform
