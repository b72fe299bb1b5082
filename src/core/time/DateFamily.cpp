#include "core/time/DateFamily.h"

#include <QDate>
#include <QTime>

#include <cmath>
#include <limits>

namespace pellory::time {

namespace {

// 2001-01-01T00:00:00Z in milliseconds since the Unix epoch.
constexpr qint64 msecsAt2001 = 978307200000LL;

bool readDigits(QStringView text, qsizetype pos, int count, int& out)
{
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const char16_t c = text[pos + i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        value = value * 10 + (c - u'0');
    }
    out = value;
    return true;
}

QString padded(int value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

} // namespace

std::optional<QDateTime> parseDateOnly(QStringView text)
{
    int year = 0, month = 0, day = 0;
    if (text.size() != 10 || text[4] != u'-' || text[7] != u'-' || !readDigits(text, 0, 4, year)
        || !readDigits(text, 5, 2, month) || !readDigits(text, 8, 2, day))
        return std::nullopt;
    const QDate date(year, month, day); // year 0 and 31 February are invalid
    if (!date.isValid())
        return std::nullopt;
    return QDateTime(date, QTime(0, 0), Qt::UTC);
}

QString formatInternetDateTimeWithMilliseconds(const QDateTime& moment)
{
    if (!moment.isValid())
        return {};
    const QDateTime utc = moment.toUTC();
    const QDate d = utc.date();
    const QTime t = utc.time();
    return padded(d.year(), 4) + u'-' + padded(d.month(), 2) + u'-' + padded(d.day(), 2) + u'T' + padded(t.hour(), 2)
        + u':' + padded(t.minute(), 2) + u':' + padded(t.second(), 2) + u'.' + padded(t.msec(), 3) + u'Z';
}

QString cannotDecodeDateMessage(QStringView text)
{
    return QStringLiteral("Cannot decode date: ") + text.toString();
}

double secondsSince2001(const QDateTime& moment)
{
    if (!moment.isValid())
        return std::numeric_limits<double>::quiet_NaN();
    return double(moment.toMSecsSinceEpoch() - msecsAt2001) / 1000.0;
}

std::optional<QDateTime> dateFromSecondsSince2001(double seconds)
{
    if (!std::isfinite(seconds))
        return std::nullopt;
    const double msecs = std::round(seconds * 1000.0);
    // Far inside qint64, far beyond any date anyone stores (about 290 million
    // years either way); the sum below cannot overflow.
    constexpr double limit = 9.0e18;
    if (std::fabs(msecs) > limit)
        return std::nullopt;
    const QDateTime moment = QDateTime::fromMSecsSinceEpoch(msecsAt2001 + qint64(msecs), Qt::UTC);
    if (!moment.isValid())
        return std::nullopt;
    return moment;
}

qint64 calendarDaysBetween(const QDateTime& from, const QDateTime& to, const QTimeZone& zone)
{
    return from.toTimeZone(zone).date().daysTo(to.toTimeZone(zone).date());
}

qint64 calendarDaysBetween(const QDateTime& from, const QDateTime& to)
{
    return calendarDaysBetween(from, to, QTimeZone::systemTimeZone());
}

Qt::DayOfWeek firstWeekday(const QLocale& locale)
{
    return locale.firstDayOfWeek();
}

} // namespace pellory::time

namespace pellory::time {

qint64 wholeDaysBetween(const QDateTime& from, const QDateTime& to, const QTimeZone& zone)
{
    if (!from.isValid() || !to.isValid())
        return 0;
    const QDateTime start = from.toTimeZone(zone);
    const QDateTime end = to.toTimeZone(zone);
    qint64 days = start.date().daysTo(end.date());
    if (days > 0 && start.addDays(days) > end)
        --days;
    else if (days < 0 && start.addDays(days) < end)
        ++days;
    return days;
}

} // namespace pellory::time
