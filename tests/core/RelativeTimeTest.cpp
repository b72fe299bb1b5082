// The relative family: the short "ago" variants at each boundary, the ICU
// phrases in their presentations and unit styles, and the weekday text in
// several locales.
#include "core/time/Clock.h"
#include "core/time/RelativeTime.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>
#include <QLocale>

#include <cmath>

using namespace pellory;
using time::RelativePresentation;
using time::RelativeUnits;
using time::RelativeVariant;

namespace {

// Noon UTC: the "MMM d" dates below are the same day in every zone from
// UTC-11 to UTC+11.
const QDateTime kNow(QDate(2024, 3, 10), QTime(12, 0), Qt::UTC);
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

struct VariantCase {
    double secondsAgo; // negative: in the future
    const char* shortText;
    const char* shortMonth;
    const char* shortUnbounded;
    const char* shortYesterday;
    const char* signedCompact;
};

constexpr double kDay = 86400;

const VariantCase kVariantCases[] = {
    {0, "just now", "just now", "just now", "just now", "now"},
    {59, "just now", "just now", "just now", "just now", "now"},
    {59.9, "just now", "just now", "just now", "just now", "now"},
    {60, "1m ago", "1m ago", "1m ago", "1m ago", "1m"},
    {119, "1m ago", "1m ago", "1m ago", "1m ago", "1m"},
    {3599, "59m ago", "59m ago", "59m ago", "59m ago", "59m"},
    {3600, "1h ago", "1h ago", "1h ago", "1h ago", "1h"},
    {86399, "23h ago", "23h ago", "23h ago", "23h ago", "23h"},
    {86400, "1d ago", "1d ago", "1d ago", "yesterday", "1d"},
    {172799, "1d ago", "1d ago", "1d ago", "yesterday", "1d"},
    {172800, "2d ago", "2d ago", "2d ago", "2d ago", "2d"},
    {7 * kDay - 1, "6d ago", "6d ago", "6d ago", "6d ago", "6d"},
    {7 * kDay, "Mar 3", "7d ago", "7d ago", "7d ago", "7d"},
    {29 * kDay + 3600, "Feb 10", "29d ago", "29d ago", "29d ago", "29d"},
    {30 * kDay, "Feb 9", "Feb 9", "30d ago", "30d ago", "30d"},
    {400 * kDay, "Feb 4", "Feb 4", "400d ago", "400d ago", "400d"},
    {-30, "just now", "just now", "just now", "just now", "now"},
    {-3600, "just now", "just now", "just now", "just now", "now"},
    {-30 * kDay, "just now", "just now", "just now", "just now", "now"},
};

QDateTime secondsBefore(double seconds)
{
    return kNow.addMSecs(-static_cast<qint64>(seconds * 1000));
}

} // namespace

TEST(RelativeText, EachVariantAtEachBoundary)
{
    for (const VariantCase& c : kVariantCases) {
        const QDateTime date = secondsBefore(c.secondsAgo);
        const std::pair<RelativeVariant, const char*> variants[] = {
            {RelativeVariant::Short, c.shortText},
            {RelativeVariant::ShortMonth, c.shortMonth},
            {RelativeVariant::ShortUnbounded, c.shortUnbounded},
            {RelativeVariant::ShortYesterday, c.shortYesterday},
            {RelativeVariant::SignedCompact, c.signedCompact},
        };
        for (const auto& [variant, expected] : variants)
            EXPECT_EQ(time::relativeText(date, variant, kNow, kEnglish), QString::fromUtf8(expected))
                << c.secondsAgo << " s, variant " << int(variant);
    }
}

TEST(RelativeText, DatesFollowTheLocale)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(time::relativeText(secondsBefore(30 * kDay), RelativeVariant::Short, kNow, german), QStringLiteral("Feb. 9"));
    // The unit texts are the app's own, not the locale's.
    EXPECT_EQ(time::relativeText(secondsBefore(3600), RelativeVariant::Short, kNow, german), QStringLiteral("1h ago"));
}

TEST(RelativeText, ReadsTheProcessClock)
{
    time::ManualClock clock(kNow);
    const time::ClockOverride use(clock);
    const QDateTime date = kNow.addSecs(-59);
    EXPECT_EQ(time::relativeText(date, RelativeVariant::Short), QStringLiteral("just now"));
    EXPECT_EQ(time::relativeText(date, RelativeVariant::SignedCompact), QStringLiteral("now"));
    clock.advance(std::chrono::seconds(1));
    EXPECT_EQ(time::relativeText(date, RelativeVariant::Short), QStringLiteral("1m ago"));
    EXPECT_EQ(time::relativeText(date, RelativeVariant::SignedCompact), QStringLiteral("1m"));
    clock.advance(std::chrono::hours(24));
    EXPECT_EQ(time::relativeText(date, RelativeVariant::ShortYesterday), QStringLiteral("yesterday"));
    EXPECT_EQ(time::relativePhrase(date, RelativePresentation::Named, RelativeUnits::Wide), QStringLiteral("yesterday"));
}

TEST(RelativePhrase, PresentationsAndUnitStyles)
{
    struct Case {
        qint64 secondsAgo;
        const char* namedWide;
        const char* numericWide;
        const char* namedShort;
        const char* numericAbbreviated;
    };
    const Case cases[] = {
        {0, "now", "in 0 seconds", "now", "in 0s"},
        {30, "30 seconds ago", "30 seconds ago", "30 sec. ago", "30s ago"},
        {59, "59 seconds ago", "59 seconds ago", "59 sec. ago", "59s ago"},
        {60, "1 minute ago", "1 minute ago", "1 min. ago", "1m ago"},
        {5 * 60, "5 minutes ago", "5 minutes ago", "5 min. ago", "5m ago"},
        {3599, "59 minutes ago", "59 minutes ago", "59 min. ago", "59m ago"},
        {3600, "1 hour ago", "1 hour ago", "1 hr. ago", "1h ago"},
        {-2 * 3600, "in 2 hours", "in 2 hours", "in 2 hr.", "in 2h"},
        {86399, "23 hours ago", "23 hours ago", "23 hr. ago", "23h ago"},
        {86400, "yesterday", "1 day ago", "yesterday", "1d ago"},
        {-86400, "tomorrow", "in 1 day", "tomorrow", "in 1d"},
        {172800, "2 days ago", "2 days ago", "2 days ago", "2d ago"},
        {3 * 86400, "3 days ago", "3 days ago", "3 days ago", "3d ago"},
        {7 * 86400, "last week", "1 week ago", "last wk.", "1w ago"},
        {14 * 86400, "2 weeks ago", "2 weeks ago", "2 wk. ago", "2w ago"},
        {30 * 86400, "last month", "1 month ago", "last mo.", "1mo ago"},
        {400 * 86400, "last year", "1 year ago", "last yr.", "1y ago"},
    };
    for (const Case& c : cases) {
        const QDateTime date = kNow.addSecs(-c.secondsAgo);
        EXPECT_EQ(time::relativePhrase(date, RelativePresentation::Named, RelativeUnits::Wide, kNow, kEnglish),
                  QString::fromUtf8(c.namedWide)) << c.secondsAgo;
        EXPECT_EQ(time::relativePhrase(date, RelativePresentation::Numeric, RelativeUnits::Wide, kNow, kEnglish),
                  QString::fromUtf8(c.numericWide)) << c.secondsAgo;
        EXPECT_EQ(time::relativePhrase(date, RelativePresentation::Named, RelativeUnits::Short, kNow, kEnglish),
                  QString::fromUtf8(c.namedShort)) << c.secondsAgo;
        EXPECT_EQ(time::relativePhrase(date, RelativePresentation::Numeric, RelativeUnits::Abbreviated, kNow, kEnglish),
                  QString::fromUtf8(c.numericAbbreviated)) << c.secondsAgo;
    }
}

TEST(RelativePhrase, SpeaksTheLocalesLanguage)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(time::relativePhrase(kNow.addSecs(-86400), RelativePresentation::Named, RelativeUnits::Wide, kNow, german),
              QStringLiteral("gestern"));
    EXPECT_EQ(time::relativePhrase(kNow.addSecs(-3 * 3600), RelativePresentation::Numeric, RelativeUnits::Wide, kNow, german),
              QStringLiteral("vor 3 Stunden"));
    // The C locale has no words of its own and speaks English.
    EXPECT_EQ(time::relativePhrase(kNow.addSecs(-86400), RelativePresentation::Named, RelativeUnits::Wide, kNow, QLocale::c()),
              QStringLiteral("yesterday"));
}

// The texts ICU's pattern for a wide weekday, abbreviated month and day
// ("EEEEMMMd") gives, which the line showed before it came from Qt's locale
// data: the year dropped wherever the long date has it (last, last before a
// literal, first), abbreviations with and without a dot, the day unpadded.
struct WeekdayMonthDayCase {
    const char* locale;
    QDate date;
    const char* text;
};

class WeekdayMonthDay : public testing::TestWithParam<WeekdayMonthDayCase> {};

TEST_P(WeekdayMonthDay, KeepsTheLocalesWeekdayMonthAndDay)
{
    const WeekdayMonthDayCase& c = GetParam();
    const QDateTime noon(c.date, QTime(12, 0));
    EXPECT_EQ(time::weekdayMonthDayText(noon, QLocale(QString::fromLatin1(c.locale))), QString::fromUtf8(c.text));
}

INSTANTIATE_TEST_SUITE_P(
    Locales, WeekdayMonthDay,
    testing::Values(WeekdayMonthDayCase{"en_US", {2024, 1, 4}, "Thursday, Jan 4"},
                    WeekdayMonthDayCase{"en_US", {2024, 3, 5}, "Tuesday, Mar 5"},
                    WeekdayMonthDayCase{"en_US", {2024, 9, 12}, "Thursday, Sep 12"},
                    WeekdayMonthDayCase{"en_US", {2024, 12, 15}, "Sunday, Dec 15"},
                    WeekdayMonthDayCase{"de_DE", {2024, 1, 4}, "Donnerstag, 4. Jan."},
                    WeekdayMonthDayCase{"de_DE", {2024, 3, 5}, "Dienstag, 5. März"},
                    WeekdayMonthDayCase{"de_DE", {2024, 9, 12}, "Donnerstag, 12. Sept."},
                    WeekdayMonthDayCase{"de_DE", {2024, 12, 15}, "Sonntag, 15. Dez."},
                    WeekdayMonthDayCase{"fr_FR", {2024, 1, 4}, "jeudi 4 janv."},
                    WeekdayMonthDayCase{"fr_FR", {2024, 3, 5}, "mardi 5 mars"},
                    WeekdayMonthDayCase{"fr_FR", {2024, 9, 12}, "jeudi 12 sept."},
                    WeekdayMonthDayCase{"fr_FR", {2024, 12, 15}, "dimanche 15 déc."},
                    WeekdayMonthDayCase{"ja_JP", {2024, 1, 4}, "1月4日木曜日"},
                    WeekdayMonthDayCase{"ja_JP", {2024, 3, 5}, "3月5日火曜日"},
                    WeekdayMonthDayCase{"ja_JP", {2024, 9, 12}, "9月12日木曜日"},
                    WeekdayMonthDayCase{"ja_JP", {2024, 12, 15}, "12月15日日曜日"},
                    WeekdayMonthDayCase{"ru_RU", {2024, 1, 4}, "четверг, 4 янв."},
                    WeekdayMonthDayCase{"ru_RU", {2024, 12, 15}, "воскресенье, 15 дек."},
                    WeekdayMonthDayCase{"ko_KR", {2024, 3, 5}, "3월 5일 화요일"},
                    WeekdayMonthDayCase{"af_ZA", {2024, 1, 4}, "Donderdag 4 Jan."},
                    // The C locale has no words of its own and speaks English.
                    WeekdayMonthDayCase{"C", {2024, 3, 5}, "Tuesday, Mar 5"}),
    [](const testing::TestParamInfo<WeekdayMonthDayCase>& info) {
        return std::string(info.param.locale) + "_" + info.param.date.toString(QStringLiteral("MMdd")).toStdString();
    });

TEST(MonthDayYear, HasMonthDayAndYearInTheLocalesOrder)
{
    const QDateTime date(QDate(2024, 3, 5), QTime(12, 0));
    EXPECT_EQ(time::monthDayYearText(date, kEnglish), QStringLiteral("Mar 5, 2024"));
    EXPECT_EQ(time::monthDayYearText(date, QLocale(QLocale::German, QLocale::Germany)), QStringLiteral("5. März 2024"));
}

TEST(MonthDayYearTime, ShowsTheMomentInTheGivenZoneWithTheLocalesClock)
{
    const QDateTime moment = QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC); // 22:13:20 UTC
    const auto plain = [](QString text) { return text.replace(QChar(0x202F), QLatin1Char(' ')); };
    EXPECT_EQ(plain(time::monthDayYearTimeText(moment, QTimeZone("America/New_York"), kEnglish)),
              QStringLiteral("Nov 14, 2023, 5:13 PM"));
    EXPECT_EQ(plain(time::monthDayYearTimeText(moment, QTimeZone("Europe/Berlin"), QLocale(QLocale::German, QLocale::Germany))),
              QStringLiteral("14. Nov. 2023, 23:13"));
}

TEST(TimeAgo, MinutesHoursDaysAtEachBoundary)
{
    const QDateTime now = QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC);
    const double t = 1'700'000'000;
    const struct {
        double elapsed;
        const char* text;
    } cases[] = {
        {59, "0m ago"}, {3599, "59m ago"}, {3600, "1h ago"}, {86399, "23h ago"}, {86400, "1d ago"},
        {45 * 86400.0, "45d ago"}, {-30, "0m ago"}, {-600, "-10m ago"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(time::timeAgo(t - c.elapsed, now), QString::fromLatin1(c.text)) << c.elapsed;
}

TEST(TimeAgo, CountsBeyondSixtyFourBitsAreHeld)
{
    const QDateTime now = QDateTime::fromSecsSinceEpoch(0, Qt::UTC);
    EXPECT_EQ(time::timeAgo(-1e300, now), QStringLiteral("9223372036854775807d ago"));
    EXPECT_EQ(time::timeAgo(1e300, now), QStringLiteral("-9223372036854775808m ago"));
    EXPECT_EQ(time::timeAgo(std::nan(""), now), QStringLiteral("0m ago"));
}
