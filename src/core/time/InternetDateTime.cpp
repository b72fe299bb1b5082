#include "core/time/InternetDateTime.h"

#include <QDate>
#include <QTime>

namespace pellory::time {

namespace {

// Reads exactly `count` ASCII digits at `pos`.
bool digits(QStringView text, qsizetype& pos, int count, int& out)
{
    if (pos + count > text.size())
        return false;
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const char16_t c = text[pos + i].unicode();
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

bool expect(QStringView text, qsizetype& pos, char16_t c)
{
    if (pos >= text.size() || text[pos].unicode() != c)
        return false;
    ++pos;
    return true;
}

} // namespace

std::optional<QDateTime> parseInternetDateTime(QStringView text, FractionalSeconds fraction)
{
    qsizetype pos = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!digits(text, pos, 4, year) || !expect(text, pos, u'-') || !digits(text, pos, 2, month)
        || !expect(text, pos, u'-') || !digits(text, pos, 2, day))
        return std::nullopt;
    if (pos >= text.size() || (text[pos] != u'T' && text[pos] != u't'))
        return std::nullopt;
    ++pos;
    if (!digits(text, pos, 2, hour) || !expect(text, pos, u':') || !digits(text, pos, 2, minute)
        || !expect(text, pos, u':') || !digits(text, pos, 2, second))
        return std::nullopt;

    int millis = 0;
    const bool hasFraction = pos < text.size() && text[pos] == u'.';
    if (hasFraction) {
        if (fraction == FractionalSeconds::Forbidden)
            return std::nullopt;
        ++pos;
        const qsizetype start = pos;
        int scale = 100;
        while (pos < text.size() && text[pos] >= u'0' && text[pos] <= u'9') {
            millis += (text[pos].unicode() - u'0') * scale;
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
    if (text[pos] == u'Z' || text[pos] == u'z') {
        ++pos;
    } else if (text[pos] == u'+' || text[pos] == u'-') {
        const int sign = text[pos] == u'-' ? -1 : 1;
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

    const QDate date(year, month, day);
    if (!date.isValid() || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    const QTime time(hour, minute, second, millis);
    const QDateTime moment = QDateTime(date, time, Qt::UTC).addSecs(-offsetSeconds);
    // An offset can carry a moment out of the four-digit years ("0001-01-01T00:30:00+01:00"
    // is in year 0); such a moment has no text that reads again, so it does not read either.
    if (!moment.isValid())
        return std::nullopt;
    const qint64 msecs = moment.toMSecsSinceEpoch();
    if (msecs < earliestMSecs || msecs >= endOfLatestYearMSecs)
        return std::nullopt;
    return moment;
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
