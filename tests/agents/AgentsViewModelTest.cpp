// The agent list model: one load at a time, a failed load keeps the list,
// and where each agent's workspace folder lies.
#include "agents/AgentsViewModel.h"
#include "core/json/Json.h"
#include "core/paths/StateDirectory.h"
#include "engine/client/EngineConnection.h"
#include "engine/client/MarrowbyAPI.h"
#include "support/FakeHttpServer.h"
#include "support/PollUntil.h"
#include "support/RunTask.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QSignalSpy>

using namespace pellory;
using namespace pellory::agents;
using namespace std::chrono_literals;
using pellory::test::FakeHttpServer;
using pellory::test::runTask;

namespace {

class AgentList : public ::testing::Test {
protected:
    void SetUp() override { engine::MarrowbyAPI::Connection::configure(server.baseUrl(), QStringLiteral("t")); }
    void TearDown() override
    {
        engine::MarrowbyAPI::Connection::configure(engine::EngineConnection::defaultBaseURL(), std::nullopt);
    }
    [[nodiscard]] int listRequests() const
    {
        int count = 0;
        for (const auto& request : server.requests())
            if (request.path() == "/api/agents")
                ++count;
        return count;
    }
    FakeHttpServer server;
};

engine::AgentSummary agent(const QByteArray& json)
{
    return json::decode<engine::AgentSummary>(QByteArrayView(json));
}

} // namespace

TEST_F(AgentList, LoadDuringLoadCallsNothing)
{
    server.on("GET", "/api/agents",
              FakeHttpServer::Response(200).pause(400ms).header("Content-Type", "application/json")
                  .body(R"([{"id":"a1","name":"One"},{"id":"a2"}])"));
    AgentsViewModel model;
    QSignalSpy loading(&model, &AgentsViewModel::isLoadingChanged);
    auto first = model.loadAgents();
    ASSERT_TRUE(model.isLoading());
    // The second call ends at once, without a request of its own.
    runTask(model.loadAgents(), 100ms);
    EXPECT_TRUE(model.isLoading());
    runTask(std::move(first));
    EXPECT_EQ(listRequests(), 1);
    EXPECT_FALSE(model.isLoading());
    EXPECT_EQ(loading.count(), 2);
    ASSERT_EQ(model.agents().size(), 2);
    EXPECT_EQ(model.defaultAgentId(), "a1");
    EXPECT_FALSE(model.errorMessage().has_value());
}

TEST_F(AgentList, AFailedLoadKeepsTheListAndSaysWhy)
{
    bool healthy = true;
    server.on("/api/agents", [&](const FakeHttpServer::Request&) {
        return healthy ? FakeHttpServer::Response::json(200, R"([{"id":"a1"}])")
                       : FakeHttpServer::Response::json(500, R"({"error":"engine is busy"})");
    });
    AgentsViewModel model;
    model.setSelectedAgent(agent(R"({"id":"gone"})"));
    runTask(model.loadAgents());
    ASSERT_EQ(model.agents().size(), 1);

    healthy = false;
    runTask(model.loadAgents());
    EXPECT_EQ(model.agents().size(), 1);
    EXPECT_EQ(model.defaultAgentId(), "a1");
    ASSERT_TRUE(model.errorMessage().has_value());
    EXPECT_EQ(*model.errorMessage(), "Marrowby API error 500 at /api/agents: engine is busy");
    EXPECT_FALSE(model.isLoading());
    // A load never changes the selection.
    ASSERT_TRUE(model.selectedAgent().has_value());
    EXPECT_EQ(model.selectedAgent()->id, "gone");

    // The next load clears the error before it asks.
    healthy = true;
    runTask(model.loadAgents());
    EXPECT_FALSE(model.errorMessage().has_value());
}

TEST_F(AgentList, AnEmptyListHasNoDefaultAgent)
{
    server.on("/api/agents", FakeHttpServer::Response::json(200, "[]"));
    AgentsViewModel model;
    model.setDefaultAgentId(QStringLiteral("old"));
    runTask(model.loadAgents());
    EXPECT_TRUE(model.agents().isEmpty());
    EXPECT_EQ(model.defaultAgentId(), "");
    EXPECT_FALSE(model.errorMessage().has_value());
}

TEST(AgentWorkspace, FolderFromMetadataOrStateDirectory)
{
    const QString home = QDir::homePath();
    const QString state = QDir(marrowbyStateDirectory()).filePath(QStringLiteral("workspaces"));
    const struct {
        const char* json;
        QString path;
    } cases[] = {
        {R"({"id":"a","metadata":{"workspace":"~/w"}})", home + "/w/"},
        {R"({"id":"a","metadata":{"workspace":"~/projects/my agent"}})", home + "/projects/my agent/"},
        {R"({"id":"a","metadata":{"workspace":"/srv/agents/x"}})", "/srv/agents/x/"},
        // Only a leading tilde is the home folder.
        {R"({"id":"a","metadata":{"workspace":"/srv/~/x"}})", "/srv/~/x/"},
        {R"({"id":"a","name":"My Agent"})", state + "/my-agent/"},
        {R"({"id":"a","name":"  Two  Blanks"})", state + "/--two--blanks/"},
        {R"({"id":"Agent-ID"})", state + "/agent-id/"},
        {R"({"id":"a","name":"Ünïcode Name"})", state + "/ünïcode-name/"},
        // Not a usable text: the computed folder.
        {R"({"id":"a","name":"N","metadata":{"workspace":42}})", state + "/n/"},
        {R"({"id":"a","name":"N","metadata":{"workspace":""}})", state + "/n/"},
        {R"({"id":"a","name":"N","metadata":{"workspace":null}})", state + "/n/"},
        // The record's own field is not read.
        {R"({"id":"a","name":"N","workspace":"/elsewhere"})", state + "/n/"},
    };
    for (const auto& c : cases) {
        const QUrl url = AgentsViewModel::workspaceURL(agent(c.json));
        EXPECT_TRUE(url.isLocalFile()) << c.json;
        EXPECT_EQ(url.toLocalFile(), c.path) << c.json;
    }
}
