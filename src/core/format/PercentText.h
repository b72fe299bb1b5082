#pragma once

#include <QString>
#include <QtGlobal>

namespace pellory::format {

// The whole part of ratio × 100, truncated toward zero (0.999 gives 99,
// -0.5 gives -50), computed in double arithmetic; NaN gives 0 and results
// beyond the 64-bit range stop at its ends.
[[nodiscard]] qint64 truncatedPercent(double ratio);

// part / whole as a whole percent, truncated toward zero and computed exactly
// (2 of 3 gives 66, 199 of 200 gives 99); 0 when `whole` is 0 or less.
[[nodiscard]] qint64 truncatedPercent(qint64 part, qint64 whole);

// truncatedPercent(ratio) followed by "%" ("99%").
[[nodiscard]] QString truncatedPercentText(double ratio);

} // namespace pellory::format
