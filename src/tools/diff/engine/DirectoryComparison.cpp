#include "tools/diff/engine/DirectoryComparison.h"

#include "core/text/CodePointOrder.h"
#include "core/time/Clock.h"

#include <QCoro/QCoroFuture>
#include <QDirIterator>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cstdlib>

namespace pellory::diff {

namespace {

void scanInto(const QString& root, const QString& folder, const QString& prefix, const QSet<QString>& excluded,
              QHash<QString, ScannedItem>& items)
{
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        const QString name = info.fileName();
        if (excluded.contains(name))
            continue;
        const QString relative = prefix.isEmpty() ? name : prefix + QLatin1Char('/') + name;
        ScannedItem item;
        item.isDirectory = info.isDir();
        item.size = item.isDirectory ? 0 : info.size();
        item.modified = info.lastModified();
        if (!item.modified.isValid())
            item.modified = time::now();
        items.insert(relative, item);
        if (item.isDirectory && !info.isSymLink())
            scanInto(root, info.filePath(), relative, excluded, items);
    }
}

qsizetype componentCount(const QString& path)
{
    return path.count(QLatin1Char('/')) + 1;
}

bool pathBefore(const QString& a, const QString& b)
{
    const qsizetype ca = componentCount(a);
    const qsizetype cb = componentCount(b);
    if (ca != cb)
        return ca < cb;
    return compareCodePoints(a, b) < 0;
}

QList<DirEntry> childEntries(const QString& parent, const QHash<QString, QStringList>& childrenByParent,
                             const QHash<QString, DirEntry>& entries)
{
    QList<DirEntry> result;
    const QStringList children = childrenByParent.value(parent);
    for (const QString& path : children) {
        DirEntry entry = entries.value(path);
        if (entry.isDirectory)
            entry.children = childEntries(path, childrenByParent, entries);
        result.append(std::move(entry));
    }
    return result;
}

} // namespace

const QSet<QString>& excludedFolderNames()
{
    static const QSet<QString> names{QStringLiteral(".git"), QStringLiteral(".DS_Store"),
                                     QStringLiteral("__pycache__"), QStringLiteral("node_modules"),
                                     QStringLiteral(".build")};
    return names;
}

QHash<QString, ScannedItem> scanFolder(const QString& folder, const QSet<QString>& excluded)
{
    QHash<QString, ScannedItem> items;
    if (QFileInfo(folder).isDir())
        scanInto(folder, folder, QString(), excluded, items);
    return items;
}

QList<DirEntry> assembleDirectoryTree(const QHash<QString, DirEntry>& entries)
{
    QStringList paths = entries.keys();
    std::sort(paths.begin(), paths.end(), pathBefore);
    // Grouped by parent once, so each level is read in sorted order without rescanning.
    QHash<QString, QStringList> childrenByParent;
    for (const QString& path : std::as_const(paths)) {
        const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
        const QString name = slash < 0 ? path : path.mid(slash + 1);
        if (name.isEmpty())
            continue;
        childrenByParent[slash < 0 ? QString() : path.left(slash)].append(path);
    }
    return childEntries(QString(), childrenByParent, entries);
}

QList<DirEntry> compareFolders(const QString& left, const QString& right)
{
    const QHash<QString, ScannedItem> leftItems = scanFolder(left, excludedFolderNames());
    const QHash<QString, ScannedItem> rightItems = scanFolder(right, excludedFolderNames());
    QHash<QString, DirEntry> entries;
    entries.reserve(leftItems.size() + rightItems.size());
    auto add = [&entries, &leftItems, &rightItems](const QString& path) {
        if (entries.contains(path))
            return;
        const auto l = leftItems.constFind(path);
        const auto r = rightItems.constFind(path);
        const bool onLeft = l != leftItems.constEnd();
        const bool onRight = r != rightItems.constEnd();
        DirEntry entry;
        const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
        entry.name = slash < 0 ? path : path.mid(slash + 1);
        entry.relativePath = path;
        entry.isDirectory = onLeft ? l->isDirectory : r->isDirectory;
        if (!onLeft) {
            entry.status = DirEntryStatus::RightOnly;
        } else if (!onRight) {
            entry.status = DirEntryStatus::LeftOnly;
        } else if (entry.isDirectory) {
            entry.status = DirEntryStatus::Identical;
        } else {
            const qint64 apart = std::llabs(l->modified.msecsTo(r->modified));
            entry.status = l->size == r->size && apart < 1000 ? DirEntryStatus::Identical : DirEntryStatus::Different;
        }
        if (onLeft) {
            entry.leftSize = l->size;
            entry.leftModified = l->modified;
        }
        if (onRight) {
            entry.rightSize = r->size;
            entry.rightModified = r->modified;
        }
        entry.isExpanded = true;
        entries.insert(path, std::move(entry));
    };
    for (auto it = leftItems.constBegin(); it != leftItems.constEnd(); ++it)
        add(it.key());
    for (auto it = rightItems.constBegin(); it != rightItems.constEnd(); ++it)
        add(it.key());
    return assembleDirectoryTree(entries);
}

QCoro::Task<QList<DirEntry>> buildDirectoryComparison(QString left, QString right)
{
    // The future is a named local: GCC 12 mishandles temporaries in a co_await operand.
    QFuture<QList<DirEntry>> future = QtConcurrent::run([left, right] { return compareFolders(left, right); });
    QList<DirEntry> entries = co_await future;
    co_return entries;
}

} // namespace pellory::diff
