#pragma once

// Pure diff functions: reading git-style unified diffs and diffing two texts
// line by line. No state; safe on any thread.

#include "tools/diff/engine/DiffRecords.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace pellory::diff::DiffEngine {

// ---- unified diffs ----

struct HunkParseResult {
    DiffHunk hunk;
    qsizetype nextIndex = 0; // first line the hunk did not consume
};

// The files of a git-style multi-file diff, in order. Never fails: text
// without a "diff --git " line gives no files.
[[nodiscard]] QList<FileDiff> parseUnifiedDiff(const QString& text);
// Reads the hunk whose header is lines[index] (a valid index).
[[nodiscard]] HunkParseResult parseHunk(const QList<QStringView>& lines, qsizetype index);

// ---- line diff ----

struct EditOperation {
    enum class Kind { Equal, Insert, Delete };
    Kind kind = Kind::Equal;
    std::optional<qsizetype> oldIndex; // Equal and Delete
    std::optional<qsizetype> newIndex; // Equal and Insert
    friend bool operator==(const EditOperation&, const EditOperation&) = default;
};

// Diff of two texts split at "\n", with `context` unchanged lines around each change.
[[nodiscard]] FileDiff diffTexts(const QString& left, const QString& right, int context);
// The edit script of the longest common subsequence, in text order. Lines are
// equal when their NFC forms are. Within a changed run deletions come first.
[[nodiscard]] QList<EditOperation> longestCommonSubsequence(const QStringList& oldLines, const QStringList& newLines);
// Hunks of the script, windows of changes merged when their context touches.
[[nodiscard]] QList<DiffHunk> buildHunks(const QList<EditOperation>& operations, const QStringList& oldLines,
                                         const QStringList& newLines, int context);
// The rows of the side-by-side view: a removed run pairs with the added run right after it.
[[nodiscard]] QList<AlignedPair> alignSideBySide(const DiffHunk& hunk);

// Limit of the exact script's table, in bits; larger inputs are split first
// (still a minimal script, but ties may fall differently). Tests lower it.
void setExactTableLimitBits(qint64 bits);

} // namespace pellory::diff::DiffEngine
