// The account's Env Vars tab against the loopback Vercel fake: the project
// picker and its late answers, the target filter, the confirmed delete, the
// add form and the edit-value form.
#include "integrations/vercel/VercelTestWorld.h"

#include "integrations/vercel/tabs/VercelEnvVarsTabModel.h"
#include "support/QmlScene.h"
#include "support/RunTask.h"
#include "support/WaitUntil.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace pellory;
using namespace pellory::test;
using namespace pellory::vercel;
using Response = FakeHttpServer::Response;
using namespace std::chrono_literals;

namespace {

const QString bullets8 = QString(8, QChar(0x2022));

VercelProject project(const char* id, double updatedAt)
{
    VercelProject p;
    p.id = QString::fromLatin1(id);
    p.name = QStringLiteral("name-") + p.id;
    p.updatedAt = updatedAt;
    return p;
}

Response slow(const QByteArray& json, std::chrono::milliseconds delay)
{
    return Response(200).header("Content-Type", "application/json").pause(delay).body(json);
}

QStringList keys(const QList<VercelEnvVar>& list)
{
    QStringList out;
    for (const VercelEnvVar& v : list)
        out.append(v.key);
    return out;
}

const QByteArray kEnvs = R"({"envs":[
    {"id":"e1","key":"b","type":"plain","value":"one","target":["production","preview"]},
    {"id":"e2","key":"A","type":"secret","value":"hidden","target":["development"]},
    {"id":"e3","key":"a","type":"encrypted","target":["Production"]},
    {"id":"e4","key":"c","type":"plain"}]})";

class EnvVarsTab : public ::testing::Test {
protected:
    EnvVarsTab()
        : world({{QStringLiteral("acc-a"), QStringLiteral("tok-a")}, {QStringLiteral("acc-b"), QStringLiteral("tok-b")}})
    {
        world.appState.setVercelToken(QStringLiteral("app-tok"));
        world.service->setProjectsByConnection({{QStringLiteral("acc-a"), {project("p1", 10), project("p3", 1)}},
                                                {QStringLiteral("acc-b"), {project("p2", 20)}}});
        model.setService(world.service.get());
        model.setConnectionId(QStringLiteral("acc-b"));
    }

    void open(const QByteArray& envs = kEnvs)
    {
        world.fake.script("GET", "/v9/projects/p2/env", Response::json(200, envs));
        model.appear();
        runTask(model.loadFinished());
    }

    VercelWorld world;
    VercelEnvVarsTabModel model;
};

} // namespace

TEST_F(EnvVarsTab, OpensOnTheNewestProjectOfAllAccountsWithTheAppToken)
{
    open();
    EXPECT_EQ(model.selectedProjectId(), QStringLiteral("p2"));
    EXPECT_EQ(keys(model.envVars()), (QStringList{"A", "a", "b", "c"}));
    ASSERT_EQ(world.fake.requestsTo("/v9/projects/p2/env").size(), 1);
    EXPECT_EQ(FakeVercel::tokenOf(world.fake.requestsTo("/v9/projects/p2/env")[0]), "app-tok");
    // Showing the tab again with a selection loads nothing more.
    model.appear();
    runTask(model.loadFinished());
    EXPECT_EQ(world.fake.requests().size(), 1);
}

TEST_F(EnvVarsTab, WithoutProjectsNothingIsSelectedOrSent)
{
    world.service->setProjectsByConnection({});
    model.appear();
    EXPECT_TRUE(model.selectedProjectId().isEmpty());
    EXPECT_TRUE(world.fake.requests().isEmpty());
}

TEST_F(EnvVarsTab, FiltersKeepExactLowerCaseTargets)
{
    open();
    const std::vector<std::pair<const char*, QStringList>> cases = {
        {"All", {"A", "a", "b", "c"}}, {"Production", {"b"}}, {"Preview", {"b"}}, {"Development", {"A"}}};
    for (const auto& [filter, expected] : cases) {
        model.setEnvFilter(QString::fromLatin1(filter));
        EXPECT_EQ(keys(model.filteredEnvVars()), expected) << filter;
    }
}

TEST_F(EnvVarsTab, RowsMaskSecretsAndCapitaliseBadges)
{
    open();
    const QVariantList rows = model.rows();
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].toMap().value(QStringLiteral("value")).toString(), bullets8);
    EXPECT_EQ(rows[1].toMap().value(QStringLiteral("value")).toString(), bullets8);
    EXPECT_EQ(rows[2].toMap().value(QStringLiteral("value")).toString(), QStringLiteral("one"));
    EXPECT_EQ(rows[2].toMap().value(QStringLiteral("badges")).toStringList(), (QStringList{"Production", "Preview"}));
    EXPECT_EQ(rows[3].toMap().value(QStringLiteral("value")).toString(), QStringLiteral("—"));
}

TEST_F(EnvVarsTab, ALateAnswerForTheProjectLeftBehindIsDropped)
{
    open();
    world.fake.script("GET", "/v9/projects/p1/env", slow(R"({"envs":[{"id":"x","key":"OLD","type":"plain"}]})", 400ms));
    world.fake.script("GET", "/v9/projects/p3/env", Response::json(200, R"({"envs":[{"id":"y","key":"NEW","type":"plain"}]})"));
    model.selectProject(QStringLiteral("p1"));
    model.selectProject(QStringLiteral("p3"));
    runTask(model.loadFinished());
    EXPECT_EQ(keys(model.envVars()), QStringList{"NEW"});
    runTask(waitUntil(&world.fake.server, &FakeHttpServer::clientClosed, [&] { return world.fake.server.openConnections() == 0; }));
    EXPECT_EQ(keys(model.envVars()), QStringList{"NEW"});
    EXPECT_FALSE(model.isLoading());
}

TEST_F(EnvVarsTab, AFailedLoadKeepsThePreviousList)
{
    open();
    world.fake.script("GET", "/v9/projects/p1/env", FakeVercel::error(500, "down"));
    model.selectProject(QStringLiteral("p1"));
    runTask(model.loadFinished());
    EXPECT_EQ(keys(model.envVars()), (QStringList{"A", "a", "b", "c"}));
    EXPECT_FALSE(model.isLoading());
    EXPECT_TRUE(model.actionResult().isEmpty());
}

TEST_F(EnvVarsTab, DeleteAsksFirstAndRemovesOnlyOnSuccess)
{
    open();
    model.requestDelete(QStringLiteral("e1"));
    EXPECT_EQ(model.deleteMessage(), QStringLiteral("Delete \"b\"? This cannot be undone."));
    EXPECT_EQ(model.deleteButtonTitle(), QStringLiteral("Delete b"));
    model.cancelDelete();
    EXPECT_FALSE(model.hasDeleteTarget());
    EXPECT_TRUE(world.fake.requestsTo("/v9/projects/p2/env/e1").isEmpty());

    world.fake.script("DELETE", "/v9/projects/p2/env/e1", FakeVercel::error(403, "Forbidden here"));
    runTask(model.deleteVariableTask(model.envVars()[2]));
    EXPECT_EQ(keys(model.envVars()), (QStringList{"A", "a", "b", "c"}));
    EXPECT_EQ(model.actionResult(), QStringLiteral("Error: Forbidden here"));

    world.fake.script("DELETE", "/v9/projects/p2/env/e1", Response(204));
    runTask(model.deleteVariableTask(model.envVars()[2]));
    EXPECT_EQ(keys(model.envVars()), (QStringList{"A", "a", "c"}));
}

TEST_F(EnvVarsTab, AddSendsTheFormAsTypedAndPutsTheNewVariableFirst)
{
    open();
    world.fake.script("POST", "/v10/projects/p2/env",
                      Response::json(200, R"({"id":"n1","key":" ZED ","type":"secret","target":["preview"]})"));
    model.setShowAddSheet(true);
    model.setNewKey(QStringLiteral(" ZED "));
    model.setNewValue(QStringLiteral("  "));
    model.setNewIsSecret(true);
    model.setTarget(QStringLiteral("production"), false);
    model.setTarget(QStringLiteral("development"), false);
    ASSERT_TRUE(model.canAdd());
    runTask(model.addVariableTask());
    const auto sent = world.fake.requestsTo("/v10/projects/p2/env");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(FakeVercel::tokenOf(sent[0]), "app-tok");
    const QJsonObject body = QJsonDocument::fromJson(sent[0].body).object();
    EXPECT_EQ(body.value(QStringLiteral("key")).toString(), QStringLiteral(" ZED "));
    EXPECT_EQ(body.value(QStringLiteral("value")).toString(), QStringLiteral("  "));
    EXPECT_EQ(body.value(QStringLiteral("type")).toString(), QStringLiteral("secret"));
    EXPECT_EQ(body.value(QStringLiteral("target")).toArray(), QJsonArray{QStringLiteral("preview")});
    EXPECT_EQ(model.envVars().first().key, QStringLiteral(" ZED "));
    EXPECT_FALSE(model.showAddSheet());
    EXPECT_TRUE(model.newKey().isEmpty());
    EXPECT_TRUE(model.newValue().isEmpty());
    EXPECT_FALSE(model.newIsSecret());
    EXPECT_EQ(model.newTargets(), QStringList{"preview"});
}

TEST_F(EnvVarsTab, AnUndecodableCreateReplyKeepsTheFormOpen)
{
    open();
    world.fake.script("POST", "/v10/projects/p2/env", Response::json(200, "{}"));
    model.setShowAddSheet(true);
    model.setNewKey(QStringLiteral("K"));
    model.setNewValue(QStringLiteral("v"));
    runTask(model.addVariableTask());
    EXPECT_TRUE(model.showAddSheet());
    EXPECT_EQ(model.newKey(), QStringLiteral("K"));
    EXPECT_EQ(model.newValue(), QStringLiteral("v"));
    EXPECT_EQ(model.newTargets(), VercelEnvVarsTabModel::allTargets());
    EXPECT_TRUE(model.actionResult().startsWith(QStringLiteral("Error: ")));
    EXPECT_EQ(model.actionTone(), QStringLiteral("danger"));
    EXPECT_EQ(model.envVars().size(), 4);
    EXPECT_TRUE(model.canAdd());
}

TEST_F(EnvVarsTab, AddNeedsKeyAndValue)
{
    open();
    model.setNewKey(QStringLiteral("K"));
    EXPECT_FALSE(model.canAdd());
    model.setNewValue(QStringLiteral(" "));
    EXPECT_TRUE(model.canAdd());
    model.setNewKey(QString());
    EXPECT_FALSE(model.canAdd());
}

TEST_F(EnvVarsTab, EditingASecretStartsEmptyAndAPlainOneWithItsValue)
{
    open();
    model.startEdit(QStringLiteral("e2"));
    EXPECT_TRUE(model.editIsSecure());
    EXPECT_TRUE(model.editValue().isEmpty());
    EXPECT_FALSE(model.canSave());
    EXPECT_EQ(model.editTitle(), QStringLiteral("Edit A"));
    model.cancelEdit();
    model.startEdit(QStringLiteral("e1"));
    EXPECT_FALSE(model.editIsSecure());
    EXPECT_EQ(model.editValue(), QStringLiteral("one"));
    EXPECT_TRUE(model.canSave());
}

TEST_F(EnvVarsTab, SavingUsesTheConnectionsTokenAndReplacesTheRow)
{
    open();
    world.fake.script("PATCH", "/v9/projects/p2/env/e2",
                      Response::json(200, R"({"id":"e2","key":"A2","type":"secret","target":["preview"]})"));
    model.startEdit(QStringLiteral("e2"));
    model.setEditValue(QStringLiteral("s3cret"));
    runTask(model.saveValueTask());
    const auto sent = world.fake.requestsTo("/v9/projects/p2/env/e2");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(FakeVercel::tokenOf(sent[0]), "tok-b");
    EXPECT_EQ(QJsonDocument::fromJson(sent[0].body).object(), QJsonObject({{QStringLiteral("value"), QStringLiteral("s3cret")}}));
    EXPECT_FALSE(model.hasEditTarget());
    EXPECT_EQ(keys(model.envVars()), (QStringList{"A2", "a", "b", "c"}));
}

TEST_F(EnvVarsTab, AFailedSaveKeepsTheFormAndItsText)
{
    open();
    world.fake.script("PATCH", "/v9/projects/p2/env/e1", FakeVercel::error(400, "Bad value"));
    model.startEdit(QStringLiteral("e1"));
    model.setEditValue(QStringLiteral("two"));
    runTask(model.saveValueTask());
    EXPECT_TRUE(model.hasEditTarget());
    EXPECT_EQ(model.editValue(), QStringLiteral("two"));
    EXPECT_EQ(model.actionResult(), QStringLiteral("Error: Bad value"));
    EXPECT_TRUE(model.canSave());
}

TEST_F(EnvVarsTab, TheViewAndItsFormsLoadClean)
{
    world.fake.script("GET", "/v9/projects/p2/env", Response::json(200, kEnvs));
    QmlScene scene(QSize(900, 600));
    ASSERT_TRUE(scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Vercel/tabs/VercelEnvVarsTabView.qml")),
                                {{QStringLiteral("connectionId"), QStringLiteral("acc-a")},
                                 {QStringLiteral("service"), QVariant::fromValue(world.service.get())}}));
    auto* tab = qobject_cast<VercelEnvVarsTabModel*>(scene.rootObject()->property("viewModel").value<QObject*>());
    ASSERT_TRUE(tab);
    runTask(tab->loadFinished());
    (void)scene.grab();
    tab->setShowAddSheet(true);
    (void)scene.grab();
    tab->setShowAddSheet(false);
    tab->startEdit(QStringLiteral("e2"));
    (void)scene.grab();
    tab->cancelEdit();
    tab->requestDelete(QStringLiteral("e1"));
    (void)scene.grab();
    scene.expectNoWarnings();
}
