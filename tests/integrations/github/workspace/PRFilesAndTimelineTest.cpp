// The pull request's files and state badge, and the history timeline: day
// groups on a pinned clock, reworded messages, and "Undo this" against real git.
#include "GitHubTestWorld.h"

#include "core/time/Clock.h"
#include "data/projects/ProjectStore.h"
#include "integrations/github/workspace/GitTimelineModel.h"
#include "integrations/github/workspace/PRFilesModel.h"
#include "support/FakeGitHub.h"
#include "support/GitFixture.h"
#include "support/PollUntil.h"
#include "support/RunTask.h"
#include "tools/diff/engine/DiffRecords.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVariantMap>

using namespace pellory;
using namespace pellory::github;
using namespace Qt::StringLiterals;
using pellory::test::FakeGitHub;
using Response = pellory::test::FakeHttpServer::Response;

namespace {

GitHubPRFile file(const QString& name, const QString& status, std::optional<QString> patch,
                  std::optional<QString> previous = std::nullopt)
{
    GitHubPRFile f;
    f.filename = name;
    f.status = status;
    f.patch = std::move(patch);
    f.previousFilename = std::move(previous);
    return f;
}

QByteArray filesJson(int count)
{
    QJsonArray files;
    for (int i = 1; i <= count; ++i)
        files.append(QJsonObject{{u"filename"_s, u"src/f%1.cpp"_s.arg(i)},
                                 {u"status"_s, u"modified"_s},
                                 {u"additions"_s, 2},
                                 {u"deletions"_s, 1},
                                 {u"patch"_s, u"@@ -1,2 +1,3 @@\n a\n-b\n+c\n+d"_s}});
    return QJsonDocument(files).toJson(QJsonDocument::Compact);
}

struct FilesWorld {
    pellory::test::GitHubWorld world;
    FakeGitHub gh{world.github};
    GitHubPR pr = [] {
        GitHubPR p;
        p.number = 7;
        p.title = u"Seven"_s;
        return p;
    }();
    QString lastOpened;
    WorkspaceLinks links = [this] {
        WorkspaceLinks l;
        l.localFolder = [](const QString&, const QString&) { return std::optional<QString>(u"/copy"_s); };
        l.openPullRequest = [this](const QString& o, const QString& r, qint64 n, const QString& t) {
            lastOpened = u"%1/%2#%3 %4"_s.arg(o, r).arg(n).arg(t);
        };
        return l;
    }();
};

} // namespace

TEST(PRFiles, FiveFilesOpenExpandedSixCollapsed)
{
    for (int count : {5, 6}) {
        SCOPED_TRACE(count);
        FilesWorld w;
        w.gh.pullFiles("octo", "app", 7, filesJson(count));
        PRFilesModel model(w.world.service, w.links, u"octo"_s, u"app"_s, w.pr);
        pellory::test::runTask(model.loadFiles());
        EXPECT_EQ(model.fileCount(), count);
        EXPECT_EQ(model.expandedFiles().size(), count == 5 ? 5 : 0);
        EXPECT_EQ(model.rows().first().toMap().value(u"expanded"_s).toBool(), count == 5);
        EXPECT_EQ(model.countText(), u"%1 files"_s.arg(count));
        EXPECT_EQ(model.parseCount(), count);
        // Drawing again parses nothing again.
        (void)model.rows();
        model.toggleFile(u"src/f1.cpp"_s);
        (void)model.rows();
        EXPECT_EQ(model.parseCount(), count);
    }
}

TEST(PRFiles, OneHundredAndOneFilesListOneHundredAndTheirTotals)
{
    FilesWorld w;
    w.gh.pullFiles("octo", "app", 7, filesJson(101));
    PRFilesModel model(w.world.service, w.links, u"octo"_s, u"app"_s, w.pr);
    pellory::test::runTask(model.loadFiles());
    EXPECT_EQ(model.fileCount(), 100);
    EXPECT_EQ(model.totalAdditions(), 200);
    EXPECT_EQ(model.totalDeletions(), 100);
}

TEST(PRFiles, OneFileHasNoPluralAndAnEmptyResultNoSummary)
{
    FilesWorld w;
    w.gh.pullFiles("octo", "app", 7, filesJson(1));
    PRFilesModel model(w.world.service, w.links, u"octo"_s, u"app"_s, w.pr);
    pellory::test::runTask(model.loadFiles());
    EXPECT_EQ(model.countText(), u"1 file"_s);
    FilesWorld empty;
    empty.gh.pullFiles("octo", "app", 7, "[]");
    PRFilesModel none(empty.world.service, empty.links, u"octo"_s, u"app"_s, empty.pr);
    pellory::test::runTask(none.loadFiles());
    EXPECT_EQ(none.fileCount(), 0);
    EXPECT_FALSE(none.hasError());
}

TEST(PRFiles, AFailureKeepsTheFilesAndShowsTheClientsText)
{
    FilesWorld w;
    w.gh.pullFiles("octo", "app", 7, filesJson(2));
    PRFilesModel model(w.world.service, w.links, u"octo"_s, u"app"_s, w.pr);
    pellory::test::runTask(model.loadFiles());
    w.gh.fail("octo", "app", 500);
    pellory::test::runTask(model.loadFiles());
    EXPECT_TRUE(model.hasError());
    EXPECT_FALSE(model.error().isEmpty());
    EXPECT_EQ(model.fileCount(), 2);
    EXPECT_FALSE(model.isLoading());
}

TEST(PRFiles, BadgesAndColoursByStatus)
{
    const struct {
        const char* status;
        const char* badge;
        const char* color;
    } cases[] = {{"added", "A", "hvSuccess"},   {"removed", "R", "hvDanger"}, {"renamed", "R", "hvWarning"},
                 {"modified", "M", "hvPrimary"}, {"copied", "C", "hvPrimary"}};
    for (const auto& c : cases) {
        EXPECT_EQ(prfiles::badge(QString::fromUtf8(c.status)), QString::fromUtf8(c.badge)) << c.status;
        EXPECT_EQ(prfiles::statusColorName(QString::fromUtf8(c.status)), QString::fromUtf8(c.color)) << c.status;
    }
}

TEST(PRFiles, TheDiffIsReadBehindHeadersMadeFromTheStatus)
{
    // A rename without its old name keeps its own name on both sides.
    const auto renamed = prfiles::parsedDiff(file(u"b.txt"_s, u"renamed"_s, u"@@ -1 +1 @@\n-x\n+y"_s));
    ASSERT_TRUE(renamed);
    EXPECT_EQ(renamed->oldPath, u"b.txt"_s);
    EXPECT_EQ(renamed->newPath, u"b.txt"_s);
    EXPECT_EQ(renamed->status, diff::FileChangeStatus::Renamed);

    const auto added = prfiles::parsedDiff(file(u"n.txt"_s, u"added"_s, u"@@ -0,0 +1,2 @@\n+one\n+two"_s));
    ASSERT_TRUE(added);
    for (const auto& line : added->hunks.first().lines)
        EXPECT_FALSE(line.leftNumber);
    const auto removed = prfiles::parsedDiff(file(u"o.txt"_s, u"removed"_s, u"@@ -1,2 +0,0 @@\n-one\n-two"_s));
    ASSERT_TRUE(removed);
    for (const auto& line : removed->hunks.first().lines)
        EXPECT_FALSE(line.rightNumber);

    EXPECT_FALSE(prfiles::parsedDiff(file(u"bin"_s, u"modified"_s, std::nullopt)));
    EXPECT_FALSE(prfiles::parsedDiff(file(u"e"_s, u"modified"_s, QString())));

    // An empty context line keeps its height as one space.
    const auto row = prfiles::fileRow(file(u"c.txt"_s, u"modified"_s, u"@@ -1,3 +1,3 @@\n a\n\n-b\n+c"_s));
    const auto lines = row.value(u"hunks"_s).toList().first().toMap().value(u"lines"_s).toList();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines.at(1).toMap().value(u"content"_s).toString(), u" "_s);
    EXPECT_EQ(lines.at(2).toMap().value(u"kind"_s).toString(), u"removed"_s);
    EXPECT_EQ(lines.at(2).toMap().value(u"right"_s).toString(), QString());
    // A file without a patch reads as binary.
    EXPECT_FALSE(prfiles::fileRow(file(u"bin"_s, u"modified"_s, std::nullopt)).value(u"hasPatch"_s).toBool());
}

TEST(PRFiles, OpenInDiffMergeTakesTheRemoteCaseEvenWithALocalCopy)
{
    FilesWorld w;
    PRFilesModel model(w.world.service, w.links, u"octo"_s, u"app"_s, w.pr);
    model.openInDiffMerge();
    EXPECT_EQ(w.lastOpened, u"octo/app#7 Seven"_s);
}

TEST(PRDetail, StateLabels)
{
    const struct {
        const char* state;
        bool draft;
        bool merged;
        const char* label;
        const char* symbol;
        const char* color;
    } cases[] = {
        {"closed", false, true, "Merged", "arrow.triangle.merge", "#8957e5"},
        {"open", true, false, "Draft", "arrow.triangle.pull", "hvSuccess"},
        {"open", false, false, "Open", "arrow.triangle.merge", "hvSuccess"},
        {"closed", false, false, "Closed", "xmark.circle", "hvDanger"},
        {"in review", false, false, "In Review", "arrow.triangle.merge", "secondary"},
        {"OPEN", false, false, "Open", "arrow.triangle.merge", "secondary"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        GitHubPR pr;
        pr.state = QString::fromUtf8(c.state);
        pr.draft = c.draft;
        if (c.merged)
            pr.mergedAt = QDateTime::currentDateTimeUtc();
        const auto style = prStateStyle(pr);
        EXPECT_EQ(style.label, QString::fromUtf8(c.label));
        EXPECT_EQ(style.symbol, QString::fromUtf8(c.symbol));
        EXPECT_EQ(style.color, QString::fromUtf8(c.color));
    }
}

// ---- History timeline ----

TEST(Timeline, FriendlyMessages)
{
    const struct {
        const char* message;
        const char* shown;
    } cases[] = {
        {"Feat: Dark Mode\n\nlong body", "Added Dark Mode"},
        {"fix:", "Fixed "},
        {"fix: \t crash on start\t ", "Fixed crash on start"},
        {"chore: deps", "Updated deps"},
        {"refactor: store", "Refactored store"},
        {"docs: readme", "Updated docs for readme"},
        {"CI: cache", "Changed cache"},
        {"feat(ui): button", "feat(ui): button"},
        {"feat!: drop", "feat!: drop"},
        {"refactor store", "refactor store"},
        {"feature: x", "feature: x"},
        {"Plain words\nsecond", "Plain words"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(timeline::friendlyMessage(QString::fromUtf8(c.message)), QString::fromUtf8(c.shown)) << c.message;
}

TEST(Timeline, DayGroupsAroundMidnightAndWeekEdges)
{
    // Thursday 2024-03-07 00:30 local time.
    const struct {
        const char* zone;
        const char* locale;
    } settings[] = {{"UTC", "en_US"}, {"Europe/Berlin", "en_US"}, {"UTC", "de_DE"}, {"Europe/Berlin", "de_DE"}};
    for (const auto& s : settings) {
        SCOPED_TRACE(std::string(s.zone) + " " + s.locale);
        const QTimeZone zone(s.zone);
        const QLocale locale(QString::fromLatin1(s.locale));
        const QDateTime now(QDate(2024, 3, 7), QTime(0, 30), zone);
        auto at = [&](int day, int hour) { return std::optional<QDateTime>(QDateTime(QDate(2024, 3, day), QTime(hour, 0), zone)); };
        EXPECT_EQ(timeline::groupLabel(at(7, 0), now, zone, locale), u"Today"_s);
        EXPECT_EQ(timeline::groupLabel(at(6, 23), now, zone, locale), u"Yesterday"_s); // yesterday evening
        // Monday 4th: this week whether weeks start on Sunday or Monday.
        EXPECT_EQ(timeline::groupLabel(at(4, 12), now, zone, locale), u"This week"_s);
        // Sunday 3rd: this week in the US, last week where weeks start on Monday.
        EXPECT_EQ(timeline::groupLabel(at(3, 12), now, zone, locale),
                  QLatin1String(s.locale) == "en_US" ? u"This week"_s : u"Last week"_s);
        // Friday 1st, six days ago in the previous calendar week.
        EXPECT_EQ(timeline::groupLabel(at(1, 12), now, zone, locale), u"Last week"_s);
        // Eight days ago, and no date at all.
        EXPECT_EQ(timeline::groupLabel(at(1, 12)->addDays(-2), now, zone, locale), u"Older"_s);
        EXPECT_EQ(timeline::groupLabel(std::nullopt, now, zone, locale), u"Older"_s);
    }
}

namespace {

struct TimelineWorld {
    pellory::test::GitFixture git;
    QString folder = git.initRepo(u"app"_s);
    pellory::test::GitHubWorld world;
    FakeGitHub gh{world.github};
    std::optional<QString> projectFolder;
    WorkspaceLinks links = [this] {
        WorkspaceLinks l;
        l.localFolder = [this](const QString&, const QString&) { return projectFolder; };
        return l;
    }();

    // Serves the copy's own commits, newest first, with `headSha` on top.
    void serveHistory(const QString& headSha)
    {
        const QDateTime now = QDateTime::currentDateTimeUtc();
        gh.commits("octo", "app",
                   FakeGitHub::array({FakeGitHub::commitJson(headSha.toLatin1(), "feat: second", now),
                                      FakeGitHub::commitJson("1111111111111111111111111111111111111111", "first",
                                                             now.addDays(-30))}));
    }
};

void settle(RepoTabModel& model)
{
    ASSERT_TRUE(pellory::test::pollUntil([&] { return !model.isLoading(); }));
}

} // namespace

TEST(Timeline, UndoWithHeadAtTheRowLeavesTheChangesModified)
{
    TimelineWorld w;
    w.git.writeFile(w.folder, u"notes.txt"_s, "hello\n");
    const QString head = w.git.commitAll(w.folder, u"feat: second"_s);
    w.projectFolder = w.folder;
    w.serveHistory(head);
    GitTimelineModel model(w.world.service, w.links, u"octo"_s, u"app"_s);
    model.show();
    settle(model);
    ASSERT_EQ(model.commits().size(), 2);
    const auto top = model.groups().first().toMap().value(u"rows"_s).toList().first().toMap();
    EXPECT_TRUE(top.value(u"showUndo"_s).toBool());
    EXPECT_EQ(top.value(u"message"_s).toString(), u"Added second"_s);

    pellory::test::runTask(model.undoLastCommit());
    EXPECT_EQ(model.commits().size(), 1);
    EXPECT_NE(w.git.head(w.folder), head);
    EXPECT_TRUE(w.git.git(w.folder, {u"status"_s, u"--porcelain"_s}).contains(u"notes.txt"_s));
    EXPECT_TRUE(model.undoMessage().isEmpty());
}

TEST(Timeline, ADifferentHeadResetsNothingAndSaysSo)
{
    TimelineWorld w;
    const QString head = w.git.head(w.folder);
    w.projectFolder = w.folder;
    w.serveHistory(u"2222222222222222222222222222222222222222"_s);
    GitTimelineModel model(w.world.service, w.links, u"octo"_s, u"app"_s);
    model.show();
    settle(model);
    pellory::test::runTask(model.undoLastCommit());
    EXPECT_EQ(w.git.head(w.folder), head);
    EXPECT_EQ(model.commits().size(), 2);
    EXPECT_EQ(model.undoMessage(), u"Not undone: your local copy's last commit is a different one."_s);
}

TEST(Timeline, NoProjectFolderShowsNoUndo)
{
    TimelineWorld w;
    w.serveHistory(w.git.head(w.folder));
    GitTimelineModel model(w.world.service, w.links, u"octo"_s, u"app"_s);
    model.show();
    settle(model);
    EXPECT_FALSE(model.canUndo());
    for (const auto& group : model.groups())
        for (const auto& row : group.toMap().value(u"rows"_s).toList())
            EXPECT_FALSE(row.toMap().value(u"showUndo"_s).toBool());
    const QString head = w.git.head(w.folder);
    pellory::test::runTask(model.undoLastCommit());
    EXPECT_EQ(w.git.head(w.folder), head);
    EXPECT_EQ(model.commits().size(), 2);
}

TEST(Timeline, OnlyTheTopRowOfTheFirstGroupOffersUndo)
{
    TimelineWorld w;
    w.projectFolder = w.folder;
    const QDateTime old = QDateTime::currentDateTimeUtc().addDays(-40);
    w.gh.commits("octo", "app",
                 FakeGitHub::array({FakeGitHub::commitJson("a", "one", old), FakeGitHub::commitJson("b", "two", old)}));
    GitTimelineModel model(w.world.service, w.links, u"octo"_s, u"app"_s);
    model.show();
    settle(model);
    const auto groups = model.groups();
    ASSERT_EQ(groups.size(), 1);
    EXPECT_EQ(groups.first().toMap().value(u"label"_s).toString(), u"Older"_s);
    const auto rows = groups.first().toMap().value(u"rows"_s).toList();
    EXPECT_TRUE(rows.at(0).toMap().value(u"showUndo"_s).toBool());
    EXPECT_FALSE(rows.at(1).toMap().value(u"showUndo"_s).toBool());
    model.toggleExpanded(u"b"_s);
    EXPECT_TRUE(model.groups().first().toMap().value(u"rows"_s).toList().at(1).toMap().value(u"expanded"_s).toBool());
}
