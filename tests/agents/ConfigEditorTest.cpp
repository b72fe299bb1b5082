// The configuration editor: what a load fills in, what each save sends, the
// strict budget reader and the serialised mode sends.
#include "AgentsTestSupport.h"

#include "agents/editor/AgentConfigEditorViewModel.h"
#include "support/FakeHttpServer.h"
#include "support/RunTask.h"

using namespace pellory;
using namespace pellory::agents;
using namespace pellory::test;
using namespace std::chrono_literals;

namespace {

class Editor : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::MarrowbyAPI::Connection::configure(server.baseUrl(), QStringLiteral("t"));
        server.on("GET", "/api/agents/a1",
                  FakeHttpServer::Response::json(200, R"({"id":"a1","name":"Scout","mode":"full","model":"m-9",
                                                           "metadata":{"emoji":7,"description":"Finds things"}})"));
        server.on("GET", "/api/models", FakeHttpServer::Response::json(200, R"({"models":[{"id":"m-1","display_name":"Model One","provider":"p"}]})"));
        server.on("GET", "/api/agents/a1/tools", FakeHttpServer::Response::json(200, R"({"tools":["a","b","c"]})"));
        server.on("GET", "/api/agents/a1/skills", FakeHttpServer::Response::json(500, R"({"error":"no"})"));
        server.on("GET", "/api/agents/a1/mcp_servers", FakeHttpServer::Response::json(200, R"({"mcp_servers":[]})"));
        server.on("GET", "/api/budget/agents/a1",
                  FakeHttpServer::Response::json(200, R"({"agent_id":"a1","daily":{"limit":5,"pct":10,"spend":0.5},
                    "hourly":{"limit":1,"pct":0,"spend":0},"monthly":{"limit":50,"pct":1,"spend":0.5},
                    "tokens":{"limit":1000,"pct":0,"used":0}})"));
        server.on("/api/agents/a1/tools", FakeHttpServer::Response::json(200, R"({"tools":[]})"));
        server.on("/api/budget/agents/a1", FakeHttpServer::Response::json(200, R"({})"));
        server.on("/api/agents/a1/identity", FakeHttpServer::Response::json(200, R"({"id":"a1"})"));
    }
    void TearDown() override
    {
        engine::MarrowbyAPI::Connection::configure(engine::EngineConnection::defaultBaseURL(), std::nullopt);
    }
    QList<QJsonObject> bodies(const QByteArray& method, const QByteArray& path) const
    {
        QList<QJsonObject> list;
        for (const auto& request : server.requests())
            if (request.method == method && request.path() == path)
                list.append(QJsonDocument::fromJson(request.body).object());
        return list;
    }
    FakeHttpServer server;
    AgentConfigEditorViewModel vm;
};

} // namespace

TEST_F(Editor, LoadFillsEachGroupAndSkipsTheFailedOne)
{
    runTask(vm.load("a1"));
    EXPECT_EQ(vm.agentName(), "Scout");
    EXPECT_EQ(vm.agentEmoji(), ""); // a number is no emoji
    EXPECT_EQ(vm.agentDescription(), "Finds things");
    EXPECT_EQ(vm.agentMode(), "full");
    EXPECT_EQ(vm.selectedModel(), "m-9");
    EXPECT_EQ(vm.modelOptions().size(), 2);
    EXPECT_EQ(vm.allTools(), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(vm.enabledTools().size(), 3);
    EXPECT_TRUE(vm.allSkills().isEmpty());
    EXPECT_FALSE(vm.isLoadingSkills());
    EXPECT_EQ(vm.budgetLimitText(), "5.00");
    EXPECT_EQ(vm.currentSpentText(), "Current spend: $0.5000");
}

TEST_F(Editor, SavesSendTheEnabledSetAndOnlyFilledIdentityFields)
{
    runTask(vm.load("a1"));
    vm.setEnabled(AgentConfigEditorViewModel::Group::Tools, "b", false);
    runTask(vm.saveTools("a1"));
    const auto tools = bodies("PUT", "/api/agents/a1/tools");
    ASSERT_EQ(tools.size(), 1);
    QStringList sent;
    for (const auto& value : tools[0].value("tools").toArray())
        sent.append(value.toString());
    sent.sort();
    EXPECT_EQ(sent, (QStringList{"a", "c"}));
    EXPECT_FALSE(vm.isSavingTools());

    vm.setAgentName("  ");
    vm.setAgentEmoji("");
    vm.setAgentDescription("");
    runTask(vm.saveIdentity("a1"));
    const auto identity = bodies("PATCH", "/api/agents/a1/identity");
    ASSERT_EQ(identity.size(), 1);
    EXPECT_EQ(identity[0], (QJsonObject{{"name", "  "}}));
}

namespace {

struct BudgetCase {
    const char* text;
    std::optional<double> sent;
};
void PrintTo(const BudgetCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }
class Budget : public Editor, public ::testing::WithParamInterface<BudgetCase> {};

} // namespace

TEST_P(Budget, SendsOnlyAFiniteNumber)
{
    vm.setBudgetLimitText(QString::fromUtf8(GetParam().text));
    runTask(vm.saveBudget("a1"));
    const auto sent = bodies("PUT", "/api/budget/agents/a1");
    EXPECT_FALSE(vm.isSavingBudget());
    if (!GetParam().sent) {
        EXPECT_TRUE(sent.isEmpty());
        return;
    }
    ASSERT_EQ(sent.size(), 1);
    EXPECT_DOUBLE_EQ(sent[0].value("max_cost_per_day_usd").toDouble(), *GetParam().sent);
}
INSTANTIATE_TEST_SUITE_P(Texts, Budget,
                         ::testing::Values(BudgetCase{"12.5", 12.5}, BudgetCase{"1e2", 100.0}, BudgetCase{"0", 0.0},
                                           BudgetCase{"-3", -3.0}, BudgetCase{" 5", std::nullopt},
                                           BudgetCase{"5 ", std::nullopt}, BudgetCase{"1,5", std::nullopt},
                                           BudgetCase{"inf", std::nullopt}, BudgetCase{"nan", std::nullopt},
                                           BudgetCase{"1e999", std::nullopt}, BudgetCase{"abc", std::nullopt},
                                           BudgetCase{"", std::nullopt}));

TEST_F(Editor, AnEmptyModelSendsNothing)
{
    runTask(vm.saveModel("a1"));
    EXPECT_TRUE(bodies("PUT", "/api/agents/a1/model").isEmpty());
    EXPECT_FALSE(vm.isSavingModel());
}

// Against the stand-in: a slow first mode send still lands before the second.
TEST_F(StandIn, TwoQuickModeChangesReachTheEngineInOrder)
{
    const QString id = createAgent(QStringLiteral("coder"));
    addFault({{"method", "PUT"}, {"path", QStringLiteral("/api/agents/%1/mode").arg(id)}, {"delay", 400}});
    AgentConfigEditorViewModel editor;
    editor.postMode(id, "observe");
    editor.postMode(id, "full");
    ASSERT_TRUE(pollUntil(
        [&] { return callEngine(engine, "GET", QStringLiteral("/api/agents/") + id).json.toObject().value("mode") == "full"; },
        10s));
    // Nothing later overwrites it with the earlier value.
    QTest::qWait(600);
    EXPECT_EQ(callEngine(engine, "GET", QStringLiteral("/api/agents/") + id).json.toObject().value("mode").toString(), "full");
}

TEST_F(Editor, TheScreenEchoesALoadedModeOnceAndGatesSetModel)
{
    QmlScene scene(QSize(700, 1400));
    ASSERT_TRUE(scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Agents/editor/AgentConfigEditorView.qml")),
                                {{"agentId", "a1"}, {"vm", QVariant::fromValue(&vm)}}));
    ASSERT_TRUE(pollUntil([&] { return !vm.isLoadingMCP() && vm.budgetLimitText() == "5.00"; }, 10s));
    ASSERT_TRUE(pollUntil([&] { return bodies("PUT", "/api/agents/a1/mode").size() == 1; }, 5s));
    EXPECT_EQ(bodies("PUT", "/api/agents/a1/mode")[0], (QJsonObject{{"mode", "full"}}));
    EXPECT_TRUE(findItem(scene, "save-Set Model")->isEnabled());
    vm.setSelectedModel("");
    QCoreApplication::processEvents();
    EXPECT_FALSE(findItem(scene, "save-Set Model")->isEnabled());
    EXPECT_EQ(findItem(scene, "currentSpend")->property("text").toString(), "Current spend: $0.5000");
    QTest::qWait(100);
    EXPECT_EQ(bodies("PUT", "/api/agents/a1/mode").size(), 1);
    scene.expectNoWarnings();
}
