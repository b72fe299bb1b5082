// The eleven code-editor language configurations.
#include "ui/design/CodeHighlighter.h"
#include "ui/design/EditorLanguages.h"

#include <gtest/gtest.h>

using namespace pellory;

namespace {

// True when `pattern` matches the whole of `text`.
bool matchesWhole(const std::optional<QRegularExpression>& pattern, const QString& text)
{
    if (!pattern)
        return false;
    const QRegularExpression anchored(QStringLiteral("\\A(?:") + pattern->pattern() + QStringLiteral(")\\z"));
    return anchored.match(text).hasMatch();
}

} // namespace

TEST(EditorLanguages, EveryPatternCompiles)
{
    const auto all = EditorLanguages::all();
    ASSERT_EQ(all.size(), 11);
    QStringList names;
    for (const auto& config : all) {
        names << config.name;
        for (const auto* pattern : {&config.stringRegex, &config.characterRegex, &config.numberRegex,
                                    &config.identifierRegex, &config.operatorRegex})
            if (*pattern)
                EXPECT_TRUE((*pattern)->isValid()) << config.name.toStdString() << ": "
                                                   << (*pattern)->errorString().toStdString();
        EXPECT_FALSE(config.caseInsensitiveReservedIdentifiers) << config.name.toStdString();
    }
    EXPECT_EQ(names, (QStringList{"Markdown", "JSON", "Python", "Rust", "Go", "Ruby", "JavaScript", "HTML", "CSS",
                                  "YAML", "Shell"}));
}

TEST(EditorLanguages, ReservedWordCountsMatchTheirLanguages)
{
    const std::tuple<LanguageConfiguration, int, int> cases[] = {
        {EditorLanguages::markdown(), 0, 8}, {EditorLanguages::json(), 3, 2},   {EditorLanguages::python(), 35, 7},
        {EditorLanguages::rust(), 51, 12},   {EditorLanguages::go(), 65, 7},    {EditorLanguages::ruby(), 45, 10},
        {EditorLanguages::javaScript(), 67, 8}, {EditorLanguages::html(), 59, 5}, {EditorLanguages::css(), 47, 8},
        {EditorLanguages::yaml(), 7, 5},     {EditorLanguages::shell(), 48, 10},
    };
    for (const auto& [config, identifiers, operators] : cases) {
        EXPECT_EQ(config.reservedIdentifiers.size(), identifiers) << config.name.toStdString();
        EXPECT_EQ(config.reservedOperators.size(), operators) << config.name.toStdString();
        EXPECT_EQ(QSet<QString>(config.reservedIdentifiers.begin(), config.reservedIdentifiers.end()).size(),
                  identifiers)
            << config.name.toStdString() << " lists a word twice";
    }
}

TEST(EditorLanguages, JsonNumbersAndKeywords)
{
    const auto json = EditorLanguages::json();
    EXPECT_TRUE(matchesWhole(json.numberRegex, QStringLiteral("-0.5e+10")));
    EXPECT_TRUE(matchesWhole(json.numberRegex, QStringLiteral("42")));
    EXPECT_FALSE(matchesWhole(json.numberRegex, QStringLiteral("007")));
    EXPECT_EQ(json.reservedIdentifiers, (QStringList{"true", "false", "null"}));
    EXPECT_FALSE(json.singleLineComment.has_value());
    EXPECT_FALSE(json.nestedComment.has_value());
}

TEST(EditorLanguages, NumberSuffixesPerLanguage)
{
    EXPECT_TRUE(matchesWhole(EditorLanguages::rust().numberRegex, QStringLiteral("255u8")));
    EXPECT_TRUE(matchesWhole(EditorLanguages::rust().numberRegex, QStringLiteral("1.5_f64")));
    EXPECT_TRUE(matchesWhole(EditorLanguages::go().numberRegex, QStringLiteral("3i")));
    EXPECT_TRUE(matchesWhole(EditorLanguages::javaScript().numberRegex, QStringLiteral("10n")));
    EXPECT_TRUE(matchesWhole(EditorLanguages::python().numberRegex, QStringLiteral("2j")));
    EXPECT_FALSE(matchesWhole(EditorLanguages::python().numberRegex, QStringLiteral("2n")));
}

TEST(EditorLanguages, ScopingBracketsAndComments)
{
    EXPECT_TRUE(EditorLanguages::python().indentationSensitiveScoping);
    EXPECT_TRUE(EditorLanguages::yaml().indentationSensitiveScoping);
    EXPECT_FALSE(EditorLanguages::go().indentationSensitiveScoping);
    EXPECT_FALSE(EditorLanguages::html().supportsSquareBrackets);
    EXPECT_FALSE(EditorLanguages::html().supportsCurlyBrackets);
    EXPECT_FALSE(EditorLanguages::markdown().supportsCurlyBrackets);
    EXPECT_EQ(EditorLanguages::ruby().nestedComment->open, QStringLiteral("=begin"));
    EXPECT_EQ(EditorLanguages::ruby().nestedComment->close, QStringLiteral("=end"));
    EXPECT_EQ(EditorLanguages::html().nestedComment->open, QStringLiteral("<!--"));
    EXPECT_EQ(EditorLanguages::html().nestedComment->close, QStringLiteral("-->"));
    EXPECT_EQ(EditorLanguages::css().singleLineComment, QStringLiteral("//"));
}

TEST(EditorLanguages, ShellStrings)
{
    const auto shell = EditorLanguages::shell();
    EXPECT_TRUE(matchesWhole(shell.stringRegex, QStringLiteral("\"say \\\"hi\\\"\nbye\"")));
    EXPECT_TRUE(matchesWhole(shell.stringRegex, QStringLiteral("'a\\'")));
    EXPECT_TRUE(matchesWhole(shell.stringRegex, QStringLiteral("'two\nlines'")));
}

TEST(EditorLanguages, YamlOperatorsAreSingleCharacters)
{
    const auto yaml = EditorLanguages::yaml();
    EXPECT_TRUE(matchesWhole(yaml.operatorRegex, QStringLiteral(":")));
    EXPECT_FALSE(matchesWhole(yaml.operatorRegex, QStringLiteral(":-")));
}

TEST(EditorLanguages, NamedLooksUpIgnoringCase)
{
    EXPECT_EQ(EditorLanguages::named(QStringLiteral("python"))->name, QStringLiteral("Python"));
    EXPECT_FALSE(EditorLanguages::named(QStringLiteral("Swift")).has_value());
}

TEST(LanguageHighlighter, TokenizesCommentsStringsNumbersAndKeywords)
{
    using Token = LanguageHighlighter::Token;
    using Span = LanguageHighlighter::Span;
    bool inComment = false;
    const auto spans = LanguageHighlighter::tokenize(EditorLanguages::python(),
                                                     QStringLiteral("def f(x2): return \"a\" + 42 # done"), inComment);
    const QList<Span> expected{{0, 3, Token::keyword},   {9, 1, Token::operatorSymbol}, {11, 6, Token::keyword},
                               {18, 3, Token::string},   {22, 1, Token::operatorSymbol}, {24, 2, Token::number},
                               {27, 6, Token::comment}};
    EXPECT_EQ(spans, expected);
    EXPECT_FALSE(inComment);
}

TEST(LanguageHighlighter, BlockCommentsCarryAcrossLines)
{
    using Token = LanguageHighlighter::Token;
    const auto go = EditorLanguages::go();
    bool inComment = false;
    auto spans = LanguageHighlighter::tokenize(go, QStringLiteral("x := 1 /* open"), inComment);
    EXPECT_TRUE(inComment);
    EXPECT_EQ(spans.last().token, Token::comment);
    spans = LanguageHighlighter::tokenize(go, QStringLiteral("still */ var"), inComment);
    EXPECT_FALSE(inComment);
    ASSERT_EQ(spans.size(), 2);
    EXPECT_EQ(spans[0].length, 8);
    EXPECT_EQ(spans[1].token, Token::keyword);
}
