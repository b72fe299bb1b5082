#include "AppTestSupport.h"

#include "app/cards/DashboardCards.h"
#include "hub/NetworkTopologyViewModel.h"
#include "hub/OverviewDashboardViewModel.h"
#include "engine/client/MarrowbyAPI.h"
#include "support/FakeHttpServer.h"
#include "support/RunTask.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <limits>

using namespace pellory;
using namespace std::chrono_literals;
using pellory::test::FakeHttpServer;
using pellory::test::runTask;

namespace {

QVariantMap card(const QVariantList& cards, int index)
{
    return cards.value(index).toMap();
}

} // namespace

TEST(OverviewDashboard, FormatsAndColours)
{
    struct Uptime {
        double seconds;
        const char* text;
    };
    for (const auto& c : {Uptime{59, "0m"}, Uptime{3599, "59m"}, Uptime{3600, "1h 0m"}, Uptime{90061, "25h 1m"},
                          Uptime{59.9, "0m"}, Uptime{std::nan(""), "0m"}})
        EXPECT_EQ(OverviewDashboardViewModel::formatUptime(c.seconds), c.text) << c.seconds;
    struct Tone {
        const char* state;
        const char* tone;
    };
    for (const auto& c : {Tone{"running", "success"}, Tone{"idle", "secondary"}, Tone{"error", "danger"},
                          Tone{"paused", "warning"}, Tone{"Running", "secondary"}})
        EXPECT_EQ(OverviewDashboardViewModel::stateTone(c.state), c.tone) << c.state;
    EXPECT_EQ(OverviewDashboardViewModel::auditIcon(QString("agent_spawn")), "person.badge.plus");
    EXPECT_EQ(OverviewDashboardViewModel::auditIcon(QString("workflow_run")), "arrow.triangle.branch");
    EXPECT_EQ(OverviewDashboardViewModel::auditIcon(QString("AGENT_SPAWN")), "circle.fill");
    EXPECT_EQ(OverviewDashboardViewModel::auditIcon(std::nullopt), "circle.fill");
}

TEST(OverviewDashboard, FiguresFromTheEngineAndTheStream)
{
    FakeHttpServer server;
    server.on("/api/health/detail", FakeHttpServer::Response::json(200,
        R"({"status":"OK","version":"1.4.0","uptime_seconds":90061,"agent_count":3})"));
    server.on("/api/usage/summary", FakeHttpServer::Response::json(200,
        R"({"agent_count":4,"call_count":120,"total_cost_usd":1234.5})"));
    server.on("/api/agents", FakeHttpServer::Response::json(200, R"([{"id":"a1"},{"id":"a2","name":"Two","status":"running"}])"));
    QJsonArray entries;
    for (int i = 0; i < 25; ++i)
        entries.append(QJsonObject{{"id", QString::number(i)}, {"action", i == 0 ? "AGENT_SPAWN" : "chat_send"},
                                   {"outcome", i == 1 ? "denied" : "success"}});
    server.on("/api/audit/recent", FakeHttpServer::Response::json(200, QJsonDocument(QJsonObject{{"entries", entries}}).toJson()));
    engine::MarrowbyAPI::Connection::configure(server.url("/"), QString("t"));

    agents::AgentStatusStream& stream = *agents::AgentStatusStream::shared();
    stream.setAgentStates({{"s1", "one", "running"}, {"s2", "two", "idle"}, {"s3", "three", "idle"},
                           {"s4", "four", "idle"}, {"s5", "five", "paused"}});
    OverviewDashboardViewModel model;
    runTask(model.load());
    EXPECT_EQ(model.agentsValue(), "3");
    EXPECT_EQ(model.sessionsValue(), "4");
    EXPECT_EQ(model.spendValue(), "$1234.50");
    EXPECT_EQ(model.statusValue(), "Ok");
    EXPECT_FALSE(model.statusOk()); // "OK" is not "ok"
    EXPECT_EQ(model.uptimeText(), "Uptime: 25h 1m");
    EXPECT_EQ(model.versionText(), "v1.4.0");
    EXPECT_EQ(model.agentCards().size(), 5); // the stream wins
    const QVariantList rows = model.auditRows();
    ASSERT_EQ(rows.size(), 10);
    EXPECT_EQ(rows[0].toMap().value("icon"), "circle.fill");
    EXPECT_FALSE(rows[1].toMap().value("outcomeSuccess").toBool());

    // Without stream states the loaded agents show, named by id when nameless.
    stream.setAgentStates({});
    ASSERT_EQ(model.agentCards().size(), 2);
    EXPECT_EQ(card(model.agentCards(), 0).value("name"), "a1");
    EXPECT_EQ(card(model.agentCards(), 0).value("state"), "unknown");
    EXPECT_EQ(card(model.agentCards(), 0).value("tone"), "secondary");
}

TEST(OverviewDashboard, AnUnreachableEngineFallsBackQuietly)
{
    engine::MarrowbyAPI::Connection::configure(QUrl("http://127.0.0.1:9"), std::nullopt);
    agents::AgentStatusStream::shared()->setAgentStates({});
    OverviewDashboardViewModel model;
    runTask(model.load(), 30s);
    EXPECT_FALSE(model.isLoadingAudit());
    EXPECT_EQ(model.agentsValue(), "0");
    EXPECT_EQ(model.sessionsValue(), "0");
    EXPECT_EQ(model.spendValue(), "$0.00");
    EXPECT_EQ(model.statusValue(), "Unknown");
    EXPECT_FALSE(model.hasHealth());
    EXPECT_TRUE(model.agentCards().isEmpty());
    EXPECT_TRUE(model.auditRows().isEmpty());
}

TEST(NetworkTopology, StatusAgentsAndKeptDataAfterAFailure)
{
    EXPECT_EQ(NetworkTopologyViewModel::latencyText(12.9), "12ms");
    EXPECT_EQ(NetworkTopologyViewModel::latencyText(std::nullopt), "—");
    EXPECT_EQ(NetworkTopologyViewModel::latencyText(std::numeric_limits<double>::infinity()), "—");

    FakeHttpServer server;
    bool up = true;
    const auto answer = [&](const char* json) {
        return [&up, body = QByteArray(json)](const FakeHttpServer::Request&) {
            return up ? FakeHttpServer::Response::json(200, body) : FakeHttpServer::Response::json(404, "{}");
        };
    };
    server.on("/api/comms/topology", answer(R"({"agents":[]})"));
    server.on("/api/a2a/agents", answer(R"({"agents":[{"id":"x1","url":"https://peer.invalid"},{"id":"x2","name":"Peer"}]})"));
    server.on("/api/network/status", answer(R"({"latency_ms":12.9})"));
    engine::MarrowbyAPI::Connection::configure(server.url("/"), QString("t"));

    NetworkTopologyViewModel model;
    EXPECT_TRUE(model.showEmptyState()); // before the first load
    runTask(model.load());
    EXPECT_EQ(model.peersText(), "0");
    EXPECT_EQ(model.latencyText(), "12ms");
    EXPECT_EQ(model.connectionText(), "Offline");
    EXPECT_TRUE(model.localAgents().isEmpty());
    EXPECT_FALSE(model.showEmptyState()); // a topology arrived, even without agents
    ASSERT_EQ(model.externalAgentRows().size(), 2);
    EXPECT_EQ(model.externalAgentRows()[0].toMap().value("title"), "x1");
    EXPECT_EQ(model.externalAgentRows()[1].toMap().value("url"), "");

    up = false;
    runTask(model.load());
    EXPECT_EQ(model.externalAgentRows().size(), 2);
    EXPECT_TRUE(model.hasStatus());
}

TEST(NetworkTopology, NothingFromTheEngineShowsTheEmptyState)
{
    engine::MarrowbyAPI::Connection::configure(QUrl("http://127.0.0.1:9"), std::nullopt);
    NetworkTopologyViewModel model;
    runTask(model.load(), 30s);
    EXPECT_TRUE(model.showEmptyState());
    EXPECT_FALSE(model.hasStatus());
}

TEST(DashboardCards, ConnectedKindsAreCountedOnce)
{
    using data::IntegrationConnection;
    using data::IntegrationType;
    const auto connection = [](IntegrationType type, bool connected) {
        IntegrationConnection c;
        c.type = type;
        c.isConnected = connected;
        return c;
    };
    EXPECT_EQ(ConnectedIntegrationsStatCard::connectedCount({}), 0);
    EXPECT_EQ(ConnectedIntegrationsStatCard::connectedCount({connection(IntegrationType::vercel, true),
                                                             connection(IntegrationType::vercel, true),
                                                             connection(IntegrationType::vercel, true)}),
              1);
    EXPECT_EQ(ConnectedIntegrationsStatCard::connectedCount({connection(IntegrationType::slack, false),
                                                             connection(IntegrationType::slack, true),
                                                             connection(IntegrationType::notion, false)}),
              1);
    QList<IntegrationConnection> all;
    for (IntegrationType type : data::allIntegrationTypes())
        all.append(connection(type, true));
    EXPECT_EQ(ConnectedIntegrationsStatCard::connectedCount(all), 14);
    EXPECT_EQ(ConnectedIntegrationsStatCard::metadata().displayName, "Integrations");
    EXPECT_EQ(QuickActionsCard::metadata().size, ComponentSize::medium);
    EXPECT_EQ(EngineHealthBadge::metadata().category, "system");
    EXPECT_EQ(EngineStatusWidget::metadata().size, ComponentSize::large);
    // The card's entry is the catalogue's own.
    EXPECT_EQ(&EngineStatusWidget::metadata(), &componentcatalogue::entry("engine-status-widget"));
}

