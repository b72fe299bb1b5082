// The metric texts of the specialist instance cards.

#include "agents/hatch/HatchMetricText.h"
#include "core/time/Clock.h"

#include <gtest/gtest.h>

#include <ctime>

namespace pellory::agents {
namespace {

using engine::AnyCodable;
using engine::HatchMetricValue;

const QDateTime now(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC);

HatchMetricValue metric(std::optional<AnyCodable> value, const char* format)
{
    HatchMetricValue m;
    m.value = std::move(value);
    m.format = QString::fromLatin1(format);
    return m;
}

struct DisplayCase {
    const char* name;
    HatchMetricValue metric;
    const char* shown;
};

TEST(HatchMetricText, DisplayValueRules)
{
    const DisplayCase cases[] = {
        {"none", metric(std::nullopt, "number"), "\u2014"},
        {"whole", metric(AnyCodable(42), "number"), "42"},
        {"whole double", metric(AnyCodable(3.0), "number"), "3"},
        {"whole percent", metric(AnyCodable(42), "percentage"), "42%"},
        {"fraction percent", metric(AnyCodable(0.5), "percentage"), "0.5%"},
        {"fraction", metric(AnyCodable(3.14), "number"), "3.1"},
        {"numeric text first", metric(AnyCodable(QStringLiteral("7")), "text"), "7"},
        {"date as text", metric(AnyCodable(QStringLiteral("2026-03-10T11:55:00Z")), "text"), "5m ago"},
        {"date with fraction", metric(AnyCodable(QStringLiteral("2026-03-10T09:00:00.250Z")), "text"), "2h ago"},
        {"date as number format", metric(AnyCodable(QStringLiteral("2026-03-10T11:55:00Z")), "number"),
         "2026-03-10T11:55:00Z"},
        {"plain text", metric(AnyCodable(QStringLiteral("idle")), "text"), "idle"},
        {"number format text", metric(AnyCodable(QStringLiteral("n/a")), "number"), "n/a"},
        {"duration", metric(AnyCodable(90), "duration"), "90"},
        {"boolean", metric(AnyCodable(true), "number"), "\u2014"},
        {"list", metric(AnyCodable::list({AnyCodable(1)}), "number"), "\u2014"},
    };
    for (const DisplayCase& c : cases)
        EXPECT_EQ(hatchmetric::displayValue(c.metric, now), QString::fromUtf8(c.shown)) << c.name;
}

TEST(HatchMetricText, FullDateOnlyForDateTexts)
{
    qputenv("TZ", "UTC");
    tzset();
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(hatchmetric::fullDateText(metric(AnyCodable(QStringLiteral("2025-03-04T15:07:00Z")), "text"), english),
              "Mar 4, 2025, " + english.toString(QTime(15, 7), QLocale::ShortFormat));
    EXPECT_TRUE(english.toString(QTime(15, 7), QLocale::ShortFormat).startsWith("3:07"));
    EXPECT_TRUE(hatchmetric::fullDateText(metric(AnyCodable(QStringLiteral("2025-03-04T15:07:00.250Z")), "text"), english));
    EXPECT_FALSE(hatchmetric::fullDateText(metric(AnyCodable(QStringLiteral("2025-03-04T15:07:00Z")), "number"), english));
    EXPECT_FALSE(hatchmetric::fullDateText(metric(AnyCodable(QStringLiteral("7")), "text"), english));
    EXPECT_FALSE(hatchmetric::fullDateText(metric(std::nullopt, "text"), english));
}

TEST(HatchMetricText, RelativeTimeBoundaries)
{
    const std::pair<qint64, const char*> cases[] = {
        {59, "just now"},    {60, "1m ago"},       {3599, "59m ago"}, {3600, "1h ago"},
        {86399, "23h ago"},  {86400, "yesterday"}, {172799, "yesterday"}, {172800, "2d ago"},
        {-3600, "just now"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(hatchmetric::relativeTimeText(now.addSecs(-seconds), now), QString::fromLatin1(text)) << seconds;
}

TEST(HatchMetricText, ReadsTheProcessClock)
{
    time::ManualClock clock(now);
    time::ClockOverride pinned(clock);
    EXPECT_EQ(hatchmetric::displayValue(metric(AnyCodable(QStringLiteral("2026-03-09T12:00:00Z")), "text")), "yesterday");
}

} // namespace
} // namespace pellory::agents
