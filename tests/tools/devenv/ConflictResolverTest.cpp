#include "support/GitFixture.h"
#include "support/PollUntil.h"
#include "support/QmlScene.h"
#include "support/RunTask.h"
#include "tools/devenv/ConflictResolverModel.h"

#include <QQuickItem>
#include <QUrl>

#include <gtest/gtest.h>

using namespace pellory;
using namespace pellory::devenv;
using pellory::test::runTask;
using Resolution = ConflictHunk::ConflictResolution;

namespace {

ConflictHunk hunk(const QString& id, QStringList ours, QStringList theirs, Resolution r = Resolution::unresolved)
{
    ConflictHunk h;
    h.id = id;
    h.oursLines = std::move(ours);
    h.theirsLines = std::move(theirs);
    h.resolution = r;
    return h;
}

ConflictFile threeHunks(const QString& name)
{
    return {name, {hunk("a", {"one"}, {"one longer"}), hunk("b", {"kept"}, {"x"}, Resolution::theirs),
                   hunk("c", {"same", "len"}, {"abcd", "len"})}};
}

// ListView delegates are reached through the visual tree, not QObject children.
QQuickItem* item(QQuickItem* under, const QString& name)
{
    if (under->objectName() == name)
        return under;
    for (QQuickItem* child : under->childItems()) {
        if (QQuickItem* found = item(child, name))
            return found;
    }
    return nullptr;
}

struct LongerCase {
    QStringList ours, theirs;
    QString expected;
};

class KeepLonger : public ::testing::TestWithParam<LongerCase> {};

TEST_P(KeepLonger, TheLongerSideWinsAndATieKeepsMine)
{
    const LongerCase& c = GetParam();
    EXPECT_EQ(longerSide(hunk("h", c.ours, c.theirs)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, KeepLonger, ::testing::Values(
    LongerCase{{"ab"}, {"abc"}, "abc"},
    LongerCase{{"abc"}, {"ab"}, "abc"},
    LongerCase{{"abc"}, {"xyz"}, "abc"},
    // Lines join with a line feed, which counts.
    LongerCase{{"a", "b"}, {"abc"}, "a\nb"},
    LongerCase{{"a", "bc"}, {"abc"}, "a\nbc"},
    // Two combined letters are two characters, not four code units.
    LongerCase{{QString::fromUtf8("e\u0301e\u0301")}, {"abc"}, "abc"},
    LongerCase{{}, {}, ""}));

TEST(ConflictResolver, DecideAllSettlesOnlyUnresolvedHunksAndUndoClearsTheDecision)
{
    ConflictResolverModel model;
    model.setFile(threeHunks("a.txt"));
    EXPECT_EQ(model.unresolvedCount(), 2);

    model.decideAllByAI();
    const ConflictFile& f = model.file();
    EXPECT_EQ(f.hunks[0].resolution, Resolution::aiDecided);
    EXPECT_EQ(f.hunks[0].aiDecision, QString("one longer"));
    EXPECT_EQ(f.hunks[1].resolution, Resolution::theirs);
    EXPECT_FALSE(f.hunks[1].aiDecision.has_value());
    EXPECT_EQ(f.hunks[2].aiDecision, QString("same\nlen"));
    EXPECT_TRUE(model.isResolved());
    EXPECT_FALSE(model.isRequestingAI());

    model.undo(0);
    EXPECT_EQ(f.hunks[0].resolution, Resolution::unresolved);
    EXPECT_FALSE(f.hunks[0].aiDecision.has_value());
    EXPECT_FALSE(model.isResolved());

    // Keep Mine leaves an earlier decision's text alone.
    model.keep(2, "mine");
    EXPECT_EQ(f.hunks[2].resolution, Resolution::mine);
    EXPECT_EQ(f.hunks[2].aiDecision, QString("same\nlen"));
}

class ApplyToAll : public ::testing::TestWithParam<Resolution> {};

TEST_P(ApplyToAll, GitTakesThatSideAndStagesIt)
{
    test::GitFixture git;
    const auto repo = git.conflictRepo("repo");
    ConflictResolverModel model;
    model.setWorkingDir(QUrl::fromLocalFile(repo.path).toString());
    model.setFile(threeHunks(repo.file));

    runTask(model.applyToAll(GetParam()));

    EXPECT_EQ(model.errorText(), QString());
    EXPECT_FALSE(model.busy());
    for (const ConflictHunk& h : model.file().hunks)
        EXPECT_EQ(h.resolution, GetParam());
    EXPECT_EQ(git.readFile(repo.path, repo.file), GetParam() == Resolution::mine ? repo.ours : repo.theirs);
    EXPECT_EQ(git.git(repo.path, {"diff", "--name-only", "--diff-filter=U"}).trimmed(), QString());
}

INSTANTIATE_TEST_SUITE_P(Sides, ApplyToAll, ::testing::Values(Resolution::mine, Resolution::theirs));

TEST(ConflictResolver, AGitFailureIsShownAndTheHunksGoBack)
{
    test::GitFixture git;
    const auto repo = git.conflictRepo("repo");
    ConflictResolverModel model;
    model.setWorkingDir(repo.path);
    model.setFile(threeHunks("not-in-the-merge.txt"));

    runTask(model.applyToAll(Resolution::mine));

    EXPECT_TRUE(model.errorText().startsWith("Could not apply to not-in-the-merge.txt: git exited "))
        << model.errorText().toStdString();
    const ConflictFile& f = model.file();
    EXPECT_EQ(f.hunks[0].resolution, Resolution::unresolved);
    EXPECT_EQ(f.hunks[1].resolution, Resolution::theirs);
    EXPECT_EQ(f.hunks[2].resolution, Resolution::unresolved);
    // The conflicted file itself was not touched.
    EXPECT_NE(git.git(repo.path, {"diff", "--name-only", "--diff-filter=U"}).trimmed(), QString());
}

TEST(ConflictResolverView, HunkButtonsDriveTheHeaderAndWholeFileActionsAskFirst)
{
    auto* model = new ConflictResolverModel;
    ConflictFile file = threeHunks("src/app/main.cpp");
    QStringList many;
    for (int i = 0; i < 23; ++i)
        many << QString("line %1").arg(i);
    file.hunks[2].theirsLines = many;
    model->setFile(file);

    test::QmlScene scene(QSize(900, 900));
    ASSERT_TRUE(scene.loadClean(QUrl("qrc:/Pellory/DevEnv/ConflictFileResolver.qml"),
                                {{"resolver", QVariant::fromValue(model)}}));
    QObject* root = scene.rootObject();
    model->setParent(root);
    QQuickItem* top = scene.rootItem();
    QQuickItem* hunkA = item(top, "hunk-a");
    QQuickItem* hunkC = item(top, "hunk-c");
    ASSERT_NE(hunkA, nullptr);
    ASSERT_NE(hunkC, nullptr);

    auto* longer = item(hunkA, "keepLonger");
    ASSERT_NE(longer, nullptr);
    EXPECT_EQ(longer->property("text").toString(), "Keep Longer");
    EXPECT_EQ(item(item(hunkC, "theirsSection"), "moreLines")->property("text").toString(),
              "... 3 more lines");
    EXPECT_FALSE(item(item(hunkC, "mineSection"), "moreLines")->isVisible());

    root->setProperty("confirmApply", "theirs");
    auto* dialog = root->findChild<QObject*>("applyDialog");
    ASSERT_NE(dialog, nullptr);
    const QString message = dialog->property("message").toString();
    EXPECT_TRUE(message.contains("\"src/app/main.cpp\"")) << message.toStdString();
    EXPECT_TRUE(message.contains("incoming")) << message.toStdString();
    EXPECT_TRUE(dialog->property("visible").toBool());
    QMetaObject::invokeMethod(dialog, "cancelled");
    EXPECT_EQ(model->file().hunks[0].resolution, Resolution::unresolved);

    auto* stage = item(top, "stageFile");
    ASSERT_NE(stage, nullptr);
    EXPECT_FALSE(stage->isVisible());
    model->decideAllByAI();
    EXPECT_TRUE(stage->isVisible());
    auto* label = item(hunkA, "statusLabel");
    EXPECT_EQ(label->property("text").toString(), "AI resolved");
    EXPECT_TRUE(item(hunkA, "decisionSection")->isVisible());
    model->undo(0);
    EXPECT_FALSE(stage->isVisible());
    EXPECT_EQ(label->property("text").toString(), "Needs resolution");
}

} // namespace

namespace {

TEST(ConflictResolverView, FileRowShowsTheLastPathComponentAndWhatIsLeft)
{
    test::QmlScene scene(QSize(300, 60));
    ASSERT_TRUE(scene.loadClean(QUrl("qrc:/Pellory/DevEnv/ConflictFileRow.qml"),
                                {{"fileName", "src/app/main.cpp"}, {"unresolvedCount", 1}}));
    QQuickItem* root = scene.rootItem();
    EXPECT_EQ(item(root, "name")->property("text").toString(), "main.cpp");
    // No singular form.
    EXPECT_EQ(item(root, "count")->property("text").toString(), "1 unresolved");
    EXPECT_EQ(item(root, "stateIcon")->property("name").toString(), "exclamationmark.triangle.fill");
    root->setProperty("unresolvedCount", 0);
    EXPECT_EQ(item(root, "stateIcon")->property("name").toString(), "checkmark.circle.fill");
}

} // namespace

namespace {

TEST(ConflictResolverView, ConfirmingKeepAllTheirsRunsGitOnTheFile)
{
    test::GitFixture git;
    const auto repo = git.conflictRepo("repo");
    auto* model = new ConflictResolverModel;
    model->setWorkingDir(QUrl::fromLocalFile(repo.path).toString());
    model->setFile(threeHunks(repo.file));

    test::QmlScene scene(QSize(900, 700));
    ASSERT_TRUE(scene.loadClean(QUrl("qrc:/Pellory/DevEnv/ConflictFileResolver.qml"),
                                {{"resolver", QVariant::fromValue(model)}}));
    QObject* root = scene.rootObject();
    model->setParent(root);
    root->setProperty("confirmApply", "theirs");
    QObject* dialog = root->findChild<QObject*>("applyDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(git.readFile(repo.path, repo.file).contains("<<<<<<<"), true);
    QMetaObject::invokeMethod(dialog, "confirm");

    ASSERT_TRUE(test::pollUntil([&] { return git.readFile(repo.path, repo.file) == repo.theirs && !model->busy(); }));
    EXPECT_EQ(root->property("confirmApply").toString(), QString());
    EXPECT_EQ(model->errorText(), QString());
    for (const ConflictHunk& h : model->file().hunks)
        EXPECT_EQ(h.resolution, Resolution::theirs);
    EXPECT_TRUE(item(scene.rootItem(), "stageFile")->isVisible());
}

} // namespace
