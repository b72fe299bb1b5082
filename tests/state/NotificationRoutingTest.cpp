// Which events each notification profile lets through, and the immediate post.
#include "core/settings/Settings.h"
#include "platform/notifications/NotificationCenter.h"
#include "state/NotificationProfileManager.h"
#include "support/ScratchDir.h"
#include "support/PollUntil.h"

#include <QJsonArray>
#include <QJsonDocument>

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

namespace {

// Timers the test fires by hand as its clock passes their deadlines.
struct ManualTimers {
    struct Pending {
        int deadline;
        std::function<void()> fire;
    };
    int now = 0;
    QList<Pending> pending;

    NotificationProfileManager::TimerStarter starter()
    {
        return [this](std::chrono::seconds delay, std::function<void()> fire) {
            pending.append({now + int(delay.count()), std::move(fire)});
        };
    }
    void advanceTo(int second)
    {
        now = second;
        for (qsizetype i = 0; i < pending.size();) {
            if (pending.at(i).deadline <= now) {
                auto fire = pending.takeAt(i).fire;
                fire();
            } else {
                ++i;
            }
        }
    }
};

class NotificationBatch : public ::testing::Test {
protected:
    NotificationBatch()
    {
        manager.setCenter(&center);
        manager.setTimerStarter(timers.starter());
    }
    NotificationBatchEntry warning(const QString& title)
    {
        return {NotificationEvent::integrationError, title, title + QStringLiteral(" body")};
    }
    ScratchDir dir;
    Settings settings{dir.filePath(QStringLiteral("app.ini"))};
    notifications::RecordingNotificationBackend backend;
    notifications::NotificationCenter center{&backend};
    NotificationProfileManager manager{&settings};
    ManualTimers timers;
};

} // namespace

TEST_F(NotificationBatch, AWarningUnderNormalChangesNothing)
{
    manager.enqueueBatched({{NotificationEvent::integrationWarning, QStringLiteral("Sentry Warning"), QStringLiteral("x")}});
    EXPECT_TRUE(manager.batchBuffer().isEmpty());
    EXPECT_FALSE(manager.hasBatchTimer());
    EXPECT_TRUE(timers.pending.isEmpty());
}

TEST_F(NotificationBatch, EntriesWithinTheWindowShareOneSummaryAtItsEnd)
{
    manager.enqueueBatched({warning(QStringLiteral("A"))});
    timers.advanceTo(1);
    manager.enqueueBatched({warning(QStringLiteral("B"))});
    timers.advanceTo(899);
    manager.enqueueBatched({warning(QStringLiteral("C"))});
    EXPECT_EQ(timers.pending.size(), 1) << "later entries join the open window";
    EXPECT_TRUE(backend.shown.isEmpty());
    timers.advanceTo(900);
    EXPECT_TRUE(manager.batchBuffer().isEmpty());
    EXPECT_FALSE(manager.hasBatchTimer());
    ASSERT_TRUE(test::pollUntil([&] { return !backend.shown.isEmpty(); }));
    ASSERT_EQ(backend.shown.size(), 1);
    EXPECT_EQ(backend.shown.first().content.title, QStringLiteral("Pellory — 3 updates"));
    EXPECT_EQ(backend.shown.first().content.body, QStringLiteral("A, B, C"));
}

TEST_F(NotificationBatch, OneEntryPostsAsItself)
{
    manager.enqueueBatched({warning(QStringLiteral("Stripe Warning"))});
    timers.advanceTo(900);
    ASSERT_TRUE(test::pollUntil([&] { return !backend.shown.isEmpty(); }));
    EXPECT_EQ(backend.shown.first().content.title, QStringLiteral("Stripe Warning"));
    EXPECT_EQ(backend.shown.first().content.body, QStringLiteral("Stripe Warning body"));
}

TEST(NotificationSummary, TitlesTheFirstThreeEntries)
{
    const auto entries = [](std::initializer_list<const char*> titles) {
        QList<NotificationBatchEntry> list;
        for (const char* title : titles)
            list.append({NotificationEvent::integrationError, QString::fromUtf8(title), QStringLiteral("b")});
        return list;
    };
    EXPECT_EQ(NotificationProfileManager::summary(entries({"A", "B"})),
              std::pair(QStringLiteral("Pellory — 2 updates"), QStringLiteral("A, B")));
    EXPECT_EQ(NotificationProfileManager::summary(entries({"A", "B", "C"})).second, QStringLiteral("A, B, C"));
    EXPECT_EQ(NotificationProfileManager::summary(entries({"A", "B", "C", "D", "E"})),
              std::pair(QStringLiteral("Pellory — 5 updates"), QStringLiteral("A, B, C …")));
}

TEST_F(NotificationBatch, ARefusedAnswerDropsTheEntries)
{
    backend.available = false;
    manager.enqueueBatched({warning(QStringLiteral("A"))});
    timers.advanceTo(900);
    EXPECT_TRUE(manager.batchBuffer().isEmpty());
    manager.enqueueBatched({warning(QStringLiteral("B"))});
    EXPECT_EQ(manager.batchBuffer().size(), 1) << "a new window opens";
    EXPECT_TRUE(manager.hasBatchTimer());
}

TEST(NotificationApproval, OnlyExactlyCriticalUsesTheCriticalSound)
{
    notifications::RecordingNotificationBackend backend;
    notifications::NotificationCenter center(&backend);
    const struct {
        std::optional<QString> risk;
        bool critical;
        const char* recorded;
    } rows[] = {{u"critical"_qs, true, "critical"}, {u"Critical"_qs, false, "Critical"}, {std::nullopt, false, "unknown"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.recorded);
        NotificationProfileManager::notifyApprovalRequired(true, u"zeus"_qs, u"bash"_qs, std::nullopt, row.risk,
                                                           u"apr-1"_qs, &center);
        const auto content = backend.shown.last().content;
        EXPECT_EQ(content.critical, row.critical);
        EXPECT_TRUE(content.sound);
        EXPECT_EQ(content.userInfo.value(u"riskLevel"_qs).toString(), QLatin1String(row.recorded));
        EXPECT_EQ(content.categoryIdentifier, u"AGENT_APPROVAL"_qs);
        EXPECT_EQ(content.threadIdentifier, u"approval-zeus"_qs);
        EXPECT_EQ(content.body, u"zeus wants to run bash\nAn agent needs permission to execute a tool."_qs);
    }
    NotificationProfileManager::notifyApprovalRequired(false, u"zeus"_qs, u"bash"_qs, std::nullopt, std::nullopt,
                                                       u"apr-2"_qs, &center);
    EXPECT_EQ(backend.shown.size(), 3);
}

TEST(NotificationApproval, CarriesTheApprovalIdentifier)
{
    const auto request = NotificationProfileManager::approvalRequest(u"a"_qs, u"t"_qs, u"Deletes a branch"_qs,
                                                                     u"low"_qs, u"apr-9"_qs);
    EXPECT_EQ(request.identifier, u"approval-apr-9"_qs);
    EXPECT_FALSE(request.trigger.has_value());
    EXPECT_EQ(request.content.userInfo.value(u"approvalId"_qs).toString(), u"apr-9"_qs);
    EXPECT_EQ(request.content.userInfo.value(u"event"_qs).toString(), u"agentNeedsApproval"_qs);
}

TEST(MorningBriefingReminder, FollowsTheSwitchAndTheGrant)
{
    notifications::RecordingNotificationBackend backend;
    notifications::NotificationCenter center(&backend);
    const QString id = QString::fromLatin1(NotificationProfileManager::kMorningBriefingIdentifier);
    NotificationProfileManager::scheduleMorningBriefing(true, &center, id, true);
    ASSERT_EQ(center.pendingRequests().size(), 1);
    const auto request = center.pendingRequests().first();
    EXPECT_EQ(request.identifier, u"pellory.morningBriefing.daily"_qs);
    ASSERT_TRUE(request.trigger.has_value());
    EXPECT_EQ(request.trigger->hour, 9);
    EXPECT_EQ(request.trigger->minute, 0);
    EXPECT_FALSE(request.trigger->weekday.has_value());
    EXPECT_TRUE(request.trigger->repeats);
    EXPECT_EQ(request.content.categoryIdentifier, u"MORNING_BRIEFING"_qs);
    EXPECT_EQ(request.content.title, u"Good morning — Pellory briefing"_qs);

    NotificationProfileManager::scheduleMorningBriefing(true, &center, id, false);
    EXPECT_TRUE(center.pendingRequests().isEmpty()) << "off removes it even when granted";
    NotificationProfileManager::scheduleMorningBriefing(false, &center, id, true);
    EXPECT_TRUE(center.pendingRequests().isEmpty()) << "no grant, no reminder";
    NotificationProfileManager::scheduleMorningBriefing(true, &center, id, true);
    NotificationProfileManager::scheduleMorningBriefing(true, &center, id, true);
    EXPECT_EQ(center.pendingRequests().size(), 1) << "replaced, not doubled";
}

TEST(NotificationSettings, AFreshStoreWritesBothSwitchesTrue)
{
    ScratchDir dir;
    Settings settings(dir.filePath(QStringLiteral("app.ini")));
    NotificationProfileManager manager(&settings);
    EXPECT_EQ(manager.currentProfile(), NotificationProfile::normal);
    EXPECT_EQ(settings.find<bool>(u"notificationAutoSwitch"_qs), true);
    EXPECT_EQ(settings.find<bool>(u"morningBriefingEnabled"_qs), true);
}

TEST(NotificationSettings, StoredValuesAreReadBack)
{
    struct Row {
        const char* profile;
        const char* autoSwitch;
        NotificationProfile expected;
        bool expectedSwitch;
    };
    // A bool stored as anything but a JSON bool counts as absent.
    const Row rows[] = {{"\"deepWork\"", "false", NotificationProfile::deepWork, false},
                        {"\"Normal\"", "\"false\"", NotificationProfile::normal, true},
                        {"\"full\"", "0", NotificationProfile::full, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.profile);
        ScratchDir dir;
        {
            Settings settings(dir.filePath(QStringLiteral("app.ini")));
            settings.setValue<QJsonValue>(u"notificationProfile"_qs,
                                          QJsonDocument::fromJson(QByteArray("[") + row.profile + "]").array().first());
            settings.setValue<QJsonValue>(u"notificationAutoSwitch"_qs,
                                          QJsonDocument::fromJson(QByteArray("[") + row.autoSwitch + "]").array().first());
            settings.sync();
        }
        Settings settings(dir.filePath(QStringLiteral("app.ini")));
        NotificationProfileManager manager(&settings);
        EXPECT_EQ(manager.currentProfile(), row.expected);
        EXPECT_EQ(manager.autoSwitchDuringFocus(), row.expectedSwitch);
    }
}

TEST(NotificationSettings, EveryAssignmentStoresButOnlyAChangeNotifies)
{
    ScratchDir dir;
    Settings settings(dir.filePath(QStringLiteral("app.ini")));
    NotificationProfileManager manager(&settings);
    int changes = 0;
    QObject::connect(&manager, &NotificationProfileManager::morningBriefingEnabledChanged, [&] { ++changes; });
    settings.remove(u"morningBriefingEnabled"_qs);
    manager.setMorningBriefingEnabled(true);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(settings.find<bool>(u"morningBriefingEnabled"_qs), true);
    manager.setMorningBriefingEnabled(false);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Settings(dir.filePath(QStringLiteral("app.ini"))).find<bool>(u"morningBriefingEnabled"_qs), false);
}
