#include "tools/diff/engine/DirectoryComparison.h"

#include "core/text/CodePointOrder.h"
#include "core/time/Clock.h"

#include <QCoro/QCoroFuture>
#include <QFile>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cstdlib>
#include <thread>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pellory::diff {

namespace {

qint64 msecsOf(const struct timespec& time)
{
    return qint64(time.tv_sec) * 1000 + time.tv_nsec / 1'000'000;
}

// Lists the folder open at `folderFd` (and takes the descriptor over), the
// way a directory listing of every non-hidden entry would: links are
// followed for the type, size and time but never walked into. Each entry is
// looked up relative to its folder, one name at a time, not by its whole path.
void scanInto(int folderFd, const QString& prefix, const QSet<QString>& excluded, QHash<QString, ScannedItem>& items)
{
    DIR* folder = ::fdopendir(folderFd);
    if (!folder) {
        ::close(folderFd);
        return;
    }
    const int fd = ::dirfd(folder);
    while (const dirent* entry = ::readdir(folder)) {
        const char* raw = entry->d_name;
        if (raw[0] == '.')
            continue; // ".", ".." and hidden entries are not listed
        const QString name = QFile::decodeName(raw);
        if (excluded.contains(name))
            continue;
        const QString relative = prefix.isEmpty() ? name : prefix + QLatin1Char('/') + name;
        struct stat target {};
        const bool resolved = ::fstatat(fd, raw, &target, 0) == 0;
        bool isLink = entry->d_type == DT_LNK;
        if (entry->d_type == DT_UNKNOWN) {
            struct stat own {};
            isLink = ::fstatat(fd, raw, &own, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(own.st_mode);
        }
        ScannedItem item;
        item.isDirectory = resolved && S_ISDIR(target.st_mode);
        item.size = item.isDirectory || !resolved ? 0 : qint64(target.st_size);
        item.modified = resolved ? QDateTime::fromMSecsSinceEpoch(msecsOf(target.st_mtim), Qt::UTC) : time::now();
        items.insert(relative, item);
        if (item.isDirectory && !isLink) {
            const int child = ::openat(fd, raw, O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
            if (child >= 0)
                scanInto(child, relative, excluded, items);
        }
    }
    ::closedir(folder);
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
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0)
        scanInto(fd, QString(), excluded, items);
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
    // The two sides are read at the same time.
    QHash<QString, ScannedItem> leftItems;
    std::jthread leftScan([&leftItems, &left] { leftItems = scanFolder(left, excludedFolderNames()); });
    const QHash<QString, ScannedItem> rightItems = scanFolder(right, excludedFolderNames());
    leftScan.join();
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
