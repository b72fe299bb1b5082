// The date family around the internet date-time reader: fraction modes,
// offsets, the date-only reader, the millisecond writer, seconds since 2001,
// calendar days in a zone, the first weekday and the replaceable clock.

#include "core/time/Clock.h"
#include "core/time/DateFamily.h"
#include "core/time/DateTexts.h"
#include "core/time/InternetDateTime.h"

#include "corejson/Printers.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QTimeZone>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
namespace ptime = pellory::time;
using ptime::FractionalSeconds;

namespace {

QDateTime utc(int y, int mo, int d, int h, int mi, int s, int ms = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC);
}

QDateTime local(const char* zone, int y, int mo, int d, int h, int mi)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi), QTimeZone(zone));
}

const char* modeName(FractionalSeconds mode)
{
    switch (mode) {
    case FractionalSeconds::Required:
        return "required";
    case FractionalSeconds::Forbidden:
        return "forbidden";
    case FractionalSeconds::Optional:
        return "optional";
    }
    return "?";
}

} // namespace

TEST(DateFamily, FractionDigitsPerMode)
{
    struct Case {
        QString text;
        FractionalSeconds mode;
        std::optional<QDateTime> expected;
    };
    const QDateTime whole = utc(2024, 3, 5, 7, 8, 9);
    const QString none = u"2024-03-05T07:08:09Z"_s;
    const QString one = u"2024-03-05T07:08:09.2Z"_s;
    const QString three = u"2024-03-05T07:08:09.250Z"_s;
    const QString nine = u"2024-03-05T07:08:09.987654321Z"_s;
    const Case cases[] = {
        {none, FractionalSeconds::Required, std::nullopt},
        {one, FractionalSeconds::Required, whole.addMSecs(200)},
        {three, FractionalSeconds::Required, whole.addMSecs(250)},
        {nine, FractionalSeconds::Required, whole.addMSecs(987)}, // kept to ms, not rounded up
        {none, FractionalSeconds::Forbidden, whole},
        {one, FractionalSeconds::Forbidden, std::nullopt},
        {three, FractionalSeconds::Forbidden, std::nullopt},
        {nine, FractionalSeconds::Forbidden, std::nullopt},
        {none, FractionalSeconds::Optional, whole},
        {one, FractionalSeconds::Optional, whole.addMSecs(200)},
        {three, FractionalSeconds::Optional, whole.addMSecs(250)},
        {nine, FractionalSeconds::Optional, whole.addMSecs(987)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ptime::parseInternetDateTime(c.text, c.mode), c.expected)
            << c.text.toStdString() << " " << modeName(c.mode);
}

TEST(DateFamily, OffsetsMoveTheMomentToUtcAndAZoneIsRequired)
{
    struct Case {
        QString text;
        std::optional<QDateTime> expected;
    };
    const Case cases[] = {
        {u"2024-03-05T07:08:09Z"_s, utc(2024, 3, 5, 7, 8, 9)},
        {u"2024-03-05T07:08:09+00:00"_s, utc(2024, 3, 5, 7, 8, 9)},
        {u"2024-03-05T07:08:09-00:00"_s, utc(2024, 3, 5, 7, 8, 9)},
        {u"2024-03-05T07:08:09+05:30"_s, utc(2024, 3, 5, 1, 38, 9)},
        {u"2024-03-05T01:08:09-08:00"_s, utc(2024, 3, 5, 9, 8, 9)},
        {u"2024-03-05T23:30:00-01:00"_s, utc(2024, 3, 6, 0, 30, 0)}, // across midnight
        {u"2024-03-01T00:15:00+01:00"_s, utc(2024, 2, 29, 23, 15, 0)}, // back into a leap day
        {u"2024-03-05T07:08:09.250+02:00"_s, utc(2024, 3, 5, 5, 8, 9, 250)},
        {u"2024-03-05T07:08:09"_s, std::nullopt},
        {u"2024-03-05T07:08:09+05"_s, std::nullopt},
        {u"2024-03-05T07:08:09+0530"_s, std::nullopt},
        {u"2024-03-05T07:08:09 Z"_s, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ptime::parseInternetDateTime(c.text), c.expected) << c.text.toStdString();
}

TEST(DateFamily, DateOnlyReadsAsUtcMidnight)
{
    struct Case {
        QString text;
        std::optional<QDateTime> expected;
    };
    const Case cases[] = {
        {u"2024-03-05"_s, utc(2024, 3, 5, 0, 0, 0)},
        {u"2024-02-29"_s, utc(2024, 2, 29, 0, 0, 0)},
        {u"0001-01-01"_s, utc(1, 1, 1, 0, 0, 0)},
        {u"9999-12-31"_s, utc(9999, 12, 31, 0, 0, 0)},
        {u"2023-02-29"_s, std::nullopt},
        {u"2024-13-01"_s, std::nullopt},
        {u"2024-00-10"_s, std::nullopt},
        {u"0000-01-01"_s, std::nullopt},
        {u"2024-3-05"_s, std::nullopt},
        {u"2024/03/05"_s, std::nullopt},
        {u"24-03-05"_s, std::nullopt},
        {u"2024-03-05 "_s, std::nullopt},
        {u" 2024-03-05"_s, std::nullopt},
        {u"2024-03-05T00:00:00Z"_s, std::nullopt},
        {u"+2024-03-05"_s, std::nullopt},
        {u""_s, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto read = ptime::parseDateOnly(c.text);
        EXPECT_EQ(read, c.expected) << c.text.toStdString();
        if (read)
            EXPECT_EQ(read->timeSpec(), Qt::UTC) << c.text.toStdString();
    }
}

TEST(DateFamily, FailureTextsNameTheTextAsReceived)
{
    // A date alone is no internet date-time; the caller words the failure.
    const QString dateOnly = u"2024-03-05"_s;
    EXPECT_FALSE(ptime::parseInternetDateTime(dateOnly).has_value());
    EXPECT_EQ(ptime::cannotDecodeDateMessage(dateOnly), u"Cannot decode date: 2024-03-05");
    EXPECT_EQ(ptime::cannotParseDateMessage(dateOnly), u"Cannot parse date: 2024-03-05");
    EXPECT_EQ(ptime::cannotDecodeDateMessage(u" soon "), u"Cannot decode date:  soon ");
    EXPECT_EQ(ptime::cannotDecodeDateMessage(u""), u"Cannot decode date: ");
}

TEST(DateFamily, WritesMillisecondsInUtc)
{
    struct Case {
        QDateTime moment;
        QString expected;
    };
    const Case cases[] = {
        {utc(2024, 3, 5, 7, 8, 9, 250), u"2024-03-05T07:08:09.250Z"_s},
        {utc(2024, 3, 5, 7, 8, 9), u"2024-03-05T07:08:09.000Z"_s},
        {utc(2024, 3, 5, 7, 8, 9, 7), u"2024-03-05T07:08:09.007Z"_s},
        {QDateTime(QDate(2024, 3, 5), QTime(1, 0, 0, 999), QTimeZone(3 * 3600)), u"2024-03-04T22:00:00.999Z"_s},
        {local("America/New_York", 2024, 7, 1, 20, 0), u"2024-07-02T00:00:00.000Z"_s},
        {utc(1, 1, 1, 0, 0, 0), u"0001-01-01T00:00:00.000Z"_s},
        {QDateTime(), QString()},
    };
    for (const auto& c : cases) {
        const QString written = ptime::formatInternetDateTimeWithMilliseconds(c.moment);
        EXPECT_EQ(written, c.expected);
        if (c.moment.isValid()) // reads back as the same moment with a fraction required
            EXPECT_EQ(ptime::parseInternetDateTime(written, FractionalSeconds::Required), c.moment.toUTC());
    }
}

TEST(DateFamily, SecondsSince2001BothWays)
{
    struct Case {
        double seconds;
        QDateTime moment;
    };
    const Case cases[] = {
        {3600, utc(2001, 1, 1, 1, 0, 0)},
        {0, utc(2001, 1, 1, 0, 0, 0)},
        {-1, utc(2000, 12, 31, 23, 59, 59)},
        {-86400 * 366.0, utc(2000, 1, 1, 0, 0, 0)},
        {-978307200, utc(1970, 1, 1, 0, 0, 0)},
        {0.25, utc(2001, 1, 1, 0, 0, 0, 250)},
        {-0.5, utc(2000, 12, 31, 23, 59, 59, 500)},
        {731296089.125, utc(2024, 3, 5, 1, 48, 9, 125)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ptime::dateFromSecondsSince2001(c.seconds), c.moment) << c.seconds;
        EXPECT_DOUBLE_EQ(ptime::secondsSince2001(c.moment), c.seconds) << c.seconds;
    }
    // The same moment in another zone is the same number.
    EXPECT_DOUBLE_EQ(ptime::secondsSince2001(local("Europe/Berlin", 2001, 1, 1, 2, 0)), 3600);
}

TEST(DateFamily, SecondsSince2001RefusesWhatIsNoMoment)
{
    const double refused[] = {
        std::numeric_limits<double>::quiet_NaN(),
        std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(),
        1e300,
        -1e300,
        9.3e15, // beyond 64-bit milliseconds
    };
    for (const double seconds : refused)
        EXPECT_FALSE(ptime::dateFromSecondsSince2001(seconds).has_value()) << seconds;
    // Fractions below a millisecond round to the nearest one.
    EXPECT_EQ(ptime::dateFromSecondsSince2001(0.0004), utc(2001, 1, 1, 0, 0, 0));
    EXPECT_EQ(ptime::dateFromSecondsSince2001(0.0006), utc(2001, 1, 1, 0, 0, 0, 1));
    EXPECT_TRUE(std::isnan(ptime::secondsSince2001(QDateTime())));
}

TEST(DateFamily, CalendarDaysAcrossClockChanges)
{
    struct Case {
        const char* zone;
        QDateTime from;
        QDateTime to;
        qint64 days;
    };
    const Case cases[] = {
        // Berlin springs forward on 31 March 2024 (a 23-hour day) and falls back on 27 October (25 hours).
        {"Europe/Berlin", local("Europe/Berlin", 2024, 3, 30, 12, 0), local("Europe/Berlin", 2024, 3, 31, 12, 0), 1},
        {"Europe/Berlin", local("Europe/Berlin", 2024, 3, 30, 0, 30), local("Europe/Berlin", 2024, 3, 31, 23, 30), 1},
        {"Europe/Berlin", local("Europe/Berlin", 2024, 10, 27, 0, 30), local("Europe/Berlin", 2024, 10, 27, 23, 30), 0},
        {"Europe/Berlin", local("Europe/Berlin", 2024, 10, 26, 23, 59), local("Europe/Berlin", 2024, 10, 27, 0, 0), 1},
        {"Europe/Berlin", local("Europe/Berlin", 2024, 3, 1, 9, 0), local("Europe/Berlin", 2024, 11, 1, 9, 0), 245},
        {"Europe/Berlin", local("Europe/Berlin", 2024, 10, 28, 0, 10), local("Europe/Berlin", 2024, 10, 26, 23, 50), -2},
        // New York springs forward on 10 March 2024 and falls back on 3 November.
        {"America/New_York", local("America/New_York", 2024, 3, 9, 12, 0), local("America/New_York", 2024, 3, 10, 12, 0), 1},
        {"America/New_York", local("America/New_York", 2024, 11, 3, 0, 30), local("America/New_York", 2024, 11, 3, 23, 30), 0},
        {"America/New_York", local("America/New_York", 2024, 11, 2, 23, 30), local("America/New_York", 2024, 11, 4, 0, 30), 2},
        // Days are those of the zone, not of UTC: 20:00 and 23:00 in New York are already the next day in UTC.
        {"America/New_York", utc(2024, 7, 2, 0, 0, 0), utc(2024, 7, 1, 23, 0, 0), 0},
        {"America/New_York", utc(2024, 7, 1, 3, 0, 0), utc(2024, 7, 1, 5, 0, 0), 1},
        {"UTC", utc(2024, 7, 1, 3, 0, 0), utc(2024, 7, 1, 5, 0, 0), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ptime::calendarDaysBetween(c.from, c.to, QTimeZone(c.zone)), c.days)
            << c.zone << " " << c.from.toString(Qt::ISODate).toStdString() << " → "
            << c.to.toString(Qt::ISODate).toStdString();
}

TEST(DateFamily, FirstWeekdayOfTheLocale)
{
    struct Case {
        const char* locale;
        Qt::DayOfWeek first;
    };
    const Case cases[] = {
        {"en_US", Qt::Sunday},
        {"de_DE", Qt::Monday},
        {"en_GB", Qt::Monday},
        {"fr_FR", Qt::Monday},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ptime::firstWeekday(QLocale(QString::fromLatin1(c.locale))), c.first) << c.locale;
}

TEST(Clock, ReplacingTheClockPinsNowAndPutsTheOldOneBack)
{
    const QDateTime before = QDateTime::currentDateTimeUtc();
    EXPECT_GE(ptime::now(), before);

    ptime::ManualClock pinned(utc(2024, 3, 5, 12, 0, 0));
    {
        const ptime::ClockOverride use(pinned);
        EXPECT_EQ(ptime::now(), utc(2024, 3, 5, 12, 0, 0));
        EXPECT_EQ(ptime::now().timeSpec(), Qt::UTC);
        pinned.advance(90s);
        EXPECT_EQ(ptime::now(), utc(2024, 3, 5, 12, 1, 30));

        ptime::ManualClock inner(utc(1999, 1, 1, 0, 0, 0));
        {
            const ptime::ClockOverride nested(inner);
            EXPECT_EQ(ptime::now(), utc(1999, 1, 1, 0, 0, 0));
        }
        EXPECT_EQ(ptime::now(), utc(2024, 3, 5, 12, 1, 30));
        pinned.set(utc(1990, 6, 1, 0, 0, 0, 5));
        EXPECT_EQ(ptime::clock().now(), utc(1990, 6, 1, 0, 0, 0, 5));
    }
    EXPECT_GE(ptime::now(), before);
}

TEST(Clock, RelativeTextsReadTheProcessClock)
{
    // Pinned to a few hours from a day's midnight in every zone the machine may use.
    const QTimeZone zone = QTimeZone::systemTimeZone();
    const QDate day(2024, 3, 5);
    const QDateTime noon(day, QTime(12, 0), zone);
    ptime::ManualClock pinned(noon);
    const ptime::ClockOverride use(pinned);

    const QDateTime morning(day, QTime(9, 30), zone);
    EXPECT_EQ(ptime::relativeDateTimeText(morning), ptime::relativeDateTimeText(morning, noon, QLocale(), zone));
    EXPECT_TRUE(ptime::relativeDateTimeText(morning).startsWith(u"Today, "));

    pinned.advance(24h);
    EXPECT_TRUE(ptime::relativeDateTimeText(morning).startsWith(u"Yesterday, "));
}
