#pragma once

#include <QString>

class QDateTime;
class QLocale;
class QTimeZone;

// Short date texts shown in lists, in the user's locale and time zone.
// The overloads without locale and zone use QLocale(), the system zone and
// the process clock (Clock.h); the explicit ones let callers pin all three.
namespace pellory::time {

// "MMM d, h:mm AP", e.g. "Jan 2, 3:04 PM".
[[nodiscard]] QString monthDayTimeText(const QDateTime& moment);
[[nodiscard]] QString monthDayTimeText(const QDateTime& moment, const QLocale& locale, const QTimeZone& zone);

// Short date and short time joined by ", ", where the date of today reads
// "Today" and that of yesterday "Yesterday" ("Today, 3:04 PM", "1/2/24, 3:04 PM").
[[nodiscard]] QString relativeDateTimeText(const QDateTime& moment);
[[nodiscard]] QString relativeDateTimeText(const QDateTime& moment, const QDateTime& now,
    const QLocale& locale, const QTimeZone& zone);

// The abbreviated month name and the day number, "Mar 3", in `locale` and `zone`.
[[nodiscard]] QString monthDayText(const QDateTime& moment);
[[nodiscard]] QString monthDayText(const QDateTime& moment, const QLocale& locale, const QTimeZone& zone);

} // namespace pellory::time
