// The two GitHub widget records: every key always written, dates as seconds
// since 2001, strict decoding, the run colour and the samples.
#include "core/settings/Settings.h"
#include "core/time/Clock.h"
#include "support/ScratchDir.h"
#include "widgets/shared/GitHubActionsSnapshot.h"
#include "widgets/shared/GitHubNotificationsSnapshot.h"
#include "widgets/shared/SnapshotCodec.h"
#include "widgets/shared/SnapshotKeys.h"
#include "widgets/shared/WidgetSnapshotStore.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <limits>

using namespace pellory;
using namespace Qt::StringLiterals;
using widgets::GitHubActionsSnapshot;
using widgets::GitHubNotificationsSnapshot;

namespace {

const QDateTime kMoment(QDate(2024, 3, 5), QTime(9, 30, 15, 250), Qt::UTC);

QJsonObject parsed(const std::optional<QByteArray>& bytes)
{
    return bytes ? QJsonDocument::fromJson(*bytes).object() : QJsonObject();
}

template <class T>
std::optional<T> decodeText(const QByteArray& text)
{
    return widgets::decodeSnapshot<T>(text);
}

GitHubActionsSnapshot disconnectedActions()
{
    return {{}, 0, 1.0, false, kMoment};
}

GitHubNotificationsSnapshot disconnectedNotifications()
{
    return {0, 0, {}, {}, false, kMoment};
}

} // namespace

TEST(GitHubActionsSnapshot, NoFailingRunsIsAnEmptyArrayAndRoundTrips)
{
    const GitHubActionsSnapshot snapshot = disconnectedActions();
    const auto bytes = widgets::encodeSnapshot(snapshot);
    ASSERT_TRUE(bytes);
    const QJsonObject json = parsed(bytes);
    EXPECT_EQ(json.keys(), (QStringList{"failingWorkflows", "generatedAt", "isConnected", "runningCount", "successRateToday"}));
    ASSERT_TRUE(json.value("failingWorkflows").isArray());
    EXPECT_TRUE(json.value("failingWorkflows").toArray().isEmpty());
    EXPECT_FALSE(bytes->contains("null"));
    EXPECT_EQ(widgets::decodeSnapshot<GitHubActionsSnapshot>(*bytes), snapshot);
}

TEST(GitHubActionsSnapshot, ARunWritesEveryKeyUnderItsOwnName)
{
    GitHubActionsSnapshot snapshot = disconnectedActions();
    snapshot.failingWorkflows = {{42, u"Build"_s, u"web"_s, u"main"_s, u"failure"_s, u"3h ago"_s, 42},
                                 {7, u"Lint"_s, u"api"_s, u"dev"_s, u"failure"_s, u"just now"_s, 7}};
    snapshot.runningCount = 3;
    snapshot.successRateToday = 0.25;
    snapshot.isConnected = true;
    const auto bytes = widgets::encodeSnapshot(snapshot);
    ASSERT_TRUE(bytes);
    const QJsonObject run = parsed(bytes).value("failingWorkflows").toArray().at(0).toObject();
    EXPECT_EQ(run, (QJsonObject{{"id", 42}, {"workflowName", "Build"}, {"repoName", "web"}, {"branch", "main"},
                                {"conclusion", "failure"}, {"timeAgo", "3h ago"}, {"runID", 42}}));
    const auto back = widgets::decodeSnapshot<GitHubActionsSnapshot>(*bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, snapshot);
    EXPECT_EQ(back->failingWorkflows.at(1).branch, u"dev"_s);
}

TEST(GitHubNotificationsSnapshot, DisconnectedRoundTripsWithEmptyObjectAndArray)
{
    const GitHubNotificationsSnapshot snapshot = disconnectedNotifications();
    const auto bytes = widgets::encodeSnapshot(snapshot);
    ASSERT_TRUE(bytes);
    const QJsonObject json = parsed(bytes);
    EXPECT_EQ(json.keys(), (QStringList{"byReason", "generatedAt", "isConnected", "mentionCount", "recentSubjects", "totalUnread"}));
    EXPECT_TRUE(json.value("byReason").isObject());
    EXPECT_TRUE(json.value("byReason").toObject().isEmpty());
    EXPECT_TRUE(json.value("recentSubjects").isArray());
    EXPECT_TRUE(json.value("recentSubjects").toArray().isEmpty());
    EXPECT_EQ(widgets::decodeSnapshot<GitHubNotificationsSnapshot>(*bytes), snapshot);
}

TEST(GitHubNotificationsSnapshot, ReasonsAreAnObjectOfCounts)
{
    GitHubNotificationsSnapshot snapshot = GitHubNotificationsSnapshot::placeholder();
    const QJsonObject json = parsed(widgets::encodeSnapshot(snapshot));
    EXPECT_EQ(json.value("byReason").toObject(), (QJsonObject{{"review_requested", 4}, {"mention", 3}, {"ci_activity", 5}}));
    EXPECT_EQ(json.value("recentSubjects").toArray(),
              (QJsonArray{"Add user authentication flow", "CI failed on main", "Review requested: update deps"}));
    EXPECT_EQ(widgets::decodeSnapshot<GitHubNotificationsSnapshot>(*widgets::encodeSnapshot(snapshot)), snapshot);
}

TEST(GitHubSnapshots, GeneratedAtIsSecondsSince2001WithItsFraction)
{
    struct Case {
        QDateTime at;
        double seconds;
    };
    const Case cases[] = {
        {QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC), 0.0},
        {QDateTime(QDate(2001, 1, 1), QTime(1, 0, 0, 250), Qt::UTC), 3600.25},
        {QDateTime(QDate(2000, 12, 31), QTime(23, 59, 59, 500), Qt::UTC), -0.5},
    };
    for (const auto& c : cases) {
        GitHubActionsSnapshot actions = disconnectedActions();
        actions.generatedAt = c.at;
        GitHubNotificationsSnapshot notifications = disconnectedNotifications();
        notifications.generatedAt = c.at;
        const auto actionBytes = widgets::encodeSnapshot(actions);
        const auto notificationBytes = widgets::encodeSnapshot(notifications);
        ASSERT_TRUE(actionBytes && notificationBytes);
        const QJsonValue written = parsed(actionBytes).value("generatedAt");
        EXPECT_TRUE(written.isDouble());
        EXPECT_DOUBLE_EQ(written.toDouble(), c.seconds) << c.at.toString(Qt::ISODateWithMs).toStdString();
        EXPECT_DOUBLE_EQ(parsed(notificationBytes).value("generatedAt").toDouble(), c.seconds);
        EXPECT_EQ(widgets::decodeSnapshot<GitHubActionsSnapshot>(*actionBytes)->generatedAt, c.at);
        EXPECT_EQ(widgets::decodeSnapshot<GitHubNotificationsSnapshot>(*notificationBytes)->generatedAt, c.at);
    }
    // Exactly 2001 is the bare number 0.
    GitHubActionsSnapshot epoch = disconnectedActions();
    epoch.generatedAt = cases[0].at;
    EXPECT_TRUE(widgets::encodeSnapshot(epoch)->contains("\"generatedAt\":0"));
}

TEST(GitHubActionsSnapshot, DecodingIsStrictPerMember)
{
    const QByteArray run = R"({"id":1,"workflowName":"CI","repoName":"r","branch":"main","conclusion":"failure","timeAgo":"5m ago","runID":1})";
    struct Case {
        const char* name;
        QByteArray json;
        bool decodes;
    };
    const QByteArray tail = R"("runningCount":2,"successRateToday":0.5,"generatedAt":10)";
    const Case cases[] = {
        {"complete", "{\"failingWorkflows\":[" + run + "],\"isConnected\":true," + tail + "}", true},
        {"unknown member skipped", "{\"failingWorkflows\":[],\"isConnected\":true,\"extra\":[1,2]," + tail + "}", true},
        {"integral rate", R"({"failingWorkflows":[],"isConnected":true,"runningCount":2,"successRateToday":1,"generatedAt":10})", true},
        {"no isConnected", "{\"failingWorkflows\":[]," + tail + "}", false},
        {"null isConnected", "{\"failingWorkflows\":[],\"isConnected\":null," + tail + "}", false},
        {"no list", "{\"isConnected\":true," + tail + "}", false},
        {"fractional count", R"({"failingWorkflows":[],"isConnected":true,"runningCount":2.5,"successRateToday":0.5,"generatedAt":10})", false},
        {"text date", R"({"failingWorkflows":[],"isConnected":true,"runningCount":2,"successRateToday":0.5,"generatedAt":"2024-03-05T00:00:00Z"})", false},
        {"run without runID", R"({"failingWorkflows":[{"id":1,"workflowName":"CI","repoName":"r","branch":"main","conclusion":"failure","timeAgo":"x"}],"isConnected":true,)" + tail + "}", false},
        {"run with text id", R"({"failingWorkflows":[{"id":"1","workflowName":"CI","repoName":"r","branch":"main","conclusion":"failure","timeAgo":"x","runID":1}],"isConnected":true,)" + tail + "}", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decodeText<GitHubActionsSnapshot>(c.json).has_value(), c.decodes) << c.name;
}

TEST(GitHubNotificationsSnapshot, DecodingIsStrictPerMember)
{
    struct Case {
        const char* name;
        QByteArray json;
        bool decodes;
    };
    const Case cases[] = {
        {"complete", R"({"totalUnread":1,"mentionCount":1,"byReason":{"mention":1},"recentSubjects":["a"],"isConnected":true,"generatedAt":0.5})", true},
        {"unknown member skipped", R"({"totalUnread":0,"mentionCount":0,"byReason":{},"recentSubjects":[],"isConnected":false,"generatedAt":0,"more":{}})", true},
        {"no isConnected", R"({"totalUnread":0,"mentionCount":0,"byReason":{},"recentSubjects":[],"generatedAt":0})", false},
        {"reasons as a list", R"({"totalUnread":0,"mentionCount":0,"byReason":[],"recentSubjects":[],"isConnected":false,"generatedAt":0})", false},
        {"fractional reason count", R"({"totalUnread":0,"mentionCount":0,"byReason":{"mention":0.5},"recentSubjects":[],"isConnected":false,"generatedAt":0})", false},
        {"number as subject", R"({"totalUnread":0,"mentionCount":0,"byReason":{},"recentSubjects":[3],"isConnected":false,"generatedAt":0})", false},
        {"null subjects", R"({"totalUnread":0,"mentionCount":0,"byReason":{},"recentSubjects":null,"isConnected":false,"generatedAt":0})", false},
        {"not JSON", "{", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decodeText<GitHubNotificationsSnapshot>(c.json).has_value(), c.decodes) << c.name;
}

TEST(GitHubActionsSnapshot, ConclusionColourIgnoresCase)
{
    const std::pair<const char*, const char*> cases[] = {
        {"failure", "#EF4444"}, {"FAILURE", "#EF4444"}, {"Failure", "#EF4444"},
        {"success", "#22C55E"}, {"SUCCESS", "#22C55E"},
        {"in_progress", "#3B82F6"}, {"IN_PROGRESS", "#3B82F6"}, {"queued", "#3B82F6"}, {"Queued", "#3B82F6"},
        {"cancelled", "#6B7280"}, {"skipped", "#6B7280"}, {"", "#6B7280"}, {"failures", "#6B7280"},
    };
    for (const auto& [conclusion, colour] : cases) {
        GitHubActionsSnapshot::WorkflowRun run{1, u"CI"_s, u"r"_s, u"main"_s, QString::fromUtf8(conclusion), u"now"_s, 1};
        EXPECT_EQ(run.conclusionColorHex(), QString::fromLatin1(colour)) << conclusion;
    }
}

TEST(GitHubSnapshots, PlaceholdersDifferOnlyInTheirStamp)
{
    time::ManualClock clock(kMoment);
    const time::ClockOverride use(clock);
    GitHubActionsSnapshot actions1 = GitHubActionsSnapshot::placeholder();
    GitHubNotificationsSnapshot notes1 = GitHubNotificationsSnapshot::placeholder();
    EXPECT_EQ(actions1.generatedAt, kMoment);
    clock.advance(std::chrono::seconds(90));
    GitHubActionsSnapshot actions2 = GitHubActionsSnapshot::placeholder();
    GitHubNotificationsSnapshot notes2 = GitHubNotificationsSnapshot::placeholder();
    EXPECT_EQ(actions2.generatedAt, kMoment.addSecs(90));
    EXPECT_NE(actions1, actions2);
    EXPECT_NE(notes1, notes2);
    actions2.generatedAt = actions1.generatedAt;
    notes2.generatedAt = notes1.generatedAt;
    EXPECT_EQ(actions1, actions2);
    EXPECT_EQ(notes1, notes2);

    ASSERT_EQ(actions1.failingWorkflows.size(), 1);
    EXPECT_EQ(actions1.failingWorkflows.at(0),
              (GitHubActionsSnapshot::WorkflowRun{1, u"CI"_s, u"api-server"_s, u"main"_s, u"failure"_s, u"5m ago"_s, 8912345}));
    EXPECT_EQ(actions1.runningCount, 2);
    EXPECT_DOUBLE_EQ(actions1.successRateToday, 0.87);
    EXPECT_TRUE(actions1.isConnected);
    // The sample agrees with itself: the reasons add up, mentions match.
    qint64 sum = 0;
    for (qint64 count : notes1.byReason)
        sum += count;
    EXPECT_EQ(sum, notes1.totalUnread);
    EXPECT_EQ(notes1.byReason.value(u"mention"_s), notes1.mentionCount);
    EXPECT_EQ(notes1.recentSubjects.size(), 3);
}

class GitHubSnapshotStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        widgets::WidgetSnapshotStore::setSuiteFilePath(scratch.filePath(u"shared/group.ini"_s));
        Settings::setAppFilePath(scratch.filePath(u"app.ini"_s));
    }
    void TearDown() override
    {
        widgets::WidgetSnapshotStore::setSuiteFilePath({});
        Settings::setAppFilePath({});
    }
    test::ScratchDir scratch;
};

TEST_F(GitHubSnapshotStore, ARateThatIsNotFiniteKeepsTheStoredSnapshot)
{
    const QString key(widgets::SnapshotKey::githubActions);
    GitHubActionsSnapshot good = GitHubActionsSnapshot::placeholder();
    widgets::WidgetSnapshotStore::write(good, key);
    ASSERT_EQ(widgets::WidgetSnapshotStore::read<GitHubActionsSnapshot>(key), good);
    for (double rate : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                        -std::numeric_limits<double>::infinity()}) {
        GitHubActionsSnapshot bad = disconnectedActions();
        bad.successRateToday = rate;
        EXPECT_FALSE(widgets::encodeSnapshot(bad).has_value()) << rate;
        widgets::WidgetSnapshotStore::write(bad, key);
        EXPECT_EQ(widgets::WidgetSnapshotStore::read<GitHubActionsSnapshot>(key), good) << rate;
    }
}

TEST_F(GitHubSnapshotStore, NotificationsReadBackFromTheirKey)
{
    const QString key(widgets::SnapshotKey::githubNotifications);
    EXPECT_FALSE(widgets::WidgetSnapshotStore::read<GitHubNotificationsSnapshot>(key).has_value());
    const GitHubNotificationsSnapshot snapshot = GitHubNotificationsSnapshot::placeholder();
    widgets::WidgetSnapshotStore::write(snapshot, key);
    EXPECT_EQ(widgets::WidgetSnapshotStore::read<GitHubNotificationsSnapshot>(key), snapshot);
}
