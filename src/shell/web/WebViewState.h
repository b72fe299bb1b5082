#pragma once

#include "platform/webview/WebPage.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace pellory {

// Observable state of one web view: what the page shows and whether it can
// navigate. The web view's wrapper keeps it current; views only read it.
class WebViewState : public QObject, public WebPageState {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the web view factory")
    Q_PROPERTY(QUrl currentURL READ currentURLValue NOTIFY currentURLChanged)
    Q_PROPERTY(bool hasCurrentURL READ hasCurrentURL NOTIFY currentURLChanged)
    Q_PROPERTY(QString pageTitle READ pageTitle WRITE setPageTitle NOTIFY pageTitleChanged)
    Q_PROPERTY(bool isLoading READ isLoading WRITE setLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(double estimatedProgress READ estimatedProgress WRITE setEstimatedProgress NOTIFY estimatedProgressChanged)
    Q_PROPERTY(bool canGoBack READ canGoBack WRITE setCanGoBack NOTIFY canGoBackChanged)
    Q_PROPERTY(bool canGoForward READ canGoForward WRITE setCanGoForward NOTIFY canGoForwardChanged)
    Q_PROPERTY(bool isSecure READ isSecure WRITE setSecure NOTIFY isSecureChanged)
    Q_PROPERTY(bool hasOnlySecureContent READ hasOnlySecureContent WRITE setHasOnlySecureContent NOTIFY
                   hasOnlySecureContentChanged)
    Q_PROPERTY(QString error READ errorText NOTIFY errorChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY errorChanged)
    Q_PROPERTY(QString themeOverride READ themeOverrideName NOTIFY themeOverrideChanged)

public:
    explicit WebViewState(QObject* parent = nullptr);

    [[nodiscard]] const std::optional<QUrl>& currentURL() const { return m_currentURL; }
    void setCurrentURL(const std::optional<QUrl>& url) override;
    [[nodiscard]] QString pageTitle() const { return m_pageTitle; }
    void setPageTitle(const QString& title) override;
    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    void setLoading(bool loading) override;
    [[nodiscard]] double estimatedProgress() const { return m_estimatedProgress; }
    void setEstimatedProgress(double progress) override;
    [[nodiscard]] bool canGoBack() const { return m_canGoBack; }
    void setCanGoBack(bool can) override;
    [[nodiscard]] bool canGoForward() const { return m_canGoForward; }
    void setCanGoForward(bool can) override;
    [[nodiscard]] bool isSecure() const { return m_isSecure; }
    void setSecure(bool secure) override;
    [[nodiscard]] bool hasOnlySecureContent() const { return m_hasOnlySecureContent; }
    void setHasOnlySecureContent(bool only) override;
    [[nodiscard]] const std::optional<QString>& error() const { return m_error; }
    void setError(const std::optional<QString>& error) override;
    [[nodiscard]] WebViewThemeOverride themeOverride() const { return m_themeOverride; }
    // Stores the override; applying it to the page is the caller's business.
    void setThemeOverride(WebViewThemeOverride theme);

    [[nodiscard]] QUrl currentURLValue() const { return m_currentURL.value_or(QUrl()); }
    [[nodiscard]] bool hasCurrentURL() const { return m_currentURL.has_value(); }
    [[nodiscard]] QString errorText() const { return m_error.value_or(QString()); }
    [[nodiscard]] bool hasError() const { return m_error.has_value(); }
    [[nodiscard]] QString themeOverrideName() const;

signals:
    void currentURLChanged();
    void pageTitleChanged();
    void isLoadingChanged();
    void estimatedProgressChanged();
    void canGoBackChanged();
    void canGoForwardChanged();
    void isSecureChanged();
    void hasOnlySecureContentChanged();
    void errorChanged();
    void themeOverrideChanged();

private:
    std::optional<QUrl> m_currentURL;
    QString m_pageTitle;
    bool m_isLoading = false;
    double m_estimatedProgress = 0;
    bool m_canGoBack = false;
    bool m_canGoForward = false;
    bool m_isSecure = false;
    bool m_hasOnlySecureContent = false;
    std::optional<QString> m_error;
    WebViewThemeOverride m_themeOverride = WebViewThemeOverride::system;
};

} // namespace pellory
