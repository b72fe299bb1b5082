#include "tools/vault/VaultRows.h"

#include "core/time/Clock.h"
#include "core/time/RelativeTime.h"

#include <QDateTime>
#include <QVariantList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace pellory::vault::rows {

namespace {

struct PrefixRow {
    QLatin1StringView prefix;
    QLatin1StringView icon;
    QLatin1StringView color;
};

constexpr PrefixRow hubFolders[] = {
    {"00_"_L1, "tray"_L1, "primary"_L1},
    {"01_"_L1, "cpu"_L1, "success"_L1},
    {"02_"_L1, "books.vertical"_L1, "purple"_L1},
    {"03_"_L1, "folder.badge.gearshape"_L1, "warning"_L1},
    {"04_"_L1, "archivebox"_L1, "danger"_L1},
    {"05_"_L1, "gearshape"_L1, "secondary"_L1},
};

const PrefixRow* hubRow(const QString& name)
{
    for (const PrefixRow& row : hubFolders) {
        if (name.startsWith(row.prefix))
            return &row;
    }
    return nullptr;
}

QVariantList firstTags(const QList<QString>& tags, qsizetype count)
{
    QVariantList list;
    for (qsizetype i = 0; i < std::min(count, tags.size()); ++i)
        list.append(tags.at(i));
    return list;
}

} // namespace

QString folderIcon(const QString& name)
{
    const PrefixRow* row = hubRow(name);
    return row ? QString(row->icon) : u"folder"_s;
}

QString folderColor(const QString& name)
{
    const PrefixRow* row = hubRow(name);
    return row ? QString(row->color) : u"secondary"_s;
}

QString browserFolderIcon(const QString& path)
{
    static const std::pair<QLatin1StringView, QLatin1StringView> table[] = {
        {"00_"_L1, "tray"_L1},           {"01_"_L1, "person.crop.circle"_L1}, {"02_"_L1, "lightbulb"_L1},
        {"03_"_L1, "folder.badge.gear"_L1}, {"04_"_L1, "archivebox"_L1},       {"05_"_L1, "doc.badge.gearshape"_L1},
    };
    const QString last = path.section(u'/', -1);
    for (const auto& [prefix, icon] : table) {
        if (last.startsWith(prefix))
            return icon;
    }
    return u"folder"_s;
}

QList<std::pair<QString, qint64>> sortedByCount(QList<std::pair<QString, qint64>> folders)
{
    std::stable_sort(folders.begin(), folders.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return folders;
}

QString topFolder(const QString& path)
{
    const QStringList pieces = path.split(u'/', Qt::SkipEmptyParts);
    return pieces.size() >= 2 ? pieces.first() : u"/"_s;
}

QString noteFolderPath(const QString& path)
{
    const QStringList pieces = path.split(u'/');
    if (pieces.size() < 2)
        return path;
    return pieces.mid(0, pieces.size() - 1).join(u'/');
}

QString relativeTimeText(qint64 secondsSinceEpoch)
{
    return time::relativePhrase(QDateTime::fromSecsSinceEpoch(secondsSinceEpoch, Qt::UTC), time::RelativePresentation::Numeric,
                                time::RelativeUnits::Abbreviated);
}

QVariantMap overviewNoteRow(const engine::NoteEntry& note)
{
    return {
        {u"path"_s, note.path},
        {u"title"_s, note.title.value_or(note.path)},
        {u"folder"_s, topFolder(note.path)},
        {u"tags"_s, firstTags(note.tags, 3)},
        {u"time"_s, note.modifiedAt ? relativeTimeText(*note.modifiedAt) : QString()},
    };
}

QVariantMap browserNoteRow(const engine::NoteEntry& note)
{
    return {
        {u"path"_s, note.path},
        {u"title"_s, note.displayTitle()},
        {u"folder"_s, noteFolderPath(note.path)},
        {u"tags"_s, firstTags(note.tags, 5)},
        {u"time"_s, note.modifiedAt ? time::relativePhrase(QDateTime::fromSecsSinceEpoch(*note.modifiedAt, Qt::UTC),
                                                          time::RelativePresentation::Named, time::RelativeUnits::Wide)
                                    : QString()},
    };
}

QVariantMap searchResultRow(const engine::VaultSearchResult& result)
{
    return {
        {u"path"_s, result.relPath},
        {u"title"_s, result.title.value_or(result.relPath)},
        {u"relevance"_s, QString::asprintf("%.0f%%", result.relevance.value_or(0) * 100)},
        {u"excerpt"_s, result.excerpt.value_or(QString())},
    };
}

QHash<QString, int> incomingLinkCounts(const QList<engine::VaultGraphEdge>& edges)
{
    QHash<QString, int> counts;
    for (const engine::VaultGraphEdge& edge : edges)
        counts[edge.target] += 1;
    return counts;
}

double nodeRadius(int incomingLinks)
{
    return std::min(std::max(incomingLinks + 4, 4), 12);
}

QString nodeColor(const engine::VaultGraphNode& node)
{
    std::optional<QString> key = node.group;
    if (!key && node.path)
        key = node.path->section(u'/', 0, 0);
    if (!key)
        return u"primary"_s;
    if (key->startsWith("00"_L1))
        return u"warning"_s;
    if (key->startsWith("01"_L1))
        return u"green"_s;
    if (key->startsWith("03"_L1))
        return u"purple"_s;
    if (key->startsWith("04"_L1))
        return u"secondary"_s;
    return u"primary"_s;
}

} // namespace pellory::vault::rows
