// The account's Domains tab against the loopback Vercel fake: the picker,
// add as typed, verify with the connection's token, confirmed removal and
// the sheet line that shows any project name as typed.
#include "integrations/vercel/VercelTestWorld.h"

#include "integrations/vercel/tabs/VercelDomainsTabModel.h"
#include "support/QmlScene.h"
#include "support/RunTask.h"
#include "support/WaitUntil.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

using namespace pellory;
using namespace pellory::test;
using namespace pellory::vercel;
using Response = FakeHttpServer::Response;
using namespace std::chrono_literals;

namespace {

VercelProject project(const char* id, const char* name, double updatedAt)
{
    VercelProject p;
    p.id = QString::fromLatin1(id);
    p.name = QString::fromLatin1(name);
    p.updatedAt = updatedAt;
    return p;
}

QStringList names(const VercelDomainsTabModel& model)
{
    QStringList out;
    for (const VercelDomain& d : model.domains())
        out.append(d.name);
    return out;
}

const QByteArray kDomains = R"({"domains":[
    {"name":"acme.shop","verified":true},
    {"name":"www.acme.shop","verified":false,"redirect":"acme.shop"},
    {"name":"beta.acme.shop"}]})";

class DomainsTab : public ::testing::Test {
protected:
    DomainsTab()
        : world({{QStringLiteral("acc-a"), QStringLiteral("tok-a")}, {QStringLiteral("acc-b"), QStringLiteral("tok-b")}})
    {
        world.appState.setVercelToken(QStringLiteral("app-tok"));
        world.service->setProjectsByConnection({{QStringLiteral("acc-a"), {project("p1", "a*b_c <x> [y]", 30)}},
                                                {QStringLiteral("acc-b"), {project("p2", "web", 10)}}});
        model.setService(world.service.get());
        model.setConnectionId(QStringLiteral("acc-b"));
    }

    void open()
    {
        world.fake.script("GET", "/v9/projects/p1/domains", Response::json(200, kDomains));
        model.appear();
        runTask(model.loadFinished());
    }

    VercelWorld world;
    VercelDomainsTabModel model;
};

} // namespace

TEST_F(DomainsTab, OpensOnTheNewestProjectAndShowsStatusAndRedirect)
{
    open();
    EXPECT_EQ(model.selectedProjectId(), QStringLiteral("p1"));
    EXPECT_EQ(FakeVercel::tokenOf(world.fake.requestsTo("/v9/projects/p1/domains").first()), "app-tok");
    const QVariantList rows = model.rows();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].toMap().value(QStringLiteral("status")).toString(), QStringLiteral("Verified"));
    EXPECT_EQ(rows[1].toMap().value(QStringLiteral("status")).toString(), QStringLiteral("Unverified"));
    EXPECT_EQ(rows[1].toMap().value(QStringLiteral("redirect")).toString(), QStringLiteral("→ acme.shop"));
    EXPECT_EQ(rows[2].toMap().value(QStringLiteral("status")).toString(), QStringLiteral("Unverified"));
    EXPECT_EQ(rows[2].toMap().value(QStringLiteral("redirect")).toString(), QString());
}

TEST_F(DomainsTab, WithoutProjectsNothingIsSent)
{
    world.service->setProjectsByConnection({});
    model.appear();
    EXPECT_TRUE(model.selectedProjectId().isEmpty());
    EXPECT_TRUE(world.fake.requests().isEmpty());
}

TEST_F(DomainsTab, AFailedLoadKeepsTheRowsAndStoresTheError)
{
    open();
    world.fake.script("GET", "/v9/projects/p2/domains", FakeVercel::error(500, "Upstream"));
    model.selectProject(QStringLiteral("p2"));
    runTask(model.loadFinished());
    EXPECT_EQ(names(model).size(), 3);
    EXPECT_EQ(model.actionResult(), QStringLiteral("Error: Upstream"));
    EXPECT_FALSE(model.isLoading());
}

TEST_F(DomainsTab, ALateAnswerForTheProjectLeftBehindIsDropped)
{
    world.fake.script("GET", "/v9/projects/p1/domains",
                      Response(200).header("Content-Type", "application/json").pause(400ms).body(kDomains));
    world.fake.script("GET", "/v9/projects/p2/domains", Response::json(200, R"({"domains":[{"name":"web.dev"}]})"));
    model.appear();
    model.selectProject(QStringLiteral("p2"));
    runTask(model.loadFinished());
    runTask(waitUntil(&world.fake.server, &FakeHttpServer::clientClosed, [&] { return world.fake.server.openConnections() == 0; }));
    EXPECT_EQ(names(model), QStringList{QStringLiteral("web.dev")});
}

TEST_F(DomainsTab, AddSendsTheNameAsTypedAndPutsItFirst)
{
    open();
    world.fake.script("POST", "/v9/projects/p1/domains", Response::json(200, R"({"name":"  New.Shop ","verified":false})"));
    model.setShowAddDomain(true);
    model.setNewDomainName(QStringLiteral("  New.Shop "));
    ASSERT_TRUE(model.canAdd());
    runTask(model.addDomainTask());
    const auto sent = world.fake.requestsTo("/v9/projects/p1/domains");
    ASSERT_EQ(sent.last().method, "POST");
    EXPECT_EQ(QJsonDocument::fromJson(sent.last().body).object(), QJsonObject({{QStringLiteral("name"), QStringLiteral("  New.Shop ")}}));
    EXPECT_EQ(names(model).first(), QStringLiteral("  New.Shop "));
    EXPECT_FALSE(model.showAddDomain());
    EXPECT_TRUE(model.newDomainName().isEmpty());
}

TEST_F(DomainsTab, AFailedAddKeepsTheSheetAndTheText)
{
    open();
    world.fake.script("POST", "/v9/projects/p1/domains", FakeVercel::error(409, "Domain already in use"));
    model.setShowAddDomain(true);
    model.setNewDomainName(QStringLiteral("taken.com"));
    runTask(model.addDomainTask());
    EXPECT_TRUE(model.showAddDomain());
    EXPECT_EQ(model.newDomainName(), QStringLiteral("taken.com"));
    EXPECT_EQ(model.actionResult(), QStringLiteral("Error: Domain already in use"));
    EXPECT_EQ(model.actionTone(), QStringLiteral("danger"));
    EXPECT_TRUE(model.canAdd());
}

TEST_F(DomainsTab, AnEmptyNameCannotBeAdded)
{
    open();
    EXPECT_FALSE(model.canAdd());
    runTask(model.addDomainTask());
    EXPECT_EQ(world.fake.requests().size(), 1);
}

TEST_F(DomainsTab, VerifyReplacesTheRowAndUsesTheConnectionsToken)
{
    open();
    world.fake.script("POST", "/v9/projects/p1/domains/beta.acme.shop/verify",
                      Response::json(200, R"({"name":"beta.acme.shop","verified":true})"));
    runTask(model.verifyDomainTask(model.domains()[2], world.service->allProjects().first()));
    const auto sent = world.fake.requestsTo("/v9/projects/p1/domains/beta.acme.shop/verify");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(FakeVercel::tokenOf(sent[0]), "tok-b");
    EXPECT_TRUE(model.domains()[2].verified.value_or(false));
    EXPECT_TRUE(model.actionResult().isEmpty());
}

TEST_F(DomainsTab, RemovalAsksFirstAndRemovesOnSuccess)
{
    open();
    model.requestRemove(QStringLiteral("www.acme.shop"));
    EXPECT_EQ(model.removeMessage(), QStringLiteral("Remove \"www.acme.shop\" from this project? This cannot be undone."));
    EXPECT_EQ(model.removeButtonTitle(), QStringLiteral("Remove www.acme.shop"));
    model.cancelRemove();
    EXPECT_TRUE(world.fake.requestsTo("/v9/projects/p1/domains/www.acme.shop").isEmpty());
    world.fake.script("DELETE", "/v9/projects/p1/domains/www.acme.shop", FakeVercel::error(500, "Nope"));
    runTask(model.removeDomainTask(model.domains()[1]));
    EXPECT_EQ(names(model).size(), 3);
    EXPECT_EQ(model.actionResult(), QStringLiteral("Error: Nope"));
    world.fake.script("DELETE", "/v9/projects/p1/domains/www.acme.shop", Response(204));
    runTask(model.removeDomainTask(model.domains()[1]));
    EXPECT_EQ(names(model), (QStringList{"acme.shop", "beta.acme.shop"}));
    EXPECT_EQ(model.actionResult(), QStringLiteral("Domain removed."));
    EXPECT_EQ(model.actionTone(), QStringLiteral("success"));
}

TEST_F(DomainsTab, TheSheetShowsAMarkupLikeProjectNameAsTyped)
{
    world.fake.script("GET", "/v9/projects/p1/domains", Response::json(200, kDomains));
    QmlScene scene(QSize(900, 600));
    ASSERT_TRUE(scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Vercel/tabs/VercelDomainsTabView.qml")),
                                {{QStringLiteral("connectionId"), QStringLiteral("acc-a")},
                                 {QStringLiteral("service"), QVariant::fromValue(world.service.get())}}));
    auto* tab = qobject_cast<VercelDomainsTabModel*>(scene.rootObject()->property("viewModel").value<QObject*>());
    ASSERT_TRUE(tab);
    runTask(tab->loadFinished());
    tab->setShowAddDomain(true);
    (void)scene.grab();
    QObject* name = nullptr;
    for (QObject* o : scene.rootObject()->findChildren<QObject*>(QStringLiteral("projectName")))
        name = o;
    ASSERT_TRUE(name);
    EXPECT_EQ(name->property("text").toString(), QStringLiteral("a*b_c <x> [y]"));
    EXPECT_EQ(name->property("textFormat").toInt(), int(Qt::PlainText));
    tab->setShowAddDomain(false);
    tab->requestRemove(QStringLiteral("acme.shop"));
    (void)scene.grab();
    scene.expectNoWarnings();
}
