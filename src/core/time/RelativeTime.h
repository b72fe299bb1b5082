#pragma once

#include <QLocale>
#include <QString>

class QDateTime;
class QTimeZone;

// How long ago a moment was, as the lists, cards and widgets word it. The
// overloads without `now` read the process clock (Clock.h) and use QLocale();
// dates written as "MMM d" are taken in the system time zone.
namespace pellory::time {

// The short "ago" texts. Each counts whole units of the seconds from the date
// to now, truncated toward zero, with no space before the unit letter.
enum class RelativeVariant {
    // "just now" under 60 s (a future date too), "<n>m ago", "<n>h ago",
    // "<n>d ago" under 7 days, then the date as "MMM d".
    Short,
    // As Short, but days run up to 29 before the date takes over.
    ShortMonth,
    // As Short, but days never give way to the date.
    ShortUnbounded,
    // As ShortUnbounded, with "yesterday" from 86,400 to 172,799 s.
    ShortYesterday,
    // "now" under 60 s (a future date too), then "<n>m", "<n>h", "<n>d".
    SignedCompact,
};

[[nodiscard]] QString relativeText(const QDateTime& date, RelativeVariant variant);
[[nodiscard]] QString relativeText(const QDateTime& date, RelativeVariant variant, const QDateTime& now,
                                   const QLocale& locale = QLocale());

// How long ago `secondsSince1970` was, in whole minutes under an hour, whole
// hours under a day, then whole days: "0m ago", "59m ago", "1h ago", "45d ago".
// A moment ahead gives a negative count in minutes ("-10m ago"); a count
// beyond 64 bits is held at the nearest end of that range.
[[nodiscard]] QString timeAgo(double secondsSince1970);
[[nodiscard]] QString timeAgo(double secondsSince1970, const QDateTime& now);

// The locale's own relative phrases (ICU): named ("yesterday", "now",
// "last year") or numeric ("1 day ago", "in 0 seconds"), with units written
// out ("2 hours ago"), short ("2 hr. ago") or abbreviated (the narrowest
// form the locale has). The unit is the largest one the distance fills:
// year (365 days), month (30), week, day, hour, minute, else seconds.
enum class RelativePresentation { Named, Numeric };
enum class RelativeUnits { Wide, Short, Abbreviated };

[[nodiscard]] QString relativePhrase(const QDateTime& date, RelativePresentation presentation, RelativeUnits units);
[[nodiscard]] QString relativePhrase(const QDateTime& date, RelativePresentation presentation, RelativeUnits units,
                                     const QDateTime& now, const QLocale& locale = QLocale());

// The wide weekday, abbreviated month and day of `date` in local time, in the
// locale's own order ("Tuesday, Mar 5", "Dienstag, 5. März").
[[nodiscard]] QString weekdayMonthDayText(const QDateTime& date, const QLocale& locale = QLocale());
// The abbreviated month, day and year of `date` in local time, in the
// locale's own order ("Mar 5, 2024", "5. März 2024").
[[nodiscard]] QString monthDayYearText(const QDateTime& date, const QLocale& locale = QLocale());
// The abbreviated month, day and year with the hour and minute of `date` in
// `zone`, in the locale's own order and clock ("Mar 5, 2024, 3:04 PM",
// "5. März 2024, 15:04").
[[nodiscard]] QString monthDayYearTimeText(const QDateTime& date, const QTimeZone& zone, const QLocale& locale = QLocale());

} // namespace pellory::time
