#include "core/toml/TomlEscape.h"

#include <gtest/gtest.h>

#include <toml++/toml.h>

#include <string>

using namespace pellory;

namespace {

struct EscapeCase {
    const char* name;
    QString text;
    QString basic;     // expected inside of "..."
    QString multiline; // expected inside of """..."""
};

void PrintTo(const EscapeCase& c, std::ostream* os)
{
    *os << c.name;
}

QString fromUtf16(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// Parses `value = <literal>` with toml++ and gives back the string it holds.
std::optional<QString> readBack(const QString& literal)
{
    const std::string document = "value = " + literal.toStdString() + "\n";
    toml::table parsed;
    try {
        parsed = toml::parse(document);
    } catch (const toml::parse_error&) {
        return std::nullopt;
    }
    const auto value = parsed["value"].value<std::string>();
    if (!value)
        return std::nullopt;
    return QString::fromStdString(*value);
}

class TomlEscapeGolden : public testing::TestWithParam<EscapeCase> {};

TEST_P(TomlEscapeGolden, BasicStringMatchesGoldenAndReadsBack)
{
    const EscapeCase& c = GetParam();
    EXPECT_EQ(escapeTomlBasic(c.text), c.basic);
    const auto back = readBack(tomlBasicString(c.text));
    ASSERT_TRUE(back.has_value()) << tomlBasicString(c.text).toStdString();
    EXPECT_EQ(*back, c.text);
}

TEST_P(TomlEscapeGolden, MultilineStringMatchesGoldenAndReadsBack)
{
    const EscapeCase& c = GetParam();
    EXPECT_EQ(escapeTomlMultilineBasic(c.text), c.multiline);
    const auto back = readBack(tomlMultilineBasicString(c.text));
    ASSERT_TRUE(back.has_value()) << tomlMultilineBasicString(c.text).toStdString();
    EXPECT_EQ(*back, c.text);
}

const EscapeCase kCases[] = {
    {"empty", QString(), QString(), QString()},
    {"plain", QStringLiteral("Research Assistant"), QStringLiteral("Research Assistant"),
     QStringLiteral("Research Assistant")},
    {"quote", QStringLiteral(R"(say "hi")"), QStringLiteral(R"(say \"hi\")"), QStringLiteral(R"(say "hi\")")},
    {"quoteLast", QStringLiteral(R"(a")"), QStringLiteral(R"(a\")"), QStringLiteral(R"(a\")")},
    {"quoteOnly", QStringLiteral(R"(")"), QStringLiteral(R"(\")"), QStringLiteral(R"(\")")},
    {"threeQuotes", QStringLiteral(R"(x"""y)"), QStringLiteral(R"(x\"\"\"y)"), QStringLiteral(R"(x""\"y)")},
    {"sixQuotes", QStringLiteral(R"(x""""""y)"), QStringLiteral(R"(x\"\"\"\"\"\"y)"),
     QStringLiteral(R"(x""\"""\"y)")},
    {"quotesAtEnd", QStringLiteral(R"(x"")"), QStringLiteral(R"(x\"\")"), QStringLiteral(R"(x"\")")},
    {"backslash", QStringLiteral(R"(C:\Users\me)"), QStringLiteral(R"(C:\\Users\\me)"),
     QStringLiteral(R"(C:\\Users\\me)")},
    {"lineFeed", QStringLiteral("one\ntwo"), QStringLiteral(R"(one\ntwo)"), QStringLiteral("one\ntwo")},
    {"leadingLineFeed", QStringLiteral("\nbody"), QStringLiteral(R"(\nbody)"), QStringLiteral(R"(\nbody)")},
    {"twoLeadingLineFeeds", QStringLiteral("\n\nbody"), QStringLiteral(R"(\n\nbody)"),
     QStringLiteral("\\n\nbody")},
    {"crlf", QStringLiteral("a\r\nb"), QStringLiteral(R"(a\r\nb)"), QStringLiteral("a\\r\nb")},
    {"tab", QStringLiteral("a\tb"), QStringLiteral("a\tb"), QStringLiteral("a\tb")},
    {"nul", fromUtf16(std::u16string_view(u"a\u0000b", 3)), QStringLiteral(R"(a\u0000b)"), QStringLiteral(R"(a\u0000b)")},
    {"bellAndEscape", fromUtf16(u"\u0007\u001b["), QStringLiteral(R"(\u0007\u001B[)"),
     QStringLiteral(R"(\u0007\u001B[)")},
    {"delete", fromUtf16(u"x\u007fy"), QStringLiteral(R"(x\u007Fy)"), QStringLiteral(R"(x\u007Fy)")},
    {"formFeedAndBackspace", fromUtf16(u"\u000c\u0008"), QStringLiteral(R"(\u000C\u0008)"),
     QStringLiteral(R"(\u000C\u0008)")},
    {"nonAscii", QStringLiteral("Caf\u00e9 \u2014 \U0001F680"), QStringLiteral("Caf\u00e9 \u2014 \U0001F680"),
     QStringLiteral("Caf\u00e9 \u2014 \U0001F680")},
    {"injection", QStringLiteral("x\"\nvault_write = [\"/\"]\n#"),
     QStringLiteral(R"(x\"\nvault_write = [\"/\"]\n#)"), QStringLiteral("x\"\nvault_write = [\"/\"]\n#")},
    {"backslashBeforeQuote", QStringLiteral(R"(\")"), QStringLiteral(R"(\\\")"), QStringLiteral(R"(\\\")")},
};

INSTANTIATE_TEST_SUITE_P(Cases, TomlEscapeGolden, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<EscapeCase>& info) { return std::string(info.param.name); });

TEST(TomlEscape, WholeLiteralsCarryTheirDelimiters)
{
    EXPECT_EQ(tomlBasicString(QStringLiteral("a\"b")), QStringLiteral(R"("a\"b")"));
    EXPECT_EQ(tomlMultilineBasicString(QStringLiteral("a\nb")), QStringLiteral("\"\"\"a\nb\"\"\""));
}

} // namespace
