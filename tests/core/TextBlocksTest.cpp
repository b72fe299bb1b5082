#include "core/text/CodePointOrder.h"
#include "core/text/NumberText.h"
#include "core/text/TextTrim.h"
#include "core/text/UrlText.h"
#include "core/text/UserCharacters.h"
#include "core/text/WordCase.h"

#include "ScopedLocale.h"

#include <gtest/gtest.h>

#include <QUuid>

#include <cmath>
#include <limits>
#include <optional>

using namespace pellory;

namespace {

QString u8(const char* text)
{
    return QString::fromUtf8(text);
}

std::string show(const QString& text)
{
    return text.toStdString();
}

// Flags are pairs of regional indicators; cutting between the pair would
// leave two stray letters.
const char* const germany = "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA";
const char* const france = "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7";
// Man, ZWJ, woman, ZWJ, girl, ZWJ, boy: one family.
const char* const family = "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7\xE2\x80\x8D"
                           "\xF0\x9F\x91\xA6";
// Thumbs up with a medium skin tone.
const char* const thumbsUp = "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD";

} // namespace

TEST(UserCharacters, TruncationKeepsWholeCharacters)
{
    const QString flags = u8(germany) + u8(france) + u8(germany);
    struct Case
    {
        QString text;
        qsizetype count;
        QString suffix;
        QString expected;
    };
    const Case cases[] = {
        {"abcdef", 3, "...", "abc..."},
        {"abc", 3, "...", "abc"},                   // not longer: no suffix
        {"abc", 10, "...", "abc"},
        {"", 0, "...", ""},
        {"abc", 0, "...", "..."},
        {"abc", -1, "", ""},
        {flags, 1, "", u8(germany)},
        {flags, 2, "...", u8(germany) + u8(france) + "..."},
        {flags, 3, "...", flags},                   // 12 code units, 3 characters
        {u8("e\xCC\x81\xCC\x82" "a"), 1, "", u8("e\xCC\x81\xCC\x82")}, // e with two combining marks
        {u8("e\xCC\x81\xCC\x82" "a"), 2, "!", u8("e\xCC\x81\xCC\x82" "a")},
        {u8(family) + "x", 1, "...", u8(family) + "..."},
        {u8(family) + "x", 2, "...", u8(family) + "x"},
        {u8(thumbsUp) + u8(thumbsUp), 1, "", u8(thumbsUp)},
        {u8("\xE1\x84\x80\xE1\x85\xA1\xE1\x86\xA8" "b"), 1, "", u8("\xE1\x84\x80\xE1\x85\xA1\xE1\x86\xA8")}, // Hangul jamo
        {"a\r\nb", 2, "", "a\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(show(c.text) + " / " + std::to_string(c.count));
        EXPECT_EQ(show(truncatedToCharacters(c.text, c.count, c.suffix)), show(c.expected));
    }
}

TEST(UserCharacters, CountsUserPerceivedCharacters)
{
    struct Case
    {
        QString text;
        qsizetype expected;
    };
    const Case cases[] = {
        {"", 0},
        {"abc", 3},
        {u8(germany) + u8(france), 2},
        {u8(family), 1},
        {u8(thumbsUp) + "!", 2},
        {u8("e\xCC\x81"), 1},
        {"\r\n", 1},
        {u8("\xF0\x9F\x98\x80"), 1}, // one emoji, two code units
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(show(c.text));
        EXPECT_EQ(characterCount(c.text), c.expected);
    }
}

TEST(TextTrim, EachTrimRemovesItsOwnSet)
{
    using Trim = QString (*)(const QString&);
    struct Case
    {
        const char* name;
        Trim trim;
        QString text;
        QString expected;
    };
    const Case cases[] = {
        {"blanks", trimBlanks, u8(" \t a b \xC2\xA0"), "a b"},
        {"blanks", trimBlanks, u8("\xE3\x80\x80x\xE2\x80\x83"), "x"}, // ideographic and em space
        {"blanks", trimBlanks, "\nx\n", "\nx\n"},
        {"blanks", trimBlanks, " \t ", ""},
        {"blanks+breaks", trimBlanksAndLineBreaks, u8("\r\n x \xC2\x85\v\f"), "x"},
        {"blanks+breaks", trimBlanksAndLineBreaks, u8("\xE2\x80\xA8x"), u8("\xE2\x80\xA8x")}, // U+2028 stays
        {"blanks+breaks", trimBlanksAndLineBreaks, "a\n b", "a\n b"},
        {"spaces+tabs", trimSpacesAndTabs, u8("\xC2\xA0 x \t"), u8("\xC2\xA0 x")},
        {"spaces+tabs", trimSpacesAndTabs, "\n x ", "\n x"},
        {"spaces+tabs", trimSpacesAndTabs, "\t\t", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ": " + show(c.text));
        EXPECT_EQ(show(c.trim(c.text)), show(c.expected));
    }
}

TEST(UrlText, UuidTextIsTheUpperCaseCanonicalForm)
{
    const QUuid uuid(QStringLiteral("{6f1c2e3a-4b5d-4e6f-8a9b-0c1d2e3f4a5b}"));
    EXPECT_EQ(uuidText(uuid), "6F1C2E3A-4B5D-4E6F-8A9B-0C1D2E3F4A5B");
    const QString fresh = newUuidText();
    EXPECT_TRUE(isUuidText(fresh));
    EXPECT_EQ(fresh, fresh.toUpper());
    EXPECT_NE(fresh, newUuidText());
}

TEST(CodePointOrder, ComparesCodePointsAfterNormalisation)
{
    const QString composed = u8("\xC3\xA9");    // é
    const QString decomposed = u8("e\xCC\x81"); // e + combining acute
    struct Case
    {
        QString a;
        QString b;
        std::strong_ordering plain;
        std::strong_ordering nfc;
    };
    const Case cases[] = {
        {"Z", "a", std::strong_ordering::less, std::strong_ordering::less},
        {"a", "B", std::strong_ordering::greater, std::strong_ordering::greater},
        {"_", "a", std::strong_ordering::less, std::strong_ordering::less},
        {"a", "ab", std::strong_ordering::less, std::strong_ordering::less},
        {"same", "same", std::strong_ordering::equal, std::strong_ordering::equal},
        // U+FF61 is below U+1F600, although its UTF-16 unit is above the surrogate.
        {u8("\xEF\xBD\xA1"), u8("\xF0\x9F\x98\x80"), std::strong_ordering::less, std::strong_ordering::less},
        {u8("\xEE\x80\x80"), u8("\xF0\x90\x80\x80"), std::strong_ordering::less, std::strong_ordering::less},
        {composed, decomposed, std::strong_ordering::greater, std::strong_ordering::equal},
        {u8("\xE2\x84\xAB"), u8("\xC3\x85"), std::strong_ordering::greater, std::strong_ordering::equal}, // Angstrom sign
        {decomposed, "f", std::strong_ordering::less, std::strong_ordering::greater},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(show(c.a) + " vs " + show(c.b));
        EXPECT_TRUE(compareCodePoints(c.a, c.b) == c.plain);
        EXPECT_TRUE(compareNfc(c.a, c.b) == c.nfc);
        EXPECT_TRUE(compareNfc(c.b, c.a) == 0 <=> c.nfc);
    }
}

TEST(CodePointOrder, StableSortKeepsTheOrderOfEqualKeys)
{
    struct Item
    {
        QString name;
        int id;
    };
    QList<Item> items = {
        {"b", 1}, {u8("e\xCC\x81"), 2}, {"B", 3}, {u8("\xC3\xA9"), 4}, {"a", 5},
        {u8("\xF0\x9F\x98\x80"), 6}, {u8("\xEF\xBD\xA1"), 7}, {"b", 8},
    };
    stableSortByNfc(items, [](const Item& item) { return item.name; });
    QList<int> ids;
    for (const Item& item : items)
        ids.append(item.id);
    EXPECT_EQ(ids, (QList<int>{3, 5, 1, 8, 2, 4, 7, 6}));
    // The items themselves are kept as they were, not normalised.
    EXPECT_EQ(items.at(4).name, u8("e\xCC\x81"));

    QStringList names{"notes.md", "MEMORY.md", "_draft", "Zeta", "alpha"};
    stableSortByNfc(names);
    EXPECT_EQ(names, (QStringList{"MEMORY.md", "Zeta", "_draft", "alpha", "notes.md"}));
}

TEST(WordCase, CapitalisesEveryWord)
{
    struct Case
    {
        QString text;
        QString expected;
    };
    const Case cases[] = {
        {"very HIGH", "Very High"},
        {"postHog", "Posthog"},
        {"not as described", "Not As Described"},
        {"  two  spaces\tand\nlines ", "  Two  Spaces\tAnd\nLines "},
        {"", ""},
        {"1st place", "1st Place"},
        {u8("\xC3\x89" "COLE \xC3\xA9t\xC3\xA9"), u8("\xC3\x89" "cole \xC3\x89t\xC3\xA9")},
        {u8("\xC7\x86" "emal"), u8("\xC7\x85" "emal")},                    // title case, not upper case
        {u8("\xF0\x90\x90\xA8\xF0\x90\x90\x80 x"), u8("\xF0\x90\x90\x80\xF0\x90\x90\xA8 X")}, // beyond U+FFFF
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(show(c.text));
        EXPECT_EQ(show(capitalizedWords(c.text)), show(c.expected));
    }
}

TEST(NumberText, Int64ParseIsStrict)
{
    constexpr qint64 max = std::numeric_limits<qint64>::max();
    constexpr qint64 min = std::numeric_limits<qint64>::min();
    struct Case
    {
        const char* text;
        std::optional<qint64> expected;
    };
    const Case cases[] = {
        {"0", 0},
        {"-0", 0},
        {"+1", 1},
        {"-42", -42},
        {"007", 7},
        {"9223372036854775807", max},
        {"-9223372036854775808", min},
        {"9223372036854775808", std::nullopt},
        {"-9223372036854775809", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"1e3", std::nullopt},
        {"1.0", std::nullopt},
        {"0x10", std::nullopt},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"+-1", std::nullopt},
        {"nan", std::nullopt},
        {"\xEF\xBC\x91", std::nullopt}, // full-width digit one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseInt64(QString::fromUtf8(c.text)), c.expected);
    }
}

namespace {

struct DoubleCase
{
    const char* text;
    std::optional<double> expected;
};

const DoubleCase doubleCases[] = {
    {"1e3", 1000.0},
    {"+1", 1.0},
    {"1.5", 1.5},
    {"-2.25", -2.25},
    {".5", 0.5},
    {"0x1p3", 8.0},
    {"1e-400", 0.0}, // underflow is still a finite number
    {"1.7976931348623157e308", std::numeric_limits<double>::max()},
    {" 1", std::nullopt},
    {"1 ", std::nullopt},
    {"1,5", std::nullopt},
    {"nan", std::nullopt},
    {"NaN", std::nullopt},
    {"inf", std::nullopt},
    {"-infinity", std::nullopt},
    {"1e400", std::nullopt},
    {"", std::nullopt},
    {".", std::nullopt},
    {"abc", std::nullopt},
};

void expectDoubleCases()
{
    for (const DoubleCase& c : doubleCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseFiniteDouble(QString::fromUtf8(c.text)), c.expected);
    }
    const std::optional<double> negativeZero = parseFiniteDouble(u"-0");
    ASSERT_TRUE(negativeZero.has_value());
    EXPECT_EQ(*negativeZero, 0.0);
    EXPECT_TRUE(std::signbit(*negativeZero));
}

} // namespace

TEST(NumberText, FiniteDoubleParseReadsTheCLocaleForm)
{
    expectDoubleCases();
}

TEST(NumberText, FiniteDoubleParseIgnoresTheProcessLocale)
{
    test::ScopedLocale german("de_DE.UTF-8");
    if (!german.active())
        GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed (scripts/setup installs locales-all)";
    // The C library itself now reads a comma.
    EXPECT_EQ(std::strtod("1,5", nullptr), 1.5);
    expectDoubleCases();
}
