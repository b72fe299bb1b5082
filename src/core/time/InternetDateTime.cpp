#include "core/time/InternetDateTime.h"

#include <QDate>
#include <QTime>

#include <cstring>
#include <type_traits>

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
[[gnu::always_inline]] constexpr qint64 daysFromCivil(int year, int month, int day)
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

[[gnu::always_inline]] constexpr int daysInMonth(int year, int month)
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

// The moments of one answer mostly share their minute: the last minute
// read on this thread, by its first 16 bytes ("YYYY-MM-DDTHH:MM"), with its
// start in milliseconds since 1970.
struct MinuteMemo {
    quint64 head[2] = {0, 0};
    qint64 startMSecs = 0;
    bool known = false;
};

template <class Text>
std::optional<qint64> parseText(Text text, FractionalSeconds fraction)
{
    // "YYYY-MM-DDTHH:MM:SS" has one form only: read it in one straight pass.
    constexpr qsizetype fixedLength = 19;
    if (text.size() < fixedLength)
        return std::nullopt;
    const auto digit = [&text](qsizetype i) { return unit(text, i) - u'0'; };
    [[maybe_unused]] MinuteMemo* memo = nullptr;
    [[maybe_unused]] quint64 head[2] = {0, 0};
    bool knownMinute = false;
    if constexpr (std::is_same_v<Text, QByteArrayView>) {
        thread_local MinuteMemo last;
        memo = &last;
        std::memcpy(head, text.data(), sizeof head);
        knownMinute = last.known && head[0] == last.head[0] && head[1] == last.head[1];
    }
    const unsigned s0 = digit(17), s1 = digit(18);
    qint64 minuteMSecs = 0;
    if (knownMinute) {
        if (!((s0 <= 9) & (s1 <= 9) & (unit(text, 16) == u':')))
            return std::nullopt;
        minuteMSecs = memo->startMSecs;
    } else {
        const unsigned y0 = digit(0), y1 = digit(1), y2 = digit(2), y3 = digit(3), mo0 = digit(5), mo1 = digit(6),
                       d0 = digit(8), d1 = digit(9), h0 = digit(11), h1 = digit(12), mi0 = digit(14), mi1 = digit(15);
        const bool allDigits = (y0 <= 9) & (y1 <= 9) & (y2 <= 9) & (y3 <= 9) & (mo0 <= 9) & (mo1 <= 9) & (d0 <= 9)
            & (d1 <= 9) & (h0 <= 9) & (h1 <= 9) & (mi0 <= 9) & (mi1 <= 9) & (s0 <= 9) & (s1 <= 9);
        const bool separators = (unit(text, 4) == u'-') & (unit(text, 7) == u'-')
            & ((unit(text, 10) == u'T') | (unit(text, 10) == u't')) & (unit(text, 13) == u':')
            & (unit(text, 16) == u':');
        if (!(allDigits & separators))
            return std::nullopt;
        const int year = int(y0 * 1000 + y1 * 100 + y2 * 10 + y3);
        const int month = int(mo0 * 10 + mo1);
        const int day = int(d0 * 10 + d1);
        const int hour = int(h0 * 10 + h1);
        const int minute = int(mi0 * 10 + mi1);
        // Year 0 is no year here; the rest is worked out without calendar
        // objects, since answers hold thousands of these.
        if (year < 1 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour > 23
            || minute > 59)
            return std::nullopt;
        minuteMSecs = (daysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60) * 1000;
        if constexpr (std::is_same_v<Text, QByteArrayView>)
            *memo = MinuteMemo{{head[0], head[1]}, minuteMSecs, true};
    }
    const int second = int(s0 * 10 + s1);
    if (second > 59)
        return std::nullopt;
    // The usual endings, "SS.mmmZ" and "SSZ", are read without the loops
    // below (no offset moves such a moment out of range).
    const auto isZone = [&text](qsizetype i) { return (unit(text, i) | 0x20) == u'z'; };
    if (text.size() == fixedLength + 5 && unit(text, fixedLength) == u'.' && isZone(fixedLength + 4)
        && fraction != FractionalSeconds::Forbidden) {
        const unsigned m0 = digit(fixedLength + 1), m1 = digit(fixedLength + 2), m2 = digit(fixedLength + 3);
        if ((m0 <= 9) & (m1 <= 9) & (m2 <= 9))
            return minuteMSecs + qint64(second) * 1000 + qint64(m0 * 100 + m1 * 10 + m2);
    } else if (text.size() == fixedLength + 1 && isZone(fixedLength) && fraction != FractionalSeconds::Required) {
        return minuteMSecs + qint64(second) * 1000;
    }
    qsizetype pos = fixedLength;

    int millis = 0;
    const bool hasFraction = pos < text.size() && unit(text, pos) == u'.';
    if (hasFraction) {
        if (fraction == FractionalSeconds::Forbidden)
            return std::nullopt;
        ++pos;
        const qsizetype start = pos;
        // Milliseconds from the first three digits, the rest only skipped:
        // no running scale to divide per digit.
        while (pos < text.size() && unit(text, pos) >= u'0' && unit(text, pos) <= u'9') {
            if (pos - start < 3)
                millis = millis * 10 + int(unit(text, pos) - u'0');
            ++pos;
        }
        if (pos == start)
            return std::nullopt;
        if (pos - start == 1)
            millis *= 100;
        else if (pos - start == 2)
            millis *= 10;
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

    const qint64 msecs = minuteMSecs + qint64(second - offsetSeconds) * 1000 + millis;
    // An offset can carry a moment out of the four-digit years ("0001-01-01T00:30:00+01:00"
    // is in year 0); such a moment has no text that reads again, so it does not read either.
    if (msecs < earliestMSecs || msecs >= endOfLatestYearMSecs)
        return std::nullopt;
    return msecs;
}

std::optional<QDateTime> utcMoment(std::optional<qint64> msecs)
{
    if (!msecs)
        return std::nullopt;
    return time::utcMoment(*msecs);
}

} // namespace

std::optional<QDateTime> parseInternetDateTime(QStringView text, FractionalSeconds fraction)
{
    return utcMoment(parseText(text, fraction));
}

std::optional<QDateTime> parseInternetDateTime(QByteArrayView utf8, FractionalSeconds fraction)
{
    return utcMoment(parseText(utf8, fraction));
}

QDateTime utcMoment(qint64 msecs)
{
    // Set on a copy of a UTC moment: cheaper than making one from its spec,
    // and answers hold thousands of dates.
    static const QDateTime utc = QDateTime::fromMSecsSinceEpoch(0, Qt::UTC);
    QDateTime moment = utc;
    moment.setMSecsSinceEpoch(msecs);
    return moment;
}

std::optional<qint64> parseInternetDateTimeMSecs(QByteArrayView utf8, FractionalSeconds fraction)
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
