#include "core/text/WordCase.h"
#include "engine/client/EngineConnection.h"
#include "engine/client/MarrowbyAPI.h"
#include "engine/supervisor/EngineLifecycleManager.h"
#include "hub/EngineStatusViewModel.h"
#include "hub/ExecApprovalsViewModel.h"
#include "hub/ExtensionsViewModel.h"
#include "hub/MarrowbyHub.h"
#include "state/ShellState.h"
#include "support/PollUntil.h"
#include "support/FakeHttpServer.h"
#include "support/MarrowbyProcess.h"
#include "support/RunTask.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QThread>
#include <QWebSocket>

using namespace pellory;
using namespace std::chrono_literals;
using pellory::test::FakeHttpServer;
using pellory::test::MarrowbyProcess;
using pellory::test::runTask;

namespace {

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 10s)
{
    return pellory::test::pollUntil(condition, timeout);
}

int post(const MarrowbyProcess& engine, const QString& path, const QJsonObject& body)
{
    QNetworkAccessManager network;
    QNetworkRequest request(engine.url(path));
    request.setRawHeader("Authorization", "Bearer " + engine.token());
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    QNetworkReply* reply = network.post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
    waitUntil([reply] { return reply->isFinished(); });
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    reply->deleteLater();
    return status;
}

// The engine client pointed at a running stand-in.
class StandInTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(engine.start()) << engine.errorString().toStdString();
        engine::MarrowbyAPI::Connection::configure(engine.baseUrl(), QString::fromUtf8(engine.token()));
    }
    MarrowbyProcess engine;
};

} // namespace

TEST(MarrowbyHub, SectionsGroupsAndSelection)
{
    ASSERT_EQ(marrowbysection::allCases().size(), 23);
    EXPECT_EQ(marrowbysection::title(MarrowbySection::hatch), "The Nest");
    EXPECT_EQ(marrowbysection::iconName(MarrowbySection::engineStatus), marrowbysection::iconName(MarrowbySection::models));
    EXPECT_EQ(marrowbysection::initRawValue("parallelDispatch"), MarrowbySection::parallelDispatch);
    EXPECT_EQ(marrowbysection::initRawValue("Overview"), std::nullopt);

    // Every section is reachable from the hub's own list, each exactly once.
    QList<MarrowbySection> listed;
    for (const auto& group : marrowbysection::sidebarGroups())
        listed += group.sections;
    EXPECT_EQ(listed.size(), 23);
    for (MarrowbySection section : marrowbysection::allCases())
        EXPECT_EQ(listed.count(section), 1) << marrowbysection::rawValue(section).toStdString();

    MarrowbyHubViewModel hub;
    EXPECT_EQ(hub.selectedSection(), MarrowbySection::overview);
    // The first row is Overview without a heading; headings are upper case.
    EXPECT_FALSE(hub.data(hub.index(0), MarrowbyHubViewModel::IsHeadingRole).toBool());
    EXPECT_TRUE(hub.data(hub.index(0), MarrowbyHubViewModel::IsSelectedRole).toBool());
    QStringList headings;
    for (int row = 0; row < hub.rowCount(); ++row) {
        if (hub.data(hub.index(row), MarrowbyHubViewModel::IsHeadingRole).toBool())
            headings << hub.data(hub.index(row), MarrowbyHubViewModel::TitleRole).toString();
    }
    EXPECT_EQ(headings, (QStringList{"AGENTS", "SKILLS & TOOLS", "WORKFLOWS", "INFRASTRUCTURE", "MONITORING",
                                     "SETTINGS", "ENGINE"}));
    QSignalSpy changed(&hub, &MarrowbyHubViewModel::selectedSectionChanged);
    hub.select("topology");
    hub.select("nonsense");
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(hub.screenUrl(), QUrl("qrc:/Pellory/Hub/NetworkTopologyView.qml"));
    hub.select("a2a");
    EXPECT_EQ(hub.screenUrl(), QUrl("qrc:/Pellory/Agents/A2AView.qml"));
    hub.select("logs");
    EXPECT_EQ(hub.screenUrl(), QUrl("qrc:/Pellory/DevEnv/LogsView.qml"));
    hub.select("models");
    EXPECT_EQ(hub.screenUrl(), QUrl("qrc:/Pellory/DevEnv/ModelsBrowserView.qml"));
    hub.select("agentCost");
    EXPECT_EQ(hub.screenProperties().value("screenName"), "AgentCostDashboardView");
    // Both agent sections open the workshop; channels and the audit log have screens of their own.
    hub.select("agents");
    EXPECT_EQ(hub.screenUrl(), QUrl("qrc:/Pellory/Agents/workshop/AgentWorkshopView.qml"));
    hub.select("templates");
    EXPECT_EQ(hub.screenUrl(), QUrl("qrc:/Pellory/Agents/workshop/AgentWorkshopView.qml"));
    hub.select("channels");
    EXPECT_EQ(hub.screenUrl(), QUrl("qrc:/Pellory/Agents/channels/ChannelsView.qml"));
    hub.select("audit");
    EXPECT_EQ(hub.screenUrl(), QUrl("qrc:/Pellory/Agents/audit/AuditLogView.qml"));
    // Skills and the tools browser share the "Skills & Tools" group.
    EXPECT_EQ(marrowbysection::sidebarGroups().at(2).sections, (QList<MarrowbySection>{MarrowbySection::skills, MarrowbySection::tools}));
    hub.select("skills");
    EXPECT_EQ(hub.screenUrl(), QUrl("qrc:/Pellory/Agents/skills/SkillsView.qml"));
    hub.select("hatch");
    EXPECT_EQ(hub.screenUrl(), QUrl("qrc:/Pellory/Agents/hatch/HatchView.qml"));
    hub.select("tools");
    EXPECT_EQ(hub.screenUrl(), QUrl("qrc:/Pellory/Agents/tools/ToolsBrowserView.qml"));
}

TEST_F(StandInTest, EngineStatusLoadsHealthNetworkAndSecurity)
{
    EngineStatusViewModel model;
    EngineLifecycleManager lifecycle;
    model.setLifecycle(&lifecycle);
    EXPECT_EQ(model.stateText(), "Stopped");
    EXPECT_EQ(model.stateTone(), "secondary");
    runTask(model.refresh());
    EXPECT_FALSE(model.isLoading());
    ASSERT_TRUE(model.hasHealth());
    EXPECT_EQ(model.healthStatus(), "ok");
    EXPECT_FALSE(model.healthVersion().isEmpty());
    EXPECT_EQ(model.healthAgents(), "0");
    ASSERT_TRUE(model.hasNetwork());
    EXPECT_EQ(model.networkConnected(), "No");
    EXPECT_FALSE(model.hasLatency());
    ASSERT_TRUE(model.hasSecurity());
    EXPECT_EQ(model.securityFlags(), "");
}

TEST(EngineStatus, FiguresAndFailures)
{
    FakeHttpServer server;
    bool healthy = true;
    server.on("/api/health/detail", [&](const FakeHttpServer::Request&) {
        return healthy ? FakeHttpServer::Response::json(200, R"({"status":"ok","version":"1.4.0"})")
                       : FakeHttpServer::Response::json(404, R"({"message":"gone"})");
    });
    server.on("/api/network/status", FakeHttpServer::Response::json(200, R"({"latency_ms":12.4,"peer_count":3})"));
    server.on("/api/security", FakeHttpServer::Response::json(200,
        R"({"core_protections":{"ssrf_protection":true,"capability_system":true,"path_traversal":false}})"));
    engine::MarrowbyAPI::Connection::configure(server.url("/"), QString("t"));
    EngineStatusViewModel model;
    runTask(model.refresh());
    EXPECT_EQ(model.healthAgents(), "0");
    EXPECT_EQ(model.networkLatency(), "12 ms");
    EXPECT_EQ(model.networkPeers(), "3");
    EXPECT_EQ(model.networkConnected(), "No");
    EXPECT_EQ(model.securityFlags(), "capability_system, ssrf_protection");

    // A failing refresh hides the cards.
    healthy = false;
    runTask(model.refresh());
    EXPECT_FALSE(model.hasHealth());
    EXPECT_TRUE(model.hasNetwork());
}

TEST(EngineStatus, ConfigLoadsSavesAndReportsAStaleTag)
{
    FakeHttpServer server;
    FakeHttpServer::Response getAnswer = FakeHttpServer::Response::json(200, R"({"raw":"a = 1\n","etag":"e1"})");
    FakeHttpServer::Response putAnswer = FakeHttpServer::Response::json(200, R"({"raw":"ignored","etag":"e2"})");
    server.on("/api/config", [&](const FakeHttpServer::Request& request) {
        return request.method == "PUT" ? putAnswer : getAnswer;
    });
    engine::MarrowbyAPI::Connection::configure(server.url("/"), QString("t"));
    EngineStatusViewModel model;
    model.setSavedMessageDuration(200ms);
    runTask(model.loadConfig());
    EXPECT_EQ(model.configToml(), "a = 1\n");
    EXPECT_EQ(model.configEtag(), "e1");

    model.setConfigToml("a = 2\n");
    runTask(model.saveConfig());
    EXPECT_EQ(model.configEtag(), "e2");
    EXPECT_EQ(model.configToml(), "a = 2\n"); // the editor keeps its text
    EXPECT_EQ(model.configMessage(), "Saved");
    const QJsonObject sent = QJsonDocument::fromJson(server.requests().last().body).object();
    EXPECT_EQ(sent.value("raw").toString(), "a = 2\n");
    EXPECT_EQ(sent.value("etag").toString(), "e1");
    EXPECT_TRUE(waitUntil([&] { return model.configMessage().isEmpty(); }, 3s));

    // The engine refuses an outdated tag: the message stays, the tag is kept.
    putAnswer = FakeHttpServer::Response::json(409, R"({"message":"config changed on disk"})");
    runTask(model.saveConfig());
    EXPECT_TRUE(model.configMessage().startsWith("Save failed: ")) << model.configMessage().toStdString();
    EXPECT_TRUE(model.configMessage().contains("config changed on disk"));
    EXPECT_EQ(model.configEtag(), "e2");
    QThread::msleep(300);
    QCoreApplication::processEvents();
    EXPECT_FALSE(model.configMessage().isEmpty());

    getAnswer = FakeHttpServer::Response::json(500, "{}");
    runTask(model.loadConfig(), 20s);
    EXPECT_EQ(model.configMessage(), "Failed to load config");
    EXPECT_EQ(model.configToml(), "a = 2\n");
}

TEST(EngineStatus, StateTextsFollowTheSupervisor)
{
    pellory::test::ScratchDir scratch;
    qputenv("MARROWBY_STATE_DIR", scratch.path().toLocal8Bit());
    EngineLifecycleManager lifecycle;
    lifecycle.setEngineExecutable("/nonexistent/marrowby");
    lifecycle.setBaseURLProvider([] { return QStringLiteral("http://127.0.0.1:9"); });
    EngineStatusViewModel model;
    model.setLifecycle(&lifecycle);
    QSignalSpy changed(&model, &EngineStatusViewModel::lifecycleChanged);
    runTask(lifecycle.start());
    EXPECT_GE(changed.count(), 2);
    EXPECT_EQ(model.stateText(), "Error: Marrowby binary not found in app bundle");
    EXPECT_EQ(model.stateTone(), "danger");
}

TEST_F(StandInTest, ApprovalsListAPushedRequestOnceAndAllowRemovesIt)
{
    ShellState state;
    state.setPendingApprovalCount(5);
    ExecApprovalsViewModel model;
    model.setState(&state);
    model.startListening();
    EXPECT_EQ(state.pendingApprovalCount(), 5); // opening the screen does not reset it
    QThread::msleep(300); // the event stream connects
    QCoreApplication::processEvents();

    // The same request pushed twice is listed once, with the fields of the first push.
    QJsonObject injected{{"request_id", "apr-1"}, {"agent_id", "agent-1"}, {"tool_name", "rm -rf ./build"},
                         {"risk_level", "high"}};
    ASSERT_EQ(post(engine, "/api/test/events", {{"event", "approval_requested"}, {"detail", injected}}), 202);
    injected.insert("tool_name", "something else");
    ASSERT_EQ(post(engine, "/api/test/events", {{"event", "approval_requested"}, {"detail", injected}}), 202);
    ASSERT_TRUE(waitUntil([&] { return model.count() == 1; }));

    // An agent asks for approval through its chat; the engine keeps that request.
    QNetworkAccessManager network;
    QNetworkRequest create(engine.url("/api/agents"));
    create.setRawHeader("Authorization", "Bearer " + engine.token());
    create.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    QNetworkReply* created = network.post(create, R"({"manifest_toml":"name = \"helper\"\n"})");
    ASSERT_TRUE(waitUntil([created] { return created->isFinished(); }));
    const QString agentId = QJsonDocument::fromJson(created->readAll()).object().value("agent_id").toString();
    ASSERT_FALSE(agentId.isEmpty());
    QWebSocket socket;
    QUrl socketUrl = engine.url("/api/agents/" + agentId + "/ws");
    socketUrl.setScheme("ws");
    QNetworkRequest socketRequest(socketUrl);
    socketRequest.setRawHeader("Authorization", "Bearer " + engine.token());
    socket.open(socketRequest);
    ASSERT_TRUE(waitUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }));
    socket.sendTextMessage(R"({"type":"message","content":"please run it [needs approval]"})");
    ASSERT_TRUE(waitUntil([&] { return model.count() == 2; }));
    EXPECT_EQ(state.pendingApprovalCount(), 2);
    EXPECT_EQ(model.data(model.index(0), ExecApprovalsViewModel::ToolNameRole), "rm -rf ./build");
    EXPECT_EQ(model.data(model.index(0), ExecApprovalsViewModel::RiskTextRole), "High");
    EXPECT_TRUE(model.data(model.index(0), ExecApprovalsViewModel::RiskIsHighRole).toBool());
    const QString realId = model.approvals().at(1).id;

    // Allow removes the entry the engine accepted and lowers the count.
    runTask(model.approve(realId));
    EXPECT_EQ(model.count(), 1);
    EXPECT_EQ(state.pendingApprovalCount(), 1);
    // The engine does not know the injected one: the row stays for another try.
    runTask(model.approve("apr-1"));
    EXPECT_EQ(model.count(), 1);
    EXPECT_EQ(state.pendingApprovalCount(), 1);
    model.stopListening();
}

TEST(Approvals, PushesThatAreNotRequestsAreDroppedAndFailedAnswersKeepTheRow)
{
    ShellState state;
    ExecApprovalsViewModel model;
    model.setState(&state);
    engine::EngineEventFrame frame;
    frame.event = engine::EngineEvent::approvalRequested;
    frame.payload = engine::AnyCodable::fromJson(QJsonObject{{"id", "x"}, {"tool_name", "ls"}});
    model.handlePush(engine::EnginePush::event(frame)); // lacks agent_id and requested_at
    frame.event = "agent_message";
    frame.payload = engine::AnyCodable::fromJson(QJsonObject{{"id", "y"}, {"agent_id", "a"}, {"tool_name", "ls"},
                                                             {"requested_at", "now"}});
    model.handlePush(engine::EnginePush::event(frame));
    model.handlePush(engine::EnginePush::engineDisconnected());
    EXPECT_EQ(model.count(), 0);

    frame.event = engine::EngineEvent::approvalRequested;
    model.handlePush(engine::EnginePush::event(frame));
    ASSERT_EQ(model.count(), 1);
    EXPECT_EQ(model.data(model.index(0), ExecApprovalsViewModel::RiskLevelRole).toString(), "");
    // The engine is unreachable: the row and the count stay.
    engine::MarrowbyAPI::Connection::configure(QUrl("http://127.0.0.1:9"), std::nullopt);
    runTask(model.approve("y"), 20s);
    EXPECT_EQ(model.count(), 1);
    EXPECT_EQ(state.pendingApprovalCount(), 1);
    EXPECT_EQ(pellory::capitalizedWords("very HIGH"), "Very High");
}

TEST(Extensions, LoadingErrorEmptyAndListStates)
{
    FakeHttpServer server;
    FakeHttpServer::Response listAnswer = FakeHttpServer::Response::json(200, R"({"extensions":[]})");
    server.on("/api/extensions", [&](const FakeHttpServer::Request&) { return listAnswer; });
    engine::MarrowbyAPI::Connection::configure(server.url("/"), QString("t"));
    ExtensionsViewModel model;
    QList<bool> loading;
    QObject::connect(&model, &ExtensionsViewModel::isLoadingChanged, &model, [&] { loading << model.isLoading(); });
    runTask(model.load());
    EXPECT_EQ(loading, (QList<bool>{true, false}));
    EXPECT_EQ(model.count(), 0);
    EXPECT_FALSE(model.hasError());

    listAnswer = FakeHttpServer::Response::json(200,
        R"({"extensions":[{"id":"gh","name":"GitHub","installed":true,"description":"Issues and pull requests"},{"id":"sl","name":"Slack","installed":false}]})");
    runTask(model.load());
    ASSERT_EQ(model.count(), 2);
    EXPECT_EQ(model.data(model.index(0), ExtensionsViewModel::DescriptionRole), "Issues and pull requests");
    EXPECT_EQ(model.data(model.index(1), ExtensionsViewModel::DescriptionRole), "");

    // An install that fails replaces the list with the error, though the entries stay.
    server.on("/api/extensions/install", FakeHttpServer::Response::json(400, R"({"message":"unknown extension"})"));
    runTask(model.install("sl"));
    EXPECT_TRUE(model.hasError());
    EXPECT_TRUE(model.errorMessage()->contains("unknown extension"));
    EXPECT_EQ(model.count(), 2);
    EXPECT_FALSE(model.installingId().has_value());

    // A load clears the error; a failing load keeps the old list.
    listAnswer = FakeHttpServer::Response::json(404, R"({"message":"no registry"})");
    runTask(model.load());
    EXPECT_TRUE(model.hasError());
    EXPECT_TRUE(model.errorMessage()->contains("no registry"));
    EXPECT_EQ(model.count(), 2);
}

TEST_F(StandInTest, ExtensionsInstallReloadsTheRegistry)
{
    ExtensionsViewModel model;
    runTask(model.load());
    ASSERT_GE(model.count(), 1);
    const QString id = model.extensions().first().id;
    QList<QString> installing;
    QObject::connect(&model, &ExtensionsViewModel::installingIdChanged, &model,
                     [&] { installing << model.installingIdText(); });
    runTask(model.install(id));
    EXPECT_EQ(installing, (QList<QString>{id, QString()}));
    EXPECT_FALSE(model.hasError());
    EXPECT_GE(model.count(), 1);
}

TEST(Extensions, ALoadWhileOneRunsDoesNothing)
{
    FakeHttpServer server;
    server.on("/api/extensions", FakeHttpServer::Response(200).pause(300ms).body(R"({"extensions":[]})"));
    engine::MarrowbyAPI::Connection::configure(server.url("/"), QString("t"));
    ExtensionsViewModel model;
    auto first = model.load();
    runTask(model.load());
    EXPECT_TRUE(model.isLoading());
    runTask(std::move(first));
    EXPECT_FALSE(model.isLoading());
    int listRequests = 0;
    for (const auto& request : server.requests())
        listRequests += request.path() == "/api/extensions" ? 1 : 0;
    EXPECT_EQ(listRequests, 1);
}
