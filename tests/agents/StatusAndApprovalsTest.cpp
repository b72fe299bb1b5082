// The live agent status (socket first, then polling) and the approval
// notifications, both against the stand-in.
#include "AgentsTestSupport.h"

#include "agents/AgentStatusStream.h"
#include "agents/ApprovalNotificationService.h"
#include "engine/client/EngineWebSocketClient.h"
#include "platform/notifications/NotificationCenter.h"
#include "support/RunTask.h"

using namespace pellory;
using namespace pellory::test;
using namespace std::chrono_literals;

namespace {

class StatusStreamTest : public StandIn {
protected:
    QJsonObject agentsUpdated(const QJsonArray& agents)
    {
        return QJsonObject{{"frames", QJsonArray{QJsonObject{{"type", "agents_updated"}, {"agents", agents}}}}};
    }
};

TEST_F(StatusStreamTest, GoesLiveOnTheFirstAgentAndPollsAfterANormalClose)
{
    const QString first = createAgent("researcher");
    const QString second = createAgent("coder");
    agents::AgentStatusStream stream;
    stream.setPollInterval(200ms);
    stream.start();
    ASSERT_TRUE(pollUntil([&] { return stream.isConnected(); }));
    ASSERT_TRUE(pollUntil([&] {
        return callEngine(engine, "GET", "/api/test/agents/" + first + "/chat").json["open_sockets"].toInt() == 1;
    }));
    EXPECT_EQ(callEngine(engine, "GET", "/api/test/agents/" + second + "/chat").json["open_sockets"].toInt(), 0);
    EXPECT_TRUE(stream.agentStates().isEmpty()); // nothing until the first update
    EXPECT_FALSE(stream.isPolling());

    // A second start does nothing.
    stream.start();

    const QJsonArray states{QJsonObject{{"id", "x1"}, {"name", "Scout"}, {"state", "running"}},
                            QJsonObject{{"id", "x2"}, {"name", "Smith"}, {"state", "idle"}}};
    ASSERT_EQ(callEngine(engine, "POST", "/api/test/agents/" + first + "/push", agentsUpdated(states)).status, 202);
    ASSERT_TRUE(pollUntil([&] { return stream.agentStates().size() == 2; }));
    EXPECT_EQ(stream.agentStates().at(0), (agents::AgentStatusInfo{"x1", "Scout", "running"}));
    EXPECT_EQ(stream.agentStates().at(1), (agents::AgentStatusInfo{"x2", "Smith", "idle"}));

    // Other frames change nothing; an empty update empties the list.
    QJsonObject other{{"frames", QJsonArray{QJsonObject{{"type", "text_delta"}, {"content", "hi"}},
                                            QJsonObject{{"type", "pong"}}}}};
    ASSERT_EQ(callEngine(engine, "POST", "/api/test/agents/" + first + "/push", other).status, 202);
    ASSERT_EQ(callEngine(engine, "POST", "/api/test/agents/" + first + "/push", agentsUpdated({})).status, 202);
    ASSERT_TRUE(pollUntil([&] { return stream.agentStates().isEmpty(); }));

    // The engine closes the socket normally: the live phase ends for good and
    // the agent list is polled, with names and states from REST.
    ASSERT_EQ(callEngine(engine, "POST", "/api/test/agents/" + first + "/push", QJsonObject{{"close", 1000}}).status, 202);
    ASSERT_TRUE(pollUntil([&] { return !stream.isConnected() && stream.isPolling(); }));
    ASSERT_TRUE(pollUntil([&] { return stream.agentStates().size() == 2; }));
    EXPECT_EQ(stream.agentStates().at(0).id, first);
    stream.start();
    EXPECT_FALSE(stream.isConnected());
}

TEST_F(StatusStreamTest, WithNoAgentsItPollsEveryIntervalAndNamesNamelessAgentsByTheirId)
{
    agents::AgentStatusStream stream;
    EXPECT_EQ(stream.pollInterval(), 10s);
    stream.setPollInterval(150ms);
    stream.start();
    ASSERT_TRUE(pollUntil([&] { return stream.isPolling(); }));
    EXPECT_FALSE(stream.isConnected());
    EXPECT_TRUE(stream.agentStates().isEmpty());

    // A later poll finds the agent that appeared meanwhile.
    const HttpResult created = callEngine(engine, "POST", "/api/agents", QJsonObject{{"manifest_toml", "model = \"m\"\n"}});
    ASSERT_EQ(created.status, 201);
    const QString id = created.json["agent_id"].toString();
    ASSERT_TRUE(pollUntil([&] { return stream.agentStates().size() == 1; }));
    const agents::AgentStatusInfo info = stream.agentStates().first();
    EXPECT_EQ(info.id, id);
    EXPECT_FALSE(info.name.isEmpty());
}

TEST(StatusStream, AnUnreachableEngineGoesStraightToPolling)
{
    engine::MarrowbyAPI::Connection::configure(QUrl("http://127.0.0.1:9"), std::nullopt);
    agents::AgentStatusStream stream;
    stream.setAgentStates({{"kept", "kept", "idle"}});
    stream.start();
    ASSERT_TRUE(pollUntil([&] { return stream.isPolling(); }, 30s));
    EXPECT_FALSE(stream.isConnected());
    EXPECT_EQ(stream.agentStates().size(), 1); // a failed poll keeps what was there
    engine::MarrowbyAPI::Connection::configure(engine::EngineConnection::defaultBaseURL(), std::nullopt);
}

// ---- approvals ----

struct Approvals {
    notifications::RecordingNotificationBackend backend;
    notifications::NotificationCenter center{&backend};
    agents::ApprovalNotificationService service;
    int pending = 0;
    bool allow = true;

    Approvals()
    {
        service.setCenter(&center);
        service.setRaisePendingCount([this] { ++pending; });
        service.setShouldNotify([this] { return allow; });
    }
};

engine::EnginePush approvalPush(const QJsonObject& payload, const QString& name = engine::EngineEvent::approvalRequested)
{
    return engine::EnginePush::event(
        engine::EngineEventFrame{name, engine::AnyCodable::fromJson(QJsonValue(payload)), QDateTime::currentDateTimeUtc(), std::nullopt});
}

QJsonObject request(const QString& id)
{
    return {{"id", id}, {"agent_id", "agent-7"}, {"agent_name", "Scout"}, {"tool_name", "shell"},
            {"requested_at", "2025-01-01T00:00:00Z"}};
}

TEST_F(StatusStreamTest, ApprovalEventsFromTheEngineCountAndNotifyOncePerId)
{
    Approvals approvals;
    approvals.service.startListening();
    approvals.service.startListening(); // no second task
    QThread::msleep(300); // the event stream connects
    QCoreApplication::processEvents();

    const QJsonObject detail{{"request_id", "apr-1"}, {"agent_id", "agent-1"}, {"agent_name", "Builder"},
                             {"tool_name", "rm <build>"}, {"action_summary", "Delete & rebuild"}, {"risk_level", "critical"}};
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(callEngine(engine, "POST", "/api/test/events", QJsonObject{{"event", "approval_requested"}, {"detail", detail}}).status, 202);
    // Missing the tool: dropped.
    ASSERT_EQ(callEngine(engine, "POST", "/api/test/events",
                         QJsonObject{{"event", "approval_requested"}, {"detail", QJsonObject{{"request_id", "apr-2"}, {"agent_id", "a"}}}})
                  .status,
              202);
    // Another event name with a valid request: ignored.
    ASSERT_EQ(callEngine(engine, "POST", "/api/test/events", QJsonObject{{"event", "tool_call"}, {"detail", detail}}).status, 202);
    // A last, distinct request proves the ones before were handled.
    ASSERT_EQ(callEngine(engine, "POST", "/api/test/events",
                         QJsonObject{{"event", "approval_requested"},
                                     {"detail", QJsonObject{{"request_id", "apr-3"}, {"agent_id", "agent-9"}, {"tool_name", "curl"}}}})
                  .status,
              202);
    ASSERT_TRUE(pollUntil([&] { return approvals.backend.shown.size() == 2; }));
    QThread::msleep(100);
    QCoreApplication::processEvents();
    EXPECT_EQ(approvals.pending, 2);
    ASSERT_EQ(approvals.backend.shown.size(), 2);

    const notifications::NotificationContent& first = approvals.backend.shown.at(0).content;
    EXPECT_EQ(first.title, "Agent Approval Required");
    EXPECT_EQ(first.body, "Builder wants to run rm &lt;build&gt;\nDelete &amp; rebuild");
    EXPECT_EQ(first.categoryIdentifier, "AGENT_APPROVAL");
    EXPECT_EQ(first.userInfo.value("approvalId"), "apr-1");
    EXPECT_EQ(first.userInfo.value("riskLevel"), "critical");
    EXPECT_TRUE(first.critical);
    EXPECT_EQ(first.threadIdentifier, "approval-apr-1");
    EXPECT_EQ(agents::ApprovalNotificationService::approvalNotification("a", "t", std::nullopt, std::nullopt, "apr-1").identifier,
              "approval-apr-1");
    // Without a name the agent is announced by its id, and a default text stands in for the summary.
    const notifications::NotificationContent& second = approvals.backend.shown.at(1).content;
    EXPECT_EQ(second.body, "agent-9 wants to run curl\nAn agent needs permission to execute a tool.");
    EXPECT_EQ(second.userInfo.value("riskLevel"), "unknown");
    EXPECT_FALSE(second.critical);
}

TEST(ApprovalNotifications, APayloadMissingARequiredKeyChangesNothing)
{
    Approvals approvals;
    for (const char* key : {"id", "agent_id", "tool_name", "requested_at"}) {
        QJsonObject payload = request("r1");
        payload.remove(key);
        runTask(approvals.service.handlePush(approvalPush(payload)));
    }
    runTask(approvals.service.handlePush(engine::EnginePush::engineDisconnected()));
    runTask(approvals.service.handlePush(approvalPush(request("r1"), "agent.approval_resolved")));
    runTask(approvals.service.handlePush(approvalPush(request("r1"), "Agent.Approval_Requested")));
    EXPECT_EQ(approvals.pending, 0);
    EXPECT_TRUE(approvals.service.seenIds().isEmpty());
    EXPECT_TRUE(approvals.backend.shown.isEmpty());
}

TEST(ApprovalNotifications, TheTwoHundredAndFirstIdResetsTheMemory)
{
    Approvals approvals;
    approvals.allow = false; // the profile refuses: still counted
    for (int i = 1; i <= 200; ++i)
        runTask(approvals.service.handlePush(approvalPush(request(QString::number(i)))));
    EXPECT_EQ(approvals.service.seenIds().size(), 200);
    runTask(approvals.service.handlePush(approvalPush(request("1"))));
    EXPECT_EQ(approvals.pending, 200); // a repeat
    runTask(approvals.service.handlePush(approvalPush(request("201"))));
    EXPECT_EQ(approvals.service.seenIds(), QSet<QString>{"201"});
    runTask(approvals.service.handlePush(approvalPush(request("1"))));
    EXPECT_EQ(approvals.pending, 202); // forgotten, so new again
    EXPECT_TRUE(approvals.backend.shown.isEmpty());
}

TEST(ApprovalNotifications, RefusedAuthorisationPostsNothingButCounts)
{
    Approvals approvals;
    approvals.backend.available = false;
    runTask(approvals.service.handlePush(approvalPush(request("x"))));
    QCoreApplication::processEvents();
    EXPECT_EQ(approvals.pending, 1);
    EXPECT_TRUE(approvals.backend.shown.isEmpty());
}

} // namespace
