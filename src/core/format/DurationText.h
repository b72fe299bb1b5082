#pragma once

#include <QString>
#include <QtGlobal>

namespace pellory::format {

// Whole seconds as minutes and seconds, with no hour unit: below 60 the
// seconds and "s" ("59s", negative values too), otherwise the whole minutes,
// "m ", the remaining seconds unpadded and "s" ("1m 0s", 3725 gives "62m 5s").
[[nodiscard]] QString minutesSecondsText(qint64 seconds);

} // namespace pellory::format
