// The tools browser against the engine stand-in.

#include "AgentsTestSupport.h"
#include "agents/tools/ToolsBrowserViewModel.h"
#include "support/RunTask.h"

#include <gtest/gtest.h>

namespace pellory::agents {
namespace {

using test::callEngine;

class ToolsBrowser : public test::StandIn {
protected:
    QString agentWithTools(const QString& templateName, const QStringList& tools)
    {
        const QString id = createAgent(templateName);
        EXPECT_EQ(callEngine(engine, "PUT", QStringLiteral("/api/agents/%1/tools").arg(id),
                             QJsonObject{{"tools", QJsonArray::fromStringList(tools)}})
                      .status,
                  200);
        return id;
    }
    QStringList rowTexts() const
    {
        QStringList texts;
        for (const QVariant& row : model.toolRows())
            texts << row.toMap().value("name").toString() + " " + row.toMap().value("agentsText").toString();
        return texts;
    }

    ToolsBrowserViewModel model;
};

TEST_F(ToolsBrowser, CountsEveryToolOnceWithItsAgents)
{
    agentWithTools("Old Faithful", {"git_status", "read_file"});
    agentWithTools("Scout", {"read_file", "web_search"});
    test::runTask(model.loadTools(), std::chrono::seconds(20));
    EXPECT_EQ(model.toolCountText(), "3 tools");
    EXPECT_EQ(rowTexts(), (QStringList{"git_status 1 agent", "read_file 2 agents", "web_search 1 agent"}));
    ASSERT_EQ(model.agentCards().size(), 2);
    EXPECT_EQ(model.agentCards().at(0).toMap().value("count"), 2);
    EXPECT_TRUE(model.showAgentSection());

    model.setSearchText("FILE");
    EXPECT_EQ(rowTexts(), QStringList{"read_file 2 agents"});
    EXPECT_EQ(model.toolCountText(), "3 tools") << "the search does not change the count";
    EXPECT_FALSE(model.showAgentSection());

    model.setSearchText("zzz");
    EXPECT_TRUE(model.toolRows().isEmpty());
    EXPECT_EQ(model.emptySubtitle(), "No tools match \"zzz\"");
}

TEST_F(ToolsBrowser, FailingAgentIsInNoCountAndCaseMakesTwoRows)
{
    agentWithTools("Old Faithful", {"alpha", "Zeta"});
    const QString failing = agentWithTools("Scout", {"alpha", "Zeta"});
    addFault(QJsonObject{{"method", "GET"}, {"path", "/api/agents/" + failing + "/tools"}, {"status", 404}, {"body", "gone"}, {"keep", true}});
    test::runTask(model.loadTools(), std::chrono::seconds(20));
    EXPECT_EQ(rowTexts(), (QStringList{"Zeta 1 agent", "alpha 1 agent"}));
    ASSERT_EQ(model.toolsByAgent().size(), 1);
}

TEST_F(ToolsBrowser, OneToolHasNoSingularAndEmptyToolListsShowEmptyState)
{
    agentWithTools("Old Faithful", {});
    test::runTask(model.loadTools(), std::chrono::seconds(20));
    EXPECT_TRUE(model.toolRows().isEmpty());
    EXPECT_EQ(model.emptySubtitle(), "No tools found across agents.");
    agentWithTools("Scout", {"only"});
    test::runTask(model.loadTools(), std::chrono::seconds(20));
    EXPECT_EQ(model.toolCountText(), "1 tools");
    EXPECT_EQ(rowTexts(), QStringList{"only 1 agent"});
}

TEST_F(ToolsBrowser, FailedAgentListKeepsThePreviousContent)
{
    agentWithTools("Old Faithful", {"read_file"});
    test::runTask(model.loadTools(), std::chrono::seconds(20));
    addFault(QJsonObject{{"method", "GET"}, {"path", "/api/agents"}, {"status", 500}, {"body", "boom"}});
    test::runTask(model.loadTools(), std::chrono::seconds(20));
    EXPECT_FALSE(model.isLoading());
    EXPECT_EQ(rowTexts(), QStringList{"read_file 1 agent"});
}

TEST_F(ToolsBrowser, ViewLoadsCleanAndShowsTheCount)
{
    agentWithTools("Old Faithful", {"git_status", "read_file"});
    test::QmlScene scene(QSize(900, 700));
    ASSERT_TRUE(scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Agents/tools/ToolsBrowserView.qml"))));
    auto* vm = scene.rootObject()->property("viewModel").value<ToolsBrowserViewModel*>();
    ASSERT_NE(vm, nullptr);
    ASSERT_TRUE(test::pollUntil([&] { return !vm->isLoading() && vm->toolRows().size() == 2; }, std::chrono::seconds(20)));
    QCoreApplication::processEvents();
    EXPECT_EQ(test::findItem(scene, "toolCount")->property("text").toString(), "2 tools");
    EXPECT_TRUE(test::findItem(scene, "agentSection")->isVisible());
    vm->setSearchText("none");
    QCoreApplication::processEvents();
    EXPECT_TRUE(test::findItem(scene, "noTools")->isVisible());
    (void)scene.grab();
    scene.expectNoWarnings();
}

} // namespace
} // namespace pellory::agents
