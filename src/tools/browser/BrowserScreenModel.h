#pragma once

#include "tools/browser/BookmarkService.h"
#include "tools/browser/BrowserViewModel.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace pellory {

// What the browser screen does beyond the navigation bar: tabs, bookmarks,
// copying and handing addresses out, screenshots. It works on the app's
// shared tabs and bookmarks unless given others.
class BrowserScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(pellory::BrowserViewModel* browser READ browser WRITE setBrowser NOTIFY browserChanged)
    Q_PROPERTY(pellory::BookmarkService* bookmarks READ bookmarks WRITE setBookmarks NOTIFY bookmarksChanged)

public:
    explicit BrowserScreenModel(QObject* parent = nullptr);

    [[nodiscard]] BrowserViewModel* browser() const;
    void setBrowser(BrowserViewModel* browser);
    [[nodiscard]] BookmarkService* bookmarks() const;
    void setBookmarks(BookmarkService* bookmarks);

    // The screen came into view: the bookmarks are read again.
    Q_INVOKABLE void appear();
    // Loads a bookmark unchanged in the selected tab; nothing when it does not parse.
    Q_INVOKABLE void openBookmark(const QString& urlString);
    Q_INVOKABLE void openBookmarkInNewTab(const QString& urlString);
    Q_INVOKABLE void openBookmarkExternally(const QString& urlString);
    Q_INVOKABLE void copyText(const QString& text);
    Q_INVOKABLE void copyTabAddress(pellory::BrowserTab* tab);
    Q_INVOKABLE void openTabExternally(pellory::BrowserTab* tab);
    // The add-to-sidebar editor's first values for a tab: its title and address.
    Q_INVOKABLE QString sidebarName(pellory::BrowserTab* tab) const;
    Q_INVOKABLE QString sidebarURL(pellory::BrowserTab* tab) const;

    // Screenshots of the selected tab to "clipboard" or "file".
    Q_INVOKABLE void captureVisible(const QString& destination);
    Q_INVOKABLE void captureFullPage(const QString& destination);
    // The drag from (x1, y1) to (x2, y2) ended over the page; true when the
    // region was big enough to capture.
    Q_INVOKABLE bool finishSelection(qreal x1, qreal y1, qreal x2, qreal y2, const QString& destination);

signals:
    void browserChanged();
    void bookmarksChanged();

private:
    QPointer<BrowserViewModel> m_browser;
    QPointer<BookmarkService> m_bookmarks;
};

} // namespace pellory
