#include "support/GitFixture.h"
#include "support/QmlScene.h"
#include "tools/diff/engine/DiffEngine.h"
#include "tools/diff/views/DiffRowValues.h"

#include <QQuickItem>
#include <QUrl>

#include <gtest/gtest.h>

using namespace pellory;
using namespace pellory::diff;
using DiffEngine::parseUnifiedDiff;

namespace {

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

QString textOf(QQuickItem* under, const QString& name)
{
    QQuickItem* found = item(under, name);
    return found ? found->property("text").toString() : QStringLiteral("<missing %1>").arg(name);
}

QUrl view(const char* name)
{
    return QUrl(QStringLiteral("qrc:/Pellory/DiffViews/%1.qml").arg(name));
}

struct ChipCase {
    QString header;
    int index;
    QString label;
};

class ChipLabel : public ::testing::TestWithParam<ChipCase> {};

TEST_P(ChipLabel, ShortensTheHunkHeader)
{
    const ChipCase& c = GetParam();
    test::QmlScene scene(QSize(300, 60));
    ASSERT_TRUE(scene.loadClean(view("HunkNavChip"), {{"hunk", QVariantMap{{"header", c.header}}}, {"index", c.index}}));
    EXPECT_EQ(textOf(scene.rootItem(), "label"), c.label);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChipLabel, ::testing::Values(
    ChipCase{"@@ -3,4 +3,5 @@ int main()", 0, "@@ -3,4 +3,5"},
    ChipCase{"@@ -1 +1 @@", 4, "@@ -1 +1"},
    ChipCase{"@@ -10,2", 1, "@@ -10,2"},
    ChipCase{"@@ -10,2 +11", 1, "@@ -10,2"},
    ChipCase{"no markers here", 2, "Hunk 3"},
    ChipCase{"", 0, "Hunk 1"}));

// A real history: keep.txt changes one line, then a later commit deletes it.
class DiffLineRows : public ::testing::Test {
protected:
    void SetUp() override
    {
        repo = git.changesRepo("repo");
        git.git(repo.path, {"rm", "-q", "keep.txt"});
        git.commitAll(repo.path, "Drop keep.txt");
        const QString text = git.git(repo.path, {"diff", repo.base, repo.head, "--", "keep.txt"});
        const auto files = parseUnifiedDiff(text);
        ASSERT_EQ(files.size(), 1);
        changed = files.first();
        const auto dropped = parseUnifiedDiff(git.git(repo.path, {"diff", "HEAD~1", "HEAD", "--", "keep.txt"}));
        ASSERT_EQ(dropped.size(), 1);
        deleted = dropped.first();
    }
    test::GitFixture git;
    test::GitFixture::ChangesRepo repo;
    FileDiff changed, deleted;
};

TEST_F(DiffLineRows, HeaderShowsStatusPathCountsAndChevron)
{
    test::QmlScene scene(QSize(500, 60));
    ASSERT_TRUE(scene.loadClean(view("DiffFileHeader"), {{"fileDiff", fileHeaderValue(deleted)}, {"isExpanded", true}}));
    QQuickItem* root = scene.rootItem();
    // A deleted file's new path is /dev/null: the old one is shown.
    EXPECT_EQ(textOf(root, "path"), "keep.txt");
    EXPECT_EQ(textOf(root, "additions"), "+0");
    EXPECT_EQ(textOf(root, "deletions"), "-10");
    EXPECT_EQ(item(root, "statusIcon")->property("name").toString(), "minus.circle.fill");
    EXPECT_EQ(item(root, "chevron")->property("name").toString(), "chevron.down");

    root->setProperty("fileDiff", fileHeaderValue(changed));
    root->setProperty("isExpanded", false);
    EXPECT_EQ(textOf(root, "additions"), QStringLiteral("+%1").arg(changed.additions));
    EXPECT_EQ(item(root, "statusIcon")->property("name").toString(), "pencil.circle.fill");
    EXPECT_EQ(item(root, "chevron")->property("name").toString(), "chevron.right");
}

TEST_F(DiffLineRows, UnifiedRowsShowNumbersSigilAndText)
{
    const DiffHunk& hunk = changed.hunks.first();
    const auto added = std::find_if(hunk.lines.cbegin(), hunk.lines.cend(),
                                    [](const DiffLine& l) { return l.kind == DiffLineKind::Added; });
    ASSERT_NE(added, hunk.lines.cend());

    test::QmlScene scene(QSize(500, 40));
    ASSERT_TRUE(scene.loadClean(view("UnifiedDiffLineRow"), {{"line", lineValue(*added)}}));
    QQuickItem* root = scene.rootItem();
    EXPECT_EQ(textOf(root, "oldNumber"), "");
    EXPECT_EQ(textOf(root, "newNumber"), QString::number(*added->rightNumber));
    EXPECT_EQ(textOf(root, "sigil"), "+");
    EXPECT_EQ(textOf(root, "content"), added->content);
    EXPECT_NE(root->property("color").value<QColor>().alpha(), 0);

    const DiffLine& context = hunk.lines.first();
    ASSERT_EQ(context.kind, DiffLineKind::Context);
    root->setProperty("line", lineValue(context));
    EXPECT_EQ(textOf(root, "oldNumber"), QString::number(*context.leftNumber));
    EXPECT_EQ(root->property("color").value<QColor>().alpha(), 0);
}

TEST_F(DiffLineRows, SideBySideFillsTheMissingSide)
{
    const DiffLine& removed = deleted.hunks.first().lines.first();
    ASSERT_EQ(removed.kind, DiffLineKind::Removed);
    test::QmlScene scene(QSize(600, 40));
    ASSERT_TRUE(scene.loadClean(view("SideBySideLineRow"), {{"leftLine", lineValue(removed)}, {"rightLine", QVariant()}}));
    QQuickItem* root = scene.rootItem();
    QQuickItem* left = item(root, "leftHalf");
    QQuickItem* right = item(root, "rightHalf");
    EXPECT_EQ(textOf(left, "number"), "1");
    EXPECT_EQ(textOf(left, "content"), removed.content);
    EXPECT_FALSE(item(left, "filler")->isVisible());
    EXPECT_TRUE(item(right, "filler")->isVisible());
    EXPECT_NEAR(left->width(), right->width(), 1.0);
    EXPECT_GE(root->height(), 22.0);
}

} // namespace
