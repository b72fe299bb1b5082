#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class QQuickItem;

namespace pellory {

// The appearance forced on one page.
enum class WebViewThemeOverride { system, light, dark };

// Observable state of one web view: what the page shows and whether it can
// navigate. The web view's wrapper keeps it current; views only read it.
class WebViewState : public QObject {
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
    void setCurrentURL(const std::optional<QUrl>& url);
    [[nodiscard]] QString pageTitle() const { return m_pageTitle; }
    void setPageTitle(const QString& title);
    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    void setLoading(bool loading);
    [[nodiscard]] double estimatedProgress() const { return m_estimatedProgress; }
    void setEstimatedProgress(double progress);
    [[nodiscard]] bool canGoBack() const { return m_canGoBack; }
    void setCanGoBack(bool can);
    [[nodiscard]] bool canGoForward() const { return m_canGoForward; }
    void setCanGoForward(bool can);
    [[nodiscard]] bool isSecure() const { return m_isSecure; }
    void setSecure(bool secure);
    [[nodiscard]] bool hasOnlySecureContent() const { return m_hasOnlySecureContent; }
    void setHasOnlySecureContent(bool only);
    [[nodiscard]] const std::optional<QString>& error() const { return m_error; }
    void setError(const std::optional<QString>& error);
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

// One live web page bound to its state: the platform web view behind an
// interface, so views and caches work the same with a fake in tests.
class WebPage : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~WebPage() override = default;

    // Loads `url` with the default cache policy and a 60 s time-out.
    virtual void load(const QUrl& url) = 0;
    // Reloads the page shown now.
    virtual void reload() = 0;
    virtual void goBack() = 0;
    virtual void goForward() = 0;
    // Forces light or dark on the page, or lets it follow the app (system).
    virtual void setAppearance(WebViewThemeOverride theme) = 0;
    // The item that draws the page; the page keeps owning it.
    [[nodiscard]] virtual QQuickItem* item() = 0;
};

// Makes web pages; the application's one factory shares cookies and logins
// between its pages.
class WebPageFactory {
public:
    virtual ~WebPageFactory() = default;
    // A new page bound to `state`; nothing is loaded yet.
    [[nodiscard]] virtual std::unique_ptr<WebPage> makeWebPage(WebViewState* state) = 0;
};

} // namespace pellory
