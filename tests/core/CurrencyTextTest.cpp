#include "core/format/CurrencyText.h"

#include "ScopedLocale.h"

#include <gtest/gtest.h>

#include <string>

using namespace pellory::format;

namespace {

struct CurrencyCase
{
    qint64 amount;
    const char* currency;
    const char* expected;
};

const CurrencyCase currencyCases[] = {
    {0, "usd", "$0"},
    {5, "usd", "$0.05"},
    {1999, "usd", "$19.99"},
    {1999, "cad", "$19.99"},
    {9999, "usd", "$99.99"},
    {10000, "usd", "$100"},
    {12345, "usd", "$123"},
    {99999, "usd", "$1000"},
    {100000, "usd", "$1.0k"},
    {150000, "eur", "\xE2\x82\xAC" "1.5k"},
    {99999999, "usd", "$1000.0k"},
    {100000000, "usd", "$1.0M"},
    {1999, "gbp", "\xC2\xA3" "19.99"},
    {-5000, "EUR", "\xE2\x82\xAC" "-50.00"},
    {-150000, "usd", "$-1.5k"},
    {5000, "jpy", "\xC2\xA5" "50.00"},
};

class CompactCurrency : public ::testing::TestWithParam<CurrencyCase>
{
};

TEST_P(CompactCurrency, WritesTheTableText)
{
    const CurrencyCase& c = GetParam();
    EXPECT_EQ(formatCompactCurrency(c.amount, QString::fromLatin1(c.currency)).toStdString(), c.expected);
}

TEST_P(CompactCurrency, WritesTheSameTextUnderAGermanLocale)
{
    pellory::test::ScopedLocale german("de_DE.UTF-8");
    if (!german.active())
        GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed (scripts/setup installs locales-all)";
    const CurrencyCase& c = GetParam();
    EXPECT_EQ(formatCompactCurrency(c.amount, QString::fromLatin1(c.currency)).toStdString(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, CompactCurrency, ::testing::ValuesIn(currencyCases),
                         [](const auto& info) { return "row" + std::to_string(info.index + 1); });

TEST(CompactCurrencyEdges, EmptyCodeIsDollarsAndTinyNegativesKeepTwoDecimals)
{
    EXPECT_EQ(formatCompactCurrency(-1, u"").toStdString(), "$-0.01");
    EXPECT_EQ(formatCompactCurrency(-10000, u"usd").toStdString(), "$-100");
    // 999.95 dollars rounds on the binary value: printf writes 1000.
    EXPECT_EQ(formatCompactCurrency(99995, u"usd").toStdString(), "$1000");
}

struct SnapshotCase
{
    const char* name;
    QString actual;
    const char* expected;
};

TEST(SnapshotDollars, FollowThePrintfFormats)
{
    pellory::test::ScopedLocale german("de_DE.UTF-8");
    const SnapshotCase cases[] = {
        {"99999 cents", dollarsThousandsText(99999), "$1000"},
        {"100000 cents", dollarsThousandsText(100000), "$1.0k"},
        {"zero", dollarsThousandsText(0), "$0"},
        {"1245000 cents", dollarsThousandsText(1245000), "$12.4k"}, // 12.45 is below the tie in binary
        {"today", dollarsText(42500, 0), "$425"},
        {"charge", dollarsText(4900, 2), "$49.00"},
        {"euros still dollars", dollarsText(-1, 2), "$-0.01"},
    };
    for (const SnapshotCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.actual.toStdString(), c.expected);
    }
}

} // namespace
