// The agent screens' engine work against the stand-in: chat sessions, stop,
// clone and delete with their short result texts, agent-to-agent discovery
// and sending, and ids that must never reach the engine.
#include "AgentsTestSupport.h"

#include "agents/A2AViewModel.h"
#include "agents/AgentDetailViewModel.h"
#include "agents/AgentSessionsViewModel.h"
#include "agents/AgentsViewModel.h"
#include "core/json/Json.h"
#include "support/FakeHttpServer.h"
#include "support/RunTask.h"

#include <QElapsedTimer>
#include <QSignalSpy>

using namespace pellory;
using namespace pellory::agents;
using namespace std::chrono_literals;
using pellory::test::callEngine;
using pellory::test::FakeHttpServer;
using pellory::test::pollUntil;
using pellory::test::runTask;
using pellory::test::StandIn;

namespace {

engine::AgentSummary summary(const QString& id, const QString& name)
{
    engine::AgentSummary agent;
    agent.id = id;
    agent.name = name;
    return agent;
}

QStringList ids(const QList<engine::AgentSessionSummary>& sessions)
{
    QStringList list;
    for (const auto& session : sessions)
        list << session.id;
    return list;
}

QStringList activeIds(const QList<engine::AgentSessionSummary>& sessions)
{
    QStringList list;
    for (const auto& session : sessions)
        if (session.isActive)
            list << session.id;
    return list;
}

using AgentChats = StandIn;
using AgentActions = StandIn;
using AgentToAgent = StandIn;

} // namespace

TEST_F(AgentChats, CreateSwitchDeleteAndCompact)
{
    const QString id = createAgent(QStringLiteral("Chatty"));
    AgentSessionsViewModel model;
    runTask(model.load(id));
    EXPECT_EQ(model.agentId(), id);
    EXPECT_TRUE(model.sessions().isEmpty());

    runTask(model.createSession());
    runTask(model.createSession());
    ASSERT_EQ(model.sessions().size(), 2);
    EXPECT_FALSE(model.isLoading());
    const QStringList created = ids(model.sessions());

    // The engine's new active marker shows after the reload.
    runTask(model.switchSession(created[1]));
    EXPECT_EQ(activeIds(model.sessions()), QStringList{created[1]});
    runTask(model.switchSession(created[0]));
    EXPECT_EQ(activeIds(model.sessions()), QStringList{created[0]});

    // A delete removes the row without a reload; the engine forgot it too.
    QSignalSpy loading(&model, &AgentSessionsViewModel::isLoadingChanged);
    runTask(model.deleteSession(model.sessions()[0]));
    EXPECT_EQ(ids(model.sessions()), QStringList{created[1]});
    EXPECT_EQ(loading.count(), 0);
    AgentSessionsViewModel fresh;
    runTask(fresh.load(id));
    EXPECT_EQ(ids(fresh.sessions()), QStringList{created[1]});

    // Compact reaches the engine, and its failure shows nothing and changes nothing.
    runTask(model.compact());
    addFault({{"method", "POST"}, {"path", "/api/agents/" + id + "/session/compact"}, {"status", 500}});
    runTask(model.compact());
    EXPECT_EQ(ids(model.sessions()), QStringList{created[1]});
}

TEST_F(AgentChats, FailedRequestsLeaveTheListOrEmptyIt)
{
    const QString id = createAgent(QStringLiteral("Chatty"));
    AgentSessionsViewModel model;
    runTask(model.load(id));
    runTask(model.createSession());
    ASSERT_EQ(model.sessions().size(), 1);
    const QString only = model.sessions()[0].id;

    const struct {
        const char* method;
        QString path;
        std::function<QCoro::Task<>()> action;
    } failures[] = {
        {"POST", "/api/agents/" + id + "/sessions", [&] { return model.createSession(); }},
        {"POST", "/api/agents/" + id + "/sessions/" + only + "/switch", [&] { return model.switchSession(only); }},
        {"DELETE", "/api/sessions/" + only, [&] { return model.deleteSession(model.sessions()[0]); }},
    };
    for (const auto& failure : failures) {
        addFault({{"method", failure.method}, {"path", failure.path}, {"status", 409}, {"body", "no"}});
        runTask(failure.action());
        EXPECT_EQ(ids(model.sessions()), QStringList{only}) << failure.method << " " << failure.path.toStdString();
    }
    // A failed load empties the list.
    addFault({{"method", "GET"}, {"path", "/api/agents/" + id + "/sessions"}, {"status", 404}});
    runTask(model.load(id));
    EXPECT_TRUE(model.sessions().isEmpty());
    EXPECT_FALSE(model.isLoading());
}

TEST_F(AgentActions, StoppedShowsForTwoSeconds)
{
    const QString id = createAgent(QStringLiteral("Runner"));
    AgentsViewModel list;
    AgentDetailViewModel detail;
    detail.setAgent(summary(id, QStringLiteral("Runner")));
    detail.setViewModel(&list);

    runTask(detail.stopAgent());
    QElapsedTimer shown;
    shown.start();
    EXPECT_EQ(detail.actionMessage(), QStringLiteral("Stopped"));
    EXPECT_FALSE(detail.isStopping());
    EXPECT_EQ(callEngine(engine, "GET", "/api/agents/" + id).json.toObject().value("status").toString(), "stopped");
    // The list behind the screen is not reloaded.
    EXPECT_EQ(list.count(), 0);

    ASSERT_TRUE(pollUntil([&] { return !detail.hasActionMessage(); }, 10s));
    EXPECT_GE(shown.elapsed(), 1900);

    addFault({{"method", "POST"}, {"path", "/api/agents/" + id + "/stop"}, {"status", 500}});
    runTask(detail.stopAgent());
    EXPECT_EQ(detail.actionMessage(), QStringLiteral("Stop failed"));
}

TEST_F(AgentActions, ClonedShowsBeforeTheReloadEnds)
{
    const QString id = createAgent(QStringLiteral("Original"));
    AgentsViewModel list;
    AgentDetailViewModel detail;
    detail.setAgent(summary(id, QStringLiteral("Original")));
    detail.setViewModel(&list);

    // The reload after the clone is held back a while.
    addFault({{"method", "GET"}, {"path", "/api/agents"}, {"delay", 1500}});
    detail.startClone();
    EXPECT_TRUE(detail.isCloning());
    ASSERT_TRUE(pollUntil([&] { return detail.actionMessage() == QStringLiteral("Cloned"); }, 10s));
    EXPECT_TRUE(detail.isCloning());
    EXPECT_TRUE(list.isLoading());

    ASSERT_TRUE(pollUntil([&] { return !detail.isCloning(); }, 10s));
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.agents()[1].name, QStringLiteral("Original (copy)"));
    // The screen keeps its agent.
    EXPECT_EQ(detail.agentId(), id);

    addFault({{"method", "POST"}, {"path", "/api/agents/" + id + "/clone"}, {"status", 500}, {"body", "full"}});
    QSignalSpy loads(&list, &AgentsViewModel::isLoadingChanged);
    runTask(detail.cloneAgent());
    EXPECT_EQ(detail.actionMessage(), QStringLiteral("Clone failed"));
    EXPECT_FALSE(detail.isCloning());
    EXPECT_EQ(loads.count(), 0);
}

TEST_F(AgentActions, DeleteReloadsAndLeavesOrSaysItFailed)
{
    const QString keep = createAgent(QStringLiteral("Keep"));
    const QString id = createAgent(QStringLiteral("Doomed"));
    AgentsViewModel list;
    AgentDetailViewModel detail;
    detail.setAgent(summary(id, QStringLiteral("Doomed")));
    detail.setViewModel(&list);
    QSignalSpy back(&detail, &AgentDetailViewModel::backRequested);

    addFault({{"method", "DELETE"}, {"path", "/api/agents/" + id}, {"status", 409}, {"body", "in use"}});
    runTask(detail.deleteAgent());
    EXPECT_EQ(detail.actionMessage(), QStringLiteral("Delete failed"));
    EXPECT_EQ(back.count(), 0);
    EXPECT_EQ(list.count(), 0);
    EXPECT_FALSE(detail.isDeleting());

    runTask(detail.deleteAgent());
    EXPECT_EQ(back.count(), 1);
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.agents()[0].id, keep);
    EXPECT_FALSE(detail.isDeleting());
    EXPECT_EQ(callEngine(engine, "GET", "/api/agents/" + id).status, 404);
}

TEST_F(AgentToAgent, DiscoverFailureShowsTheClientsText)
{
    A2AViewModel model;
    model.setDiscoverURL(QStringLiteral("https://agent.example.com"));
    addFault({{"method", "POST"}, {"path", "/api/a2a/discover"}, {"status", 500}, {"body", "directory offline"}});
    runTask(model.discover());
    EXPECT_EQ(model.discoverResult(),
              QStringLiteral("Error: Marrowby API error 500 at /api/a2a/discover: directory offline"));
    EXPECT_EQ(model.discoverURL(), QStringLiteral("https://agent.example.com"));
    EXPECT_FALSE(model.isDiscovering());
    EXPECT_TRUE(model.externalAgents().isEmpty());

    runTask(model.discover());
    EXPECT_EQ(model.discoverResult(), QStringLiteral("Discovered: agent.example.com"));
    EXPECT_EQ(model.discoverURL(), QString());
    ASSERT_EQ(model.externalAgents().size(), 1);

    // A second discovery of the same agent is listed again; a load replaces the list.
    model.setDiscoverURL(QStringLiteral("https://agent.example.com"));
    runTask(model.discover());
    EXPECT_EQ(model.externalAgents().size(), 2);
    runTask(model.loadAgents());
    EXPECT_EQ(model.externalAgents().size(), 2);
    addFault({{"method", "GET"}, {"path", "/api/a2a/agents"}, {"status", 404}});
    runTask(model.loadAgents());
    EXPECT_TRUE(model.externalAgents().isEmpty());
    EXPECT_FALSE(model.isLoadingAgents());
}

TEST_F(AgentToAgent, SendsToTheSelectedAgentOnly)
{
    A2AViewModel model;
    model.setDiscoverURL(QStringLiteral("https://helper.example.org/a2a"));
    runTask(model.discover());
    ASSERT_EQ(model.externalAgents().size(), 1);

    // No target: nothing is sent and nothing changes.
    model.setTaskMessage(QStringLiteral("  "));
    QSignalSpy sending(&model, &A2AViewModel::isSendingChanged);
    runTask(model.sendTask());
    EXPECT_EQ(sending.count(), 0);
    EXPECT_FALSE(model.sendResult().has_value());

    // A target without an address: the same.
    engine::A2AAgent noUrl;
    noUrl.id = QStringLiteral("x");
    model.setSelectedAgentForTask(noUrl);
    runTask(model.sendTask());
    EXPECT_EQ(sending.count(), 0);

    model.selectAgentAt(0);
    runTask(model.sendTask());
    ASSERT_EQ(model.taskHistory().size(), 1);
    EXPECT_EQ(model.sendResult(), QStringLiteral("Task sent: ") + model.taskHistory()[0].id);
    // The spaces went out unchanged.
    EXPECT_EQ(model.taskHistory()[0].result, QStringLiteral("Received:   "));
    EXPECT_EQ(model.taskMessage(), QString());
    EXPECT_TRUE(model.hasSelectedAgent());

    model.setTaskMessage(QStringLiteral("second"));
    runTask(model.sendTask());
    ASSERT_EQ(model.taskHistory().size(), 2);
    EXPECT_EQ(model.taskHistory()[0].result, QStringLiteral("Received: second"));

    addFault({{"method", "POST"}, {"path", "/api/a2a/send"}, {"status", 502}, {"body", "unreachable"}});
    model.setTaskMessage(QStringLiteral("third"));
    runTask(model.sendTask());
    EXPECT_EQ(model.sendResult(), QStringLiteral("Error: Marrowby API error 502 at /api/a2a/send: unreachable"));
    EXPECT_EQ(model.taskMessage(), QStringLiteral("third"));
    EXPECT_EQ(model.taskHistory().size(), 2);
    EXPECT_FALSE(model.isSending());
}

TEST(AgentIds, DotIdsAreNeverSent)
{
    FakeHttpServer server;
    server.on("/", FakeHttpServer::Response::json(200, R"({"ok":true})"));
    engine::MarrowbyAPI::Connection::configure(server.baseUrl(), QStringLiteral("t"));
    const auto requestsToAgents = [&] {
        int count = 0;
        for (const auto& request : server.requests())
            if (request.path().startsWith("/api/agents") || request.path().startsWith("/api/sessions"))
                ++count;
        return count;
    };
    for (const QString& id : {QStringLiteral(".."), QStringLiteral("."), QString()}) {
        AgentsViewModel list;
        AgentDetailViewModel detail;
        detail.setAgent(summary(id, QStringLiteral("x")));
        detail.setViewModel(&list);
        runTask(detail.stopAgent());
        EXPECT_EQ(detail.actionMessage(), QStringLiteral("Stop failed")) << id.toStdString();
        runTask(detail.cloneAgent());
        EXPECT_EQ(detail.actionMessage(), QStringLiteral("Clone failed")) << id.toStdString();
        runTask(detail.deleteAgent());
        EXPECT_EQ(detail.actionMessage(), QStringLiteral("Delete failed")) << id.toStdString();
        AgentSessionsViewModel sessions;
        runTask(sessions.load(id));
        runTask(sessions.createSession());
        runTask(sessions.compact());
        EXPECT_TRUE(sessions.sessions().isEmpty());
    }
    EXPECT_EQ(requestsToAgents(), 0);
    engine::MarrowbyAPI::Connection::configure(engine::EngineConnection::defaultBaseURL(), std::nullopt);
}
