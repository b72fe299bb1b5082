// The scan of a generated ~/.claude/projects tree: folders, worktrees,
// subagents, the cache and its file, and the failures.
#include "tools/claudepanel/ClaudePanelService.h"

#include "ClaudeLogFixture.h"
#include "core/settings/Settings.h"
#include "core/time/Clock.h"
#include "support/RunTask.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

using namespace pellory;
using namespace pellory::claude;
using namespace pellory::test;
using namespace pellory::test::claudelogs;

namespace {

// Claude Code's folder name for a directory.
QString encoded(QString path)
{
    return path.replace(u'/', u'-');
}

class ClaudeScan : public ::testing::Test {
protected:
    ScratchDir home;
    ScratchDir state;
    Settings settings{state.filePath(u"settings.ini"_qs)};
    QString root = home.filePath(u".claude/projects"_qs);
    QString appFolder = encoded(home.filePath(u"code/app"_qs));
    QString worktreeFolder = appFolder + u"--claude-worktrees-fix"_qs;
    QString scratchFolder = encoded(home.filePath(u"scratch"_qs));

    void SetUp() override
    {
        // The application's project, found by its tilde path; the scratch folder
        // was active later but has no match.
        ASSERT_TRUE(writeFile(root + u'/' + appFolder + u"/s1.jsonl"_qs, lines({
            userLine(u"2026-03-10T09:00:00.000Z"_qs, u"first-session"_qs, u"main"_qs),
            assistantLine(u"2026-03-10T09:05:00.000Z"_qs, u"claude-opus-4-6"_qs, 100, 20, {u"Bash"_qs}),
        })));
        ASSERT_TRUE(writeFile(root + u'/' + appFolder + u"/s1/subagents/agent-a.meta.json"_qs,
                              R"({"agentType":"Explore","description":"Find the files"})"));
        ASSERT_TRUE(writeFile(root + u'/' + appFolder + u"/s1/subagents/agent-b-meta.json"_qs, R"({"agentType":"Plan"})"));
        ASSERT_TRUE(writeFile(root + u'/' + appFolder + u"/s1/subagents/agent-c.Meta.json"_qs, R"({"agentType":"Never"})"));
        ASSERT_TRUE(writeFile(root + u'/' + appFolder + u"/s1/subagents/broken-meta.json"_qs, R"({"description":"no type"})"));
        ASSERT_TRUE(writeFile(root + u'/' + appFolder + u"/s1/subagents/agent-a.jsonl"_qs, lines({
            R"({"type":"assistant","message":{"content":[{"type":"tool_use","name":"Grep"}],"usage":{"input_tokens":7,"output_tokens":3}}})",
        })));
        ASSERT_TRUE(writeFile(root + u'/' + appFolder + u"/s2.jsonl"_qs, lines({
            userLine(u"2026-03-11T09:00:00.000Z"_qs),
            assistantLine(u"2026-03-11T09:01:00Z"_qs, u"claude-sonnet-4-6"_qs, 10, 10),
        }) + R"({"type":"assistant","message":{"usage":)"));
        ASSERT_TRUE(writeFile(root + u'/' + appFolder + u"/memory/MEMORY.md"_qs, "# Memory\n"));
        ASSERT_TRUE(writeFile(root + u'/' + worktreeFolder + u"/w1.jsonl"_qs, lines({
            userLine(u"2026-03-12T09:00:00.000Z"_qs, u"worktree-fix"_qs),
            assistantLine(u"2026-03-12T09:01:00Z"_qs, u"claude-sonnet-4-6"_qs, 1, 1),
        })));
        ASSERT_TRUE(writeFile(root + u'/' + scratchFolder + u"/x1.jsonl"_qs, lines({
            userLine(u"2026-03-20T09:00:00.000Z"_qs, u"scratch"_qs),
        })));
        ASSERT_TRUE(writeFile(root + u'/' + encoded(home.filePath(u"empty"_qs)) + u"/notes.txt"_qs, "no logs here"));
        ASSERT_TRUE(writeFile(root + u'/' + encoded(home.filePath(u"orphan"_qs)) + u"--claude-worktrees-y/o1.jsonl"_qs, lines({userLine(u"2026-03-01T00:00:00Z"_qs)})));
        ASSERT_TRUE(writeFile(root + u"/stray.jsonl"_qs, lines({userLine(u"2026-03-01T00:00:00Z"_qs)})));
    }

    std::unique_ptr<ClaudePanelService> makeService(QString cacheFile = {})
    {
        if (cacheFile.isEmpty())
            cacheFile = state.filePath(u"support/claude-panel-cache.json"_qs);
        data::HVProject app;
        app.id = u"p-app"_qs;
        app.name = u"Pellory App"_qs;
        app.folderPath = u"~/code/app"_qs;
        return std::make_unique<ClaudePanelService>(ClaudePanelService::Options{
            home.path(), cacheFile, &settings, [app] { return QList<data::HVProject>{app}; }});
    }

    // Runs one scan; returns the highest parsedFiles seen on the way.
    qint64 scan(ClaudePanelService& service)
    {
        qint64 parsed = 0;
        const auto connection = QObject::connect(&service, &ClaudePanelService::scanProgressChanged, [&] {
            if (service.scanProgress())
                parsed = std::max(parsed, service.scanProgress()->parsedFiles);
        });
        runTask(service.scanProjects());
        QObject::disconnect(connection);
        return parsed;
    }
};

QStringList folders(const QList<ClaudeProjectData>& projects)
{
    QStringList names;
    for (const auto& p : projects)
        names.append(p.folderName);
    return names;
}

} // namespace

TEST_F(ClaudeScan, BuildsMatchedProjectsWithWorktreesAndSubagents)
{
    auto service = makeService();
    EXPECT_EQ(scan(*service), 5) << "every session log, the orphan worktree's included; no subagent log";
    EXPECT_FALSE(service->isScanning());
    EXPECT_FALSE(service->scanProgress());
    EXPECT_FALSE(service->scanError());
    ASSERT_TRUE(service->lastScanDate());

    ASSERT_EQ(folders(service->projects()), (QStringList{appFolder, scratchFolder}));
    const ClaudeProjectData& app = service->projects().at(0);
    EXPECT_EQ(app.displayName, u"Pellory App"_qs);
    EXPECT_EQ(app.matchedHVProjectId, u"p-app"_qs);
    EXPECT_TRUE(app.hasMemory);
    EXPECT_EQ(app.sessionCount, 3);
    QStringList order;
    for (const auto& s : app.sessions)
        order.append(s.sessionId);
    EXPECT_EQ(order, (QStringList{u"w1"_qs, u"s2"_qs, u"s1"_qs}));
    EXPECT_EQ(app.totalInputTokens, 100 + 7 + 10 + 1);
    EXPECT_EQ(app.totalOutputTokens, 20 + 3 + 10 + 1);
    EXPECT_EQ(app.modelTokens.value(u"claude-opus-4-6"_qs), (ModelTokenPair{107, 23, 0, 0}))
        << "a subagent without a model counts under the session's model";
    EXPECT_EQ(app.toolFrequency, (Counts{{u"Bash"_qs, 1}, {u"Grep"_qs, 1}}));
    EXPECT_EQ(app.agentBreakdown, (Counts{{u"Explore"_qs, 1}, {u"Plan"_qs, 1}}));
    const ClaudeSessionSummary& s1 = app.sessions.at(2);
    EXPECT_EQ(QSet<QString>(s1.agentTypes.begin(), s1.agentTypes.end()), (QSet<QString>{u"Explore"_qs, u"Plan"_qs}));
    EXPECT_EQ(s1.agentDescriptions, QStringList{u"Find the files"_qs});
    EXPECT_EQ(s1.inputTokens, 100) << "subagent tokens stay out of the session's own counts";
    EXPECT_EQ(app.firstActivity, QDateTime(QDate(2026, 3, 10), QTime(9, 0), Qt::UTC));
    EXPECT_EQ(app.lastActivity, QDateTime(QDate(2026, 3, 12), QTime(9, 1), Qt::UTC));

    const ClaudeProjectData& scratch = service->projects().at(1);
    EXPECT_EQ(scratch.displayName, u"scratch"_qs);
    EXPECT_FALSE(scratch.matchedHVProjectId);
    EXPECT_FALSE(scratch.hasMemory);

    EXPECT_TRUE(service->sessionCache().contains(worktreeFolder + u"/w1"_qs));
    EXPECT_TRUE(QFile::exists(service->cacheFilePath()));
}

TEST_F(ClaudeScan, ARescanParsesNothingAndTheCacheFileCarriesOver)
{
    auto service = makeService();
    scan(*service);
    const QList<ClaudeProjectData> first = service->projects();
    EXPECT_EQ(scan(*service), 0);
    EXPECT_EQ(service->projects(), first);

    // A new service reads the cache file and parses nothing either.
    auto reopened = makeService();
    EXPECT_EQ(reopened->projects(), first);
    EXPECT_EQ(reopened->lastScanDate(), service->lastScanDate());
    EXPECT_EQ(scan(*reopened), 0);
    EXPECT_EQ(reopened->projects(), first);
}

TEST_F(ClaudeScan, AGrownLogIsParsedAgainAndADeletedOneLeavesTheCache)
{
    auto service = makeService();
    scan(*service);
    ASSERT_TRUE(appendToFile(root + u'/' + scratchFolder + u"/x1.jsonl"_qs,
                             assistantLine(u"2026-03-21T09:00:00Z"_qs, u"claude-haiku-4-5"_qs, 40, 2) + '\n'));
    EXPECT_EQ(scan(*service), 1);
    EXPECT_EQ(service->projects().at(1).totalInputTokens, 40);
    EXPECT_EQ(service->sessionCache().value(scratchFolder + u"/x1"_qs).summary.model, u"claude-haiku-4-5"_qs);

    ASSERT_TRUE(QFile::remove(root + u'/' + appFolder + u"/s2.jsonl"_qs));
    scan(*service);
    EXPECT_FALSE(service->sessionCache().contains(appFolder + u"/s2"_qs));
    EXPECT_TRUE(service->sessionCache().contains(appFolder + u"/s1"_qs));
    EXPECT_EQ(service->projects().at(0).sessionCount, 2);
}

TEST_F(ClaudeScan, MissingRootKeepsEverything)
{
    auto service = makeService();
    scan(*service);
    const QList<ClaudeProjectData> before = service->projects();
    const auto date = service->lastScanDate();
    ASSERT_TRUE(QDir(home.filePath(u".claude"_qs)).removeRecursively());
    EXPECT_EQ(scan(*service), 0);
    EXPECT_EQ(service->scanError(), u"~/.claude/projects/ not found"_qs);
    EXPECT_FALSE(service->isScanning());
    EXPECT_FALSE(service->scanProgress());
    EXPECT_EQ(service->projects(), before);
    EXPECT_EQ(service->lastScanDate(), date);
    EXPECT_EQ(service->sessionCache().size(), 5);
}

TEST_F(ClaudeScan, ASecondScanDuringARunChangesNothing)
{
    auto service = makeService();
    QCoro::Task<> running = service->scanProjects();
    ASSERT_TRUE(service->isScanning());
    const auto progress = service->scanProgress();
    runTask(service->scanProjects());
    EXPECT_TRUE(service->isScanning());
    EXPECT_EQ(service->scanProgress(), progress);
    EXPECT_TRUE(service->projects().isEmpty());
    runTask(std::move(running));
    EXPECT_EQ(service->projects().size(), 2);
}

TEST_F(ClaudeScan, HiddenProjectsAreStillScanned)
{
    auto service = makeService();
    scan(*service);
    service->hideProject(service->projects().at(1));
    EXPECT_EQ(service->projects().size(), 1);
    scan(*service);
    EXPECT_EQ(service->projects().size(), 2);
    EXPECT_EQ(service->visibleProjects().size(), 1);
}

TEST_F(ClaudeScan, AFailedCacheSaveIsReportedAndTheRunStands)
{
    ASSERT_TRUE(writeFile(state.filePath(u"blocker"_qs), "a file where the folder should be"));
    auto service = makeService(state.filePath(u"blocker/claude-panel-cache.json"_qs));
    ::testing::internal::CaptureStdout();
    scan(*service);
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.rfind("[ClaudePanelService] Cache save failed: ", 0), 0u) << out;
    EXPECT_EQ(service->projects().size(), 2);
    EXPECT_TRUE(service->lastScanDate());
}

TEST_F(ClaudeScan, AnUndecodableCacheStartsEmpty)
{
    const QString cacheFile = state.filePath(u"support/claude-panel-cache.json"_qs);
    ASSERT_TRUE(writeFile(cacheFile, R"({"projects":[],"sessionCache":{"k":{"summary":{}}}})"));
    auto service = makeService(cacheFile);
    EXPECT_TRUE(service->projects().isEmpty());
    EXPECT_TRUE(service->sessionCache().isEmpty());
    EXPECT_FALSE(service->lastScanDate());
}

TEST_F(ClaudeScan, EmptyLogsStillMakeSessionsAndProgressNamesTheFolders)
{
    const QString quiet = encoded(home.filePath(u"code/quiet"_qs));
    ASSERT_TRUE(writeFile(root + u'/' + quiet + u"/e1.jsonl"_qs, QByteArray()));
    ASSERT_TRUE(writeFile(root + u'/' + quiet + u"/e2.jsonl"_qs, QByteArray()));
    auto service = makeService();
    qint64 totalProjects = 0;
    QSet<QString> names;
    QObject::connect(service.get(), &ClaudePanelService::scanProgressChanged, [&] {
        if (const auto& progress = service->scanProgress()) {
            totalProjects = progress->totalProjects;
            EXPECT_EQ(progress->totalFiles, 0);
            if (progress->currentProjectName)
                names.insert(*progress->currentProjectName);
        }
    });
    runTask(service->scanProjects());
    EXPECT_EQ(totalProjects, 4) << "app, scratch, empty and quiet: worktree folders are not counted";
    EXPECT_TRUE(names.contains(u"quiet"_qs));
    EXPECT_TRUE(names.contains(u"app"_qs)) << "the derived name, also for a matched folder";
    const auto project = service->project(quiet);
    ASSERT_TRUE(project);
    EXPECT_EQ(project->sessionCount, 2);
    for (const auto& session : project->sessions)
        EXPECT_EQ(session.messageCount, 0);
    EXPECT_EQ(service->sessionCache().value(quiet + u"/e1"_qs).fileSize, 0u);
}

TEST_F(ClaudeScan, TheFirstMatchingApplicationProjectWinsAndSubfoldersMatchToo)
{
    const QString sub = encoded(home.filePath(u"code/app/tools"_qs));
    ASSERT_TRUE(writeFile(root + u'/' + sub + u"/t1.jsonl"_qs, lines({userLine(u"2026-03-02T09:00:00Z"_qs, u"t"_qs)})));
    data::HVProject first;
    first.id = u"first"_qs;
    first.name = u"First"_qs;
    first.folderPath = home.filePath(u"code/app"_qs);
    data::HVProject second = first;
    second.id = u"second"_qs;
    second.name = u"Second"_qs;
    second.folderPath = home.filePath(u"code/app/tools"_qs);
    ClaudePanelService service(ClaudePanelService::Options{
        home.path(), state.filePath(u"c.json"_qs), &settings, [=] { return QList<data::HVProject>{first, second}; }});
    runTask(service.scanProjects());
    const auto tools = service.project(sub);
    ASSERT_TRUE(tools);
    EXPECT_EQ(tools->matchedHVProjectId, u"first"_qs);
    EXPECT_EQ(tools->displayName, u"First"_qs);
    EXPECT_EQ(service.project(appFolder)->matchedHVProjectId, u"first"_qs);
}

TEST_F(ClaudeScan, ARootThatCannotBeListedKeepsEverything)
{
    auto service = makeService();
    scan(*service);
    const QList<ClaudeProjectData> before = service->projects();
    ASSERT_TRUE(QDir(root).removeRecursively());
    ASSERT_TRUE(writeFile(root, "a file where the folder should be"));
    scan(*service);
    EXPECT_EQ(service->scanError(), u"The folder “projects” couldn’t be opened."_qs);
    EXPECT_EQ(service->projects(), before);
    EXPECT_FALSE(service->isScanning());

    // The next run that can list the folder clears the error.
    ASSERT_TRUE(QFile::remove(root));
    ASSERT_TRUE(QDir().mkpath(root));
    scan(*service);
    EXPECT_FALSE(service->scanError());
    EXPECT_TRUE(service->projects().isEmpty());
}

namespace {

// What happens to the tree between two scans, and whether the cache file
// must be written again for it.
struct RescanCase {
    const char* name;
    void (*change)(ClaudeScan& test);
    bool rewritten;
};

void PrintTo(const RescanCase& c, std::ostream* os)
{
    *os << c.name;
}

class ClaudeRescan : public ClaudeScan, public ::testing::WithParamInterface<RescanCase> {
public:
    // Public hooks for the case table.
    QString path(const QString& relative) const { return root + u'/' + relative; }
    QString scratch() const { return scratchFolder; }
    QString app() const { return appFolder; }
};

const RescanCase rescanCases[] = {
    {"Nothing", [](ClaudeScan&) {}, false},
    {"AGrownLog",
     [](ClaudeScan& t) {
         auto& self = static_cast<ClaudeRescan&>(t);
         ASSERT_TRUE(appendToFile(self.path(self.scratch() + u"/x1.jsonl"_qs), userLine(u"2026-03-21T09:00:00Z"_qs) + '\n'));
     },
     true},
    {"ANewLog",
     [](ClaudeScan& t) {
         auto& self = static_cast<ClaudeRescan&>(t);
         ASSERT_TRUE(writeFile(self.path(self.scratch() + u"/x2.jsonl"_qs), lines({userLine(u"2026-03-22T09:00:00Z"_qs)})));
     },
     true},
    {"ADeletedLog",
     [](ClaudeScan& t) {
         auto& self = static_cast<ClaudeRescan&>(t);
         ASSERT_TRUE(QFile::remove(self.path(self.app() + u"/s2.jsonl"_qs)));
     },
     true},
    {"ANewMemoryFileButNoLog",
     [](ClaudeScan& t) {
         auto& self = static_cast<ClaudeRescan&>(t);
         ASSERT_TRUE(writeFile(self.path(self.scratch() + u"/memory/MEMORY.md"_qs), "# Memory\n"));
     },
     true},
};

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST_P(ClaudeRescan, WritesTheCacheFileOnlyWhenItsContentChanged)
{
    time::ManualClock clock(QDateTime(QDate(2026, 3, 25), QTime(8, 0), Qt::UTC));
    const time::ClockOverride pinned(clock);
    auto service = makeService();
    scan(*service);
    const QString cacheFile = service->cacheFilePath();
    const QByteArray before = readAll(cacheFile);
    ASSERT_FALSE(before.isEmpty());
    // An old time stamp, so a rewrite shows even within the clock's resolution.
    const QDateTime stamp(QDate(2020, 1, 2), QTime(3, 4, 5), Qt::UTC);
    {
        QFile file(cacheFile);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(stamp, QFileDevice::FileModificationTime));
    }
    GetParam().change(*this);
    clock.advance(std::chrono::minutes(5));
    scan(*service);
    ASSERT_EQ(service->lastScanDate(), clock.now());
    const QDateTime modified = QFileInfo(cacheFile).fileTime(QFileDevice::FileModificationTime).toUTC();
    if (GetParam().rewritten) {
        EXPECT_NE(readAll(cacheFile), before);
        EXPECT_NE(modified, stamp);
    } else {
        EXPECT_EQ(readAll(cacheFile), before);
        EXPECT_EQ(modified, stamp);
    }

    // Either way a new service starts from this run's projects and date.
    auto reopened = makeService();
    EXPECT_EQ(reopened->projects(), service->projects());
    EXPECT_EQ(reopened->lastScanDate(), service->lastScanDate());
    EXPECT_EQ(scan(*reopened), 0);
}

INSTANTIATE_TEST_SUITE_P(Changes, ClaudeRescan, ::testing::ValuesIn(rescanCases),
                         [](const auto& info) { return std::string(info.param.name); });
