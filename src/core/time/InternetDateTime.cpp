#include "core/time/InternetDateTime.h"

#include <QDate>
#include <QTime>

namespace pellory::time {

namespace {

// One code unit: UTF-16 or UTF-8 (a byte above ASCII matches nothing we look for).
inline unsigned unit(QStringView text, qsizetype i)
{
    return text[i].unicode();
}
inline unsigned unit(QByteArrayView text, qsizetype i)
{
    return static_cast<unsigned char>(text[i]);
}

// Reads exactly `count` ASCII digits at `pos`.
template <class Text>
bool digits(Text text, qsizetype& pos, int count, int& out)
{
    if (pos + count > text.size())
        return false;
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const unsigned c = unit(text, pos + i);
        if (c < u'0' || c > u'9')
            return false;
        value = value * 10 + (c - u'0');
    }
    pos += count;
    out = value;
    return true;
}

// 0001-01-01T00:00:00Z and 10000-01-01T00:00:00Z in milliseconds since 1970.
constexpr qint64 earliestMSecs = -62135596800000;
constexpr qint64 endOfLatestYearMSecs = 253402300800000;

// Days since 1970-01-01 of a proleptic Gregorian date (valid or not).
constexpr qint64 daysFromCivil(int year, int month, int day)
{
    year -= month <= 2;
    const qint64 era = (year >= 0 ? year : year - 399) / 400;
    const int yearOfEra = int(year - era * 400);
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}
static_assert(daysFromCivil(1970, 1, 1) == 0);
static_assert(daysFromCivil(2000, 3, 1) == 11017);

constexpr int daysInMonth(int year, int month)
{
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

template <class Text>
bool expect(Text text, qsizetype& pos, char16_t c)
{
    if (pos >= text.size() || unit(text, pos) != c)
        return false;
    ++pos;
    return true;
}

template <class Text>
std::optional<QDateTime> parseText(Text text, FractionalSeconds fraction)
{
    qsizetype pos = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!digits(text, pos, 4, year) || !expect(text, pos, u'-') || !digits(text, pos, 2, month)
        || !expect(text, pos, u'-') || !digits(text, pos, 2, day))
        return std::nullopt;
    if (pos >= text.size() || (unit(text, pos) != u'T' && unit(text, pos) != u't'))
        return std::nullopt;
    ++pos;
    if (!digits(text, pos, 2, hour) || !expect(text, pos, u':') || !digits(text, pos, 2, minute)
        || !expect(text, pos, u':') || !digits(text, pos, 2, second))
        return std::nullopt;

    int millis = 0;
    const bool hasFraction = pos < text.size() && unit(text, pos) == u'.';
    if (hasFraction) {
        if (fraction == FractionalSeconds::Forbidden)
            return std::nullopt;
        ++pos;
        const qsizetype start = pos;
        int scale = 100;
        while (pos < text.size() && unit(text, pos) >= u'0' && unit(text, pos) <= u'9') {
            millis += (unit(text, pos) - u'0') * scale;
            scale /= 10;
            ++pos;
        }
        if (pos == start)
            return std::nullopt;
    } else if (fraction == FractionalSeconds::Required) {
        return std::nullopt;
    }

    int offsetSeconds = 0;
    if (pos >= text.size())
        return std::nullopt;
    if (unit(text, pos) == u'Z' || unit(text, pos) == u'z') {
        ++pos;
    } else if (unit(text, pos) == u'+' || unit(text, pos) == u'-') {
        const int sign = unit(text, pos) == u'-' ? -1 : 1;
        ++pos;
        int offHours = 0, offMinutes = 0;
        if (!digits(text, pos, 2, offHours) || !expect(text, pos, u':') || !digits(text, pos, 2, offMinutes))
            return std::nullopt;
        if (offHours > 23 || offMinutes > 59)
            return std::nullopt;
        offsetSeconds = sign * (offHours * 3600 + offMinutes * 60);
    } else {
        return std::nullopt;
    }
    if (pos != text.size())
        return std::nullopt;

    // Year 0 is no year here; the rest is worked out without calendar
    // objects, since answers hold thousands of these.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour > 23 || minute > 59
        || second > 59)
        return std::nullopt;
    const qint64 msecs = (daysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second - offsetSeconds) * 1000
        + millis;
    // An offset can carry a moment out of the four-digit years ("0001-01-01T00:30:00+01:00"
    // is in year 0); such a moment has no text that reads again, so it does not read either.
    if (msecs < earliestMSecs || msecs >= endOfLatestYearMSecs)
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC);
}

} // namespace

std::optional<QDateTime> parseInternetDateTime(QStringView text, FractionalSeconds fraction)
{
    return parseText(text, fraction);
}

std::optional<QDateTime> parseInternetDateTime(QByteArrayView utf8, FractionalSeconds fraction)
{
    return parseText(utf8, fraction);
}

QString formatInternetDateTime(const QDateTime& moment)
{
    if (!moment.isValid())
        return {};
    const QDateTime utc = moment.toUTC();
    const QDate d = utc.date();
    const QTime t = utc.time();
    return QStringLiteral("%1-%2-%3T%4:%5:%6Z")
        .arg(d.year(), 4, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(t.hour(), 2, 10, QLatin1Char('0'))
        .arg(t.minute(), 2, 10, QLatin1Char('0'))
        .arg(t.second(), 2, 10, QLatin1Char('0'));
}

QString cannotParseDateMessage(QStringView text)
{
    return QStringLiteral("Cannot parse date: ") + text.toString();
}

} // namespace pellory::time
