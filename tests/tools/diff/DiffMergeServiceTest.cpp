#include "core/git/GitShell.h"
#include "core/settings/Settings.h"
#include "support/GitFixture.h"
#include "support/PollUntil.h"
#include "support/RunTask.h"
#include "tools/diff/service/DiffMergeService.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace pellory;
using namespace pellory::diff;
using pellory::test::GitFixture;
using pellory::test::runTask;

namespace {

class ScriptedPicker : public FilePicker {
public:
    QList<std::optional<QString>> answers;
    QList<FilePickerRequest> requests;
    QCoro::Task<std::optional<QString>> choose(FilePickerRequest request) override
    {
        requests.append(request);
        co_return answers.isEmpty() ? std::nullopt : answers.takeFirst();
    }
};

class DiffMergeServiceTest : public ::testing::Test {
protected:
    GitFixture fixture;
    std::shared_ptr<ScriptedPicker> picker = std::make_shared<ScriptedPicker>();
    QList<NamedFolder> projects;
    std::unique_ptr<Settings> settings = std::make_unique<Settings>(fixture.path(QStringLiteral("settings.ini")));

    std::unique_ptr<DiffMergeService> makeService()
    {
        return std::make_unique<DiffMergeService>(
            DiffMergeService::Dependencies{settings.get(), picker, [this] { return projects; }});
    }
};

TEST_F(DiffMergeServiceTest, StartsEmpty)
{
    auto service = makeService();
    EXPECT_EQ(service->activeTool(), DiffMergeTool::FileDiff);
    EXPECT_EQ(service->csBaseRef().toStdString(), "main");
    EXPECT_EQ(service->csHeadRef().toStdString(), "HEAD");
    EXPECT_EQ(service->dcStatusFilter,
              (QSet<DirEntryStatus>{DirEntryStatus::Different, DirEntryStatus::LeftOnly, DirEntryStatus::RightOnly}));
    EXPECT_TRUE(service->recentComparisons().isEmpty());
    EXPECT_FALSE(service->workingDirectory());
    EXPECT_EQ(service->deepLinkSource().kind, DiffDeepLinkSource::Kind::Standalone);
}

TEST_F(DiffMergeServiceTest, ChangesetOfEqualRefsIsEmptyAndRecorded)
{
    const QString repo = fixture.initRepo(QStringLiteral("repo"));
    auto service = makeService();
    service->setWorkingDirectory(repo);
    service->setCsBaseRef(QStringLiteral("HEAD"));
    runTask(service->loadChangeset());

    EXPECT_TRUE(service->csDiffs().isEmpty());
    EXPECT_EQ(service->csStats(), ChangesetStats{});
    EXPECT_EQ(service->csTitle().toStdString(), "HEAD..HEAD");
    EXPECT_FALSE(service->csError());
    ASSERT_EQ(service->recentComparisons().size(), 1);
    const RecentComparison& recent = service->recentComparisons().first();
    EXPECT_EQ(recent.subtitle.toStdString(), "0 files, +0 -0");
    EXPECT_EQ(recent.workingDirPath, repo);
    EXPECT_EQ(recent.tool, DiffMergeTool::Changeset);
}

TEST_F(DiffMergeServiceTest, ChangesetReadsTheFixtureChanges)
{
    const auto repo = fixture.changesRepo(QStringLiteral("repo"));
    auto service = makeService();
    service->setWorkingDirectory(repo.path);
    service->setCsBaseRef(repo.base);
    service->setCsHeadRef(repo.head);
    runTask(service->loadChangeset());

    // Sections without "---"/"+++" or rename lines (binary, mode-only, empty new file) carry no paths and are dropped.
    EXPECT_EQ(service->csStats(), (ChangesetStats{1, 1, 2}));
    service->csStatusFilter = {FileChangeStatus::Renamed};
    ASSERT_EQ(service->filteredChangesetDiffs().size(), 1);
    EXPECT_EQ(service->filteredChangesetDiffs()[0].newPath.toStdString(), "new-name.txt");
    service->csStatusFilter.clear();
    service->csSearchQuery = QStringLiteral("KEEP");
    ASSERT_EQ(service->filteredChangesetDiffs().size(), 1);
    EXPECT_EQ(service->filteredChangesetDiffs()[0].additions, 1);
}

TEST_F(DiffMergeServiceTest, WithoutARepositoryTheChangesetAsksForOne)
{
    auto service = makeService();
    runTask(service->loadChangeset());
    EXPECT_EQ(service->csError().value_or(QString()).toStdString(), "Select a repository first.");
    EXPECT_FALSE(service->csIsLoading());
}

TEST_F(DiffMergeServiceTest, ARefLikeAnOptionIsRefused)
{
    const QString repo = fixture.initRepo(QStringLiteral("repo"));
    auto service = makeService();
    service->setWorkingDirectory(repo);
    service->setCsBaseRef(QStringLiteral("--output=x"));
    runTask(service->loadChangeset());
    EXPECT_TRUE(service->csError().value_or(QString()).contains(QStringLiteral("--output=x")));
    EXPECT_FALSE(QFile::exists(QDir(repo).filePath(QStringLiteral("x..HEAD"))));
    EXPECT_TRUE(service->recentComparisons().isEmpty());
}

TEST_F(DiffMergeServiceTest, SixteenthRecentDropsTheOldest)
{
    auto service = makeService();
    for (int i = 1; i <= 16; ++i) {
        RecentComparison recent;
        recent.id = freshId();
        recent.tool = DiffMergeTool::TextCompare;
        recent.title = QStringLiteral("t%1").arg(i);
        recent.createdAt = QDateTime::fromSecsSinceEpoch(i, Qt::UTC);
        service->addRecent(recent);
    }
    ASSERT_EQ(service->recentComparisons().size(), 15);
    EXPECT_EQ(service->recentComparisons().first().title.toStdString(), "t16");
    EXPECT_EQ(service->recentComparisons().last().title.toStdString(), "t2");

    RecentComparison again;
    again.id = freshId();
    again.tool = DiffMergeTool::TextCompare;
    again.title = QStringLiteral("t5");
    again.subtitle = QStringLiteral("newer");
    again.createdAt = QDateTime::fromSecsSinceEpoch(100, Qt::UTC);
    service->addRecent(again);
    EXPECT_EQ(service->recentComparisons().size(), 15);
    EXPECT_EQ(service->recentComparisons().first().subtitle.toStdString(), "newer");

    auto reopened = makeService();
    EXPECT_EQ(reopened->recentComparisons(), service->recentComparisons());
}

TEST_F(DiffMergeServiceTest, AnUnreadableRecentListReadsEmptyAndIsKeptUntilANewComparison)
{
    settings->setValue(DiffMergeService::kRecentsKey,
                       QJsonArray{QJsonObject{{QStringLiteral("id"), QStringLiteral("nope")}}});
    const auto before = settings->storedText(DiffMergeService::kRecentsKey);
    auto service = makeService();
    EXPECT_TRUE(service->recentComparisons().isEmpty());
    EXPECT_EQ(settings->storedText(DiffMergeService::kRecentsKey), before);

    RecentComparison recent;
    recent.id = freshId();
    recent.title = QStringLiteral("new");
    service->addRecent(recent);
    EXPECT_EQ(settings->storedText(DiffMergeService::kRecentsKey + QStringLiteral("Unreadable")), before);
    EXPECT_EQ(makeService()->recentComparisons().size(), 1);
}

TEST_F(DiffMergeServiceTest, AFolderAgainstItselfIsIdentical)
{
    const auto repo = fixture.changesRepo(QStringLiteral("repo"));
    auto service = makeService();
    runTask(service->compareDirectories());
    EXPECT_EQ(service->dcError().value_or(QString()).toStdString(), "Select both folders to compare.");

    picker->answers = {repo.path, repo.path};
    runTask(service->chooseFolder(PickerSide::Left));
    runTask(service->chooseFolder(PickerSide::Right));
    EXPECT_EQ(picker->requests[0].prompt.toStdString(), "Select Left Folder");
    runTask(service->compareDirectories());

    EXPECT_FALSE(service->dcError());
    EXPECT_EQ(service->dcStats(), (DirectoryStats{0, 6, 0, 0}));
    EXPECT_TRUE(service->filterDirEntries(service->dcEntries()).isEmpty());
    ASSERT_EQ(service->recentComparisons().size(), 1);
    EXPECT_EQ(service->recentComparisons()[0].title.toStdString(), "repo \u2194 repo");
    EXPECT_EQ(service->recentComparisons()[0].subtitle.toStdString(), "0 different");
}

TEST_F(DiffMergeServiceTest, FileDiffMessagesAndTwoFiles)
{
    auto service = makeService();
    runTask(service->loadFileDiff());
    EXPECT_EQ(service->fdError().value_or(QString()).toStdString(), "Both references must be set.");
    EXPECT_FALSE(service->fdIsLoading());

    service->fdLeftRef = QStringLiteral("main");
    service->fdRightRef = QStringLiteral("topic");
    runTask(service->loadFileDiff());
    EXPECT_EQ(service->fdError().value_or(QString()).toStdString(), "Select a repository or provide full file paths.");

    fixture.writeFile(fixture.root(), QStringLiteral("a.txt"), "one\ntwo\n");
    fixture.writeFile(fixture.root(), QStringLiteral("b.txt"), "one\nthree\nfour\n");
    picker->answers = {fixture.path(QStringLiteral("a.txt")), fixture.path(QStringLiteral("b.txt"))};
    runTask(service->chooseFileDiffPath(PickerSide::Left));
    runTask(service->chooseFileDiffPath(PickerSide::Right));
    runTask(service->loadFileDiff());
    EXPECT_FALSE(service->fdError());
    EXPECT_EQ(service->fdStats(), (FileDiffStats{2, 1, 3}));
    EXPECT_EQ(service->fdTitle().toStdString(), "a.txt \u2194 b.txt");
    EXPECT_EQ(service->recentComparisons().value(0).subtitle.toStdString(), "+2 -1");
}

TEST_F(DiffMergeServiceTest, TextCompare)
{
    auto service = makeService();
    service->tcLeft = QStringLiteral("a");
    service->compareTexts();
    ASSERT_TRUE(service->tcDiff());
    service->tcLeft.clear();
    service->compareTexts();
    EXPECT_FALSE(service->tcDiff());

    fixture.writeFile(fixture.root(), QStringLiteral("left.txt"), "x\ny\n");
    fixture.writeFile(fixture.root(), QStringLiteral("latin1.txt"), QByteArray("caf\xe9\n"));
    service->tcRight = QStringLiteral("kept");
    service->compareFilesInTextCompare(fixture.path(QStringLiteral("left.txt")), std::nullopt);
    EXPECT_EQ(service->activeTool(), DiffMergeTool::TextCompare);
    EXPECT_EQ(service->tcLeftPath.toStdString(), "left.txt");
    EXPECT_EQ(service->tcRight.toStdString(), "kept");
    ASSERT_TRUE(service->tcDiff());

    picker->answers = {fixture.path(QStringLiteral("latin1.txt"))};
    runTask(service->chooseFile(PickerSide::Left));
    EXPECT_EQ(picker->requests[0].prompt.toStdString(), "Open as Left");
    EXPECT_EQ(service->tcLeftPath.toStdString(), "left.txt");
}

TEST_F(DiffMergeServiceTest, WorkingDirectoryIsNamedAndRestored)
{
    const QString repo = fixture.initRepo(QStringLiteral("repo"));
    const QString other = fixture.initRepo(QStringLiteral("other"));
    projects = {{QStringLiteral("My Project"), repo}};
    auto service = makeService();
    service->setWorkingDirectory(repo);
    EXPECT_EQ(service->workingProjectName().toStdString(), "My Project");
    EXPECT_TRUE(test::pollUntil([&] { return !service->availableRefs().isEmpty() && !service->isLoadingRefs(); }));
    EXPECT_EQ(service->availableRefs(), QStringList{QStringLiteral("main")});
    service->setWorkingDirectory(other);
    EXPECT_EQ(service->workingProjectName().toStdString(), "other");

    auto restored = makeService();
    EXPECT_EQ(restored->workingDirectory(), other);
    EXPECT_TRUE(restored->workingProjectName().isEmpty());
    EXPECT_TRUE(test::pollUntil([&] { return !restored->availableRefs().isEmpty(); }));
}

TEST_F(DiffMergeServiceTest, OpenRecentRestoresInputs)
{
    auto service = makeService();
    RecentComparison recent;
    recent.tool = DiffMergeTool::Changeset;
    service->setCsBaseRef(QStringLiteral("x"));
    service->openRecent(recent);
    EXPECT_EQ(service->activeTool(), DiffMergeTool::Changeset);
    EXPECT_EQ(service->csBaseRef().toStdString(), "main");
    EXPECT_EQ(service->csHeadRef().toStdString(), "HEAD");

    recent.tool = DiffMergeTool::FileHistory;
    recent.leftRef = QStringLiteral("src/a.txt");
    service->openRecent(recent);
    EXPECT_EQ(service->fhFilePath.toStdString(), "src/a.txt");
    recent.leftRef.reset();

    service->dcRightURL = QStringLiteral("/right");
    recent.tool = DiffMergeTool::DirectoryCompare;
    recent.leftRef = QStringLiteral("/left");
    service->openRecent(recent);
    EXPECT_EQ(service->dcLeftURL, QStringLiteral("/left"));
    EXPECT_EQ(service->dcRightURL, QStringLiteral("/right"));
}

} // namespace

namespace {

TEST_F(DiffMergeServiceTest, ConflictsNeedARepositoryWithConflicts)
{
    auto service = makeService();
    runTask(service->loadConflicts());
    EXPECT_EQ(service->twError().value_or(QString()).toStdString(), "Select a repository with active merge conflicts.");

    service->setWorkingDirectory(fixture.initRepo(QStringLiteral("clean")));
    runTask(service->loadConflicts());
    EXPECT_EQ(service->twError().value_or(QString()).toStdString(), "No unresolved merge conflicts found in this repository.");
    EXPECT_FALSE(service->twIsLoading());
    EXPECT_TRUE(service->twFiles().isEmpty());
}

TEST_F(DiffMergeServiceTest, UnreadableConflictedFilesAreMarkedAndNeverWritten)
{
    const auto repo = fixture.conflictRepo(QStringLiteral("repo"), {GitFixture::ConflictStyle::Diff3, true, true});
    const QByteArray binaryBefore = fixture.readFile(repo.path, QStringLiteral("image.bin"));
    const QByteArray goneBefore = fixture.readFile(repo.path, QStringLiteral("gone.txt"));
    auto service = makeService();
    service->setWorkingDirectory(repo.path);
    runTask(service->loadConflicts());

    ASSERT_EQ(service->twFiles().size(), 3);
    EXPECT_EQ(service->twSelectedPath, QStringLiteral("conflict.txt"));
    const MergeFile& text = service->twFiles()[0];
    EXPECT_FALSE(text.needsManualResolution);
    ASSERT_EQ(text.conflictBlocks.size(), 2);
    EXPECT_FALSE(text.conflictBlocks[0].baseLines.isEmpty());
    EXPECT_TRUE(service->twFiles()[1].needsManualResolution); // gone.txt, deleted on one side
    EXPECT_TRUE(service->twFiles()[2].needsManualResolution); // image.bin
    EXPECT_TRUE(service->twBranches().contains(QStringLiteral("feature")));

    for (const auto& block : text.conflictBlocks)
        service->setResolution(text.path, block.id, ConflictResolution::Ours, {});
    EXPECT_EQ(service->twFiles()[0].resolvedCount(), 2);
    // The commit fails while the other two stay unmerged, but the settled file was written and staged.
    EXPECT_THROW(runTask(service->commitResolvedFiles(QStringLiteral("Merge"))), GitShell::ShellError);
    EXPECT_EQ(fixture.readFile(repo.path, repo.file), repo.ours);
    EXPECT_EQ(fixture.readFile(repo.path, QStringLiteral("image.bin")), binaryBefore);
    EXPECT_EQ(fixture.readFile(repo.path, QStringLiteral("gone.txt")), goneBefore);
}

TEST_F(DiffMergeServiceTest, ResolvedFilesAreWrittenStagedAndCommitted)
{
    const auto repo = fixture.conflictRepo(QStringLiteral("repo"));
    auto service = makeService();
    service->setWorkingDirectory(repo.path);
    runTask(service->loadConflicts());
    ASSERT_EQ(service->twFiles().size(), 1);
    const auto blocks = service->twFiles()[0].conflictBlocks;
    ASSERT_EQ(blocks.size(), 2);
    service->setResolution(repo.file, blocks[0].id, ConflictResolution::Theirs, {});
    // One block still open: nothing is written, and with nothing staged git refuses the commit.
    EXPECT_THROW(runTask(service->commitResolvedFiles(QStringLiteral("Merge"))), GitShell::ShellError);
    EXPECT_TRUE(fixture.readFile(repo.path, repo.file).contains("<<<<<<<"));

    service->setResolution(repo.file, blocks[1].id, ConflictResolution::Theirs, {});
    runTask(service->commitResolvedFiles(QStringLiteral("Merge feature")));
    EXPECT_EQ(fixture.readFile(repo.path, repo.file), repo.theirs);
    EXPECT_EQ(fixture.git(repo.path, {QStringLiteral("log"), QStringLiteral("-1"), QStringLiteral("--format=%s")}),
              QStringLiteral("Merge feature\n"));
}

} // namespace

namespace {

TEST_F(DiffMergeServiceTest, FileHistoryOfALocalFile)
{
    const auto repo = fixture.changesRepo(QStringLiteral("repo"));
    auto service = makeService();
    runTask(service->loadFileHistory());
    EXPECT_EQ(service->fhError().value_or(QString()).toStdString(), "Enter a file path to load its history.");
    service->fhFilePath = QStringLiteral("keep.txt");
    runTask(service->loadFileHistory());
    EXPECT_EQ(service->fhError().value_or(QString()).toStdString(), "Select a repository first.");

    service->setWorkingDirectory(repo.path);
    runTask(service->loadFileHistory());
    EXPECT_FALSE(service->fhError());
    ASSERT_EQ(service->fhRevisions().size(), 2);
    EXPECT_EQ(service->fhSelectedSHA(), repo.head);
    EXPECT_TRUE(service->fhRevisionContent().contains(QStringLiteral("keep line five")));
    EXPECT_EQ(service->recentComparisons().value(0).subtitle.toStdString(), "2 revisions");
    EXPECT_EQ(service->recentComparisons().value(0).tool, DiffMergeTool::FileHistory);

    runTask(service->compareRevisions(repo.base, repo.head));
    ASSERT_TRUE(service->fhComparisonDiff());
    EXPECT_EQ(service->fhComparisonDiff()->additions, 1);
    runTask(service->compareRevisions(QStringLiteral("--output=x"), repo.head));
    EXPECT_FALSE(service->fhComparisonDiff());

    runTask(service->loadRevisionContent(QStringLiteral("0000000000000000000000000000000000000000")));
    EXPECT_TRUE(service->fhError().value_or(QString()).startsWith(QStringLiteral("Could not load revision: git exited 128: ")));
    EXPECT_TRUE(service->fhRevisionContent().isEmpty());
}

} // namespace
