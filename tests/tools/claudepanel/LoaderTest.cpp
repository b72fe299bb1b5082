// Loading one session's conversation from its log and subagent folder.
#include "tools/claudepanel/ClaudePanelService.h"
#include "tools/claudepanel/ClaudeSessionDetail.h"
#include "tools/claudepanel/ClaudeSessionDetailModel.h"

#include "ClaudeLogFixture.h"
#include "core/settings/Settings.h"
#include "core/text/UserCharacters.h"
#include "support/PollUntil.h"
#include "support/RunTask.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <QThreadPool>

using namespace pellory;
using namespace pellory::claude;
using namespace pellory::test;
using namespace pellory::test::claudelogs;
using Kind = ClaudeMessage::MessageType;

namespace {

QString encoded(QString path)
{
    return path.replace(u'/', u'-');
}

QByteArray longText(int characters)
{
    // A family emoji of several code points counts as one character.
    QByteArray text = "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7";
    for (int i = 1; i < characters; ++i)
        text += char('a' + i % 26);
    return text;
}

class ClaudeLoader : public ::testing::Test {
protected:
    ScratchDir home;
    Settings settings{home.filePath(u"settings.ini"_qs)};
    QString root = home.filePath(u".claude/projects"_qs);
    QString appFolder = encoded(home.filePath(u"code/app"_qs));
    QString folder = root + u'/' + appFolder;

    std::optional<ClaudeSessionDetail> read(const QString& sessionId)
    {
        return readSessionDetail(folder + u'/' + sessionId + u".jsonl"_qs, folder + u'/' + sessionId + u"/subagents"_qs,
                                 sessionId);
    }
};

} // namespace

TEST_F(ClaudeLoader, TurnsLinesIntoMessagesAndCutsTexts)
{
    ASSERT_TRUE(writeFile(folder + u"/s1.jsonl"_qs,
        R"({"type":"user","timestamp":"2026-03-19T09:00:00.250Z","message":{"content":")" + longText(600) + R"("}})" "\n"
        "not json at all\n"
        R"({"type":"user","timestamp":"2026-03-19T09:00:01Z","message":{"content":[{"type":"text","text":"array"}]}})" "\n"
        R"({"type":"assistant","timestamp":"2026-03-19T09:00:02Z","message":{"content":[{"type":"text","text":")" + longText(400)
            + R"("},{"type":"tool_use","name":"Bash","description":")" + longText(150) + R"("},{"type":"tool_use","name":"Read"}],"usage":{"input_tokens":1200,"output_tokens":80}}})" "\n"
        "\n"
        R"({"type":"assistant","timestamp":"2026-03-19T09:00:03Z","message":{"content":[{"type":"tool_use","name":"Grep"}],"usage":{"input_tokens":900,"output_tokens":10}}})" "\n"
        R"({"type":"assistant","message":{"content":[{"type":"text","text":"x"}],"usage":{"input_tokens":1.5}}})" "\n"
        R"({"type":"summary","summary":"ignored"})" "\n"
        R"({"type":"user","message":{"content":"half)"));
    const auto detail = read(u"s1"_qs);
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->sessionId, u"s1"_qs);
    ASSERT_EQ(detail->messages.size(), 5);
    const QList<ClaudeMessage>& m = detail->messages;

    EXPECT_EQ(m[0].type, Kind::user);
    EXPECT_EQ(characterCount(m[0].textContent), 500);
    EXPECT_TRUE(m[0].textContent.startsWith(QString::fromUtf8(longText(1))));

    // One text part and two tools: three messages at one time.
    EXPECT_EQ(m[1].type, Kind::assistant);
    EXPECT_EQ(characterCount(m[1].textContent), 300);
    EXPECT_EQ(m[1].inputTokens, 1200);
    EXPECT_EQ(m[1].outputTokens, 80);
    EXPECT_EQ(m[2].type, Kind::toolUse);
    EXPECT_EQ(m[2].toolName, u"Bash"_qs);
    EXPECT_EQ(characterCount(m[2].textContent), 100);
    EXPECT_EQ(m[3].toolName, u"Read"_qs);
    EXPECT_TRUE(m[3].textContent.isEmpty());
    ASSERT_TRUE(m[1].timestamp);
    EXPECT_EQ(m[2].timestamp, m[1].timestamp);
    EXPECT_EQ(m[3].timestamp, m[1].timestamp);

    // A tool-only line carries no tokens.
    EXPECT_EQ(m[4].type, Kind::toolUse);
    EXPECT_EQ(m[4].toolName, u"Grep"_qs);
    EXPECT_EQ(m[4].inputTokens, 0);
    EXPECT_EQ(m[4].outputTokens, 0);
    EXPECT_NE(m[0].id, m[1].id);
}

TEST_F(ClaudeLoader, MissingLogGivesNothingAndEmptyLogGivesItsSubagents)
{
    EXPECT_FALSE(read(u"absent"_qs));
    ASSERT_TRUE(writeFile(folder + u"/empty.jsonl"_qs, {}));
    ASSERT_TRUE(writeFile(folder + u"/empty/subagents/agent-a.meta.json"_qs, R"({"agentType":"Explore"})"));
    const auto detail = read(u"empty"_qs);
    ASSERT_TRUE(detail);
    EXPECT_TRUE(detail->messages.isEmpty());
    EXPECT_EQ(detail->agents.size(), 1);
}

TEST_F(ClaudeLoader, ReadsTheMetaFilesThatDecode)
{
    ASSERT_TRUE(writeFile(folder + u"/s2.jsonl"_qs, lines({userLine(u"2026-03-19T09:00:00Z"_qs)})));
    const QString agents = folder + u"/s2/subagents/"_qs;
    ASSERT_TRUE(writeFile(agents + u"agent-a.meta.json"_qs, R"({"agentType":"Explore","description":"Find the login code"})"));
    ASSERT_TRUE(writeFile(agents + u"agent-b.meta.json"_qs, R"({"agentType":"plan"})"));
    ASSERT_TRUE(writeFile(agents + u"agent-c.meta.json"_qs, R"({"description":"no type"})"));
    ASSERT_TRUE(writeFile(agents + u"agent-a.jsonl"_qs, lines({userLine(u"2026-03-19T09:00:00Z"_qs)})));
    ASSERT_TRUE(writeFile(agents + u"notes.txt"_qs, R"({"agentType":"general-purpose"})"));
    auto detail = read(u"s2"_qs);
    ASSERT_TRUE(detail);
    QStringList types;
    for (const ClaudeSubagentInfo& agent : detail->agents)
        types.append(agent.agentType);
    types.sort();
    EXPECT_EQ(types, (QStringList{u"Explore"_qs, u"plan"_qs}));

    // The loader takes any name holding "meta.json", a backup included.
    ASSERT_TRUE(writeFile(agents + u"x.meta.json.bak"_qs, R"({"agentType":"reviewer"})"));
    detail = read(u"s2"_qs);
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->agents.size(), 3);
}

TEST_F(ClaudeLoader, AStopRequestEndsTheReadWithWhatWasMade)
{
    ASSERT_TRUE(writeFile(folder + u"/s3.jsonl"_qs, lines({userLine(u"2026-03-19T09:00:00Z"_qs)})));
    ASSERT_TRUE(writeFile(folder + u"/s3/subagents/a.meta.json"_qs, R"({"agentType":"plan"})"));
    std::stop_source stop;
    stop.request_stop();
    const auto detail = readSessionDetail(folder + u"/s3.jsonl"_qs, folder + u"/s3/subagents"_qs, u"s3"_qs,
                                          stop.get_token());
    ASSERT_TRUE(detail);
    EXPECT_TRUE(detail->messages.isEmpty());
    EXPECT_TRUE(detail->agents.isEmpty());
}

TEST_F(ClaudeLoader, AWorktreeSessionOpensFromItsSourceFolder)
{
    const QString worktree = appFolder + u"--claude-worktrees-fix"_qs;
    ASSERT_TRUE(writeFile(folder + u"/main.jsonl"_qs, lines({userLine(u"2026-03-19T09:00:00Z"_qs, u"main-work"_qs)})));
    ASSERT_TRUE(writeFile(root + u'/' + worktree + u"/w1.jsonl"_qs, lines({
        userLine(u"2026-03-18T09:00:00Z"_qs, u"worktree-fix"_qs),
        assistantLine(u"2026-03-18T09:01:00Z"_qs, u"claude-sonnet-4-6"_qs, 10, 20, {u"Edit"_qs}),
    })));
    ClaudePanelService service(ClaudePanelService::Options{home.path(), home.filePath(u"cache.json"_qs), &settings, {}});
    runTask(service.scanProjects());
    const auto project = service.project(appFolder);
    ASSERT_TRUE(project);
    ASSERT_EQ(project->sessions.size(), 2);
    const ClaudeSessionSummary& own = project->sessions[0];
    const ClaudeSessionSummary& folded = project->sessions[1];
    EXPECT_FALSE(own.sourceFolder);
    EXPECT_EQ(folded.sourceFolder, worktree);

    const auto detail = runTask(service.loadSessionDetail(appFolder, folded.sessionId, folded.sourceFolder));
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->messages.size(), 3);
    EXPECT_FALSE(runTask(service.loadSessionDetail(appFolder, folded.sessionId)))
        << "the project's own folder has no such log";

    // The sheet finds the log the same way.
    ClaudeSessionDetailModel sheet;
    sheet.setService(&service);
    sheet.setFolderName(appFolder);
    sheet.setSessionId(folded.sessionId);
    EXPECT_EQ(sheet.title(), u"worktree-fix"_qs);
    sheet.load();
    ASSERT_TRUE(pollUntil([&] { return !sheet.isLoading(); }));
    EXPECT_TRUE(sheet.hasDetail());
    EXPECT_EQ(sheet.messages().size(), 3);

    // The field is written only when present, and a summary without it decodes.
    EXPECT_FALSE(own.toJson().contains(u"sourceFolder"_qs));
    ClaudePanelService restored(ClaudePanelService::Options{home.path(), home.filePath(u"cache.json"_qs), &settings, {}});
    ASSERT_TRUE(restored.project(appFolder));
    EXPECT_EQ(restored.project(appFolder)->sessions, project->sessions);
}

TEST_F(ClaudeLoader, ClosingTheSheetDropsItsLoad)
{
    QList<QByteArray> many;
    for (int i = 0; i < 20000; ++i)
        many.append(userLine(u"2026-03-19T09:00:00Z"_qs, u"long"_qs));
    ASSERT_TRUE(writeFile(folder + u"/big.jsonl"_qs, lines(many)));
    ClaudePanelService service(ClaudePanelService::Options{home.path(), home.filePath(u"cache.json"_qs), &settings, {}});
    runTask(service.scanProjects());
    bool delivered = false;
    {
        auto sheet = std::make_unique<ClaudeSessionDetailModel>();
        sheet->setService(&service);
        sheet->setFolderName(appFolder);
        sheet->setSessionId(u"big"_qs);
        QObject::connect(sheet.get(), &ClaudeSessionDetailModel::loadedChanged, [&] { delivered = true; });
        sheet->load();
        EXPECT_TRUE(sheet->isLoading());
    }
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_FALSE(delivered);
}
