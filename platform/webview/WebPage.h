#pragma once

// The web page seen from above: what a page reports, what can be asked of it,
// and who makes pages. The shell's observable web view state implements
// WebPageState; the Qt WebEngine page here (and fakes in tests) implement the rest.

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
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

// How one page is set up. Unknown URL schemes are refused in every page, so no
// page can hand an address to another program of the desktop.
struct WebPageOptions {
    // Whether the page's own scripts run.
    bool javaScriptEnabled = true;
    // A profile kept in memory only: no cookies, storage or cache reach the disk,
    // and nothing is shared with the persistent pages.
    bool offTheRecord = false;
    // When set, the page shows only what the app loads into it: once the first
    // load has finished, every navigation the page starts (a link, a form, a
    // script, a new window) is stopped and its address handed here instead.
    std::function<void(const QUrl&)> handOffNavigation;
};

// A page script's alert, confirm or prompt, waiting for its answer. It is
// answered once; later answers are ignored. Destroyed unanswered, it cancels.
class WebPageDialog : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString kind READ kindName CONSTANT)
    Q_PROPERTY(QString message READ message CONSTANT)
    Q_PROPERTY(QString defaultText READ defaultText CONSTANT)
    Q_PROPERTY(bool hasCancel READ hasCancel CONSTANT)
    Q_PROPERTY(bool hasTextField READ hasTextField CONSTANT)

public:
    enum class Kind { alert, confirm, prompt };

    WebPageDialog(Kind kind, QString message, QString defaultText, QObject* parent = nullptr)
        : QObject(parent)
        , m_kind(kind)
        , m_message(std::move(message))
        , m_defaultText(std::move(defaultText))
    {
    }
    ~WebPageDialog() override
    {
        if (!m_answered)
            emit answered(false, QString());
    }

    [[nodiscard]] Kind kind() const { return m_kind; }
    [[nodiscard]] QString kindName() const
    {
        switch (m_kind) {
        case Kind::alert:
            return QStringLiteral("alert");
        case Kind::confirm:
            return QStringLiteral("confirm");
        case Kind::prompt:
            return QStringLiteral("prompt");
        }
        return {};
    }
    [[nodiscard]] QString message() const { return m_message; }
    [[nodiscard]] QString defaultText() const { return m_defaultText; }
    [[nodiscard]] bool hasCancel() const { return m_kind != Kind::alert; }
    [[nodiscard]] bool hasTextField() const { return m_kind == Kind::prompt; }
    [[nodiscard]] bool isAnswered() const { return m_answered; }

    // "OK": a confirm answers true, a prompt answers `text` (possibly empty).
    Q_INVOKABLE void accept(const QString& text = QString()) { answer(true, text); }
    // "Cancel": a confirm answers false, a prompt answers no text.
    Q_INVOKABLE void reject() { answer(false, QString()); }

signals:
    void answered(bool accepted, const QString& text);

private:
    void answer(bool accepted, const QString& text)
    {
        if (m_answered)
            return;
        m_answered = true;
        emit answered(accepted, text);
    }

    Kind m_kind;
    QString m_message;
    QString m_defaultText;
    bool m_answered = false;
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
    // Shows `html` as a page of its own, with no base address.
    virtual void loadHtml(const QString& html) = 0;
    // Reloads the page shown now.
    virtual void reload() = 0;
    // Stops the load under way, if any.
    virtual void stop() {}
    virtual void goBack() = 0;
    virtual void goForward() = 0;
    // Forces light or dark on the page, or lets it follow the app (system).
    virtual void setAppearance(WebViewThemeOverride theme) = 0;
    // The item that draws the page; the page keeps owning it.
    [[nodiscard]] virtual QQuickItem* item() = 0;

signals:
    // A page script waits for `dialog` to be answered. The page owns it and
    // deletes it once answered; with nobody listening it is cancelled at once.
    void dialogRequested(pellory::WebPageDialog* dialog);
};

// Makes web pages; the application's one factory shares cookies and logins
// between its persistent pages.
class WebPageFactory {
public:
    virtual ~WebPageFactory() = default;
    // A new page reporting to `state`, which outlives it; nothing is loaded yet.
    [[nodiscard]] virtual std::unique_ptr<WebPage> makeWebPage(WebPageState* state,
                                                               const WebPageOptions& options = {}) = 0;
};

} // namespace pellory
