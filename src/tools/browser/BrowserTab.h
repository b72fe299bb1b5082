#pragma once

#include "shell/web/WebViewState.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace pellory {

// One browser tab: its own page and page state for its whole life, and
// whether it has been given an address yet.
class BrowserTab : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the browser's view model")
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(pellory::WebViewState* state READ state CONSTANT)
    Q_PROPERTY(QQuickItem* webItem READ webItem CONSTANT)
    Q_PROPERTY(bool isBlank READ isBlank NOTIFY isBlankChanged)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)

public:
    // A tab whose page comes from `factory` (a page that shows nothing when
    // there is none). With a URL, that exact address loads at once.
    explicit BrowserTab(WebPageFactory* factory, const std::optional<QUrl>& url = std::nullopt,
                        QObject* parent = nullptr);
    ~BrowserTab() override;

    [[nodiscard]] QString id() const { return m_id; }
    [[nodiscard]] WebViewState* state() const { return m_state.get(); }
    [[nodiscard]] WebPage* page() const { return m_page.get(); }
    [[nodiscard]] QQuickItem* webItem() const;
    [[nodiscard]] bool isBlank() const { return m_isBlank; }
    // The page's title, or "New Tab" while it has none.
    [[nodiscard]] QString title() const;

    // Resolves the address bar's text and loads it.
    Q_INVOKABLE void navigate(const QString& text);
    // Loads `url` exactly as given; the tab stops being blank.
    Q_INVOKABLE void open(const QUrl& url);
    // Applies the state's appearance choice to the page and reloads it.
    Q_INVOKABLE void applyThemeOverride();
    Q_INVOKABLE void reload();
    Q_INVOKABLE void stopLoading();
    Q_INVOKABLE void goBack();
    Q_INVOKABLE void goForward();

    // What typed text turns into: the address as typed when it carries its
    // scheme, local addresses over http, host names over https, and anything
    // else a search at `searchBase` (whose query ends ready for its value).
    // None for blank text or when no rule gives an address.
    [[nodiscard]] static std::optional<QUrl> resolveAddress(const QString& text, const QString& searchBase);
    // The web search address from the settings ("https://duckduckgo.com/?q=" unless set).
    [[nodiscard]] static QString webSearchBase();

signals:
    void isBlankChanged();
    void titleChanged();

private:
    void setBlank(bool blank);

    QString m_id;
    std::unique_ptr<WebViewState> m_state;
    std::unique_ptr<WebPage> m_page;
    bool m_isBlank = true;
};

} // namespace pellory
