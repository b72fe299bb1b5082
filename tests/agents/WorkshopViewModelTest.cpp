// The workshop's view model against a scripted engine: loads, the gallery it
// builds and filters, the forms it opens, stop-all and delete.
#include "agents/workshop/AgentWorkshopViewModel.h"
#include "engine/client/EngineConnection.h"
#include "engine/client/MarrowbyAPI.h"
#include "support/FakeHttpServer.h"
#include "support/PollUntil.h"
#include "support/RunTask.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using namespace pellory;
using namespace pellory::agents;
using namespace std::chrono_literals;
using pellory::test::FakeHttpServer;
using pellory::test::runTask;

namespace {

class Workshop : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::MarrowbyAPI::Connection::configure(server.baseUrl(), QStringLiteral("t"));
        server.on("GET", "/api/templates",
                  FakeHttpServer::Response::json(
                      200, R"({"templates":[{"name":"coder","model":"claude-opus-4","skills":["git","shell","web"]},
                                             {"name":"note_taker","description":"Keeps notes"}]})"));
    }
    void TearDown() override
    {
        engine::MarrowbyAPI::Connection::configure(engine::EngineConnection::defaultBaseURL(), std::nullopt);
    }
    [[nodiscard]] QList<QByteArray> calls() const
    {
        QList<QByteArray> list;
        // The client's event stream is not the workshop's.
        for (const auto& request : server.requests())
            if (!request.path().endsWith("/stream"))
                list.append(request.method + ' ' + request.path());
        return list;
    }
    // The list the next loads get; later calls replace it.
    void serveAgents(QByteArray json)
    {
        const bool first = agentsJson.isEmpty();
        agentsJson = std::move(json);
        if (first)
            server.on("/api/agents", [this](const FakeHttpServer::Request&) {
                return FakeHttpServer::Response::json(200, agentsJson);
            });
    }

    FakeHttpServer server;
    QByteArray agentsJson;
};

QList<QString> ids(const QList<WorkshopTemplate>& entries)
{
    QList<QString> list;
    for (const auto& entry : entries)
        list.append(entry.id);
    return list;
}

} // namespace

TEST_F(Workshop, LoadAllFillsAgentsAndTheGalleryInOrder)
{
    serveAgents(R"([{"id":"a1","name":"Scout"},{"id":"a2"}])");
    AgentWorkshopViewModel model;
    runTask(model.loadAll());
    ASSERT_EQ(model.agents().size(), 2);
    EXPECT_EQ(model.defaultAgentId(), "a1");
    const auto gallery = model.galleryTemplates();
    ASSERT_EQ(gallery.size(), 12);
    EXPECT_EQ(gallery.first().id, "bundled-analyst");
    EXPECT_EQ(gallery[3].name, "Code Reviewer");
    // The engine's coder is a second entry beside the app's own.
    EXPECT_EQ(ids(gallery).mid(10), (QList<QString>{"engine-coder", "engine-note_taker"}));
    EXPECT_TRUE(ids(gallery).contains("bundled-coder"));
    EXPECT_EQ(gallery[11].name, "Note Taker");
    EXPECT_EQ(model.galleryCount(), 12);
}

TEST_F(Workshop, NoAgentsGiveAnEmptyDefaultAndSearchIsCaseInsensitiveOnNameOrId)
{
    serveAgents(R"([])");
    AgentWorkshopViewModel model;
    runTask(model.loadAgents());
    EXPECT_TRUE(model.agents().isEmpty());
    EXPECT_EQ(model.defaultAgentId(), "");

    serveAgents(R"([{"id":"x-1","name":"research scout"},{"id":"HELPER-2"},{"id":"z","name":"Other"}])");
    runTask(model.loadAgents());
    model.setAgentSearchText(QStringLiteral("SCOUT"));
    ASSERT_EQ(model.filteredAgents().size(), 1);
    EXPECT_EQ(model.filteredAgents().first().id, "x-1");
    model.setAgentSearchText(QStringLiteral("helper"));
    ASSERT_EQ(model.filteredAgents().size(), 1);
    EXPECT_EQ(model.filteredAgents().first().id, "HELPER-2");
}

TEST_F(Workshop, AFailedLoadKeepsTheAgentsAndShowsTheError)
{
    bool healthy = true;
    server.on("/api/agents", [&](const FakeHttpServer::Request&) {
        return healthy ? FakeHttpServer::Response::json(200, R"([{"id":"a1"}])")
                       : FakeHttpServer::Response::json(500, R"({"error":"engine is busy"})");
    });
    AgentWorkshopViewModel model;
    runTask(model.loadAgents());
    healthy = false;
    runTask(model.loadAgents());
    ASSERT_EQ(model.agents().size(), 1);
    ASSERT_TRUE(model.agentErrorMessage().has_value());
    EXPECT_TRUE(model.agentErrorMessage()->contains("engine is busy")) << model.agentErrorMessage()->toStdString();
    healthy = true;
    runTask(model.loadAgents());
    EXPECT_FALSE(model.agentErrorMessage().has_value());
}

TEST_F(Workshop, ASecondLoadWhileOneRunsSendsNothing)
{
    server.on("GET", "/api/agents", FakeHttpServer::Response(200).pause(300ms).header("Content-Type", "application/json")
                                        .body(R"([{"id":"a1"}])"));
    AgentWorkshopViewModel model;
    auto first = model.loadAgents();
    runTask(model.loadAgents(), 100ms);
    runTask(std::move(first));
    EXPECT_EQ(calls().count("GET /api/agents"), 1);
    EXPECT_EQ(model.agents().size(), 1);
}

TEST_F(Workshop, AFailedTemplateLoadKeepsTheEngineTemplates)
{
    AgentWorkshopViewModel model;
    runTask(model.loadTemplates());
    ASSERT_EQ(model.engineTemplates().size(), 2);
    server.on("GET", "/api/templates", FakeHttpServer::Response::json(503, R"({"error":"down"})"));
    runTask(model.loadTemplates());
    EXPECT_EQ(model.engineTemplates().size(), 2);
    EXPECT_EQ(model.bundledTemplates().size(), 10);
    EXPECT_FALSE(model.isLoadingTemplates());
}

TEST_F(Workshop, TierFilterAndSearchNarrowTheGallery)
{
    AgentWorkshopViewModel model;
    runTask(model.loadTemplates());
    model.setTierFilter(WorkshopTemplateTier::bundled);
    model.setGallerySearchText(QStringLiteral("CODE"));
    // Name, description or a tag; only the app's own templates.
    EXPECT_EQ(ids(model.filteredGalleryTemplates()), (QList<QString>{"bundled-code-reviewer", "bundled-coder", "bundled-security-auditor"}));
    model.setTierFilter(WorkshopTemplateTier::frontier);
    model.setGallerySearchText(QStringLiteral("WEB"));
    EXPECT_EQ(ids(model.filteredGalleryTemplates()), (QList<QString>{"engine-coder"}));
    model.clearFilters();
    EXPECT_EQ(model.filteredGalleryTemplates().size(), 12);
    EXPECT_EQ(model.tierFilterText(), "");
}

TEST_F(Workshop, DeployingOpensTheRightFormAndADeploymentReturnsToAgents)
{
    serveAgents(R"([{"id":"a1"}])");
    AgentWorkshopViewModel model;
    runTask(model.loadTemplates());
    model.setSelectedTab(WorkshopTab::gallery);

    model.deployTemplateWithId(QStringLiteral("bundled-coder"));
    ASSERT_NE(model.activeFormVM(), nullptr);
    EXPECT_EQ(model.activeFormVM()->prefilledFromTemplate(), std::optional<QString>("coder"));
    EXPECT_EQ(model.activeFormVM()->recommendedModel(), "claude-sonnet-4");
    EXPECT_EQ(model.activeFormVM()->modelId(), "default");

    model.deployTemplateWithId(QStringLiteral("engine-coder"));
    EXPECT_EQ(model.activeFormVM()->modelId(), "claude-opus-4");
    EXPECT_EQ(model.activeFormVM()->toolsList(), "git, shell, web");

    // An entry whose engine template went away opens a blank form with its name.
    auto stale = model.galleryTemplates().last();
    std::get<WorkshopTemplate::EngineSource>(stale.source).name = QStringLiteral("gone");
    model.deployTemplate(stale);
    EXPECT_EQ(model.activeFormVM()->name(), "Note Taker");
    EXPECT_EQ(model.activeFormVM()->prefilledFromTemplate(), std::nullopt);

    model.deployTemplate(std::nullopt);
    AgentFormViewModel* form = model.activeFormVM();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->name(), "");
    form->onDeployed();
    EXPECT_EQ(model.selectedTab(), WorkshopTab::myAgents);
    ASSERT_TRUE(test::pollUntil([&] { return model.agents().size() == 1; }, 5s));
}

TEST_F(Workshop, StopAllAsksEveryListedAgentInOrderThenReloads)
{
    serveAgents(R"([{"id":"a1","status":"running"},{"id":"a2","status":"stopped"},{"id":"a3"}])");
    server.on("POST", "/api/agents/a2/stop", FakeHttpServer::Response::json(500, R"({"error":"no"})"));
    server.on("POST", "/api/agents/a1/stop", FakeHttpServer::Response::json(200, R"({})"));
    server.on("POST", "/api/agents/a3/stop", FakeHttpServer::Response::json(200, R"({})"));
    AgentWorkshopViewModel model;
    runTask(model.loadAgents());
    EXPECT_EQ(model.killAllMessage(), "Stop all 3 running agents? This cannot be undone.");
    QSignalSpy finished(&model, &AgentWorkshopViewModel::stopAllFinished);
    runTask(model.stopAll());
    EXPECT_EQ(calls().mid(1), (QList<QByteArray>{"POST /api/agents/a1/stop", "POST /api/agents/a2/stop",
                                                 "POST /api/agents/a3/stop", "GET /api/agents"}));
    EXPECT_EQ(finished.count(), 1);
}

TEST_F(Workshop, StopAllWithNoAgentsOnlyReloads)
{
    serveAgents(R"([])");
    AgentWorkshopViewModel model;
    EXPECT_EQ(model.killAllMessage(), "Stop all 0 running agents? This cannot be undone.");
    runTask(model.stopAll());
    EXPECT_EQ(calls(), QList<QByteArray>{"GET /api/agents"});
}

TEST_F(Workshop, ARefusedDeleteStillRemovesTheCardAndClearsTheSelection)
{
    serveAgents(R"([{"id":"a1"},{"id":"a2"},{"id":"a3"}])");
    server.on("DELETE", "/api/agents/a2", FakeHttpServer::Response::json(409, R"({"error":"busy"})"));
    AgentWorkshopViewModel model;
    runTask(model.loadAgents());
    model.selectAgentWithId(QStringLiteral("a2"));
    ASSERT_TRUE(model.selectedAgent().has_value());
    runTask(model.deleteAgent(QStringLiteral("a2")));
    ASSERT_EQ(model.agents().size(), 2);
    EXPECT_EQ(model.agents()[0].id, "a1");
    EXPECT_EQ(model.agents()[1].id, "a3");
    EXPECT_FALSE(model.selectedAgent().has_value());
    EXPECT_TRUE(calls().contains("DELETE /api/agents/a2"));
}

TEST_F(Workshop, CardStopAndCloneIgnoreFailuresAndReload)
{
    serveAgents(R"([{"id":"a1"}])");
    server.on("POST", "/api/agents/a1/clone", FakeHttpServer::Response::json(500, R"({"error":"no"})"));
    server.on("POST", "/api/agents/a1/stop", FakeHttpServer::Response::json(500, R"({"error":"no"})"));
    AgentWorkshopViewModel model;
    runTask(model.cloneAgent(QStringLiteral("a1")));
    runTask(model.stopAgent(QStringLiteral("a1")));
    EXPECT_EQ(calls(), (QList<QByteArray>{"POST /api/agents/a1/clone", "GET /api/agents", "POST /api/agents/a1/stop",
                                          "GET /api/agents"}));
    EXPECT_EQ(model.agents().size(), 1);
}
