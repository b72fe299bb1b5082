// Which events each notification profile lets through, and the immediate post.
#include "core/settings/Settings.h"
#include "platform/notifications/NotificationCenter.h"
#include "state/NotificationProfileManager.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

using namespace pellory;
using pellory::test::ScratchDir;

namespace {

struct RoutingRow {
    NotificationEvent event;
    const char* raw;
    bool deepWork;
    bool normal;
    bool full;
};

// Every event in declaration order (its ordinal is its place here).
const RoutingRow kRows[] = {
    {NotificationEvent::productionDown, "productionDown", true, true, true},
    {NotificationEvent::agentNeedsApproval, "agentNeedsApproval", true, true, true},
    {NotificationEvent::workflowStepWaiting, "workflowStepWaiting", true, true, true},
    {NotificationEvent::workflowFailed, "workflowFailed", true, true, true},
    {NotificationEvent::ciFailed, "ciFailed", false, true, true},
    {NotificationEvent::prReviewRequested, "prReviewRequested", false, true, true},
    {NotificationEvent::agentCompleted, "agentCompleted", false, true, true},
    {NotificationEvent::contextWindowWarning, "contextWindowWarning", false, true, true},
    {NotificationEvent::workflowTriggered, "workflowTriggered", false, true, true},
    {NotificationEvent::workflowCompleted, "workflowCompleted", false, true, true},
    {NotificationEvent::prComment, "prComment", false, false, true},
    {NotificationEvent::pushToMain, "pushToMain", false, false, true},
    {NotificationEvent::agentAction, "agentAction", false, false, true},
    {NotificationEvent::morningBriefing, "morningBriefing", false, false, true},
    {NotificationEvent::batchCompleted, "batchCompleted", false, true, true},
    {NotificationEvent::integrationError, "integrationError", false, true, true},
    {NotificationEvent::integrationWarning, "integrationWarning", false, false, true},
};

class NotificationRouting : public ::testing::Test {
protected:
    ScratchDir dir;
    Settings settings{dir.filePath(QStringLiteral("app.ini"))};
    NotificationProfileManager manager{&settings};
};

} // namespace

TEST_F(NotificationRouting, EachProfileLetsThroughItsEvents)
{
    int ordinal = 0;
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.raw);
        EXPECT_EQ(static_cast<int>(row.event), ordinal++);
        EXPECT_EQ(notificationevent::rawValue(row.event), QLatin1String(row.raw));
        EXPECT_EQ(notificationevent::initRawValue(QLatin1String(row.raw)), row.event);
        manager.setCurrentProfile(NotificationProfile::deepWork);
        EXPECT_EQ(manager.shouldNotify(row.event), row.deepWork);
        manager.setCurrentProfile(NotificationProfile::normal);
        EXPECT_EQ(manager.shouldNotify(row.event), row.normal);
        manager.setCurrentProfile(NotificationProfile::full);
        EXPECT_EQ(manager.shouldNotify(row.event), row.full);
    }
    EXPECT_EQ(ordinal, 17);
    EXPECT_EQ(notificationevent::initRawValue(QStringLiteral("BatchCompleted")), std::nullopt);
}

TEST_F(NotificationRouting, TheDecisionFollowsAProfileChange)
{
    manager.setCurrentProfile(NotificationProfile::normal);
    EXPECT_TRUE(manager.shouldNotify(NotificationEvent::integrationError));
    manager.setCurrentProfile(NotificationProfile::deepWork);
    EXPECT_FALSE(manager.shouldNotify(NotificationEvent::integrationError));
    NotificationProfileManager reopened(&settings);
    EXPECT_FALSE(reopened.shouldNotify(NotificationEvent::batchCompleted)) << "the stored profile decides after a restart";
}

TEST(NotificationPost, PostsOnlyWhenGrantedWithTheBodyEscaped)
{
    notifications::RecordingNotificationBackend backend;
    notifications::NotificationCenter center(&backend);

    NotificationProfileManager::postNow(false, QStringLiteral("Batch done"), QStringLiteral("refused"), &center);
    EXPECT_TRUE(backend.shown.isEmpty());

    NotificationProfileManager::postNow(true, QStringLiteral("GitHub <Error>"), QStringLiteral("<b>& \"x\" 'y'"),
                                        &center);
    ASSERT_EQ(backend.shown.size(), 1);
    const auto& content = backend.shown.first().content;
    EXPECT_EQ(content.title, QStringLiteral("GitHub <Error>"));
    EXPECT_EQ(content.body, QStringLiteral("&lt;b&gt;&amp; \"x\" 'y'"));
    EXPECT_TRUE(content.sound);
    EXPECT_TRUE(content.categoryIdentifier.isEmpty());
    EXPECT_TRUE(content.userInfo.isEmpty());
}

TEST(NotificationPost, EachPostIsItsOwnRequest)
{
    notifications::RecordingNotificationBackend backend;
    notifications::NotificationCenter center(&backend);
    NotificationProfileManager::postNow(true, QStringLiteral("A"), QStringLiteral("1"), &center);
    NotificationProfileManager::postNow(true, QStringLiteral("A"), QStringLiteral("1"), &center);
    EXPECT_EQ(backend.shown.size(), 2) << "a fresh identifier each time, so nothing replaces an earlier post";
}
