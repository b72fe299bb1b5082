#pragma once

#include <QDateTime>
#include <QStringView>

namespace pellory::time {

// Reads a stored timestamp the way the database and vault records need it:
// an internet date-time with fractional seconds, else one without; any other
// text (a date alone, a blank, a space instead of "T") gives the current time
// and a log line, never a failure. Safe on any thread.
[[nodiscard]] QDateTime parseISO8601Date(QStringView text);

} // namespace pellory::time
