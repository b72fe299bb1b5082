// The milestone sheet's rows over a real defaults file: order, wording,
// removal by row and the form's title rule; the sheet loads cleanly.

#include "core/settings/Settings.h"
#include "core/time/Clock.h"
#include "support/QmlScene.h"
#include "support/ScratchDir.h"
#include "tasks/MilestoneSheetModel.h"
#include "tasks/MilestoneTrackingModel.h"

#include <gtest/gtest.h>

using namespace pellory;
using namespace pellory::tasks;
using namespace pellory::test;

namespace {

class MilestoneSheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        service->milestones.clear();
        service->addMilestone("Later", now.addDays(9));
        service->addMilestone("Past", now.addSecs(-60));
        service->addMilestone("Soon A", now.addDays(2));
        service->addMilestone("Soon B", now.addDays(2));
    }
    QStringList titles() const
    {
        QStringList list;
        for (const QVariant& row : model.rows())
            list << row.toMap().value("title").toString();
        return list;
    }

    ScratchDir dir;
    Settings defaults{dir.filePath("defaults.ini")};
    QDateTime now{QDate(2026, 3, 14), QTime(12, 0), Qt::UTC};
    time::ManualClock clock{now};
    time::ClockOverride pinned{clock};
    std::unique_ptr<SprintService> service = std::make_unique<SprintService>(defaults);
    MilestoneSheetModel model{*service, nullptr, std::nullopt};
};

} // namespace

TEST_F(MilestoneSheetTest, RowsAreSortedStablyWithOverdueAndTaskCounts)
{
    EXPECT_EQ(titles(), (QStringList{"Past", "Soon A", "Soon B", "Later"}));
    const QVariantMap past = model.rows().at(0).toMap();
    EXPECT_TRUE(past.value("isOverdue").toBool());
    service->toggleMilestoneCompleted(past.value("id").toString());
    EXPECT_FALSE(model.rows().at(0).toMap().value("isOverdue").toBool());

    const QString soonA = model.rows().at(1).toMap().value("id").toString();
    service->addIssueToMilestone(soonA, "a");
    EXPECT_EQ(model.rows().at(1).toMap().value("taskCountText").toString(), "1 task");
    service->addIssueToMilestone(soonA, "b");
    EXPECT_EQ(model.rows().at(1).toMap().value("taskCountText").toString(), "2 tasks");
    EXPECT_EQ(model.rows().at(2).toMap().value("taskCountText").toString(), "");
    EXPECT_EQ(model.projectName(), "All projects");
}

TEST_F(MilestoneSheetTest, DeletingTwoRowsRemovesExactlyThose)
{
    model.deleteMilestones({3, 1});
    EXPECT_EQ(titles(), (QStringList{"Past", "Soon B"}));
    SprintService reread(defaults);
    EXPECT_EQ(reread.milestones.size(), 2);
}

TEST_F(MilestoneSheetTest, SaveAddsOrEditsAndTheTitleMustHaveText)
{
    EXPECT_FALSE(MilestoneSheetModel::canSave(" \t "));
    EXPECT_TRUE(MilestoneSheetModel::canSave(" x "));
    EXPECT_EQ(MilestoneSheetModel::trimmedTitle("\t Beta \t"), "Beta");
    const QString id = model.rows().at(0).toMap().value("id").toString();
    service->addIssueToMilestone(id, "keep");
    model.saveMilestone(id, "Renamed", now.addDays(20), {"keep"});
    EXPECT_EQ(titles().last(), "Renamed");
    model.saveMilestone(QString(), "New", now.addDays(1), {"ignored"});
    EXPECT_EQ(service->milestones.last().issueIds, QStringList());
}

TEST_F(MilestoneSheetTest, SheetLoadsWithoutWarnings)
{
    QmlScene scene(QSize(520, 480));
    EXPECT_TRUE(scene.loadClean(QUrl("qrc:/Pellory/Tasks/MilestoneSheet.qml"), {{"model", QVariant::fromValue(&model)}}));
    (void)scene.grab();
    scene.expectNoWarnings();
}

TEST_F(MilestoneSheetTest, TrackingSplitsOpenAndDoneWithDaysAwayWithinAWeek)
{
    MilestoneTrackingModel tracking(*service);
    QStringList open;
    for (const QVariant& card : tracking.upcoming())
        open << card.toMap().value("title").toString() + "|" + card.toMap().value("awayText").toString();
    EXPECT_EQ(open, (QStringList{"Past|", "Soon A|2d away", "Soon B|2d away", "Later|"}));
    EXPECT_TRUE(tracking.upcoming().at(0).toMap().value("isOverdue").toBool());
    service->toggleMilestoneCompleted(tracking.upcoming().at(3).toMap().value("id").toString());
    ASSERT_EQ(tracking.completed().size(), 1);
    EXPECT_EQ(tracking.completed().at(0).toMap().value("awayText").toString(), "");
    EXPECT_FALSE(tracking.createMilestone("", now));
    EXPECT_TRUE(tracking.createMilestone(" kept as typed ", now.addDays(1)));
    EXPECT_EQ(service->milestones.last().title, " kept as typed ");
    service->addIssueToMilestone(service->milestones.last().id, "x");
    EXPECT_EQ(MilestoneTrackingModel::card(service->milestones.last()).value("issueCountText").toString(), "1 issue");

    QmlScene scene(QSize(600, 500));
    EXPECT_TRUE(scene.loadClean(QUrl("qrc:/Pellory/Tasks/MilestoneTrackingView.qml"),
                                {{"model", QVariant::fromValue(&tracking)}, {"showAddMilestone", true}}));
    (void)scene.grab();
    scene.expectNoWarnings();
}
