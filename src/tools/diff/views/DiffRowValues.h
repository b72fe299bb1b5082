#pragma once

#include "tools/diff/engine/DiffRecords.h"

#include <QVariantMap>

namespace pellory::diff {

// The values the diff row views read, as plain maps for QML.
[[nodiscard]] QVariantMap lineValue(const DiffLine& line);
[[nodiscard]] QVariantMap fileHeaderValue(const FileDiff& file);
[[nodiscard]] QVariantMap hunkValue(const DiffHunk& hunk);

} // namespace pellory::diff
