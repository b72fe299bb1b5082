#include "tools/browser/BookmarkService.h"

#include "core/json/Json.h"
#include "core/text/UrlText.h"
#include "core/time/Clock.h"
#include "core/time/InternetDateTime.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QQmlEngine>
#include <QSaveFile>
#include <QStringDecoder>

namespace pellory {

using namespace Qt::StringLiterals;

namespace {

bool isLineBreak(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'\n' || u == 0x0B || u == 0x0C || u == u'\r' || u == 0x85 || u == 0x2028 || u == 0x2029;
}

bool isBlankPiece(QStringView piece)
{
    for (const QChar c : piece)
        if (c != u' ' && c != u'\t' && c.category() != QChar::Separator_Space)
            return false;
    return true;
}

} // namespace

BrowserBookmark BrowserBookmark::fromJson(const json::Value& value)
{
    const json::Object object = value.object();
    BrowserBookmark bookmark;
    bookmark.id = object.required<QString>("id"_L1);
    bookmark.title = object.required<QString>("title"_L1);
    bookmark.urlString = object.required<QString>("urlString"_L1);
    bookmark.createdAt = object.required<QString>("createdAt"_L1);
    return bookmark;
}

QByteArray BrowserBookmark::toJsonLine() const
{
    const QJsonObject object{{"id"_L1, id}, {"title"_L1, title}, {"urlString"_L1, urlString}, {"createdAt"_L1, createdAt}};
    QByteArray line = QJsonDocument(object).toJson(QJsonDocument::Compact);
    // Only string contents can hold these, so plain replacement is safe.
    line.replace("/", "\\/");
    line.replace("\xC2\x85", "\\u0085");
    line.replace("\xE2\x80\xA8", "\\u2028");
    line.replace("\xE2\x80\xA9", "\\u2029");
    return line;
}

BookmarkService::BookmarkService(QString filePath, QObject* parent)
    : QAbstractListModel(parent)
    , m_filePath(std::move(filePath))
{
    load();
}

BookmarkService& BookmarkService::shared()
{
    static auto* instance = [] {
        auto* service = new BookmarkService(defaultFilePath());
        QQmlEngine::setObjectOwnership(service, QQmlEngine::CppOwnership);
        return service;
    }();
    return *instance;
}

QString BookmarkService::defaultFilePath()
{
    return QDir::home().filePath(QStringLiteral(".marrowby/data/bookmarks.jsonl"));
}

void BookmarkService::load()
{
    QFile file(m_filePath);
    if (!file.exists() || !file.open(QIODevice::ReadOnly)) {
        replace({});
        return;
    }
    const QByteArray bytes = file.readAll();
    auto decoder = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(bytes);
    if (decoder.hasError()) {
        replace({});
        return;
    }
    QList<BrowserBookmark> loaded;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !isLineBreak(text[i]))
            continue;
        const QStringView piece = QStringView(text).mid(start, i - start);
        start = i + 1;
        if (isBlankPiece(piece))
            continue;
        try {
            loaded.append(json::decode<BrowserBookmark>(piece.toUtf8()));
        } catch (const std::exception&) {
            // A line that does not read is left out.
        }
    }
    replace(std::move(loaded));
}

void BookmarkService::replace(QList<BrowserBookmark> bookmarks)
{
    if (bookmarks == m_bookmarks)
        return;
    beginResetModel();
    m_bookmarks = std::move(bookmarks);
    endResetModel();
    emit bookmarksChanged();
}

void BookmarkService::add(const QString& title, const QString& urlString)
{
    const QString trimmed = urlString.trimmed();
    const QString normal = trimmed.normalized(QString::NormalizationForm_C);
    for (const auto& bookmark : m_bookmarks)
        if (bookmark.urlString.normalized(QString::NormalizationForm_C) == normal)
            return;
    BrowserBookmark bookmark{newUuidText(), title, trimmed, time::formatInternetDateTime(time::now())};
    const int row = int(m_bookmarks.size());
    beginInsertRows({}, row, row);
    m_bookmarks.append(std::move(bookmark));
    endInsertRows();
    emit bookmarksChanged();
    save();
}

void BookmarkService::remove(const QString& id)
{
    for (int row = int(m_bookmarks.size()) - 1; row >= 0; --row) {
        if (m_bookmarks[row].id != id)
            continue;
        beginRemoveRows({}, row, row);
        m_bookmarks.removeAt(row);
        endRemoveRows();
    }
    emit bookmarksChanged();
    save();
}

bool BookmarkService::isBookmarked(const std::optional<QUrl>& url) const
{
    if (!url)
        return false;
    const QString address = url->toString(QUrl::FullyEncoded);
    return std::any_of(m_bookmarks.begin(), m_bookmarks.end(),
                       [&](const BrowserBookmark& bookmark) { return bookmark.urlString == address; });
}

bool BookmarkService::isBookmarked(const QUrl& url) const
{
    return isBookmarked(url.isEmpty() ? std::nullopt : std::optional<QUrl>(url));
}

void BookmarkService::toggle(const QString& title, const std::optional<QUrl>& url)
{
    if (!url)
        return;
    const QString address = url->toString(QUrl::FullyEncoded);
    for (const auto& bookmark : m_bookmarks)
        if (bookmark.urlString == address) {
            remove(bookmark.id);
            return;
        }
    add(title, address);
}

void BookmarkService::save()
{
    QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    QByteArray text;
    for (const auto& bookmark : m_bookmarks) {
        if (!text.isEmpty())
            text += '\n';
        text += bookmark.toJsonLine();
    }
    text += '\n';
    QSaveFile file(m_filePath);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(text);
    file.commit();
}

QString BookmarkService::addressLine(const QString& urlString)
{
    if (const auto url = parseUrlText(urlString); url && !url->host().isEmpty())
        return url->host();
    return urlString;
}

int BookmarkService::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_bookmarks.size());
}

QVariant BookmarkService::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_bookmarks.size())
        return {};
    const BrowserBookmark& bookmark = m_bookmarks[index.row()];
    switch (role) {
    case IdRole:
        return bookmark.id;
    case TitleRole:
        return bookmark.title;
    case UrlStringRole:
        return bookmark.urlString;
    case AddressLineRole:
        return addressLine(bookmark.urlString);
    case CreatedAtRole:
        return bookmark.createdAt;
    default:
        return {};
    }
}

QHash<int, QByteArray> BookmarkService::roleNames() const
{
    return {{IdRole, "bookmarkId"},
            {TitleRole, "title"},
            {UrlStringRole, "urlString"},
            {AddressLineRole, "addressLine"},
            {CreatedAtRole, "createdAt"}};
}

} // namespace pellory
