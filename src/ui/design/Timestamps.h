#pragma once

#include <QDateTime>
#include <QString>

namespace pellory::hvtimestamp {

enum class Style { relative, absolute, shortDate };

// The display text of a timestamp in `style`, in the current locale: the
// relative style is time::RelativeVariant::Short against the process clock.
[[nodiscard]] QString text(const QDateTime& date, Style style);

} // namespace pellory::hvtimestamp
