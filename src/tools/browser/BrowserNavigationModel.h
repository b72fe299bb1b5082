#pragma once

#include "tools/browser/BookmarkService.h"
#include "tools/browser/BrowserTab.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace pellory {

// The navigation bar of the selected tab: the address field's text and
// editing state, and what the bar's buttons do. Everything else it shows is
// read from the tab, its page state and the bookmark store.
class BrowserNavigationModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(pellory::BrowserTab* tab READ tab WRITE setTab NOTIFY tabChanged)
    Q_PROPERTY(pellory::BookmarkService* bookmarks READ bookmarks WRITE setBookmarks NOTIFY bookmarksChanged)
    Q_PROPERTY(QString urlText READ urlText WRITE setUrlText NOTIFY urlTextChanged)
    Q_PROPERTY(bool isEditing READ isEditing NOTIFY isEditingChanged)
    Q_PROPERTY(bool hasAddress READ hasAddress NOTIFY addressChanged)
    Q_PROPERTY(QString securityIcon READ securityIcon NOTIFY addressChanged)
    Q_PROPERTY(bool isBookmarked READ isBookmarked NOTIFY bookmarkedChanged)
    Q_PROPERTY(QString themeSymbol READ themeSymbol NOTIFY themeChanged)
    Q_PROPERTY(QString themeHelp READ themeHelp NOTIFY themeChanged)

public:
    explicit BrowserNavigationModel(QObject* parent = nullptr);

    [[nodiscard]] BrowserTab* tab() const { return m_tab; }
    void setTab(BrowserTab* tab);
    [[nodiscard]] BookmarkService* bookmarks() const;
    void setBookmarks(BookmarkService* bookmarks);
    [[nodiscard]] QString urlText() const { return m_urlText; }
    void setUrlText(const QString& text);
    [[nodiscard]] bool isEditing() const { return m_isEditing; }
    [[nodiscard]] bool hasAddress() const;
    // "lock" over https, "warning" over http, else "".
    [[nodiscard]] QString securityIcon() const;
    [[nodiscard]] bool isBookmarked() const;
    [[nodiscard]] QString themeSymbol() const;
    [[nodiscard]] QString themeHelp() const;

    // The field's text while it is not edited: the address without "https://"
    // or "http://" and without one trailing "/"; other schemes in full.
    [[nodiscard]] static QString displayAddress(const std::optional<QUrl>& url);

    Q_INVOKABLE void editingChanged(bool editing);
    Q_INVOKABLE void submitAddress();
    Q_INVOKABLE void toggleBookmark();
    Q_INVOKABLE void cycleThemeOverride();
    Q_INVOKABLE void openExternally();
    Q_INVOKABLE void copyAddress();

signals:
    void tabChanged();
    void bookmarksChanged();
    void urlTextChanged();
    void isEditingChanged();
    void addressChanged();
    void bookmarkedChanged();
    void themeChanged();
    // Return was pressed: the field gives up its focus.
    void submitted();

private:
    [[nodiscard]] std::optional<QUrl> currentURL() const;
    void setEditing(bool editing);
    void onAddressChanged();

    QPointer<BrowserTab> m_tab;
    QPointer<BookmarkService> m_bookmarks;
    QString m_urlText;
    bool m_isEditing = false;
    QMetaObject::Connection m_urlConnection;
    QMetaObject::Connection m_themeConnection;
};

} // namespace pellory
