// The diff and merge section's screens over a real service: the conflict
// list with its resolver and "Stage File" on a repository stopped in a
// merge, and the file diff of two real files.
#include "core/settings/Settings.h"
#include "support/GitFixture.h"
#include "support/PollUntil.h"
#include "support/QmlScene.h"
#include "support/RunTask.h"
#include "tools/diff/screens/DiffMergeViewModel.h"

#include <gtest/gtest.h>

#include <QQuickItem>

using namespace pellory;
using namespace pellory::diff;
using pellory::test::runTask;

namespace {

// By object name, through the visual tree too (a Repeater's rows are not
// the QObject children of the item they are laid out in).
QQuickItem* item(QQuickItem* root, const char* name)
{
    if (!root)
        return nullptr;
    if (auto* found = root->findChild<QQuickItem*>(QString::fromLatin1(name)))
        return found;
    for (QQuickItem* child : root->childItems()) {
        if (child->objectName() == QLatin1String(name))
            return child;
        if (auto* found = item(child, name))
            return found;
    }
    return nullptr;
}

struct Section {
    test::GitFixture git;
    Settings settings{git.path(QStringLiteral("diff.ini"))};
    DiffMergeService service{DiffMergeService::Dependencies{&settings, nullptr, {}, nullptr, nullptr}};
    DiffMergeViewModel model{&service};
};

int unresolvedOf(const DiffMergeViewModel& model, const QString& path)
{
    for (const QVariant& entry : model.conflictFiles()) {
        const QVariantMap file = entry.toMap();
        if (file.value("path").toString() == path)
            return file.value("unresolvedCount").toInt();
    }
    return -1;
}

TEST(DiffMergeScreens, StageFileWritesTheChosenSidesAndStagesOnlyThatFile)
{
    Section s;
    const auto repo = s.git.conflictRepo(QStringLiteral("shop"), {.binaryConflict = true});
    s.service.setWorkingDirectory(repo.path);
    runTask(s.service.loadConflicts());
    ASSERT_EQ(s.service.twFiles().size(), 2);
    EXPECT_EQ(s.model.conflictBadgeCount(), 1); // the binary file has no blocks to count

    test::QmlScene scene(QSize(1100, 800));
    ASSERT_TRUE(scene.loadClean(QUrl("qrc:/Pellory/DiffMerge/MergeConflictsView.qml"),
                                {{"viewModel", QVariant::fromValue(&s.model)}}));
    s.model.selectConflict(repo.file);
    devenv::ConflictResolverModel* resolver = s.model.resolver();
    ASSERT_EQ(resolver->fileName(), repo.file);
    ASSERT_EQ(resolver->rowCount(), 2);
    QQuickItem* stage = item(scene.rootItem(), "stageFile");
    ASSERT_NE(stage, nullptr);
    EXPECT_FALSE(stage->isVisible());

    // Choices made in the resolver are the service's: the badge follows them.
    resolver->keep(0, QStringLiteral("mine"));
    EXPECT_EQ(unresolvedOf(s.model, repo.file), 1);
    resolver->keep(1, QStringLiteral("mine"));
    EXPECT_EQ(unresolvedOf(s.model, repo.file), 0);
    EXPECT_EQ(s.model.conflictBadgeCount(), 0);
    EXPECT_TRUE(stage->isVisible());

    QMetaObject::invokeMethod(stage, "activated");
    ASSERT_TRUE(test::pollUntil([&] { return !s.model.staging() && !s.model.conflictsLoading() && !s.model.conflictFiles().isEmpty()
                                                 && unresolvedOf(s.model, repo.file) == -1; }))
        << s.model.stageError().toStdString();
    EXPECT_TRUE(s.model.stageError().isEmpty());
    EXPECT_EQ(s.git.readFile(repo.path, repo.file), repo.ours);
    // Staged as one entry at stage 0, while the other file stays unmerged.
    EXPECT_EQ(s.git.git(repo.path, {"ls-files", "--stage", "--", repo.file}).count('\n'), 1);
    EXPECT_EQ(s.git.git(repo.path, {"ls-files", "--unmerged", "--", repo.file}).trimmed().toStdString(), "");
    EXPECT_FALSE(s.git.git(repo.path, {"ls-files", "--unmerged", "--", "image.bin"}).trimmed().isEmpty());
    // Only the binary file is left, shown at once and marked for settling by hand.
    ASSERT_EQ(s.model.conflictFiles().size(), 1);
    EXPECT_EQ(s.model.selectedConflict(), QStringLiteral("image.bin"));
    EXPECT_TRUE(item(scene.rootItem(), "manualNotice")->isVisible());
    scene.expectNoWarnings();
}

TEST(DiffMergeScreens, ChoicesRevertedWithUndoReachTheService)
{
    Section s;
    const auto repo = s.git.conflictRepo(QStringLiteral("shop"));
    s.service.setWorkingDirectory(repo.path);
    runTask(s.service.loadConflicts());
    s.model.selectConflict(repo.file);
    s.model.resolver()->keep(0, QStringLiteral("theirs"));
    s.model.resolver()->decideByAI(1);
    const auto& blocks = s.service.twFiles().constFirst().conflictBlocks;
    EXPECT_EQ(blocks[0].resolution, ConflictResolution::Theirs);
    EXPECT_EQ(blocks[1].resolution, ConflictResolution::Custom);
    EXPECT_EQ(blocks[1].customContent, devenv::longerSide(s.model.resolver()->file().hunks[1]));
    s.model.resolver()->undo(0);
    EXPECT_EQ(s.service.twFiles().constFirst().conflictBlocks[0].resolution, ConflictResolution::Unresolved);
    EXPECT_EQ(s.model.conflictBadgeCount(), 1);
}

TEST(DiffMergeScreens, WithoutConflictsTheScreenSaysWhy)
{
    Section s;
    s.service.setWorkingDirectory(s.git.initRepo(QStringLiteral("clean")));
    test::QmlScene scene(QSize(900, 600));
    ASSERT_TRUE(scene.loadClean(QUrl("qrc:/Pellory/DiffMerge/MergeConflictsView.qml"),
                                {{"viewModel", QVariant::fromValue(&s.model)}}));
    QMetaObject::invokeMethod(item(scene.rootItem(), "loadConflicts"), "activated");
    ASSERT_TRUE(test::pollUntil([&] { return !s.model.conflictsError().isEmpty(); }));
    QQuickItem* empty = item(scene.rootItem(), "noConflicts");
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->isVisible());
    EXPECT_EQ(empty->property("subtitle").toString(), "No unresolved merge conflicts found in this repository.");
    EXPECT_FALSE(item(scene.rootItem(), "conflictFiles")->isVisible());
}

TEST(DiffMergeScreens, FileDiffShowsTheResultAndWalksItsHunks)
{
    Section s;
    QStringList before, after;
    for (int i = 0; i < 40; ++i)
        before << QStringLiteral("line %1").arg(i);
    after = before;
    after[3] = QStringLiteral("changed 3");
    after[30] = QStringLiteral("changed 30");
    s.git.writeFile(s.git.root(), "a/f.txt", before.join('\n').toUtf8() + '\n');
    s.git.writeFile(s.git.root(), "b/f.txt", after.join('\n').toUtf8() + '\n');

    test::QmlScene scene(QSize(1000, 700));
    ASSERT_TRUE(scene.loadClean(QUrl("qrc:/Pellory/DiffMerge/FileDiffView.qml"),
                                {{"viewModel", QVariant::fromValue(&s.model)}}));
    QQuickItem* root = scene.rootItem();
    QMetaObject::invokeMethod(item(root, "diffButton"), "activated");
    ASSERT_TRUE(test::pollUntil([&] { return !s.model.diffLoading() && s.model.hasDiffError(); }));
    EXPECT_TRUE(item(root, "failure")->isVisible());
    EXPECT_EQ(s.model.diffError(), "Both references must be set.");

    s.model.setLeftRef(s.git.path("a/f.txt"));
    s.model.setRightRef(s.git.path("b/f.txt"));
    QMetaObject::invokeMethod(item(root, "retry"), "activated");
    ASSERT_TRUE(test::pollUntil([&] { return !s.model.diffLoading() && !s.model.diffFiles().isEmpty(); }));
    EXPECT_FALSE(item(root, "failure")->isVisible());
    EXPECT_TRUE(item(root, "fileList")->isVisible());
    EXPECT_EQ(item(root, "statAdd")->property("text").toString(), "+2");
    EXPECT_EQ(item(root, "changeCounter")->property("text").toString(), "Change 1 of 2");
    EXPECT_FALSE(item(root, "previousChange")->isEnabled());
    QMetaObject::invokeMethod(item(root, "nextChange"), "activated");
    EXPECT_EQ(item(root, "changeCounter")->property("text").toString(), "Change 2 of 2");
    EXPECT_FALSE(item(root, "nextChange")->isEnabled());

    // The mode is the service's; swapping exchanges the references and keeps the result.
    s.model.setViewMode("unified");
    EXPECT_EQ(s.service.fdViewMode, DiffViewMode::Unified);
    const QString left = s.model.leftRef();
    QMetaObject::invokeMethod(item(root, "swap"), "clicked");
    EXPECT_EQ(s.model.rightRef(), left);
    EXPECT_EQ(s.model.diffFiles().size(), 1);
    EXPECT_EQ(item(root, "changeCounter")->property("text").toString(), "Change 2 of 2");
    scene.expectNoWarnings();
}

TEST(DiffMergeScreens, TheSectionSwitchesToolsAndCountsFilesWithOpenConflicts)
{
    Section s;
    const auto repo = s.git.conflictRepo(QStringLiteral("shop"));
    s.service.setWorkingDirectory(repo.path);
    runTask(s.service.loadConflicts());

    test::QmlScene scene(QSize(1200, 800));
    ASSERT_TRUE(scene.loadClean(QUrl("qrc:/Pellory/DiffMerge/DiffMergeView.qml"),
                                {{"viewModel", QVariant::fromValue(&s.model)}}));
    QQuickItem* root = scene.rootItem();
    EXPECT_EQ(item(root, "repositoryTitle")->property("text").toString(), "shop");
    EXPECT_NE(item(root, "diffButton"), nullptr); // the file diff is the first tool
    QQuickItem* mergeRow = item(root, "tool_three_way_merge");
    ASSERT_NE(mergeRow, nullptr);
    QQuickItem* badge = item(mergeRow, "conflictBadge");
    EXPECT_TRUE(badge->isVisible());
    EXPECT_EQ(badge->property("count").toInt(), 1);

    s.model.setActiveTool("three_way_merge");
    EXPECT_EQ(s.service.activeTool(), DiffMergeTool::ThreeWayMerge);
    // The tool area now holds the conflict list instead of the file diff.
    auto* shown = qobject_cast<QQuickItem*>(item(root, "toolArea")->property("item").value<QObject*>());
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(item(shown, "conflictFiles"), nullptr);
    EXPECT_EQ(item(shown, "diffButton"), nullptr);

    // Settling every block of the file takes the badge away.
    s.model.resolver()->keep(0, QStringLiteral("theirs"));
    s.model.resolver()->keep(1, QStringLiteral("theirs"));
    EXPECT_FALSE(badge->isVisible());
    scene.expectNoWarnings();
}

TEST(DiffMergeScreens, WithoutARepositoryTheHeaderAsksForOne)
{
    Section s;
    test::QmlScene scene(QSize(1200, 800));
    ASSERT_TRUE(scene.loadClean(QUrl("qrc:/Pellory/DiffMerge/DiffMergeView.qml"),
                                {{"viewModel", QVariant::fromValue(&s.model)}}));
    EXPECT_EQ(item(scene.rootItem(), "repositoryTitle")->property("text").toString(), "Select Repository");
    EXPECT_EQ(s.model.repositoryIcon(), "folder.badge.questionmark");
    EXPECT_TRUE(s.model.repositoryTitleIsPlaceholder());
    s.service.useGitHubRepository("octo", "app", std::nullopt);
    EXPECT_EQ(s.model.repositoryIcon(), "globe");
    EXPECT_EQ(item(scene.rootItem(), "repositoryTitle")->property("text").toString(), "octo/app");
    s.service.useBitbucketRepository("team", "app", std::nullopt);
    EXPECT_EQ(s.model.repositoryIcon(), "server.rack");
}

} // namespace
