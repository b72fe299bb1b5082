// The agent creation sheet against a scripted engine: by template name, as a
// vault manifest, from pasted TOML, and what a failure leaves.
#include "AgentsTestSupport.h"

#include "agents/form/AgentCreationSheetModel.h"
#include "support/FakeHttpServer.h"
#include "support/RunTask.h"

#include "support/ScratchDir.h"

#include <QFile>
#include <QSignalSpy>

using namespace pellory;
using namespace pellory::agents;
using namespace pellory::test;
using namespace std::chrono_literals;

namespace {

class CreationSheet : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::MarrowbyAPI::Connection::configure(server.baseUrl(), QStringLiteral("t"));
        server.on("/api/templates", FakeHttpServer::Response::json(
                                        200, R"({"templates":[{"name":"planner","skills":["a","b","c"]},{"name":"scribe","skills":[]}]})"));
        server.on("/api/agents", [this](const FakeHttpServer::Request& request) {
            bodies.append(QJsonDocument::fromJson(request.body).object());
            return failCreate ? FakeHttpServer::Response::json(422, R"({"error":"manifest rejected"})")
                              : FakeHttpServer::Response::json(201, R"({"agent_id":"n1","name":"x"})");
        });
        model.onCreated = [this] { ++created; };
    }
    void TearDown() override
    {
        engine::MarrowbyAPI::Connection::configure(engine::EngineConnection::defaultBaseURL(), std::nullopt);
    }
    FakeHttpServer server;
    AgentCreationSheetModel model;
    QList<QJsonObject> bodies;
    bool failCreate = false;
    int created = 0;
};

} // namespace

TEST_F(CreationSheet, TemplatesLoadWithSkillBadges)
{
    runTask(model.loadTemplates());
    const QVariantList list = model.templateList();
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].toMap()["skillsBadge"].toString(), "3 skills");
    EXPECT_EQ(list[1].toMap()["skillsBadge"].toString(), "");
}

TEST_F(CreationSheet, ByNameUnlessTheVaultIsConnectedAndGranted)
{
    runTask(model.loadTemplates());
    model.selectTemplate("planner");
    model.setNameOverride("My Bot");
    model.setGrantVaultAccess(true);
    model.toggleReadFolder("02_projects/**");
    QSignalSpy dismissed(&model, &AgentCreationSheetModel::dismissRequested);

    // Disconnected: the switch does not count.
    runTask(model.spawnFromTemplate());
    ASSERT_EQ(bodies.size(), 1);
    EXPECT_EQ(bodies[0], (QJsonObject{{"manifest_toml", ""}, {"template", "planner"}}));

    model.setVaultConnectedCheck([] { return true; });
    runTask(model.spawnFromTemplate());
    ASSERT_EQ(bodies.size(), 2);
    EXPECT_FALSE(bodies[1].contains("template"));
    const QString manifest = bodies[1].value("manifest_toml").toString();
    EXPECT_TRUE(manifest.startsWith("name = \"planner-my-bot\"")) << manifest.toStdString();
    EXPECT_TRUE(manifest.contains("vault_read = [\"02_projects/**\"]"));
    EXPECT_EQ(created, 2);
    EXPECT_EQ(dismissed.count(), 2);

    model.setGrantVaultAccess(false);
    runTask(model.spawnFromTemplate());
    EXPECT_EQ(bodies[2].value("template").toString(), "planner");
}

TEST_F(CreationSheet, TomlIsSentAsTypedAndAFailureStaysOnTheSheet)
{
    model.setManifestToml(" \n  \n");
    EXPECT_FALSE(model.canSpawnToml());
    model.setManifestToml("\nname = \"x\"\n\n");
    EXPECT_TRUE(model.canSpawnToml());
    failCreate = true;
    runTask(model.spawnFromToml());
    ASSERT_EQ(bodies.size(), 1);
    EXPECT_EQ(bodies[0], (QJsonObject{{"manifest_toml", "\nname = \"x\"\n\n"}}));
    ASSERT_TRUE(model.hasError());
    EXPECT_TRUE(model.errorText().contains("manifest rejected")) << model.errorText().toStdString();
    EXPECT_EQ(created, 0);
    EXPECT_FALSE(model.isSpawning());
    // The same message shows on the other tab.
    model.setSelectedTab("template");
    EXPECT_TRUE(model.hasError());
    failCreate = false;
    runTask(model.spawnFromToml());
    EXPECT_FALSE(model.hasError());
    EXPECT_EQ(created, 1);
}

TEST_F(CreationSheet, NoEngineShowsNoTemplatesAndTheSheetRenders)
{
    FakeHttpServer down;
    down.on("/api/templates", FakeHttpServer::Response::json(500, R"({"error":"down"})"));
    engine::MarrowbyAPI::Connection::configure(down.baseUrl(), QStringLiteral("t"));
    // The sheet is a pop-up: a page hosts it.
    ScratchDir dir;
    QFile page(dir.filePath("Host.qml"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("import QtQuick\nimport Pellory.Agents\nItem {\n    property alias model: sheet.model\n"
               "    AgentCreationSheet { id: sheet; objectName: \"sheet\" }\n    function show() { sheet.open() }\n}\n");
    page.close();
    QmlScene scene(QSize(800, 640));
    ASSERT_TRUE(scene.loadClean(QUrl::fromLocalFile(page.fileName()), {{"model", QVariant::fromValue(&model)}}));
    QMetaObject::invokeMethod(scene.rootObject(), "show");
    ASSERT_TRUE(pollUntil([&] { return !model.isLoadingTemplates() && isShown(findItem(scene, "noTemplates")); }, 10s));
    EXPECT_EQ(findItem(scene, "noTemplates")->property("subtitle").toString(), "The engine has no templates available.");
    scene.expectNoWarnings();
}
