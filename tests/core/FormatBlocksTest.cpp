#include "core/format/ByteSize.h"
#include "core/format/CFormat.h"
#include "core/format/CompactCount.h"
#include "core/format/DurationText.h"
#include "core/format/PercentText.h"

#include "ScopedLocale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace pellory::format;

namespace {

constexpr qint64 int64Max = std::numeric_limits<qint64>::max();
constexpr qint64 int64Min = std::numeric_limits<qint64>::min();
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

struct PrintfCase
{
    const char* format;
    QString actual;
    const char* expected;
};

// Built after any locale switch of the test, so a locale-dependent
// implementation would show it.
std::vector<PrintfCase> printfCases()
{
    return {
        {"%d", cFormat("%d", 42), "42"},
        {"%d", cFormat("%d", -7), "-7"},
        {"%lld", cFormat("%lld", int64Min), "-9223372036854775808"},
        {"%lld", cFormat("%lld", int64Max), "9223372036854775807"},
        {"%lld", cFormat("%lld", 1234567), "1234567"}, // no grouping
        {"%.2f", cFormat("%.2f", 0.125), "0.12"},     // exact tie: to even
        {"%.2f", cFormat("%.2f", 0.375), "0.38"},
        {"%.2f", cFormat("%.2f", 1.005), "1.00"},     // just below the tie in binary
        {"%.1f", cFormat("%.1f", 0.05), "0.1"},       // just above it
        {"%.0f", cFormat("%.0f", 0.5), "0"},
        {"%.0f", cFormat("%.0f", 2.5), "2"},
        {"%.0f", cFormat("%.0f", 3.5), "4"},
        {"%.0f", cFormat("%.0f", -0.4), "-0"},
        {"%.f", cFormat("%.f", 1.5), "2"},
        {"%.2f", cFormat("%.2f", 1e20), "100000000000000000000.00"},
        {"%.3f", cFormat("%.3f", notANumber), "nan"},
        {"%.1f", cFormat("%.1f", inf), "inf"},
        {"%.1f", cFormat("%.1f", -inf), "-inf"},
        {"%.2f", cFormat("%.2f", 1234.5f), "1234.50"},
        {"$%.2f / $%.2f", cFormat("$%.2f / $%.2f", 12.5, 100.0), "$12.50 / $100.00"},
        {"%.0f%%", cFormat("%.0f%%", 42.7), "43%"},
        {"%lld of %lld", cFormat("%lld of %lld requirements satisfied", 2, 3), "2 of 3 requirements satisfied"},
        {"utf-8", cFormat("\xE2\x82\xAC%.2f", 1.0), "\xE2\x82\xAC" "1.00"},
        {"utf-16", cFormat(u"%d\u2191", 5), "5\xE2\x86\x91"},
        {"no args", cFormat("100%"), "100%"},
        {"others", cFormat("%@ %s %5d %x", 1), "%@ %s %5d %x"},
        {"int for %f", cFormat("%.2f", 3), "%.2f"},
        {"double for %d", cFormat("%d|%d", 1.5, 2), "%d|2"},
        {"missing", cFormat("%d and %d", 1), "1 and %d"},
    };
}

void expectPrintfCases()
{
    for (const PrintfCase& c : printfCases()) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(c.actual.toStdString(), c.expected);
    }
}

// Doubles across magnitudes plus exact binary ties (k/8, k + 1/2).
std::vector<double> sampleDoubles()
{
    std::vector<double> values;
    std::mt19937_64 random(20240613);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-8, 12);
    for (int i = 0; i < 3000; ++i)
        values.push_back(mantissa(random) * std::pow(10.0, exponent(random)));
    for (int k = -40; k <= 40; ++k) {
        values.push_back(k / 8.0);
        values.push_back(k + 0.5);
    }
    return values;
}

std::string cPrintf(double value, int decimals)
{
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

} // namespace

TEST(CFormat, WritesWhatPrintfWritesInTheCLocale)
{
    expectPrintfCases();
    for (const double value : sampleDoubles()) {
        for (int decimals = 0; decimals <= 6; ++decimals) {
            const std::string format = "%." + std::to_string(decimals) + "f";
            ASSERT_EQ(cFormat(QString::fromStdString(format), value).toStdString(), cPrintf(value, decimals))
                << value;
        }
    }
}

TEST(CFormat, IgnoresTheProcessLocale)
{
    // References from the C library while the C locale is still in force.
    const std::vector<double> values = sampleDoubles();
    std::vector<std::string> expected;
    for (const double value : values)
        expected.push_back(cPrintf(value, 2));

    pellory::test::ScopedLocale german("de_DE.UTF-8");
    if (!german.active())
        GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed (scripts/setup installs locales-all)";
    ASSERT_EQ(cPrintf(1.5, 2), "1,50"); // the locale is really in force
    expectPrintfCases();
    for (size_t i = 0; i < values.size(); ++i)
        ASSERT_EQ(cFormat("%.2f", values[i]).toStdString(), expected[i]) << values[i];
    EXPECT_EQ(fixedText(1234.5, 1), "1234.5");
    EXPECT_EQ(integerText(-1234567), "-1234567");
}

TEST(CompactCount, ThresholdsRollOverAndFigures)
{
    CompactCountStyle rollOver;
    rollOver.rollOver = true;
    CompactCountStyle above;
    above.start = UnitStart::aboveAmount;
    CompactCountStyle tokens;
    tokens.thousands = UnitFigure::rounded(0);
    CompactCountStyle context;
    context.thousands = UnitFigure::whole();
    CompactCountStyle lowerK;
    lowerK.thousandsLetter = u'k';
    struct Case
    {
        const char* style;
        CompactCountStyle settings;
        qint64 count;
        const char* expected;
    };
    const CompactCountStyle standard;
    const Case cases[] = {
        {"standard", standard, 0, "0"},
        {"standard", standard, 999, "999"},
        {"standard", standard, 1000, "1.0K"},
        {"standard", standard, 1049, "1.0K"},
        {"standard", standard, 1050, "1.1K"},
        {"standard", standard, 1234, "1.2K"},
        {"standard", standard, 999949, "999.9K"},
        {"standard", standard, 999950, "1000.0K"},
        {"standard", standard, 999999, "1000.0K"},
        {"standard", standard, 1000000, "1.0M"},
        {"standard", standard, 12345678, "12.3M"},
        {"standard", standard, -5, "-5"},
        {"standard", standard, -3000, "-3000"},
        {"standard", standard, int64Max, "9223372036854.8M"},
        {"roll over", rollOver, 999949, "999.9K"},
        {"roll over", rollOver, 999950, "1.0M"},
        {"roll over", rollOver, 999999, "1.0M"},
        {"roll over", rollOver, 1234, "1.2K"},
        {"above", above, 1000, "1000"},
        {"above", above, 1001, "1.0K"},
        {"above", above, 1500, "1.5K"},
        {"above", above, 1000000, "1000.0K"},
        {"above", above, 1000001, "1.0M"},
        {"tokens", tokens, 1000, "1K"},
        {"tokens", tokens, 12600, "13K"},
        {"tokens", tokens, 999999, "1000K"},
        {"tokens", tokens, 1000000, "1.0M"},
        {"context", context, 128000, "128K"},
        {"context", context, 999999, "999K"},
        {"context", context, 2000000, "2.0M"},
        {"lower k", lowerK, 999999, "1000.0k"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.style) + " " + std::to_string(c.count));
        EXPECT_EQ(compactCount(c.count, c.settings).toStdString(), c.expected);
    }
}

TEST(ByteSize, BasesUnitsAndFigures)
{
    ByteSizeStyle sizeLimit;
    sizeLimit.figures[1] = UnitFigure::rounded(0);
    ByteSizeStyle kilobytesUp; // KB at least, GB at most, rounded figures
    kilobytesUp.smallest = ByteUnit::kilobytes;
    kilobytesUp.largest = ByteUnit::gigabytes;
    kilobytesUp.figures = {UnitFigure::rounded(0), UnitFigure::rounded(0), UnitFigure::rounded(1), UnitFigure::whole()};
    ByteSizeStyle decimalAbove;
    decimalAbove.base = 1000;
    decimalAbove.start = UnitStart::aboveAmount;
    decimalAbove.figures = {UnitFigure::rounded(0), UnitFigure::rounded(1), UnitFigure::whole(), UnitFigure::whole()};
    ByteSizeStyle binaryAbove;
    binaryAbove.start = UnitStart::aboveAmount;
    binaryAbove.largest = ByteUnit::gigabytes;
    binaryAbove.figures = {UnitFigure::rounded(1), UnitFigure::rounded(1), UnitFigure::rounded(1), UnitFigure::whole()};
    ByteSizeStyle decimalToTerabytes;
    decimalToTerabytes.base = 1000;
    decimalToTerabytes.largest = ByteUnit::terabytes;
    struct Case
    {
        const char* style;
        ByteSizeStyle settings;
        qint64 bytes;
        const char* expected;
    };
    const ByteSizeStyle standard;
    const Case cases[] = {
        {"standard", standard, 0, "0 B"},
        {"standard", standard, 1023, "1023 B"},
        {"standard", standard, 1024, "1 KB"},
        {"standard", standard, 2047, "1 KB"},
        {"standard", standard, 1048575, "1023 KB"},
        {"standard", standard, 1048576, "1 MB"},
        {"standard", standard, 1572864, "1 MB"},
        {"standard", standard, 5368709120, "5120 MB"}, // no unit beyond the largest
        {"standard", standard, -5, "-5 B"},
        {"size limit", sizeLimit, 1048575, "1023 KB"},
        {"size limit", sizeLimit, 1572864, "2 MB"},
        {"size limit", sizeLimit, 52428800, "50 MB"},
        {"from KB", kilobytesUp, 0, "0 KB"},
        {"from KB", kilobytesUp, 1023, "1 KB"},
        {"from KB", kilobytesUp, 1536, "2 KB"},
        {"from KB", kilobytesUp, 1048575, "1024 KB"},
        {"from KB", kilobytesUp, 1073741823, "1024 MB"},
        {"from KB", kilobytesUp, 1073741824, "1.0 GB"},
        {"from KB", kilobytesUp, 15000000000, "14.0 GB"},
        {"decimal above", decimalAbove, 1000, "1000 B"},
        {"decimal above", decimalAbove, 1001, "1 KB"},
        {"decimal above", decimalAbove, 1500, "2 KB"},
        {"decimal above", decimalAbove, 1000000, "1000 KB"},
        {"decimal above", decimalAbove, 1000001, "1.0 MB"},
        {"decimal above", decimalAbove, 2500000, "2.5 MB"},
        {"binary above", binaryAbove, 1024, "1024 B"},
        {"binary above", binaryAbove, 1025, "1.0 KB"},
        {"binary above", binaryAbove, 1048576, "1024.0 KB"},
        {"binary above", binaryAbove, 1073741825, "1.0 GB"},
        {"decimal to TB", decimalToTerabytes, 999, "999 B"},
        {"decimal to TB", decimalToTerabytes, 1000, "1 KB"},
        {"decimal to TB", decimalToTerabytes, 2500000000000, "2 TB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.style) + " " + std::to_string(c.bytes));
        EXPECT_EQ(byteSizeText(c.bytes, c.settings).toStdString(), c.expected);
    }
}

TEST(DurationText, MinutesAndSecondsWithoutHours)
{
    struct Case
    {
        qint64 seconds;
        const char* expected;
    };
    const Case cases[] = {
        {0, "0s"}, {59, "59s"}, {60, "1m 0s"}, {61, "1m 1s"}, {125, "2m 5s"},
        {3725, "62m 5s"}, {86400, "1440m 0s"}, {-5, "-5s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(minutesSecondsText(c.seconds).toStdString(), c.expected);
    }
}

TEST(PercentText, TruncatesTowardZero)
{
    struct RatioCase
    {
        double ratio;
        qint64 expected;
    };
    const RatioCase ratios[] = {
        {0.0, 0}, {0.5, 50}, {0.999, 99}, {1.0, 100}, {9.99, 999}, {0.0049, 0}, {-0.5, -50}, {-0.999, -99},
        {0.29, 28}, // 0.29 × 100 is just below 29 in double arithmetic
        {notANumber, 0}, {inf, int64Max}, {-inf, int64Min}, {1e30, int64Max},
    };
    for (const RatioCase& c : ratios) {
        SCOPED_TRACE(c.ratio);
        EXPECT_EQ(truncatedPercent(c.ratio), c.expected);
    }
    EXPECT_EQ(truncatedPercentText(0.999).toStdString(), "99%");
    EXPECT_EQ(truncatedPercentText(1.0 / 3.0).toStdString(), "33%");

    struct PartCase
    {
        qint64 part;
        qint64 whole;
        qint64 expected;
    };
    const PartCase parts[] = {
        {2, 3, 66}, {199, 200, 99}, {1, 3, 33}, {29, 100, 29}, {3, 3, 100}, {5, 2, 250},
        {0, 7, 0}, {5, 0, 0}, {5, -1, 0}, {-1, 3, -33},
        {int64Max, 1, int64Max}, {int64Min, 1, int64Min}, {int64Max, int64Max, 100},
    };
    for (const PartCase& c : parts) {
        SCOPED_TRACE(std::to_string(c.part) + " of " + std::to_string(c.whole));
        EXPECT_EQ(truncatedPercent(c.part, c.whole), c.expected);
    }
}
