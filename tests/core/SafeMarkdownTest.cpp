#include "core/markdown/SafeMarkdown.h"

#include <gtest/gtest.h>

#include <QFile>

#include <vector>

using namespace pellory;

namespace {

struct MarkdownCase {
    const char* name;
    const char* markdown;
    std::vector<const char*> present; // in the HTML
    std::vector<const char*> absent;  // never in the HTML
};

void PrintTo(const MarkdownCase& c, std::ostream* os)
{
    *os << c.name;
}

class SafeMarkdown : public ::testing::TestWithParam<MarkdownCase> {};

} // namespace

// cmark-gfm is opened by the first rendering, not at start (no test of this
// program renders before this one).
TEST(SafeMarkdownLibrary, OpensCmarkOnTheFirstRendering)
{
    const auto cmarkMapped = [] {
        QFile maps(QStringLiteral("/proc/self/maps"));
        return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/libcmark-gfm");
    };
    EXPECT_FALSE(cmarkMapped());
    EXPECT_TRUE(markdown::toSafeHtml(QStringLiteral("| a |\n|---|\n| ~~b~~ |")).contains(QStringLiteral("<del>b</del>")));
    EXPECT_TRUE(cmarkMapped());
}

TEST_P(SafeMarkdown, RendersOnlyWhatIsSafe)
{
    const auto& c = GetParam();
    const QString html = markdown::toSafeHtml(QString::fromUtf8(c.markdown));
    for (const char* text : c.present)
        EXPECT_TRUE(html.contains(QString::fromUtf8(text))) << text << " missing in " << html.toStdString();
    for (const char* text : c.absent)
        EXPECT_FALSE(html.contains(QString::fromUtf8(text), Qt::CaseInsensitive))
            << text << " present in " << html.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SafeMarkdown,
    ::testing::Values(
        MarkdownCase{"heading_and_emphasis", "# Notes\n\nSome *soft* and **bold** text",
                     {"<h1>Notes</h1>", "<em>soft</em>", "<strong>bold</strong>"}, {}},
        MarkdownCase{"script_block_is_text", "<script>alert(1)</script>\n\nafter",
                     {"&lt;script&gt;alert(1)&lt;/script&gt;", "<p>after</p>"}, {"<script", "raw HTML omitted"}},
        MarkdownCase{"inline_html_is_text", "a <b onclick=\"x()\">b</b> c",
                     {"&lt;b onclick=&quot;x()&quot;&gt;"}, {"<b ", "<b>"}},
        MarkdownCase{"javascript_link_keeps_its_text", "[click](javascript:alert(1))",
                     {"click"}, {"<a", "javascript:"}},
        MarkdownCase{"data_link_keeps_its_text", "[x](data:text/html;base64,PHNjcmlwdD4=)", {"x"}, {"<a", "data:"}},
        MarkdownCase{"javascript_autolink", "<javascript:alert(1)>", {}, {"<a"}},
        MarkdownCase{"mixed_case_scheme", "[x](JaVaScRiPt:alert(1))", {}, {"<a"}},
        MarkdownCase{"file_and_relative_links", "[f](file:///etc/passwd) [r](./notes.md)", {"f", "r"}, {"<a"}},
        MarkdownCase{"web_and_mail_links", "[site](https://example.org/a?b=1) [me](mailto:ann@example.org)",
                     {"<a href=\"https://example.org/a?b=1\">site</a>", "<a href=\"mailto:ann@example.org\">me</a>"},
                     {}},
        MarkdownCase{"bare_web_address_autolinks", "see www.example.org today",
                     {"<a href=\"http://www.example.org\">www.example.org</a>"}, {}},
        MarkdownCase{"image_is_text", "![diagram of flow](https://example.org/x.png)",
                     {"[Image: diagram of flow]"}, {"<img", "example.org/x.png"}},
        MarkdownCase{"image_without_description_shows_its_address", "![](https://example.org/x.png)",
                     {"[Image: https://example.org/x.png]"}, {"<img"}},
        MarkdownCase{"image_inside_link", "[![logo](https://e.org/l.png)](https://e.org)",
                     {"<a href=\"https://e.org\">[Image: logo]</a>"}, {"<img"}},
        MarkdownCase{"table_and_strikethrough", "| a | b |\n|---|---|\n| 1 | 2 |\n\n~~gone~~",
                     {"<table>", "<td>1</td>", "<del>gone</del>"}, {}}),
    [](const ::testing::TestParamInfo<MarkdownCase>& info) { return std::string(info.param.name); });

TEST(SafeMarkdownLinks, OnlyWebAndMailAddressesAreSafe)
{
    EXPECT_TRUE(markdown::isSafeLink(QUrl(QStringLiteral("https://example.org"))));
    EXPECT_TRUE(markdown::isSafeLink(QUrl(QStringLiteral("HTTP://example.org/x"))));
    EXPECT_TRUE(markdown::isSafeLink(QUrl(QStringLiteral("mailto:ann@example.org"))));
    EXPECT_FALSE(markdown::isSafeLink(QUrl(QStringLiteral("https:///nohost"))));
    EXPECT_FALSE(markdown::isSafeLink(QUrl(QStringLiteral("mailto:"))));
    EXPECT_FALSE(markdown::isSafeLink(QUrl(QStringLiteral("javascript:alert(1)"))));
    EXPECT_FALSE(markdown::isSafeLink(QUrl(QStringLiteral("data:text/html,x"))));
    EXPECT_FALSE(markdown::isSafeLink(QUrl(QStringLiteral("ftp://example.org"))));
    EXPECT_FALSE(markdown::isSafeLink(QUrl(QStringLiteral("notes.md"))));
}
