// The agent pulse: its record's JSON, the builder over the cost service's
// sessions, and its publication into a real suite file, alone and through
// the app's widget refresh.
#include "core/settings/Settings.h"
#include "core/time/Clock.h"
#include "placeholders/PlaceholderServices.h"
#include "shell/tray/AgentCostService.h"
#include "state/ShellState.h"
#include "support/ScratchDir.h"
#include "widgets/publisher/WidgetRefreshCoordinator.h"
#include "widgets/shared/AgentPulseSnapshot.h"
#include "widgets/shared/PRReviewQueueSnapshot.h"
#include "widgets/shared/SnapshotKeys.h"
#include "widgets/shared/WidgetSnapshotStore.h"

#include <gtest/gtest.h>

#include <QJsonObject>

#include <limits>

using namespace pellory;
using namespace pellory::widgets;
using namespace Qt::StringLiterals;

namespace {

QDateTime utc(int y, int mo, int d, int h, int mi, int s)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
}

const QDateTime kNow = utc(2024, 6, 3, 12, 0, 0);

AgentSession session(const char* agentId, AgentSession::Status status, int minutesAgo)
{
    AgentSession s;
    s.id = QString::fromLatin1(agentId) + u"-session"_s;
    s.agentId = QString::fromLatin1(agentId);
    s.status = status;
    s.startedAt = kNow.addSecs(-60 * minutesAgo);
    return s;
}

std::optional<AgentPulseSnapshot> decode(const QByteArray& bytes)
{
    return decodeSnapshot<AgentPulseSnapshot>(bytes);
}

class AgentPulse : public ::testing::Test {
protected:
    void SetUp() override
    {
        WidgetSnapshotStore::setSuiteFilePath(scratch.filePath(u"shared/group.test.ini"_s));
        Settings::setAppFilePath(scratch.filePath(u"app.ini"_s));
        WidgetSnapshotStore::setTimelineReload([this](const QString& kind) { reloads.append(kind); });
    }
    void TearDown() override
    {
        WidgetSnapshotStore::setTimelineReload({});
        WidgetSnapshotStore::setSuiteFilePath({});
        Settings::setAppFilePath({});
    }

    [[nodiscard]] std::optional<QByteArray> storedPulse() const
    {
        return WidgetSnapshotStore::readBytes(QString(SnapshotKey::agentPulse));
    }

    test::ScratchDir scratch;
    time::ManualClock clock{kNow};
    time::ClockOverride useClock{clock};
    AgentCostService costs;
    ShellState state;
    WidgetRefreshCoordinator coordinator{costs, state};
    QStringList reloads;
};

} // namespace

TEST(AgentPulseSnapshot, JsonHasTheSevenKeysAndLeavesAnAbsentAgentOut)
{
    AgentPulseSnapshot snapshot = AgentPulseSnapshot::placeholder();
    snapshot.generatedAt = utc(2001, 1, 1, 0, 1, 0);
    const QJsonObject json = snapshot.toJson();
    EXPECT_EQ(json.keys(), (QStringList{u"contextWindowWarning"_s, u"costToday"_s, u"generatedAt"_s,
                                        u"longestRunningAgent"_s, u"longestRunningDuration"_s,
                                        u"pendingApprovals"_s, u"runningAgents"_s}));
    EXPECT_EQ(json.value("longestRunningAgent"_L1).toString(), u"zeus"_s);
    EXPECT_DOUBLE_EQ(json.value("generatedAt"_L1).toDouble(), 60);
    EXPECT_EQ(decode(*encodeSnapshot(snapshot)), snapshot);

    snapshot.longestRunningAgent.reset();
    const QByteArray bytes = *encodeSnapshot(snapshot);
    EXPECT_FALSE(bytes.contains("longestRunningAgent")) << bytes.toStdString();
    EXPECT_FALSE(bytes.contains("null")) << bytes.toStdString();
    EXPECT_EQ(decode(bytes), snapshot);
}

TEST(AgentPulseSnapshot, PlaceholderIsMadeAtEachRead)
{
    time::ManualClock clock(utc(2024, 3, 5, 9, 0, 0));
    const time::ClockOverride use(clock);
    const AgentPulseSnapshot first = AgentPulseSnapshot::placeholder();
    EXPECT_EQ(first, (AgentPulseSnapshot{3, 2, 1.24, u"zeus"_s, 3600, false, utc(2024, 3, 5, 9, 0, 0)}));
    clock.advance(std::chrono::minutes(5));
    EXPECT_EQ(AgentPulseSnapshot::placeholder().generatedAt, utc(2024, 3, 5, 9, 5, 0));
}

TEST(AgentPulseSnapshot, DecodingNeedsEveryRequiredKey)
{
    const QByteArray full = R"({"runningAgents":1,"pendingApprovals":2,"costToday":0.5,"longestRunningAgent":"a1",)"
                            R"("longestRunningDuration":30,"contextWindowWarning":true,"generatedAt":60})";
    ASSERT_TRUE(decode(full).has_value());
    struct Case {
        const char* name;
        QByteArray bytes;
        bool reads;
        std::optional<QString> agent;
    };
    const Case cases[] = {
        {"agent null", R"({"runningAgents":0,"pendingApprovals":0,"costToday":0,"longestRunningAgent":null,)"
                       R"("longestRunningDuration":0,"contextWindowWarning":false,"generatedAt":0})",
         true, std::nullopt},
        {"extra key", R"({"runningAgents":1,"pendingApprovals":2,"costToday":0.5,"longestRunningAgent":"a1","mood":"ok",)"
                      R"("longestRunningDuration":30,"contextWindowWarning":true,"generatedAt":60})",
         true, u"a1"_s},
        {"no costToday", R"({"runningAgents":1,"pendingApprovals":2,"longestRunningAgent":"a1",)"
                         R"("longestRunningDuration":30,"contextWindowWarning":true,"generatedAt":60})",
         false, std::nullopt},
        {"no generatedAt", R"({"runningAgents":1,"pendingApprovals":2,"costToday":0.5,)"
                           R"("longestRunningDuration":30,"contextWindowWarning":true})",
         false, std::nullopt},
        {"warning as text", R"({"runningAgents":1,"pendingApprovals":2,"costToday":0.5,)"
                            R"("longestRunningDuration":30,"contextWindowWarning":"no","generatedAt":60})",
         false, std::nullopt},
        {"count with a fraction", R"({"runningAgents":1.5,"pendingApprovals":2,"costToday":0.5,)"
                                  R"("longestRunningDuration":30,"contextWindowWarning":false,"generatedAt":60})",
         false, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto snapshot = decode(c.bytes);
        ASSERT_EQ(snapshot.has_value(), c.reads) << c.name;
        if (snapshot)
            EXPECT_EQ(snapshot->longestRunningAgent, c.agent) << c.name;
    }
}

TEST_F(AgentPulse, BuildsFromTheRunningSessionsOnly)
{
    using S = AgentSession::Status;
    struct Case {
        const char* name;
        QList<AgentSession> sessions;
        qint64 running;
        std::optional<QString> longest;
        double duration;
    };
    const Case cases[] = {
        {"nothing at all", {}, 0, std::nullopt, 0},
        {"nothing running",
         {session("p", S::paused, 500), session("s", S::stopped, 400), session("c", S::completed, 300),
          session("e", S::error, 200)},
         0, std::nullopt, 0},
        {"one for 90 minutes", {session("a", S::running, 90)}, 1, u"a"_s, 5400},
        {"a tie keeps the first", {session("first", S::running, 30), session("second", S::running, 30)}, 2,
         u"first"_s, 1800},
        {"a strictly earlier start wins",
         {session("late", S::running, 10), session("early", S::running, 45), session("tie", S::running, 45)}, 3,
         u"early"_s, 2700},
        {"an older session that is not running does not count",
         {session("old", S::paused, 600), session("run", S::running, 5)}, 1, u"run"_s, 300},
    };
    state.setPendingApprovalCount(4);
    costs.setTodaySpendUSD(2.5);
    for (const Case& c : cases) {
        costs.setSessions(c.sessions);
        const AgentPulseSnapshot pulse = coordinator.buildAgentPulse();
        EXPECT_EQ(pulse.runningAgents, c.running) << c.name;
        EXPECT_EQ(pulse.longestRunningAgent, c.longest) << c.name;
        EXPECT_DOUBLE_EQ(pulse.longestRunningDuration, c.duration) << c.name;
        EXPECT_EQ(pulse.pendingApprovals, 4) << c.name;
        EXPECT_DOUBLE_EQ(pulse.costToday, 2.5) << c.name;
        EXPECT_FALSE(pulse.contextWindowWarning) << c.name;
        EXPECT_EQ(pulse.generatedAt, kNow) << c.name;
    }
}

TEST_F(AgentPulse, TheAgentIdIsWrittenNotTheSessionId)
{
    costs.setSessions({session("agent-7", AgentSession::Status::running, 1)});
    coordinator.publishAgentPulse();
    const auto read = WidgetSnapshotStore::read<AgentPulseSnapshot>(QString(SnapshotKey::agentPulse));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->longestRunningAgent, u"agent-7"_s);
}

TEST_F(AgentPulse, PublishingWritesTheKeyAndReloadsNoKind)
{
    clock.set(utc(2001, 1, 1, 0, 1, 0));
    coordinator.publishAgentPulse();
    const std::optional<QByteArray> bytes = storedPulse();
    ASSERT_TRUE(bytes.has_value());
    EXPECT_TRUE(bytes->contains("\"generatedAt\":60")) << bytes->toStdString();
    EXPECT_TRUE(bytes->contains("\"runningAgents\":0")) << bytes->toStdString();
    EXPECT_FALSE(bytes->contains("longestRunningAgent")) << bytes->toStdString();
    EXPECT_TRUE(bytes->contains("\"contextWindowWarning\":false")) << bytes->toStdString();
    EXPECT_TRUE(reloads.isEmpty()) << reloads.join(',').toStdString();
}

TEST_F(AgentPulse, AnUnencodableSpendKeepsThePreviousPulse)
{
    costs.setTodaySpendUSD(1.5);
    coordinator.publishAgentPulse();
    const std::optional<QByteArray> before = storedPulse();
    ASSERT_TRUE(before.has_value());
    for (const double spend : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        costs.setTodaySpendUSD(spend);
        clock.advance(std::chrono::minutes(1));
        coordinator.publishAgentPulse();
        EXPECT_EQ(storedPulse(), before) << spend;
    }
    EXPECT_DOUBLE_EQ(WidgetSnapshotStore::read<AgentPulseSnapshot>(QString(SnapshotKey::agentPulse))->costToday, 1.5);
}

// The app's refresh until the widget host exists: the pulse from the shared
// services, then one request for every widget; per-kind requests are recorded.
TEST_F(AgentPulse, TheAppsRefreshPublishesThePulseAndRecordsReloads)
{
    auto& recorded = placeholder::WidgetTimelineReloads::shared();
    AgentCostService::shared().setSessions({session("shared-agent", AgentSession::Status::running, 2)});
    recorded.install();
    recorded.clear();

    placeholder::WidgetRefreshCoordinator::shared().refreshAll();
    const auto pulse = WidgetSnapshotStore::read<AgentPulseSnapshot>(QString(SnapshotKey::agentPulse));
    ASSERT_TRUE(pulse.has_value());
    EXPECT_EQ(pulse->longestRunningAgent, u"shared-agent"_s);
    EXPECT_EQ(pulse->generatedAt, kNow);
    // The review queue rides along, on the same clock and without a kind.
    const auto queue = WidgetSnapshotStore::read<PRReviewQueueSnapshot>(QString(SnapshotKey::prReviewQueue));
    ASSERT_TRUE(queue.has_value());
    EXPECT_EQ(queue->generatedAt, kNow);
    EXPECT_EQ(recorded.allReloads(), 1);
    EXPECT_TRUE(recorded.kinds().isEmpty());

    struct Case {
        std::optional<QString> kind;
        QStringList expected;
    };
    const Case cases[] = {
        {std::nullopt, {}},
        {u"FocusTimer"_s, {u"FocusTimer"_s}},
        {std::nullopt, {u"FocusTimer"_s}},
    };
    for (const Case& c : cases) {
        WidgetSnapshotStore::write(AgentPulseSnapshot::placeholder(), QString(SnapshotKey::focusTimer), c.kind);
        EXPECT_EQ(recorded.kinds(), c.expected) << c.kind.value_or(u"(none)"_s).toStdString();
    }
    EXPECT_EQ(recorded.allReloads(), 1);
    AgentCostService::shared().setSessions({});
    recorded.clear();
}
