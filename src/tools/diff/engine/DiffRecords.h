#pragma once

// The plain records of diffs and comparisons shared by the diff engine, the
// comparison service and their screens.

#include "core/git/FileRevision.h"

#include <QColor>
#include <QDateTime>
#include <QHashFunctions>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

namespace pellory::diff {

// A fresh random identifier (version 4). Cheaper than QUuid::createUuid, which
// asks the system for entropy on every call; diffs make one per line.
[[nodiscard]] QUuid freshId();

enum class DiffLineKind { Context, Added, Removed, HunkHeader, FileHeader, NoNewline };

enum class FileChangeStatus { Added, Deleted, Modified, Renamed, Copied, Unknown };
// "A", "D", "M", "R", "C", "?".
[[nodiscard]] QString rawValue(FileChangeStatus status);

enum class DiffViewMode { SideBySide, Unified };
// "Side by Side", "Unified" (also the labels).
[[nodiscard]] QString rawValue(DiffViewMode mode);

enum class DiffMergeTool { FileDiff, FileHistory, ThreeWayMerge, Changeset, TextCompare, DirectoryCompare };
// "file_diff", "file_history", "three_way_merge", "changeset", "text_compare", "directory_compare".
[[nodiscard]] QString rawValue(DiffMergeTool tool);
[[nodiscard]] std::optional<DiffMergeTool> diffMergeToolFromRaw(const QString& raw);

enum class DiffRepoSource { Local, Github, Bitbucket };
// "local", "github", "bitbucket".
[[nodiscard]] QString rawValue(DiffRepoSource source);
[[nodiscard]] std::optional<DiffRepoSource> diffRepoSourceFromRaw(const QString& raw);

struct CharRange {
    qint64 start = 0;
    qint64 length = 0;
    friend bool operator==(const CharRange&, const CharRange&) = default;
};

struct DiffLine {
    QUuid id;
    DiffLineKind kind = DiffLineKind::Context;
    QString content; // without its marker
    QString sigil;   // "+", "-" or " "
    std::optional<qint64> leftNumber;
    std::optional<qint64> rightNumber;
    QList<CharRange> charHighlights;
};

// One side of a row of the side-by-side view: a line of the hunk, or none.
// Reads like std::optional<DiffLine>, but holds the hunk's line list (shared,
// not copied) and the line's place in it: a row of a large diff stays small
// and costs no copy of its lines. Later changes to the hunk's lines are not
// seen, as with a copy.
class AlignedLine {
public:
    AlignedLine() = default;
    AlignedLine(std::nullopt_t) { }
    AlignedLine(QList<DiffLine> lines, qsizetype index)
        : m_lines(std::move(lines))
        , m_index(index)
    {
        Q_ASSERT(index >= 0 && index < m_lines.size());
    }

    [[nodiscard]] bool has_value() const { return m_index >= 0; }
    explicit operator bool() const { return has_value(); }
    const DiffLine& operator*() const { return m_lines.at(m_index); }
    const DiffLine* operator->() const { return &m_lines.at(m_index); }

private:
    QList<DiffLine> m_lines;
    qsizetype m_index = -1;
};

// One row of the side-by-side view.
struct AlignedPair {
    AlignedLine left;
    AlignedLine right;
};

struct DiffHunk {
    QUuid id;
    QString header;
    qint64 oldStart = 0;
    qint64 oldCount = 0;
    qint64 newStart = 0;
    qint64 newCount = 0;
    QList<DiffLine> lines;
    std::optional<QList<AlignedPair>> alignedPairs;
    bool isCollapsed = false;
};

struct FileDiff {
    QUuid id;
    QString oldPath; // "/dev/null" for an added file
    QString newPath; // "/dev/null" for a deleted file
    FileChangeStatus status = FileChangeStatus::Modified;
    qint64 additions = 0;
    qint64 deletions = 0;
    QList<DiffHunk> hunks;
    bool isBinary = false;
};

using git::FileRevision;

// One entry of the recent-comparisons list; the only record that is stored.
struct RecentComparison {
    QUuid id;
    DiffMergeTool tool = DiffMergeTool::FileDiff;
    QString title;
    QString subtitle;
    QDateTime createdAt;
    std::optional<QString> leftRef;
    std::optional<QString> rightRef;
    std::optional<QString> workingDirPath;
    DiffRepoSource source = DiffRepoSource::Local;

    // createdAt as seconds since 2001-01-01T00:00:00Z; absent optionals leave their key out.
    [[nodiscard]] QJsonObject toJson() const;
    // No value when a required key is missing or a raw value is unknown.
    [[nodiscard]] static std::optional<RecentComparison> fromJson(const QJsonObject& object);
    friend bool operator==(const RecentComparison&, const RecentComparison&) = default;
};

// The stored list: one JSON array. Any bad entry makes the whole list unreadable.
[[nodiscard]] QByteArray encodeRecents(const QList<RecentComparison>& recents);
[[nodiscard]] std::optional<QList<RecentComparison>> decodeRecents(const QByteArray& json);

enum class DirEntryStatus { Identical, Different, LeftOnly, RightOnly };

struct DirEntry {
    QString name;
    QString relativePath;
    bool isDirectory = false;
    DirEntryStatus status = DirEntryStatus::Identical;
    std::optional<qint64> leftSize;
    std::optional<qint64> rightSize;
    std::optional<QDateTime> leftModified;
    std::optional<QDateTime> rightModified;
    QList<DirEntry> children;
    bool isExpanded = false;

    [[nodiscard]] QString iconName() const;
    // The icon's colour; no value means the secondary label colour.
    [[nodiscard]] std::optional<QColor> iconColor() const;
};

enum class ConflictResolution { Unresolved, Ours, Base, Theirs, Both, Custom };

struct MergeConflictBlock {
    QUuid id;
    QStringList oursLines;
    QStringList baseLines;
    QStringList theirsLines;
    QStringList contextBefore;
    QStringList contextAfter;
    ConflictResolution resolution = ConflictResolution::Unresolved;
    QString customContent;
};

[[nodiscard]] inline size_t qHash(FileChangeStatus status, size_t seed = 0) noexcept
{
    return ::qHash(int(status), seed);
}
[[nodiscard]] inline size_t qHash(DirEntryStatus status, size_t seed = 0) noexcept
{
    return ::qHash(int(status), seed);
}

struct MergeFile {
    QString path;
    QList<MergeConflictBlock> conflictBlocks;
    QString rawContent;
    // Its text could not be read (binary, missing on one side, not UTF-8):
    // it has to be settled by hand and is never written back.
    bool needsManualResolution = false;

    [[nodiscard]] int resolvedCount() const;
};

} // namespace pellory::diff

// Every member moves by plain memory copy (Qt's implicitly shared types, optionals
// of them, UUIDs), so large lists of these grow without per-element moves.
Q_DECLARE_TYPEINFO(pellory::diff::DiffLine, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(pellory::diff::AlignedLine, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(pellory::diff::AlignedPair, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(pellory::diff::DiffHunk, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(pellory::diff::FileDiff, Q_RELOCATABLE_TYPE);
