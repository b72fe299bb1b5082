#include "core/time/DateTexts.h"
#include "core/time/InternetDateTime.h"

#include "corejson/Printers.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QTimeZone>

using namespace Qt::StringLiterals;
namespace ptime = pellory::time;
using ptime::FractionalSeconds;

namespace {

QDateTime utc(int y, int mo, int d, int h, int mi, int s, int ms = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC);
}

} // namespace

TEST(InternetDateTime, ReadsStrictRfc3339)
{
    struct Case {
        QString text;
        std::optional<QDateTime> expected;
    };
    const Case cases[] = {
        {u"2024-01-02T03:04:05Z"_s, utc(2024, 1, 2, 3, 4, 5)},
        {u"2024-01-02t03:04:05z"_s, utc(2024, 1, 2, 3, 4, 5)},
        {u"2024-01-02T03:04:05.1Z"_s, utc(2024, 1, 2, 3, 4, 5, 100)},
        {u"2024-01-02T03:04:05.123456789Z"_s, utc(2024, 1, 2, 3, 4, 5, 123)},
        {u"2024-01-02T03:04:05.123z"_s, utc(2024, 1, 2, 3, 4, 5, 123)},
        {u"2024-01-02T03:04:05.12xZ"_s, std::nullopt},
        {u"2024-01-02T03:04:05.1234"_s, std::nullopt},
        {u"2024-01-02T03:04:05.123Y"_s, std::nullopt},
        {u"2024-01-02T03:04:05Y"_s, std::nullopt},
        {u"2024-01-02T03:04:05+02:00"_s, utc(2024, 1, 2, 1, 4, 5)},
        {u"2024-01-01T23:30:00-01:30"_s, utc(2024, 1, 2, 1, 0, 0)},
        {u"2024-02-29T00:00:00Z"_s, utc(2024, 2, 29, 0, 0, 0)},
        {u"2024-01-02"_s, std::nullopt},
        {u"2024-01-02T03:04:05"_s, std::nullopt},
        {u"2024-01-02 03:04:05Z"_s, std::nullopt},
        {u"2023-02-29T00:00:00Z"_s, std::nullopt},
        {u"2024-13-01T00:00:00Z"_s, std::nullopt},
        {u"2024-01-02T24:00:00Z"_s, std::nullopt},
        {u"2024-01-02T03:60:00Z"_s, std::nullopt},
        {u"2024-01-02T03:04:60Z"_s, std::nullopt},
        {u"2024-01-02T03:04:05.Z"_s, std::nullopt},
        {u"2024-01-02T03:04:05+0200"_s, std::nullopt},
        {u"2024-01-02T03:04:05+24:00"_s, std::nullopt},
        {u"2024-01-02T03:04:05Z "_s, std::nullopt},
        {u" 2024-01-02T03:04:05Z"_s, std::nullopt},
        {u"24-01-02T03:04:05Z"_s, std::nullopt},
        {u""_s, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ptime::parseInternetDateTime(c.text), c.expected) << c.text.toStdString();
        // The UTF-8 reader gives the same answer.
        EXPECT_EQ(ptime::parseInternetDateTime(QByteArrayView(c.text.toUtf8())), c.expected) << c.text.toStdString();
    }
}

TEST(InternetDateTime, EveryDayOfTheFourDigitYearsMatchesTheCalendar)
{
    // The reader works days out itself; Qt's calendar is the reference, for
    // every day from year 1 to 9999 and every month's impossible days.
    for (QDate day(1, 1, 1); day.year() <= 9999; day = day.addDays(1)) {
        const QByteArray text = day.toString(u"yyyy-MM-dd"_s).toLatin1() + "T13:14:15.250Z";
        const auto read = ptime::parseInternetDateTime(QByteArrayView(text));
        ASSERT_TRUE(read) << text.constData();
        ASSERT_EQ(*read, QDateTime(day, QTime(13, 14, 15, 250), Qt::UTC)) << text.constData();
        ASSERT_EQ(read->timeSpec(), Qt::UTC);
        if (day.day() == day.daysInMonth()) {
            const QByteArray past = QByteArray::number(day.year()).rightJustified(4, '0') + '-'
                + QByteArray::number(day.month()).rightJustified(2, '0') + '-'
                + QByteArray::number(day.day() + 1) + "T00:00:00Z";
            ASSERT_FALSE(ptime::parseInternetDateTime(QByteArrayView(past))) << past.constData();
        }
    }
}

TEST(InternetDateTime, MomentsOfTheMinuteReadJustBefore)
{
    // The UTF-8 reader remembers the last minute it read: what follows it
    // in a text of the same minute is still checked in full.
    const QByteArrayView minute = "2024-01-02T03:04:05Z";
    ASSERT_EQ(ptime::parseInternetDateTime(minute), utc(2024, 1, 2, 3, 4, 5));
    const std::pair<const char*, std::optional<QDateTime>> cases[] = {
        {"2024-01-02T03:04:59.999Z", utc(2024, 1, 2, 3, 4, 59, 999)},
        {"2024-01-02T03:04:00-00:05", utc(2024, 1, 2, 3, 9, 0)},
        {"2024-01-02T03:04:60Z", std::nullopt},
        {"2024-01-02T03:04:5xZ", std::nullopt},
        {"2024-01-02T03:04x05Z", std::nullopt},
        {"2024-01-02T03:04:05", std::nullopt},
        {"2024-01-02T03:04:05ZZ", std::nullopt},
        {"2024-01-02T03:05:05Z", utc(2024, 1, 2, 3, 5, 5)},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(ptime::parseInternetDateTime(QByteArrayView(text)), expected) << text;
        EXPECT_EQ(ptime::parseInternetDateTime(minute), utc(2024, 1, 2, 3, 4, 5));
    }
}

TEST(InternetDateTime, BytesAboveAsciiNeverRead)
{
    for (const char* text : {"2024-01-02T03:04:05\xc3\xa9", "2024\xef\xbc\x8d" "01-02T03:04:05Z", "\xd9\xa2" "024-01-02T03:04:05Z"})
        EXPECT_FALSE(ptime::parseInternetDateTime(QByteArrayView(text))) << text;
}

TEST(InternetDateTime, FractionModes)
{
    const QString with = u"2024-01-02T03:04:05.500Z"_s;
    const QString without = u"2024-01-02T03:04:05Z"_s;
    EXPECT_TRUE(ptime::parseInternetDateTime(with, FractionalSeconds::Required));
    EXPECT_FALSE(ptime::parseInternetDateTime(without, FractionalSeconds::Required));
    EXPECT_FALSE(ptime::parseInternetDateTime(with, FractionalSeconds::Forbidden));
    EXPECT_TRUE(ptime::parseInternetDateTime(without, FractionalSeconds::Forbidden));
    EXPECT_TRUE(ptime::parseInternetDateTime(with, FractionalSeconds::Optional));
    EXPECT_TRUE(ptime::parseInternetDateTime(without, FractionalSeconds::Optional));
}

TEST(InternetDateTime, WritesUtcWithoutFractions)
{
    EXPECT_EQ(ptime::formatInternetDateTime(utc(2024, 1, 2, 3, 4, 5, 987)), u"2024-01-02T03:04:05Z");
    const QDateTime east(QDate(2024, 1, 2), QTime(3, 4, 5), QTimeZone(5 * 3600));
    EXPECT_EQ(ptime::formatInternetDateTime(east), u"2024-01-01T22:04:05Z");
    EXPECT_EQ(ptime::formatInternetDateTime(QDateTime()), QString());
    EXPECT_EQ(ptime::cannotParseDateMessage(u"soon"), u"Cannot parse date: soon");
}

TEST(DateTexts, MonthDayTimeInTheGivenLocaleAndZone)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QDateTime moment = utc(2024, 3, 5, 14, 7, 0);
    EXPECT_EQ(ptime::monthDayTimeText(moment, english, QTimeZone::utc()), u"Mar 5, 2:07 PM");
    EXPECT_EQ(ptime::monthDayTimeText(moment, english, QTimeZone(11 * 3600)), u"Mar 6, 1:07 AM");
}

TEST(DateTexts, RelativeDayNames)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QTimeZone zone(2 * 3600);
    const QDateTime now = utc(2024, 3, 5, 12, 0, 0); // 14:00 in the zone
    struct Case {
        QDateTime moment;
        QString expected;
    };
    const Case cases[] = {
        {utc(2024, 3, 5, 8, 30, 0), u"Today, 10:30 AM"_s},
        {utc(2024, 3, 4, 21, 59, 0), u"Yesterday, 11:59 PM"_s},
        {utc(2024, 3, 4, 22, 0, 0), u"Today, 12:00 AM"_s}, // midnight in the zone, not in UTC
        {utc(2024, 3, 3, 12, 0, 0), u"3/3/24, 2:00 PM"_s},
        {utc(2024, 3, 6, 12, 0, 0), u"3/6/24, 2:00 PM"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ptime::relativeDateTimeText(c.moment, now, english, zone), c.expected)
            << c.moment.toString(Qt::ISODate).toStdString();
}

TEST(InternetDateTime, MillisecondsReaderGivesTheSameMoments)
{
    const char* texts[] = {"2024-01-02T03:04:05Z", "2024-01-02T03:04:05.123456Z", "2024-01-02T03:04:06+02:00",
        "0001-01-01T00:00:00Z", "9999-12-31T23:59:59.999Z", "0001-01-01T00:30:00+01:00", "2024-01-02T03:04:05",
        "2024-02-30T00:00:00Z", "2024-01-02T03:04:05.Z", ""};
    for (const char* text : texts) {
        for (const auto fraction : {FractionalSeconds::Optional, FractionalSeconds::Required, FractionalSeconds::Forbidden}) {
            const std::optional<QDateTime> moment = ptime::parseInternetDateTime(QByteArrayView(text), fraction);
            const std::optional<qint64> msecs = ptime::parseInternetDateTimeMSecs(QByteArrayView(text), fraction);
            ASSERT_EQ(msecs.has_value(), moment.has_value()) << text;
            if (msecs)
                EXPECT_EQ(*msecs, moment->toMSecsSinceEpoch()) << text;
        }
    }
}
