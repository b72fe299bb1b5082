// Texts of the specialist marketplace: metric values, instance ages, secret setting keys.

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

#include "agents/hatch/HatchTexts.h"

namespace pellory::agents {
namespace {

TEST(HatchTexts, SecretSettingKeysIgnoreCase)
{
    const std::pair<const char*, bool> cases[] = {
        {"telegram_chat_id", true}, {"TELEGRAM_CHAT_ID", true}, {"alpaca_secret_key", true},
        {"openai_api_key", true},   {"OPENAI_API_KEY", true},   {"github_token", true},
        {"db_Password", true},      {"token", false},           {"chat_id", false},
        {"model", false},           {"max_tokens", true} /* a plain substring test */,      {"", false},
    };
    for (const auto& [key, secret] : cases)
        EXPECT_EQ(hatch::isSecretSettingKey(QString::fromLatin1(key)), secret) << key;
}

TEST(HatchTexts, InstanceAgeNeedsFractionalSeconds)
{
    const QDateTime deployed(QDate(2025, 3, 1), QTime(8, 30), Qt::UTC);
    const QString at = QStringLiteral("2025-03-01T08:30:00.000Z");
    const std::pair<qint64, const char*> cases[] = {
        {59, "just now"}, {60, "1m ago"},  {3599, "59m ago"}, {3600, "1h ago"},
        {86399, "23h ago"}, {86400, "1d ago"}, {172800, "2d ago"}, {-3600, "just now"},
    };
    for (const auto& [age, text] : cases)
        EXPECT_EQ(hatch::instanceTimeAgo(at, deployed.addSecs(age)), QString::fromLatin1(text)) << age;
    EXPECT_EQ(hatch::instanceTimeAgo(QStringLiteral("2025-03-01T08:30:00Z"), deployed.addSecs(600)), "");
    EXPECT_EQ(hatch::instanceTimeAgo(QString(), deployed), "");
    EXPECT_EQ(hatch::instanceTimeAgo(QStringLiteral("yesterday"), deployed), "");
}

} // namespace
} // namespace pellory::agents
