// The project detail view and its three project tabs against the loopback
// Vercel fake: the production summary, the deployments with a confirmed
// redeploy, the domains, the variables with reveal, and the add sheet.
#include "integrations/vercel/VercelTestWorld.h"

#include "integrations/vercel/project/VercelProjectDetailModels.h"
#include "support/QmlScene.h"
#include "support/RunTask.h"
#include "support/WaitUntil.h"
#include "ui/design/UrlOpener.h"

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

const QString bullets12 = QString(12, QChar(0x2022));

VercelProject withProduction(std::optional<QString> readyState, std::optional<QString> state, std::optional<QString> url)
{
    VercelProject p;
    p.id = QStringLiteral("prj");
    p.name = QStringLiteral("web");
    VercelDeployment d;
    d.id = QStringLiteral("d");
    d.readyState = readyState;
    d.state = state;
    d.url = url;
    p.targets = QMap<QString, VercelDeployment>{{QStringLiteral("production"), d}};
    return p;
}

struct StatusCase {
    std::optional<QString> readyState;
    std::optional<QString> state;
    const char* text;
    const char* tone;
};

class ProjectViewStatus : public ::testing::TestWithParam<StatusCase> {};

struct ProjectWorld : ::testing::Test {
    ProjectWorld()
        : world({{QStringLiteral("acc-a"), QStringLiteral("tok-a")}, {QStringLiteral("acc-b"), QStringLiteral("tok-b")}})
    {
        world.appState.setVercelToken(QStringLiteral("app-tok"));
    }
    template <class Model>
    void attach(Model& model)
    {
        model.setService(world.service.get());
        model.setProjectId(QStringLiteral("prj"));
    }
    VercelWorld world;
};

QStringList keysOf(const QVariantList& rows, const char* field)
{
    QStringList out;
    for (const QVariant& r : rows)
        out.append(r.toMap().value(QString::fromLatin1(field)).toString());
    return out;
}

} // namespace

TEST_P(ProjectViewStatus, StatusWordAndColour)
{
    VercelProjectViewModel model;
    model.setProject(withProduction(GetParam().readyState, GetParam().state, std::nullopt));
    EXPECT_EQ(model.statusText(), QString::fromLatin1(GetParam().text));
    EXPECT_EQ(model.statusTone(), QString::fromLatin1(GetParam().tone));
}

INSTANTIATE_TEST_SUITE_P(Cases, ProjectViewStatus,
                         ::testing::Values(StatusCase{QStringLiteral("ERROR"), QStringLiteral("READY"), "Error", "danger"},
                                           StatusCase{std::nullopt, std::nullopt, "Unknown", "secondary"},
                                           StatusCase{QStringLiteral("CANCELED"), std::nullopt, "Canceled", "danger"},
                                           StatusCase{std::nullopt, QStringLiteral("QUEUED"), "Queued", "warning"}));

TEST(ProjectView, ProductionAddresses)
{
    const auto address = [](const char* url) {
        const auto parsed = VercelProjectViewModel::productionAddress(QString::fromLatin1(url));
        return parsed ? parsed->toString() : QStringLiteral("none");
    };
    EXPECT_EQ(address("app.vercel.app"), QStringLiteral("https://app.vercel.app"));
    EXPECT_EQ(address("http://x"), QStringLiteral("http://x"));
    // The prefix test is case-sensitive: "HTTP://x" gets "https://" in front (the empty port drops out).
    EXPECT_EQ(address("HTTP://x"), QStringLiteral("https://http//x"));
    EXPECT_FALSE(VercelProjectViewModel::productionAddress(std::nullopt));
}

TEST(ProjectView, NoProductionHidesSummaryAndOpen)
{
    VercelProject p;
    p.id = QStringLiteral("prj");
    p.name = QStringLiteral("web");
    p.framework = QStringLiteral("nextjs");
    VercelProjectViewModel model;
    model.setProject(p);
    EXPECT_FALSE(model.hasProduction());
    EXPECT_TRUE(model.productionUrlText().isEmpty());
    EXPECT_EQ(model.frameworkText(), QStringLiteral("Nextjs"));
    EXPECT_EQ(model.selectedTab(), QStringLiteral("Deployments"));
}

TEST(ProjectView, OpenUsesTheProductionAddress)
{
    VercelProjectViewModel model;
    model.setProject(withProduction(QStringLiteral("READY"), std::nullopt, QStringLiteral("app.vercel.app")));
    EXPECT_EQ(model.host(), QStringLiteral("app.vercel.app"));
    QList<QUrl> opened;
    UrlOpener::shared().setBrowser([&](const QUrl& url) { opened.append(url); return true; });
    model.openProduction();
    UrlOpener::shared().setBrowser({});
    EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://app.vercel.app"))});
}

TEST_F(ProjectWorld, DroppingATabAbortsItsLoad)
{
    world.fake.script("GET", "/v6/deployments",
                      Response(200).header("Content-Type", "application/json").pause(3s).body(R"({"deployments":[]})"));
    auto model = std::make_unique<VercelProjectDeploymentsModel>();
    attach(*model);
    model->load();
    runTask(waitUntil(&world.fake.server, &FakeHttpServer::requestReceived, [&] { return world.fake.requests().size() == 1; }));
    model.reset();
    runTask(waitUntil(&world.fake.server, &FakeHttpServer::clientClosed, [&] { return world.fake.server.openConnections() == 0; }));
    EXPECT_EQ(world.fake.requests().first().query(), "projectId=prj&limit=30");
}

TEST_F(ProjectWorld, DeploymentsRedeployAfterTheDialogPutsTheNewOneFirst)
{
    world.fake.script("GET", "/v6/deployments", Response::json(200, R"({"deployments":[
        {"uid":"d1","name":"web","readyState":"READY","target":"production","meta":{"githubCommitRef":"main"}},
        {"uid":"d2","readyState":"CANCELED","target":"preview"},{"uid":"d3","readyState":"QUEUED"}]})"));
    VercelProjectDeploymentsModel model;
    attach(model);
    model.load();
    runTask(model.loadFinished());
    const QVariantList rows = model.rows();
    EXPECT_EQ(keysOf(rows, "tone"), (QStringList{"success", "danger", "warning"}));
    EXPECT_TRUE(rows[0].toMap().value(QStringLiteral("isProduction")).toBool());
    EXPECT_FALSE(rows[1].toMap().value(QStringLiteral("isProduction")).toBool());
    EXPECT_TRUE(rows[2].toMap().value(QStringLiteral("canCancel")).toBool());
    model.requestRedeploy(QStringLiteral("d1"));
    EXPECT_EQ(model.redeployQuestion(), QStringLiteral("Redeploy web (main) to production?"));
    EXPECT_TRUE(world.fake.requestsTo("/v13/deployments/d1/redeploy").isEmpty());
    world.fake.script("POST", "/v13/deployments/d1/redeploy", Response::json(200, R"({"uid":"d9","readyState":"QUEUED"})"));
    runTask(model.redeployTask(model.deployments().first()));
    EXPECT_EQ(keysOf(model.rows(), "id"), (QStringList{"d9", "d1", "d2", "d3"}));
    EXPECT_EQ(FakeVercel::tokenOf(world.fake.requestsTo("/v13/deployments/d1/redeploy").first()), "app-tok");
}

TEST_F(ProjectWorld, AFailedRedeployKeepsTheList)
{
    world.fake.script("GET", "/v6/deployments", Response::json(200, R"({"deployments":[{"uid":"d1","readyState":"READY"}]})"));
    world.fake.script("POST", "/v13/deployments/d1/redeploy", FakeVercel::error(500, "quota"));
    VercelProjectDeploymentsModel model;
    attach(model);
    model.load();
    runTask(model.loadFinished());
    runTask(model.redeployTask(model.deployments().first()));
    EXPECT_EQ(model.actionErrorText(), QStringLiteral("Redeploy failed: quota"));
    EXPECT_EQ(model.deployments().size(), 1);
}

TEST_F(ProjectWorld, AFailedLoadShowsTheError)
{
    world.fake.script("GET", "/v9/projects/prj/domains", FakeVercel::error(500, "Down"));
    VercelProjectDomainsModel model;
    attach(model);
    model.load();
    runTask(model.loadFinished());
    EXPECT_EQ(model.errorText(), QStringLiteral("Down"));
    EXPECT_FALSE(model.isLoading());
}

TEST_F(ProjectWorld, DomainsTrimTheNameAndAskBeforeRemoving)
{
    world.fake.script("GET", "/v9/projects/prj/domains", Response::json(200, R"({"domains":[{"name":"a.com","verified":false}]})"));
    world.fake.script("POST", "/v9/projects/prj/domains", Response::json(200, R"({"name":"my site.com"})"));
    VercelProjectDomainsModel model;
    attach(model);
    model.load();
    runTask(model.loadFinished());
    model.setNewDomain(QStringLiteral("   "));
    EXPECT_FALSE(model.canAdd());
    model.setNewDomain(QStringLiteral(" \tmy site.com  "));
    runTask(model.addDomainTask());
    EXPECT_EQ(QJsonDocument::fromJson(world.fake.requestsTo("/v9/projects/prj/domains").last().body).object(),
              QJsonObject({{QStringLiteral("name"), QStringLiteral("my site.com")}}));
    EXPECT_EQ(keysOf(model.rows(), "name"), (QStringList{"my site.com", "a.com"}));
    EXPECT_TRUE(model.newDomain().isEmpty());
    model.requestRemove(QStringLiteral("a.com"));
    EXPECT_EQ(model.removeMessage(), QStringLiteral("Remove \"a.com\" from this project? This cannot be undone."));
    model.cancelRemove();
    EXPECT_TRUE(world.fake.requestsTo("/v9/projects/prj/domains/a.com").isEmpty());
    world.fake.script("DELETE", "/v9/projects/prj/domains/a.com", Response(204));
    runTask(model.removeDomainTask(model.domains()[1]));
    EXPECT_EQ(keysOf(model.rows(), "name"), QStringList{"my site.com"});
}

TEST_F(ProjectWorld, VariablesCountSortRevealAndMaskAgain)
{
    world.fake.script("GET", "/v9/projects/prj/env", Response::json(200, R"({"envs":[
        {"id":"e1","key":"b","type":"plain","value":"x"},{"id":"e2","key":"A","type":"secret","value":"listed","target":["production","preview"]},
        {"id":"e3","key":"a","type":"encrypted","target":[]}]})"));
    world.fake.script("GET", "/v9/projects/prj/env/e2", Response::json(200, R"({"id":"e2","key":"A","type":"secret","value":"s3cret"})"));
    VercelProjectEnvVarsModel model;
    attach(model);
    model.load();
    runTask(model.loadFinished());
    EXPECT_EQ(model.countText(), QStringLiteral("3 variables"));
    EXPECT_EQ(keysOf(model.rows(), "key"), (QStringList{"A", "a", "b"}));
    EXPECT_EQ(keysOf(model.rows(), "value"), (QStringList{bullets12, bullets12, "x"}));
    EXPECT_EQ(keysOf(model.rows(), "targets"), (QStringList{"Production, Preview", "All environments", "All environments"}));
    runTask(model.revealTask(QStringLiteral("e2")));
    EXPECT_EQ(model.rows()[0].toMap().value(QStringLiteral("value")).toString(), QStringLiteral("s3cret"));
    const qsizetype sent = world.fake.requests().size();
    model.toggleReveal(QStringLiteral("e2"));
    EXPECT_EQ(model.rows()[0].toMap().value(QStringLiteral("value")).toString(), bullets12);
    EXPECT_EQ(world.fake.requests().size(), sent);
}

TEST_F(ProjectWorld, VariableCountsInOneAndNone)
{
    world.fake.script("GET", "/v9/projects/prj/env", Response::json(200, R"({"envs":[{"id":"e1","key":"b","type":"plain"}]})"));
    VercelProjectEnvVarsModel model;
    attach(model);
    EXPECT_EQ(model.countText(), QStringLiteral("0 variables"));
    model.load();
    runTask(model.loadFinished());
    EXPECT_EQ(model.countText(), QStringLiteral("1 variable"));
}

TEST_F(ProjectWorld, DeletingAVariableAsksFirst)
{
    world.fake.script("GET", "/v9/projects/prj/env", Response::json(200, R"({"envs":[{"id":"e1","key":"API_URL","type":"plain"}]})"));
    VercelProjectEnvVarsModel model;
    attach(model);
    model.load();
    runTask(model.loadFinished());
    model.requestDelete(QStringLiteral("e1"));
    EXPECT_EQ(model.deleteMessage(), QStringLiteral("Delete \"API_URL\"? This cannot be undone."));
    model.cancelDelete();
    EXPECT_TRUE(world.fake.requestsTo("/v9/projects/prj/env/e1").isEmpty());
    world.fake.script("DELETE", "/v9/projects/prj/env/e1", Response(204));
    runTask(model.deleteTask(model.envVars().first()));
    EXPECT_EQ(model.countText(), QStringLiteral("0 variables"));
}

TEST_F(ProjectWorld, TheAddSheetTrimsTheKeyAndReloadsTheList)
{
    world.fake.script("GET", "/v9/projects/prj/env", Response::json(200, R"({"envs":[]})"));
    world.fake.script("POST", "/v10/projects/prj/env", Response::json(200, R"({"id":"n","key":"K","type":"plain"})"));
    VercelProjectEnvVarsModel list;
    attach(list);
    QScopedPointer<QObject> sheetObject(list.makeAddModel());
    auto* sheet = qobject_cast<VercelAddEnvVarModel*>(sheetObject.data());
    ASSERT_TRUE(sheet);
    sheet->setKey(QStringLiteral(" \t "));
    EXPECT_FALSE(sheet->canSubmit());
    sheet->setKey(QStringLiteral("  K "));
    sheet->setValue(QString());
    sheet->setTargets(false, true, false);
    bool dismissed = false;
    QObject::connect(sheet, &VercelAddEnvVarModel::dismissRequested, [&] { dismissed = true; });
    runTask(sheet->submitTask());
    const QJsonObject body = QJsonDocument::fromJson(world.fake.requestsTo("/v10/projects/prj/env").first().body).object();
    EXPECT_EQ(body.value(QStringLiteral("key")).toString(), QStringLiteral("K"));
    EXPECT_EQ(body.value(QStringLiteral("value")).toString(), QString());
    EXPECT_EQ(body.value(QStringLiteral("target")).toArray(), QJsonArray{QStringLiteral("preview")});
    EXPECT_EQ(body.value(QStringLiteral("type")).toString(), QStringLiteral("plain"));
    EXPECT_TRUE(dismissed);
    runTask(list.loadFinished());
    EXPECT_EQ(world.fake.requestsTo("/v9/projects/prj/env").size(), 1);
}

TEST_F(ProjectWorld, AnUndecodableCreateIsAFailure)
{
    world.fake.script("POST", "/v10/projects/prj/env", Response::json(200, "{}"));
    VercelAddEnvVarModel sheet;
    sheet.setService(world.service.get());
    sheet.setProjectId(QStringLiteral("prj"));
    sheet.setKey(QStringLiteral("K"));
    bool added = false;
    QObject::connect(&sheet, &VercelAddEnvVarModel::added, [&] { added = true; });
    runTask(sheet.submitTask());
    EXPECT_FALSE(added);
    EXPECT_FALSE(sheet.errorText().isEmpty());
    EXPECT_EQ(sheet.key(), QStringLiteral("K"));
    EXPECT_TRUE(sheet.canSubmit());
}

TEST_F(ProjectWorld, TheViewShowsOneTabAtATimeAndReloadsOnReturn)
{
    world.fake.script("GET", "/v6/deployments", Response::json(200, R"({"deployments":[{"uid":"d1","readyState":"READY"}]})"));
    world.fake.script("GET", "/v9/projects/prj/env", Response::json(200, R"({"envs":[{"id":"e","key":"K","type":"secret"}]})"));
    world.fake.script("GET", "/v9/projects/prj/domains", Response::json(200, R"({"domains":[{"name":"a.com","verified":true}]})"));
    VercelProjectViewModel view;
    view.setService(world.service.get());
    view.setProject(withProduction(QStringLiteral("READY"), std::nullopt, QStringLiteral("web.vercel.app")));
    QmlScene scene(QSize(800, 620));
    ASSERT_TRUE(scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Vercel/project/VercelProjectDetailView.qml")),
                                {{QStringLiteral("viewModel"), QVariant::fromValue(&view)}}));
    const auto settled = [&](const QByteArray& path, qsizetype count) {
        runTask(waitUntil(&world.fake.server, &FakeHttpServer::requestReceived,
                          [&] { return world.fake.requestsTo(path).size() == count; }));
        (void)scene.grab();
    };
    settled("/v6/deployments", 1);
    view.setSelectedTab(QStringLiteral("Env Vars"));
    settled("/v9/projects/prj/env", 1);
    view.setSelectedTab(QStringLiteral("Domains"));
    settled("/v9/projects/prj/domains", 1);
    view.setSelectedTab(QStringLiteral("Deployments"));
    settled("/v6/deployments", 2);
    scene.expectNoWarnings();
}
