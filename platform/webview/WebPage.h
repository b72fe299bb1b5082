#pragma once

// The web page seen from above: what a page reports, what can be asked of it,
// and who makes pages. The shell's observable web view state implements
// WebPageState; the Qt WebEngine page here (and fakes in tests) implement the rest.

#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

class QQuickItem;

namespace pellory {

// The appearance forced on one page.
enum class WebViewThemeOverride { system, light, dark };

// What a page keeps current while it loads and navigates.
class WebPageState {
public:
    virtual ~WebPageState() = default;

    virtual void setCurrentURL(const std::optional<QUrl>& url) = 0;
    virtual void setPageTitle(const QString& title) = 0;
    virtual void setLoading(bool loading) = 0;
    virtual void setEstimatedProgress(double progress) = 0;
    virtual void setCanGoBack(bool can) = 0;
    virtual void setCanGoForward(bool can) = 0;
    virtual void setSecure(bool secure) = 0;
    virtual void setHasOnlySecureContent(bool only) = 0;
    virtual void setError(const std::optional<QString>& error) = 0;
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
    // A new page reporting to `state`, which outlives it; nothing is loaded yet.
    [[nodiscard]] virtual std::unique_ptr<WebPage> makeWebPage(WebPageState* state) = 0;
};

} // namespace pellory
