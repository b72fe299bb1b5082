#include "core/time/Iso8601Lenient.h"

#include "core/time/Clock.h"
#include "core/time/InternetDateTime.h"

#include <QDebug>

#include <optional>

namespace pellory::time {

namespace {

// The form every stored date has ("2025-03-04T05:06:07.089Z"), read without
// building calendar objects; none for any other shape (the general parser
// then decides).
std::optional<QDateTime> parseStoredForm(QStringView text)
{
    if (text.size() != 24 || text[4] != u'-' || text[7] != u'-' || text[10] != u'T' || text[13] != u':'
        || text[16] != u':' || text[19] != u'.' || text[23] != u'Z')
        return std::nullopt;
    const auto number = [&text](qsizetype from, qsizetype count, int& out) {
        out = 0;
        for (qsizetype i = from; i < from + count; ++i) {
            const char16_t c = text[i].unicode();
            if (c < u'0' || c > u'9')
                return false;
            out = out * 10 + (c - u'0');
        }
        return true;
    };
    int year, month, day, hour, minute, second, millisecond;
    if (!number(0, 4, year) || !number(5, 2, month) || !number(8, 2, day) || !number(11, 2, hour)
        || !number(14, 2, minute) || !number(17, 2, second) || !number(20, 3, millisecond))
        return std::nullopt;
    static constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // Year 0000 is no calendar year; the general parser turns it down too.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > lengths[month - 1] + (month == 2 && leap ? 1 : 0)
        || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    // Days since 1970-01-01 (proleptic Gregorian).
    const qint64 y = year - (month <= 2 ? 1 : 0);
    const qint64 era = y / 400;
    const qint64 yearOfEra = y - era * 400;
    const qint64 dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const qint64 dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    const qint64 days = era * 146097 + dayOfEra - 719468;
    const qint64 msecs = ((days * 24 + hour) * 60 + minute) * 60000 + second * 1000 + millisecond;
    return QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC);
}

} // namespace

QDateTime parseISO8601Date(QStringView text)
{
    // Stored dates all have one fixed form; reading it directly keeps loading
    // many records cheap. Any other text takes the general path.
    if (auto stored = parseStoredForm(text))
        return *stored;
    if (auto parsed = parseInternetDateTime(text, FractionalSeconds::Required))
        return *parsed;
    if (auto parsed = parseInternetDateTime(text, FractionalSeconds::Forbidden))
        return *parsed;
    // A record must still load; the stored text is kept in the log so a bad
    // writer can be found.
    qInfo().noquote() << QStringLiteral("[parseISO8601Date]") << cannotParseDateMessage(text) << "- using the current time";
    return now().toUTC();
}

} // namespace pellory::time
