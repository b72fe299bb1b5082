// Reading one session log into a summary: line rules, records, timestamps.
#include "tools/claudepanel/ClaudeLogParser.h"

#include "ClaudeLogFixture.h"
#include "support/RunTask.h"
#include "support/ScratchDir.h"

#include <QTimeZone>

#include <gtest/gtest.h>

using namespace pellory;
using namespace pellory::claude;
using namespace pellory::test;
using namespace pellory::test::claudelogs;

namespace {

QDateTime utc(int h, int m, int s = 0, int ms = 0)
{
    return QDateTime(QDate(2025, 6, 1), QTime(h, m, s, ms), Qt::UTC);
}

ClaudeSessionSummary summarize(const QList<QByteArray>& logLines)
{
    SessionLogSummarizer summarizer(u"s1"_qs);
    for (const QByteArray& line : logLines)
        summarizer.addLine(line);
    return summarizer.summary();
}

} // namespace

TEST(ClaudeLogParser, SummarisesTheWorkedExample)
{
    const auto s = summarize({
        userLine(u"2025-06-01T10:00:00.000Z"_qs, u"S"_qs),
        assistantLine(u"2025-06-01T10:01:00Z"_qs, u"M1"_qs, 10, 5, {u"Bash"_qs}),
        assistantLine(u"2025-06-01T10:02:00.000Z"_qs, u"M2"_qs, 3, 1),
        userLine(u"2025-06-01T09:00:00.000Z"_qs, u"later"_qs),
    });
    EXPECT_EQ(s.messageCount, 4);
    EXPECT_EQ(s.slug, u"S"_qs);
    EXPECT_EQ(s.timestamp, utc(10, 0));
    EXPECT_EQ(s.lastMessageAt, utc(10, 2));
    EXPECT_EQ(s.model, u"M1"_qs);
    EXPECT_EQ(s.inputTokens, 13);
    EXPECT_EQ(s.outputTokens, 6);
    EXPECT_EQ(s.toolsUsed, (Counts{{u"Bash"_qs, 1}}));
    EXPECT_TRUE(s.agentTypes.isEmpty());
    EXPECT_EQ(s.version, u"2.1.0"_qs);
}

struct LineCase {
    const char* name;
    QByteArray line;
    qint64 messageCount;
    qint64 inputTokens;
    int tools;
    bool movesLast;
};

void PrintTo(const LineCase& c, std::ostream* os)
{
    *os << c.name;
}

class ClaudeLogLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(ClaudeLogLine, FollowsTheLineRules)
{
    const LineCase& c = GetParam();
    const auto s = summarize({c.line});
    EXPECT_EQ(s.messageCount, c.messageCount);
    EXPECT_EQ(s.inputTokens, c.inputTokens);
    EXPECT_EQ(s.toolsUsed.value(u"Bash"_qs), c.tools);
    EXPECT_EQ(s.lastMessageAt.has_value(), c.movesLast);
}

INSTANTIATE_TEST_SUITE_P(Lines, ClaudeLogLine, ::testing::Values(
    LineCase{"empty", "", 0, 0, 0, false},
    LineCase{"notJson", "{not json", 0, 0, 0, false},
    LineCase{"array", "[1,2]", 0, 0, 0, false},
    LineCase{"noType", R"({"message":{}})", 0, 0, 0, false},
    LineCase{"typeNotText", R"({"type":3})", 0, 0, 0, false},
    LineCase{"otherType", R"({"type":"system","timestamp":"2025-06-01T10:00:00Z"})", 0, 0, 0, false},
    LineCase{"upperCaseType", R"({"type":"User","timestamp":"2025-06-01T10:00:00Z"})", 0, 0, 0, false},
    LineCase{"userArrayContent", R"({"type":"user","timestamp":"2025-06-01T10:00:00Z","message":{"content":[{"type":"text"}]}})", 1, 0, 0, false},
    LineCase{"userNullContent", R"({"type":"user","timestamp":"2025-06-01T10:00:00Z","message":{"content":null}})", 1, 0, 0, true},
    LineCase{"userNoMessage", R"({"type":"user","timestamp":"2025-06-01T10:00:00Z"})", 1, 0, 0, true},
    LineCase{"assistantNoMessage", R"({"type":"assistant","timestamp":"2025-06-01T10:00:00Z"})", 1, 0, 0, true},
    LineCase{"itemWithoutType", R"({"type":"assistant","timestamp":"2025-06-01T10:00:00Z","message":{"content":[{"type":"tool_use","name":"Bash"},{"name":"Bash"}],"usage":{"input_tokens":5}}})", 1, 0, 0, false},
    LineCase{"fractionalInput", R"({"type":"assistant","timestamp":"2025-06-01T10:00:00Z","message":{"usage":{"input_tokens":1.5}}})", 1, 0, 0, false},
    LineCase{"nullInput", R"({"type":"assistant","timestamp":"2025-06-01T10:00:00Z","message":{"usage":{"input_tokens":null,"output_tokens":2}}})", 1, 0, 0, true},
    LineCase{"contentNotArray", R"({"type":"assistant","message":{"content":"text","usage":{"input_tokens":5}}})", 1, 0, 0, false},
    LineCase{"toolWithoutName", R"({"type":"assistant","message":{"content":[{"type":"tool_use"}],"usage":{"input_tokens":7}}})", 1, 7, 0, false},
    LineCase{"namedTextBlock", R"({"type":"assistant","message":{"content":[{"type":"text","name":"Bash"}]}})", 1, 0, 0, false},
    LineCase{"nestedDescription", R"({"type":"assistant","message":{"content":[{"type":"tool_use","name":"Bash","input":{"description":5}}]}})", 1, 0, 1, false},
    LineCase{"descriptionNotText", R"({"type":"assistant","message":{"content":[{"type":"tool_use","name":"Bash","description":5}]}})", 1, 0, 0, false},
    LineCase{"spaceTimestamp", R"({"type":"assistant","timestamp":"2025-06-01 10:00:00"})", 1, 0, 0, false},
    LineCase{"dateOnlyTimestamp", R"({"type":"assistant","timestamp":"2025-06-01"})", 1, 0, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClaudeLogParser, ReadsBothTimestampForms)
{
    EXPECT_EQ(parseLogTimestamp(u"2025-03-14T09:26:53.589Z"),
              QDateTime(QDate(2025, 3, 14), QTime(9, 26, 53, 589), Qt::UTC));
    EXPECT_EQ(parseLogTimestamp(u"2025-03-14T09:26:53Z"), QDateTime(QDate(2025, 3, 14), QTime(9, 26, 53), Qt::UTC));
    EXPECT_EQ(parseLogTimestamp(u"2025-03-14T11:26:53+02:00"),
              QDateTime(QDate(2025, 3, 14), QTime(9, 26, 53), Qt::UTC));
    EXPECT_FALSE(parseLogTimestamp(u"2025-06-01 10:00:00"));
    EXPECT_FALSE(parseLogTimestamp(u"2025-06-01"));
    EXPECT_FALSE(parseLogTimestamp(u""));
}

TEST(ClaudeLogParser, UserLinesAreReadUntilASlugIsKnown)
{
    const auto s = summarize({
        R"({"type":"user","gitBranch":"feature","timestamp":"2025-06-01T10:00:00Z"})",
        R"({"type":"user","slug":"fix-build","timestamp":"2025-06-01T09:00:00Z"})",
        R"({"type":"user","slug":"ignored","gitBranch":"other","timestamp":"2025-06-01T08:00:00Z"})",
    });
    EXPECT_EQ(s.slug, u"fix-build"_qs);
    EXPECT_FALSE(s.gitBranch) << "a record without the key sets it back to none";
    EXPECT_EQ(s.timestamp, utc(9, 0));
    EXPECT_EQ(s.lastMessageAt, utc(10, 0));
    EXPECT_EQ(s.messageCount, 3);
}

TEST(ClaudeLogParser, ArrayContentDoesNotStopLaterUserLines)
{
    const auto s = summarize({
        R"({"type":"user","slug":"never","message":{"content":[{"type":"tool_result"}]}})",
        userLine(u"2025-06-01T10:00:00.000Z"_qs, u"real"_qs, u"main"_qs),
    });
    EXPECT_EQ(s.slug, u"real"_qs);
    EXPECT_EQ(s.gitBranch, u"main"_qs);
    EXPECT_EQ(s.messageCount, 2);
}

TEST(ClaudeLogParser, AssistantOnlySessionHasNoStart)
{
    const auto s = summarize({assistantLine(u"2025-06-01T10:05:00Z"_qs, u"m"_qs, 1, 1)});
    EXPECT_FALSE(s.timestamp);
    EXPECT_EQ(s.lastMessageAt, utc(10, 5));
}

TEST(ClaudeLogParser, ReadsFilesWithEveryLineBreakAndABrokenLastLine)
{
    ScratchDir dir;
    const QString path = dir.filePath(u"abc.jsonl"_qs);
    const QByteArray bytes = userLine(u"2025-06-01T10:00:00Z"_qs, u"slug"_qs) + "\r\n"
        + assistantLine(u"2025-06-01T10:01:00Z"_qs, u"m"_qs, 4, 2) + "\r"
        + assistantLine(u"2025-06-01T10:02:00Z"_qs, u"m"_qs, 4, 2) + "\n\n"
        + R"({"type":"assistant","timestamp":"2025-06-01T10:09:00Z","message":{"usage":{"input_tok)";
    ASSERT_TRUE(writeFile(path, bytes));
    const auto s = runTask(parseSessionFile(path, u"abc"_qs));
    EXPECT_EQ(s.sessionId, u"abc"_qs);
    EXPECT_EQ(s.messageCount, 3);
    EXPECT_EQ(s.inputTokens, 8);
    EXPECT_EQ(s.lastMessageAt, utc(10, 2));
}

TEST(ClaudeLogParser, MissingFileGivesTheEmptySummary)
{
    const auto s = runTask(parseSessionFile(u"/nonexistent/nothing.jsonl"_qs, u"gone"_qs));
    EXPECT_EQ(s, ClaudeSessionSummary{.sessionId = u"gone"_qs});
}

TEST(ClaudeLogParser, LongLinesAcrossReadChunksStayWhole)
{
    ScratchDir dir;
    const QString path = dir.filePath(u"long.jsonl"_qs);
    const QByteArray padding(3 << 20, 'x');
    const QByteArray longLine = R"({"type":"assistant","pad":")" + padding
        + R"(","message":{"usage":{"input_tokens":11,"output_tokens":1}}})";
    ASSERT_TRUE(writeFile(path, longLine + "\r\n" + longLine));
    const auto s = parseSessionFileNow(path, u"long"_qs);
    EXPECT_EQ(s.messageCount, 2);
    EXPECT_EQ(s.inputTokens, 22);
}
