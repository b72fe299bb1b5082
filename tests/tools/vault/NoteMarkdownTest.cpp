// The note converter: front matter, blocks and inline forms, each case as a
// whole output so a stray tag or line feed shows.
#include "tools/vault/NoteMarkdown.h"

#include <gtest/gtest.h>

using namespace pellory::vault::notemarkdown;

namespace {

struct BlockCase {
    const char* name;
    QString body;
    QString html;

    friend void PrintTo(const BlockCase& c, std::ostream* out) { *out << c.name; }
};

class Blocks : public ::testing::TestWithParam<BlockCase> {};

const QString bt = QStringLiteral("```");

} // namespace

TEST_P(Blocks, ConvertLineByLine)
{
    EXPECT_EQ(renderBlocks(GetParam().body).toStdString(), GetParam().html.toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Blocks,
    ::testing::Values(
        BlockCase{"HeadingNotTag", "#tag", "<h1>tag</h1>\n"},
        BlockCase{"TagInParagraph", "see #tag", "<p>see <span class=\"tag\">#tag</span></p>\n"},
        BlockCase{"SevenHashes", "####### x", "<h6># x</h6>\n"},
        BlockCase{"TwoParagraphs", "one\ntwo", "<p>one</p>\n<p>two</p>\n"},
        BlockCase{"BlankLineSplitsLists", "- a\n\n- b", "<ul>\n<li>a</li>\n</ul>\n<ul>\n<li>b</li>\n</ul>\n"},
        BlockCase{"UnorderedThenOrdered", "- a\n1. b", "<ul>\n<li>a</li>\n</ul>\n<ol>\n<li>b</li>\n</ol>\n"},
        BlockCase{"NoSpaceAfterNumber", "1.b", "<p>1.b</p>\n"},
        BlockCase{"RuleAfterListIsText", "- a\n---", "<ul>\n<li>a</li>\n</ul>\n<p>---</p>\n"},
        BlockCase{"Rule", "* * *", "<hr>\n"},
        BlockCase{"QuoteThenText", "> quote\ntext", "<blockquote>\n<p>quote</p>\n</blockquote>\n<p>text</p>\n"},
        BlockCase{"QuoteWithoutSpace", ">a\n> b", "<blockquote>\n<p>a</p>\n<p>b</p>\n</blockquote>\n"},
        BlockCase{"GreaterInsideLine", "5 > 3", "<p>5 &gt; 3</p>\n"},
        BlockCase{"Table", "| A | B |\n|---|:-:|\n| 1 | 2 |\n|---|---|\n| 3 | 4 |",
                  "<table><thead><tr><th>A</th><th>B</th></tr></thead><tbody>\n<tr><td>1</td><td>2</td></tr>\n"
                  "<tr><td>3</td><td>4</td></tr>\n</tbody></table>\n"},
        BlockCase{"PipeLineWithoutTable", "| x |", "<p>| x |</p>\n"},
        BlockCase{"Fence", bt + "json\n{\"a\": \"<b>\"}\n  indented\n" + bt,
                  "<pre><code class=\"language-json\">{&quot;a&quot;: &quot;&lt;b&gt;&quot;}\n  indented\n</code></pre>\n"},
        BlockCase{"FenceLanguageEscaped", bt + "a\"b\n" + bt, "<pre><code class=\"language-a&quot;b\"></code></pre>\n"},
        BlockCase{"UnclosedFence", "text\n" + bt + "\n- a\n# b", "<p>text</p>\n<pre><code>- a\n# b\n"},
        BlockCase{"FenceClosesList", "- a\n" + bt + "\nx\n" + bt, "<ul>\n<li>a</li>\n</ul>\n<pre><code>x\n</code></pre>\n"},
        BlockCase{"CarriageReturnsStay", "---\r\nx\r", "<p>---\r</p>\n<p>x\r</p>\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NoteMarkdown, InlineForms)
{
    struct Case {
        QString in;
        QString out;
    };
    const Case cases[] = {
        {"snake_case_name", "snake_case_name"},
        {"_word_", "<em>word</em>"},
        {"**bold** and *it*", "<strong>bold</strong> and <em>it</em>"},
        {"***both***", "<strong><em>both</em></strong>"},
        {"__strong__ ~~gone~~ ==lit==", "<strong>strong</strong> <del>gone</del> <mark>lit</mark>"},
        {"`a*b*`", "<code>a*b*</code>"},
        {"`x` and `<y>`", "<code>x</code> and <code>&lt;y&gt;</code>"},
        {"`0``1``2``3``4``5``6``7``8``9``10`",
         "<code>0</code><code>1</code><code>2</code><code>3</code><code>4</code><code>5</code><code>6</code>"
         "<code>7</code><code>8</code><code>9</code><code>10</code>"},
        {"[[Note|Shown]]", "<span class=\"wl\">Shown</span>"},
        {"[[Note]]", "<span class=\"wl\">Note</span>"},
        {"![alt](pic.png)", "<img alt=\"alt\" src=\"pic.png\">"},
        {"[site](page.html?a=1&b=2)", "<a href=\"page.html?a=1&amp;b=2\">site</a>"},
        {"a &#x and 'q'", "a &amp;#x and 'q'"},
        {"`#notatag`", "<code>#notatag</code>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(renderInline(c.in).toStdString(), c.out.toStdString()) << c.in.toStdString();
}

TEST(NoteMarkdown, FrontMatter)
{
    const SplitNote note = splitFrontMatter("---\ntitle: Plan\ntags:\n  - a\nempty:  \n:novalue\nurl: http://x\n---\nBody");
    ASSERT_EQ(note.frontMatter.size(), 3);
    EXPECT_EQ(note.frontMatter.at(0), (FrontMatterPair{"title", "Plan"}));
    EXPECT_EQ(note.frontMatter.at(1), (FrontMatterPair{"empty", ""}));
    EXPECT_EQ(note.frontMatter.at(2), (FrontMatterPair{"url", "http://x"}));
    EXPECT_EQ(note.body, "Body");
    EXPECT_EQ(splitFrontMatter("---\na: b\n---").body, "");

    // No closing line: no front matter, and the first line is a rule.
    const SplitNote open = splitFrontMatter("---\ntitle: x");
    EXPECT_TRUE(open.frontMatter.isEmpty());
    EXPECT_EQ(open.body, "---\ntitle: x");
    EXPECT_TRUE(renderBlocks(open.body).startsWith("<hr>\n"));
    EXPECT_TRUE(splitFrontMatter("---").frontMatter.isEmpty());
}

TEST(NoteMarkdown, TableCells)
{
    EXPECT_EQ(splitTableRow(u"| a | b |"), (QList<QString>{"a", "b"}));
    EXPECT_EQ(splitTableRow(u"a | b"), (QList<QString>{"a", "b"}));
    EXPECT_TRUE(splitTableRow(u"|").isEmpty());
    EXPECT_TRUE(isSeparatorCell(u":-:"));
    EXPECT_TRUE(isSeparatorCell(u"---"));
    EXPECT_FALSE(isSeparatorCell(u""));
    EXPECT_FALSE(isSeparatorCell(u"-x-"));
}

TEST(NoteMarkdown, PageWithEscapedFrontMatterBox)
{
    const QString page = notePage("---\nk<ey: \"v\"\n---\n# Hi");
    EXPECT_TRUE(page.startsWith("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><style>:root{--tx:#cdd6f4;--h:#cba6f7;"));
    EXPECT_TRUE(page.contains("--fv:#a6adc8}\n@media(prefers-color-scheme:light){:root{--tx:#4c4f69;"));
    EXPECT_TRUE(page.contains(".fv{color:var(--fv)}</style></head><body><details class=\"fm\"><summary>Frontmatter</summary>"
                              "<div class=\"fm-body\"><span class=\"fk\">k&lt;ey</span><span class=\"fv\">&quot;v&quot;</span>"
                              "</div></details><h1>Hi</h1>\n</body></html>"));
    const QString two = notePage("---\na: 1\nb: 2\n---\n");
    EXPECT_TRUE(two.contains("<span class=\"fv\">1</span><br><span class=\"fk\">b</span>"));
    EXPECT_FALSE(notePage("plain").contains("<details"));
}

TEST(NoteMarkdown, EqualTextLoadsOnce)
{
    NotePageCache cache;
    EXPECT_FALSE(cache.pageFor(""));  // an empty note loads nothing at first
    EXPECT_TRUE(cache.pageFor("a"));
    EXPECT_FALSE(cache.pageFor("a"));
    const auto emptied = cache.pageFor("");
    ASSERT_TRUE(emptied);
    EXPECT_TRUE(emptied->endsWith("</style></head><body></body></html>"));
}
