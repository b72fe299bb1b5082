// The sprint plan over a real INI defaults file: the sample seed, the stored
// form with 2001-epoch dates, velocity capping and the goal suggestion.

#include "core/settings/Settings.h"
#include "core/time/Clock.h"
#include "support/ScratchDir.h"
#include "tasks/SprintService.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

using namespace pellory;
using namespace pellory::tasks;
using namespace pellory::test;

namespace {

class SprintServiceTest : public ::testing::Test {
protected:
    ScratchDir dir;
    Settings defaults{dir.filePath("defaults.ini")};
    time::ManualClock clock{QDateTime(QDate(2026, 3, 14), QTime(12, 0), Qt::UTC)};
    time::ClockOverride pinned{clock};
};

} // namespace

TEST_F(SprintServiceTest, SeedsTheSampleOnlyWhenNothingIsStored)
{
    SprintService first(defaults);
    ASSERT_EQ(first.sprints.size(), 2);
    EXPECT_EQ(first.activeSprint()->name, "Sprint 13");
    EXPECT_DOUBLE_EQ(first.averageVelocity(), 17.75);
    EXPECT_EQ(first.currentWeekGoals().size(), 2);
    EXPECT_TRUE(first.fallbackSprintSuggestion(5).startsWith("Sprint Goal: Ship the top 5 priority items"));
    EXPECT_TRUE(first.fallbackSprintSuggestion(40).contains("Pick the 17 highest"));
    EXPECT_TRUE(first.fallbackSprintSuggestion(0).startsWith("Sprint Goal: Ship the top 0 "));

    Settings onlyGoals(dir.filePath("goals.ini"));
    onlyGoals.setValue(QStringLiteral("sprint.goals.v1"), QJsonArray());
    SprintService second(onlyGoals);
    EXPECT_TRUE(second.sprints.isEmpty());
    EXPECT_TRUE(second.velocityHistory.isEmpty());
}

TEST_F(SprintServiceTest, RoundTripsItsFourKeysWithDatesSince2001)
{
    SprintService service(defaults);
    const QJsonArray stored = *defaults.find<QJsonArray>("sprints.v1");
    const QJsonObject sprint13 = stored.at(1).toObject();
    EXPECT_EQ(sprint13.value("startDate").toDouble(), QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC).secsTo(clock.now()));
    EXPECT_EQ(sprint13.value("status").toString(), "active");
    EXPECT_EQ(sprint13.value("velocityPoints").toInt(), 24);

    Sprint unestimated = service.sprints.first();
    unestimated.velocityPoints.reset();
    service.updateSprint(unestimated);
    EXPECT_FALSE(defaults.find<QJsonArray>("sprints.v1")->at(0).toObject().contains("velocityPoints"));

    SprintService reread(defaults);
    EXPECT_EQ(reread.sprints, service.sprints);
    EXPECT_EQ(reread.milestones, service.milestones);
    EXPECT_EQ(reread.weeklyGoals, service.weeklyGoals);
    EXPECT_EQ(reread.velocityHistory, service.velocityHistory);
}

TEST_F(SprintServiceTest, VelocityIsCappedAtTwelveAndActivationCompletesTheActiveSprint)
{
    SprintService service(defaults);
    const QString sprint12 = service.sprints.at(0).id;
    for (int i = 0; i < 10; ++i)
        service.completeSprint(sprint12);
    ASSERT_EQ(service.velocityHistory.size(), 12);
    EXPECT_EQ(service.velocityHistory.first().sprintName, "Sprint 11"); // the two oldest dropped
    service.activateSprint(sprint12);
    EXPECT_EQ(service.sprints.at(1).status, SprintStatus::completed);
    EXPECT_EQ(service.velocityHistory.last().sprintName, "Sprint 13");
    EXPECT_EQ(service.activeSprint()->id, sprint12);
}

TEST_F(SprintServiceTest, MilestoneIssuesAreAddedOnceAndRemovedEverywhere)
{
    SprintService service(defaults);
    const QString id = service.milestones.first().id;
    service.addIssueToMilestone(id, "gh-104");
    service.addIssueToMilestone(id, "gh-200");
    EXPECT_EQ(service.milestones.first().issueIds, (QStringList{"gh-104", "gh-105", "gh-200"}));
    service.removeIssueFromMilestone(id, "gh-104");
    EXPECT_EQ(service.milestones.first().issueIds, (QStringList{"gh-105", "gh-200"}));
    service.addMilestone("Launch", clock.now().addDays(3));
    service.addMilestone("Later", clock.now().addDays(9));
    service.deleteMilestone(service.milestones.at(1).id);
    ASSERT_EQ(service.milestones.size(), 2);
    EXPECT_EQ(service.milestones.at(1).title, "Later");
}
