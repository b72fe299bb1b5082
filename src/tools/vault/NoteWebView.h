#pragma once

#include "platform/webview/WebPage.h"
#include "tools/vault/NoteMarkdown.h"

#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace pellory {
class WebViewState;
}

namespace pellory::vault {

// A note's page in a web page of its own: scripts off, and a link the reader
// clicks goes to the desktop through UrlOpener (web and mail addresses only);
// the page itself never navigates. The page is loaded again only when the text
// changes. Without a page factory (no web engine) `hasWebPage` is false and
// the caller shows the text another way.
class NoteWebView : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString markdown READ markdown WRITE setMarkdown NOTIFY markdownChanged)
    Q_PROPERTY(bool hasWebPage READ hasWebPage NOTIFY hasWebPageChanged)
    Q_PROPERTY(int loadCount READ loadCount NOTIFY loadCountChanged)

public:
    explicit NoteWebView(QQuickItem* parent = nullptr);
    ~NoteWebView() override;

    // The factory of the pages; the application's web-view factory unless set (tests).
    static void setPageFactory(std::shared_ptr<WebPageFactory> factory);

    [[nodiscard]] QString markdown() const { return m_markdown; }
    void setMarkdown(const QString& markdown);
    [[nodiscard]] bool hasWebPage() const { return m_page != nullptr; }
    [[nodiscard]] int loadCount() const { return m_loadCount; }

signals:
    void markdownChanged();
    void hasWebPageChanged();
    void loadCountChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void loadIfChanged();

    std::unique_ptr<WebViewState> m_state;
    std::unique_ptr<WebPage> m_page;
    notemarkdown::NotePageCache m_cache;
    QString m_markdown;
    int m_loadCount = 0;
};

} // namespace pellory::vault
