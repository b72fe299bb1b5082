#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringView>
#include <QTimeZone>

#include <optional>

// The date forms the web services and our stored JSON use, beside the
// internet date-time reader in InternetDateTime.h.
namespace pellory::time {

// A calendar date alone, "2024-03-05", as midnight UTC of that day. Exactly a
// four-digit year and two-digit month and day; anything else gives no value.
[[nodiscard]] std::optional<QDateTime> parseDateOnly(QStringView text);

// "2024-03-05T07:08:09.250Z": UTC with exactly three fraction digits; an
// invalid moment gives the empty text.
[[nodiscard]] QString formatInternetDateTimeWithMilliseconds(const QDateTime& moment);

// The failure text of a date that does not decode: "Cannot decode date: <text>".
[[nodiscard]] QString cannotDecodeDateMessage(QStringView text);

// Seconds since 2001-01-01 00:00:00 UTC, the number form of dates in the
// widget snapshots and the stored integration records, to the millisecond.
// An invalid moment gives NaN, so that encoders which refuse non-finite
// numbers refuse it too.
[[nodiscard]] double secondsSince2001(const QDateTime& moment);
// The moment in UTC, rounded to the millisecond; no value for NaN, the
// infinities and numbers beyond the range of dates.
[[nodiscard]] std::optional<QDateTime> dateFromSecondsSince2001(double seconds);

// Whole calendar days from the day `from` falls on to the day `to` falls on,
// both taken in `zone`: a day that a clock change makes 23 or 25 hours long
// still counts as one. Negative when `to` is on an earlier day.
[[nodiscard]] qint64 calendarDaysBetween(const QDateTime& from, const QDateTime& to, const QTimeZone& zone);
// The same in the system time zone.
[[nodiscard]] qint64 calendarDaysBetween(const QDateTime& from, const QDateTime& to);

// The day a week starts on in `locale` (Sunday in the United States, Monday in Germany).
[[nodiscard]] Qt::DayOfWeek firstWeekday(const QLocale& locale = QLocale());

} // namespace pellory::time

namespace pellory::time {

// Complete days from `from` to `to` on the calendar of `zone`: a day counts
// once the same wall-clock time is reached on a later date, so 23 hours give
// 0 and 1 day 23 hours give 1; negative when `to` is earlier.
[[nodiscard]] qint64 wholeDaysBetween(const QDateTime& from, const QDateTime& to,
                                      const QTimeZone& zone = QTimeZone::systemTimeZone());

} // namespace pellory::time
