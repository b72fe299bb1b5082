// Agent bubbles: inline Markdown only, with block syntax and spacing kept as
// typed, safe by the app's Markdown rules, and the same HTML whether a reply
// came whole or grew chunk by chunk.
#include "agents/chat/ChatMarkdown.h"

#include <gtest/gtest.h>

using namespace pellory::agents;

namespace {

struct InlineCase {
    const char* name;
    const char* text;
    std::vector<const char*> contains;
    std::vector<const char*> absent;
};

class ChatMarkdownCases : public testing::TestWithParam<InlineCase> {};

TEST_P(ChatMarkdownCases, RendersInlineOnly)
{
    const InlineCase& c = GetParam();
    const QString html = chatmarkdown::toHtml(QString::fromUtf8(c.text));
    for (const char* piece : c.contains)
        EXPECT_TRUE(html.contains(QString::fromUtf8(piece))) << piece << "\n in " << html.toStdString();
    for (const char* piece : c.absent)
        EXPECT_FALSE(html.contains(QString::fromUtf8(piece))) << piece << "\n in " << html.toStdString();
}

const InlineCase kCases[] = {
    {"strongAndCode", "a **bold** and `code`", {"<strong>bold</strong>", "<code>code</code>"}, {}},
    {"headingStaysText", "# Title\nbody", {"# Title"}, {"<h1>"}},
    {"bulletsStayText", "- one\n* two\n+ three\n1. four", {"- one", "* two", "+ three", "1. four"}, {"<li>", "<ul>", "<ol>"}},
    {"quoteAndFence", "> quoted\n```\ncode\n```", {"&gt; quoted", "```"}, {"<blockquote>", "<pre>"}},
    {"emphasisAtLineStart", "*soft* and _also_", {"<em>soft</em>", "<em>also</em>"}, {}},
    {"indentKept", "    four spaces", {"\u00a0\u00a0\u00a0\u00a0four spaces"}, {"<pre>"}},
    {"lineBreaksKept", "one\ntwo", {"one<br />", "two"}, {}},
    {"spacesKept", "a   b", {"a \u00a0\u00a0b"}, {}},
    {"rawHtmlIsText", "<b>x</b><script>alert(1)</script>", {"&lt;b&gt;", "&lt;script&gt;"}, {"<b>", "<script>"}},
    {"webLink", "[site](https://example.com)", {"<a href=\"https://example.com\">site</a>"}, {}},
    {"unsafeLinkIsText", "[run](javascript:alert(1))", {"run"}, {"href=\"javascript"}},
    {"setextStaysText", "Title\n===", {"==="}, {"<h1>"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, ChatMarkdownCases, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<InlineCase>& info) { return std::string(info.param.name); });

TEST(ChatMarkdown, GrowingTextGivesTheSameHtmlAsTheWholeText)
{
    const QString whole = QStringLiteral("Intro **bold**\n\n- item `x`\n\n\nlast [link](https://a.example) *end*");
    IncrementalChatMarkdown growing;
    int finished = 0;
    for (qsizetype n = 1; n <= whole.size(); ++n)
        finished += growing.update(whole.left(n), true);
    EXPECT_EQ(growing.finishedPieces().join(QString()) + growing.openPiece(), chatmarkdown::toHtml(whole));
    EXPECT_EQ(growing.finishedPieces().size(), 2);
    EXPECT_EQ(finished, 2); // the finished pieces changed only when a blank line arrived
    // A text that does not continue the last one starts over.
    EXPECT_TRUE(growing.update(QStringLiteral("fresh"), false));
    EXPECT_TRUE(growing.finishedPieces().isEmpty());
    EXPECT_EQ(growing.openPiece(), chatmarkdown::toHtml(QStringLiteral("fresh")));
}

TEST(ChatMarkdown, EmptyTextGivesNoHtml)
{
    EXPECT_TRUE(chatmarkdown::toHtml(QString()).trimmed().isEmpty());
}

} // namespace

#include "agents/chat/ChatViewModel.h"

#include <QSignalSpy>

namespace {

TEST(ChatStreamingRender, RendersOnceAFrameAndAddsFinishedPiecesAsRows)
{
    ChatViewModel chat;
    QSignalSpy rendered(&chat, &ChatViewModel::streamingRendered);
    QSignalSpy inserted(chat.streamingPieceRows(), &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(chat.streamingPieceRows(), &QAbstractItemModel::modelReset);
    chat.appendStreamingText(QStringLiteral("first **piece**"));
    chat.appendStreamingText(QStringLiteral("\n\nsecond"));
    EXPECT_EQ(rendered.count(), 0); // not per chunk
    chat.renderStreamingText();
    EXPECT_EQ(chat.streamingPieceRows()->rowCount(), 1);
    EXPECT_TRUE(chat.streamingOpenPiece().contains(QStringLiteral("second")));
    chat.appendStreamingText(QStringLiteral(" half\n\nthird"));
    chat.renderStreamingText();
    EXPECT_EQ(chat.streamingPieceRows()->rowCount(), 2);
    EXPECT_EQ(inserted.count(), 2);
    EXPECT_EQ(reset.count(), 0);
    EXPECT_TRUE(chat.streamingPieceRows()->data(chat.streamingPieceRows()->index(1), StreamingPiecesModel::HtmlRole)
                    .toString()
                    .contains(QStringLiteral("second half")));
    // A new turn starts the pieces over.
    chat.finishReply();
    chat.renderStreamingText();
    EXPECT_EQ(chat.streamingPieceRows()->rowCount(), 0);
    EXPECT_EQ(reset.count(), 1);
}

TEST(ChatStreamingRender, TellsThatAReplyIsThereWhenItStartsAndEndsNotPerChunk)
{
    ChatViewModel chat;
    QSignalSpy there(&chat, &ChatViewModel::hasStreamingTextChanged);
    EXPECT_FALSE(chat.hasStreamingText());
    chat.appendStreamingText(QStringLiteral("first"));
    chat.appendStreamingText(QStringLiteral(" second"));
    chat.appendStreamingText(QStringLiteral(" third"));
    EXPECT_TRUE(chat.hasStreamingText());
    EXPECT_EQ(there.count(), 1);
    chat.finishReply();
    EXPECT_FALSE(chat.hasStreamingText());
    EXPECT_EQ(there.count(), 2);
    chat.setStreamingText(QStringLiteral("again"));
    EXPECT_EQ(there.count(), 3);
}

} // namespace
