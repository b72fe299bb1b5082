// The kanban screen rendered offscreen in each mode, with its model's board.

#include "support/QmlScene.h"
#include "tasks/IssuePipelineModel.h"
#include "tasks/KanbanViewModel.h"

#include <gtest/gtest.h>

#include <QQuickItem>

using namespace pellory;
using namespace pellory::tasks;
using namespace pellory::test;

namespace {

UnifiedIssue issue(const QString& id, IssueSource source, const QString& column, std::optional<qint64> number = {})
{
    UnifiedIssue i;
    i.id = id;
    i.source = source;
    i.column = column;
    i.title = "Title of " + id;
    i.repoName = source == IssueSource::local ? "Local" : "web";
    i.remoteNumber = number;
    i.updatedAt = QDateTime::currentDateTimeUtc();
    return i;
}

// Texts of the visible items, walking the visual tree (delegates included).
void collectTexts(QQuickItem* item, QStringList& texts)
{
    if (!item->isVisible())
        return;
    if (item->inherits("QQuickText"))
        texts << item->property("text").toString();
    for (QQuickItem* child : item->childItems())
        collectTexts(child, texts);
}

QStringList textsIn(QQuickItem* root)
{
    QStringList texts;
    collectTexts(root, texts);
    return texts;
}

} // namespace

class KanbanViewModes : public ::testing::TestWithParam<const char*> {};

TEST_P(KanbanViewModes, LoadsWithoutWarnings)
{
    KanbanViewModel model(KanbanViewModel::Dependencies{});
    QList<KanbanColumnConfig> configs = KanbanColumnConfig::defaults();
    configs[3].isHidden = true;
    model.setColumnConfigs(configs);
    model.rebuildColumns({issue("gh-team-web-1", IssueSource::github, "todo", 1), issue("local-a", IssueSource::local, "backlog")});
    model.setViewModeText(GetParam());
    model.select("local-a"); // the detail panel beside the board and list
    QmlScene scene(QSize(1200, 800));
    ASSERT_TRUE(scene.loadClean(QUrl("qrc:/Pellory/Tasks/KanbanView.qml"),
                                {{"viewModel", QVariant::fromValue(&model)}, {"loadOnShow", false}}));
    (void)scene.grab(); // lets the lists make their delegates
    const QStringList texts = textsIn(scene.rootItem());
    EXPECT_TRUE(texts.contains("Title of local-a")) << texts.join('|').toStdString();
    EXPECT_FALSE(texts.contains("Loading issues…"));
    if (QString(GetParam()) == "board")
        EXPECT_TRUE(texts.contains("Show 1 Hidden"));
    EXPECT_EQ(texts.contains("Description"), QString(GetParam()) != "pipeline");
    if (QString(GetParam()) == "pipeline")
        EXPECT_TRUE(texts.contains("2 issues tracked"));
    scene.expectNoWarnings();
}

INSTANTIATE_TEST_SUITE_P(Modes, KanbanViewModes, ::testing::Values("board", "list", "pipeline"));

TEST(IssuePipeline, KeepsItemsAcrossRebuildsAndDropsUnshownOnes)
{
    IssuePipelineModel pipeline;
    pipeline.rebuildItems({KanbanViewModel::issueVariant(issue("a", IssueSource::github, "todo", 4)),
                           KanbanViewModel::issueVariant(issue("b", IssueSource::local, "todo"))});
    ASSERT_EQ(pipeline.items().size(), 2);
    EXPECT_EQ(pipeline.items()[0].issueNumber, 4);
    EXPECT_FALSE(pipeline.items()[1].issueNumber.has_value());
    UnifiedIssue renamed = issue("a", IssueSource::github, "todo", 4);
    renamed.title = "New title";
    pipeline.rebuildItems({KanbanViewModel::issueVariant(renamed)});
    ASSERT_EQ(pipeline.items().size(), 1);
    EXPECT_EQ(pipeline.items()[0].issueTitle, "Title of a"); // not refreshed
    EXPECT_EQ(pipeline.stageColumns().size(), 5);
    EXPECT_EQ(pipelineStageFromRaw(u"PR"), PipelineStage::pr);
    EXPECT_EQ(pipelineStageFromRaw(u"pr"), std::nullopt);
}
