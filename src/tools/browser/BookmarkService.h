#pragma once

#include "core/json/JsonFwd.h"

#include <QAbstractListModel>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace pellory {

// One saved page.
struct BrowserBookmark {
    QString id;        // upper-case UUID text
    QString title;     // as given, possibly empty
    QString urlString; // trimmed when created
    QString createdAt; // UTC internet date-time, whole seconds, "Z"

    static BrowserBookmark fromJson(const json::Value& value);
    // One compact JSON object: every "/" escaped, non-ASCII as UTF-8, and the
    // line and paragraph separators escaped so a record stays on one line.
    [[nodiscard]] QByteArray toJsonLine() const;
    friend bool operator==(const BrowserBookmark&, const BrowserBookmark&) = default;
};

// The browser's bookmarks, kept in ~/.marrowby/data/bookmarks.jsonl (one
// JSON object a line, oldest first). Every change rewrites the file at once;
// file failures are silent and the list in memory stays as changed.
class BookmarkService : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the shared store comes from the browser's screen model")
    Q_PROPERTY(int count READ count NOTIFY bookmarksChanged)

public:
    enum Role { IdRole = Qt::UserRole + 1, TitleRole, UrlStringRole, AddressLineRole, CreatedAtRole };

    // A store over `filePath`, loaded at once.
    explicit BookmarkService(QString filePath, QObject* parent = nullptr);

    // The app's store, over the file in the user's home, made on first use.
    static BookmarkService& shared();
    // ~/.marrowby/data/bookmarks.jsonl, whatever the engine's state folder.
    [[nodiscard]] static QString defaultFilePath();

    [[nodiscard]] const QList<BrowserBookmark>& bookmarks() const { return m_bookmarks; }
    [[nodiscard]] int count() const { return int(m_bookmarks.size()); }
    [[nodiscard]] QString filePath() const { return m_filePath; }

    // Reads the file again; a missing or unreadable file gives an empty list.
    Q_INVOKABLE void load();
    void add(const QString& title, const QString& urlString);
    Q_INVOKABLE void remove(const QString& id);
    [[nodiscard]] bool isBookmarked(const std::optional<QUrl>& url) const;
    Q_INVOKABLE bool isBookmarked(const QUrl& url) const;
    void toggle(const QString& title, const std::optional<QUrl>& url);
    void save();

    // The second line of a row: the host, or the text itself when it has none.
    [[nodiscard]] static QString addressLine(const QString& urlString);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void bookmarksChanged();

private:
    void replace(QList<BrowserBookmark> bookmarks);

    QString m_filePath;
    QList<BrowserBookmark> m_bookmarks;
};

} // namespace pellory
