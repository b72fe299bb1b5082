#pragma once

// Comparing two folders on disk as a tree of DirEntry records. Files are
// judged by size and modification time only; contents are never read.

#include "tools/diff/engine/DiffRecords.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

namespace pellory::diff {

struct ScannedItem {
    qint64 size = 0;
    QDateTime modified;
    bool isDirectory = false;
};

// Names that are never compared, nor descended into.
[[nodiscard]] const QSet<QString>& excludedFolderNames();

// Every item below `folder` by relative path ("/"-separated), hidden items and
// anything under an excluded name left out. A folder that cannot be read gives none.
[[nodiscard]] QHash<QString, ScannedItem> scanFolder(const QString& folder, const QSet<QString>& excluded);

// Classifies every path of both folders and returns the tree. Blocking: run it
// off the main thread (buildDirectoryComparison does).
[[nodiscard]] QList<DirEntry> compareFolders(const QString& left, const QString& right);

// compareFolders on a worker thread.
[[nodiscard]] QCoro::Task<QList<DirEntry>> buildDirectoryComparison(QString left, QString right);

// The top-level entries with their children, each level in path order (fewer
// components first, then code point order). A path whose parent is not a
// directory entry of the map does not appear.
[[nodiscard]] QList<DirEntry> assembleDirectoryTree(const QHash<QString, DirEntry>& entries);

} // namespace pellory::diff
