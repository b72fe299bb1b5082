// The Sunday reminder on a real notification centre over a recording backend.
#include "platform/notifications/NotificationCenter.h"
#include "tools/weekly/WeeklyInsightService.h"

#include <gtest/gtest.h>

using namespace pellory;
using namespace Qt::StringLiterals;

TEST(WeeklyReminder, FollowsTheSwitchAndTheGrantAndReplacesItself)
{
    notifications::RecordingNotificationBackend backend;
    notifications::NotificationCenter center(&backend);
    const QString id = u"tollan.weeklyInsight.sunday"_s;

    weekly::WeeklyInsightService::scheduleWeeklyNotification(true, &center, id, true);
    weekly::WeeklyInsightService::scheduleWeeklyNotification(true, &center, id, true);
    ASSERT_EQ(center.pendingRequests().size(), 1) << "replaced, not doubled";
    const auto request = center.pendingRequests().first();
    EXPECT_EQ(request.identifier, id);
    ASSERT_TRUE(request.trigger.has_value());
    EXPECT_EQ(request.trigger->weekday, 1); // Sunday
    EXPECT_EQ(request.trigger->hour, 20);
    EXPECT_EQ(request.trigger->minute, 0);
    EXPECT_TRUE(request.trigger->repeats);
    EXPECT_EQ(request.content.title, u"Your weekly Tollan report is ready"_s);
    EXPECT_EQ(request.content.body, u"Tap to review this week's PRs, agent costs, sprint velocity, and wins."_s);
    EXPECT_TRUE(request.content.categoryIdentifier.isEmpty()) << "no category, so no action buttons";

    weekly::WeeklyInsightService::scheduleWeeklyNotification(true, &center, id, false);
    EXPECT_TRUE(center.pendingRequests().isEmpty()) << "switched off removes it even when granted";
    weekly::WeeklyInsightService::scheduleWeeklyNotification(true, &center, id, true);
    weekly::WeeklyInsightService::scheduleWeeklyNotification(false, &center, id, true);
    EXPECT_TRUE(center.pendingRequests().isEmpty()) << "no grant, no reminder";
}
