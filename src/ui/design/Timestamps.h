#pragma once

#include <QDateTime>
#include <QString>

namespace pellory::hvtimestamp {

enum class Style { relative, absolute, shortDate };

// "just now", "5m ago", "23h ago", "6d ago", else the date as "MMM d", for the
// interval from `date` to `now` (a future date reads "just now").
[[nodiscard]] QString relativeText(const QDateTime& date, const QDateTime& now);
[[nodiscard]] QString relativeText(const QDateTime& date);
// The display text of a timestamp in `style`, in the current locale.
[[nodiscard]] QString text(const QDateTime& date, Style style);

} // namespace pellory::hvtimestamp
