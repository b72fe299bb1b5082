#pragma once

// Reading the blocks of a file git left with conflict markers, and writing the
// file back once the blocks carry resolutions. Pure; safe on any thread.

#include "tools/diff/engine/DiffRecords.h"

#include <QList>
#include <QString>

namespace pellory::diff {

// The conflict blocks of `text` in order, each with up to four lines of context
// on either side, unresolved. Text without a start marker gives none.
[[nodiscard]] QList<MergeConflictBlock> parseConflictBlocks(const QString& text);

// `rawContent` with the k-th block replaced by the lines its resolution picks;
// blocks pair with start markers by position. An unresolved block keeps its
// lines as they stand, markers included.
[[nodiscard]] QString resolvedText(const QList<MergeConflictBlock>& blocks, const QString& rawContent);

} // namespace pellory::diff
