// The Vercel screens' rules, driven through their view models against the
// loopback fake, and every view loaded offscreen without a QML warning.
#include "integrations/vercel/VercelTestWorld.h"

#include "data/database/DatabaseQueue.h"
#include "data/database/HVDatabase.h"
#include "data/database/RecordStore.h"
#include "integrations/vercel/VercelAccountViewModels.h"
#include "integrations/vercel/VercelPickerViewModels.h"
#include "integrations/vercel/VercelProjectViewModels.h"
#include "integrations/vercel/VercelScreenText.h"
#include "support/QmlScene.h"
#include "support/RunTask.h"
#include "support/WaitUntil.h"

#include <QQuickItem>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

Q_IMPORT_QML_PLUGIN(Pellory_DesignPlugin)
Q_IMPORT_QML_PLUGIN(Pellory_VercelPlugin)

using namespace pellory;
using namespace pellory::test;
using namespace pellory::vercel;
using Response = FakeHttpServer::Response;

namespace {

const QString bullet = QString(QChar(0x2022));

VercelDeployment deployment(const QString& id, const char* state, std::optional<double> createdAt,
                            const char* target = "production")
{
    VercelDeployment d;
    d.id = id;
    d.readyState = QString::fromLatin1(state);
    d.createdAt = createdAt;
    if (target)
        d.target = QString::fromLatin1(target);
    return d;
}

VercelProject projectWith(const QString& id, std::optional<VercelDeployment> production, double updated = 0)
{
    VercelProject p;
    p.id = id;
    p.name = id;
    p.updatedAt = updated;
    if (production)
        p.targets = QMap<QString, VercelDeployment>{{QStringLiteral("production"), *production}};
    return p;
}

QString tileValue(const VercelOverviewViewModel& model, const QString& label, QString* tone = nullptr)
{
    for (const QVariant& v : model.tiles()) {
        const QVariantMap tile = v.toMap();
        if (tile.value(QStringLiteral("label")).toString() == label) {
            if (tone)
                *tone = tile.value(QStringLiteral("tone")).toString();
            return tile.value(QStringLiteral("value")).toString();
        }
    }
    return QStringLiteral("(none)");
}

} // namespace

// ---- shared texts ----

TEST(VercelScreenText, MaskedTokenCountsPerceivedCharacters)
{
    EXPECT_EQ(maskedToken(QString()), QString(8, QChar(0x2022)));
    EXPECT_EQ(maskedToken(QStringLiteral("12345678")), QString(8, QChar(0x2022)));
    EXPECT_EQ(maskedToken(QStringLiteral("123456789")), bullet.repeated(5) + QStringLiteral("6789"));
    // Eight family emoji are eight characters, not twenty-odd code units.
    const QString family = QStringLiteral("👨‍👩‍👧");
    EXPECT_EQ(maskedToken(family.repeated(8)), QString(8, QChar(0x2022)));
}

TEST(VercelScreenText, DurationsAndStates)
{
    EXPECT_EQ(formatDuration(0.5), QStringLiteral("0s"));
    EXPECT_EQ(formatDuration(59.9), QStringLiteral("59s"));
    EXPECT_EQ(formatDuration(60), QStringLiteral("1m 0s"));
    EXPECT_EQ(formatDuration(3725), QStringLiteral("62m 5s"));
    EXPECT_EQ(deploymentStateTone(QStringLiteral("CANCELED")), QStringLiteral("secondary"));
    EXPECT_EQ(selectorStateTone(QStringLiteral("CANCELED")), QStringLiteral("danger"));
    EXPECT_EQ(deploymentStateTone(QStringLiteral("QUEUED")), QStringLiteral("warning"));
    EXPECT_EQ(deploymentStateTone(QStringLiteral("ready")), QStringLiteral("secondary"));
    VercelDeployment d;
    d.url = QStringLiteral("app.vercel.app");
    EXPECT_EQ(deploymentAddress(d)->toString(), QStringLiteral("https://app.vercel.app"));
    d.url = QStringLiteral("http://plain.example");
    EXPECT_EQ(deploymentAddress(d)->toString(), QStringLiteral("http://plain.example"));
    VercelEnvVar v;
    v.type = QStringLiteral("Secret");
    v.value = QStringLiteral("shown");
    EXPECT_EQ(envShownValue(v), QStringLiteral("shown"));
    v.type = QStringLiteral("encrypted");
    EXPECT_EQ(envShownValue(v), QString(8, QChar(0x2022)));
    EXPECT_EQ(targetBadge(QStringLiteral("production")), QStringLiteral("prod"));
    EXPECT_EQ(targetBadge(QStringLiteral("dev")), QStringLiteral("dev"));
}

// ---- settings ----

TEST(VercelSettings, MaskFallsBackToTheAppToken)
{
    VercelWorld world({{QStringLiteral("with"), QStringLiteral("vcp_123456789")}, {QStringLiteral("without"), std::nullopt}});
    world.appState.setVercelToken(QStringLiteral("app-token-xyz9"));
    VercelSettingsViewModel model;
    model.setService(world.service.get());
    model.setConnectionId(QStringLiteral("with"));
    EXPECT_EQ(model.maskedTokenText(), bullet.repeated(9) + QStringLiteral("6789"));
    model.setConnectionId(QStringLiteral("without"));
    EXPECT_EQ(model.maskedTokenText(), bullet.repeated(10) + QStringLiteral("xyz9"));
    EXPECT_EQ(model.userName(), QStringLiteral("—"));
    EXPECT_EQ(model.teamText(), QStringLiteral("Personal Account"));
    VercelUser user;
    user.email = QStringLiteral("ada@example.com");
    world.service->setCurrentUser(user);
    EXPECT_EQ(model.userName(), QStringLiteral("ada@example.com"));
}

TEST(VercelSettings, OffStopsTheRefreshAndEveryOtherChoiceRestartsIt)
{
    VercelWorld world;
    VercelSettingsViewModel model;
    model.setService(world.service.get());
    int restarts = 0;
    QObject::connect(world.service.get(), &VercelService::pollingTaskChanged, [&] { ++restarts; });
    model.choosePollingInterval(QStringLiteral("30s")); // the selection already shown: nothing
    EXPECT_EQ(restarts, 0);
    model.choosePollingInterval(QStringLiteral("Off"));
    EXPECT_EQ(restarts, 0); // nothing ran, nothing to stop
    for (const char* choice : {"15s", "1m", "5m", "30s"}) {
        model.choosePollingInterval(QString::fromLatin1(choice));
        EXPECT_TRUE(world.service->isPolling()) << choice;
    }
    EXPECT_EQ(restarts, 4);
    model.choosePollingInterval(QStringLiteral("Off"));
    EXPECT_FALSE(world.service->isPolling());
}

TEST(VercelSettings, ReconnectChecksThisConnectionsOwnToken)
{
    VercelWorld world({{QStringLiteral("a"), QStringLiteral("tok-a")}, {QStringLiteral("b"), QStringLiteral("tok-b")}});
    world.fake.user("tok-b", R"({"username":"bee"})");
    VercelSettingsViewModel model;
    model.setService(world.service.get());
    model.setConnectionId(QStringLiteral("b"));
    runTask(model.reconnectTask());
    EXPECT_EQ(model.reconnectResult(), QStringLiteral("Reconnected successfully."));
    EXPECT_EQ(model.reconnectTone(), QStringLiteral("success"));
    EXPECT_EQ(FakeVercel::tokenOf(world.fake.requests().last()), QByteArray("tok-b"));
    EXPECT_EQ(model.userName(), QStringLiteral("bee"));

    // An empty app-wide token no longer passes for a reconnect.
    model.setConnectionId(QStringLiteral("a"));
    world.fake.refuse("tok-a", 403, "Token revoked");
    runTask(model.reconnectTask());
    EXPECT_EQ(model.reconnectResult(), QStringLiteral("Token revoked"));
    EXPECT_EQ(model.reconnectTone(), QStringLiteral("danger"));
}

TEST(VercelSettings, AccountsMarkOnlyTheCurrentOne)
{
    VercelWorld world({{QStringLiteral("a"), QStringLiteral("t"), true, QStringLiteral("Work")},
                       {QStringLiteral("b"), QStringLiteral("t"), false, QString()}});
    VercelSettingsViewModel model;
    model.setService(world.service.get());
    model.setConnectionId(QStringLiteral("b"));
    const QVariantList accounts = model.accounts();
    ASSERT_EQ(accounts.size(), 2);
    EXPECT_EQ(accounts[0].toMap().value(QStringLiteral("name")).toString(), QStringLiteral("Work"));
    EXPECT_FALSE(accounts[0].toMap().value(QStringLiteral("isCurrent")).toBool());
    EXPECT_EQ(accounts[1].toMap().value(QStringLiteral("name")).toString(), QStringLiteral("Vercel"));
    EXPECT_TRUE(accounts[1].toMap().value(QStringLiteral("isCurrent")).toBool());
    EXPECT_EQ(accounts[1].toMap().value(QStringLiteral("statusText")).toString(), QStringLiteral("Not connected"));
    EXPECT_EQ(model.connectedText(), QString());
}

// ---- overview ----

TEST(VercelOverview, AnEmptyClientShowsZerosAndADash)
{
    VercelWorld world;
    VercelOverviewViewModel model;
    model.setService(world.service.get());
    QString tone;
    EXPECT_EQ(tileValue(model, QStringLiteral("Projects")), QStringLiteral("0"));
    EXPECT_EQ(tileValue(model, QStringLiteral("Errors"), &tone), QStringLiteral("0"));
    EXPECT_EQ(tone, QStringLiteral("success"));
    EXPECT_EQ(tileValue(model, QStringLiteral("Building"), &tone), QStringLiteral("0"));
    EXPECT_EQ(tone, QStringLiteral("secondary"));
    EXPECT_EQ(tileValue(model, QStringLiteral("Avg Build")), QStringLiteral("—"));
    EXPECT_TRUE(model.recentDeployments().isEmpty());
    EXPECT_EQ(model.userName(), QString());
}

TEST(VercelOverview, TwelveProductionDeploymentsListTheTenNewest)
{
    VercelWorld world;
    QList<VercelProject> projects;
    for (int i = 0; i < 12; ++i)
        projects.append(projectWith(QStringLiteral("p%1").arg(i),
                                    deployment(QStringLiteral("d%1").arg(i), "READY", i == 3 ? std::nullopt : std::optional<double>(1000.0 * i))));
    projects.append(projectWith(QStringLiteral("bare"), std::nullopt));
    VercelDeployment failed = deployment(QStringLiteral("f"), "READY", 1);
    failed.state = QStringLiteral("ERROR");
    projects.append(projectWith(QStringLiteral("notError"), failed));
    VercelDeployment err = deployment(QStringLiteral("e"), "", 2);
    err.readyState.reset();
    err.state = QStringLiteral("ERROR");
    projects.append(projectWith(QStringLiteral("error"), err));
    world.service->setProjectsByConnection({{QStringLiteral("c"), projects}});

    VercelOverviewViewModel model;
    model.setService(world.service.get());
    const QList<VercelDeployment> recent = model.recentDeployments();
    ASSERT_EQ(recent.size(), 10);
    EXPECT_EQ(recent.first().id, QStringLiteral("d11"));
    EXPECT_EQ(recent.last().id, QStringLiteral("d1")); // d3 has no time and sorts below every other
    EXPECT_EQ(tileValue(model, QStringLiteral("Projects")), QStringLiteral("15"));
    EXPECT_EQ(model.errorProjectCount(), 1);
}

TEST(VercelOverview, ConnectedAccountsNeedTwoConnectedOnes)
{
    VercelWorld one({{QStringLiteral("a"), QStringLiteral("t")}, {QStringLiteral("b"), QStringLiteral("t"), false}});
    VercelOverviewViewModel model;
    model.setService(one.service.get());
    EXPECT_FALSE(model.showAccounts());

    VercelWorld two({{QStringLiteral("a"), QStringLiteral("t")}, {QStringLiteral("b"), QStringLiteral("t")},
                     {QStringLiteral("c"), QStringLiteral("t"), false}});
    two.service->setProjectsByConnection({{QStringLiteral("a"), {projectWith(QStringLiteral("x"), std::nullopt)}}});
    model.setService(two.service.get());
    EXPECT_TRUE(model.showAccounts());
    const QVariantList accounts = model.accounts();
    ASSERT_EQ(accounts.size(), 2);
    EXPECT_EQ(accounts[0].toMap().value(QStringLiteral("projects")).toString(), QStringLiteral("1 project"));
    EXPECT_EQ(accounts[1].toMap().value(QStringLiteral("projects")).toString(), QString());
}

// ---- project detail and rollback ----

class VercelRollback : public ::testing::Test {
protected:
    VercelRollback()
        : world({{QStringLiteral("conn"), QStringLiteral("tok-conn")}})
    {
        world.appState.setVercelToken(QStringLiteral("tok-app"));
        model.setService(world.service.get());
        model.setReloadDelay(std::chrono::milliseconds(0));
        model.setProject(projectWith(QStringLiteral("prj"), std::nullopt), QStringLiteral("conn"));
        world.fake.script("GET", "/v9/projects/prj/env", Response::json(200, R"({"envs":[]})"));
        world.fake.script("GET", "/v9/projects/prj/domains", Response::json(200, R"({"domains":[]})"));
    }

    void deployments(const QByteArray& list)
    {
        world.fake.script("GET", "/v6/deployments", Response::json(200, R"({"deployments":)" + list + "}"));
        runTask(model.loadDataTask());
    }

    QStringList offering() const
    {
        QStringList out;
        for (const QVariant& row : model.deploymentRows())
            if (row.toMap().value(QStringLiteral("offersRollback")).toBool())
                out.append(row.toMap().value(QStringLiteral("id")).toString());
        return out;
    }

    VercelWorld world;
    VercelProjectDetailViewModel model;
};

TEST_F(VercelRollback, OnlyTheNewestReadyProductionBeforeTheCurrentOneIsOffered)
{
    deployments(R"([{"uid":"now","readyState":"READY","target":"production"},
                    {"uid":"preview","readyState":"READY"},
                    {"uid":"failed","readyState":"ERROR","target":"production"},
                    {"uid":"older","readyState":"READY","target":"production","meta":{"githubCommitRef":"main"}},
                    {"uid":"oldest","readyState":"READY","target":"production"}])");
    EXPECT_EQ(offering(), QStringList{QStringLiteral("older")});
    QStringList production;
    for (const QVariant& row : model.deploymentRows())
        if (row.toMap().value(QStringLiteral("isProduction")).toBool())
            production.append(row.toMap().value(QStringLiteral("id")).toString());
    EXPECT_EQ(production.size(), 4);
    EXPECT_FALSE(production.contains(QStringLiteral("preview")));

    model.requestRollback(QStringLiteral("preview"));
    EXPECT_FALSE(model.hasRollbackTarget());
    model.requestRollback(QStringLiteral("older"));
    EXPECT_EQ(model.rollbackMessage(), QStringLiteral("This will set deployment older… from main as production."));
}

TEST_F(VercelRollback, NoEarlierProductionMeansNoRollback)
{
    deployments(R"([{"uid":"preview","readyState":"READY"},{"uid":"now","readyState":"READY","target":"production"}])");
    EXPECT_TRUE(offering().isEmpty());
}

TEST_F(VercelRollback, ConfirmingRedeploysWithTheConnectionsToken)
{
    deployments(R"([{"uid":"now","readyState":"READY","target":"production"},
                    {"uid":"older","readyState":"READY","target":"production"}])");
    world.fake.script("POST", "/v13/deployments/older/redeploy", Response::json(200, R"({"uid":"new"})"));
    model.requestRollback(QStringLiteral("older"));
    runTask(model.rollbackTask(*model.rollbackCandidate()));
    const auto sent = world.fake.requestsTo("/v13/deployments/older/redeploy");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(FakeVercel::tokenOf(sent[0]), QByteArray("tok-conn"));
    EXPECT_EQ(sent[0].body, QByteArray(R"({"target":"production"})"));
    EXPECT_EQ(model.actionResult(), QStringLiteral("Rollback triggered. The previous deployment is now live."));
    EXPECT_EQ(model.actionTone(), QStringLiteral("success"));
    EXPECT_EQ(world.fake.requestsTo("/v6/deployments").size(), 2); // reloaded after the pause
}

TEST_F(VercelRollback, AFailureShowsInTheDangerColour)
{
    deployments(R"([{"uid":"now","readyState":"READY","target":"production"},
                    {"uid":"older","readyState":"READY","target":"production"}])");
    world.fake.script("POST", "/v13/deployments/older/redeploy", FakeVercel::error(409, "Deployment is locked"));
    runTask(model.rollbackTask(*model.rollbackCandidate()));
    EXPECT_EQ(model.actionResult(), QStringLiteral("Error: Deployment is locked"));
    EXPECT_EQ(model.actionTone(), QStringLiteral("danger"));
    EXPECT_FALSE(model.isRollingBack());
}

TEST_F(VercelRollback, AFailedReadLeavesOnlyItsListEmpty)
{
    world.fake.script("GET", "/v9/projects/prj/domains", Response::json(200, R"({"domains":[{"name":"a.com"}]})"));
    world.fake.script("GET", "/v6/deployments", Response(500));
    runTask(model.loadDataTask());
    EXPECT_TRUE(model.deployments().isEmpty());
    EXPECT_EQ(model.domains().size(), 1);
    EXPECT_FALSE(model.isLoading());
}

// ---- deploy ----

TEST(VercelDeploy, ALinkWithoutARepositoryFailsOnDeploy)
{
    VercelWorld world;
    VercelDeployViewModel model;
    model.setService(world.service.get());
    VercelProject p = projectWith(QStringLiteral("p"), std::nullopt);
    p.link = VercelProjectLink{};
    model.setProject(p, QStringLiteral("c"));
    EXPECT_TRUE(model.hasGitLink());
    EXPECT_EQ(model.repoText(), QString());
    runTask(model.triggerDeployTask());
    EXPECT_EQ(model.result(),
              QStringLiteral("Error: Project has no git integration. Connect a Git repository in Vercel to trigger deploys."));
    EXPECT_TRUE(model.canDeploy());
    model.setBranch(QString());
    EXPECT_FALSE(model.canDeploy());
    EXPECT_TRUE(world.fake.requests().isEmpty());
}

// ---- build log ----

TEST(VercelBuildLogSheet, LinesArriveAndCopyWithTheirType)
{
    VercelWorld world({{QStringLiteral("c"), QStringLiteral("tok-c")}});
    world.fake.events("d1", Response(200).body(R"({"type":"stdout","created":1000,"payload":"one"})" "\n"
                                               R"({"created":2000,"payload":"two"})" "\n"));
    VercelBuildLogViewModel model;
    model.setService(world.service.get());
    model.setDeployment(VercelDeployment{QStringLiteral("d1")}, QStringLiteral("c"));
    EXPECT_EQ(model.title(), QStringLiteral("Build Logs"));
    EXPECT_EQ(model.stateText(), QStringLiteral("UNKNOWN"));
    EXPECT_EQ(model.stateTone(), QStringLiteral("secondary"));
    model.start();
    VercelBuildLogViewModel* m = &model;
    runTask(waitUntil(m, &VercelBuildLogViewModel::stateChanged, [m] { return !m->isStreaming(); }));
    EXPECT_EQ(model.lineCount(), 2);
    EXPECT_EQ(model.copyText(), QStringLiteral("[stdout] one\n[log] two"));
    EXPECT_EQ(FakeVercel::tokenOf(world.fake.requests().last()), QByteArray("tok-c"));
}

TEST(VercelBuildLogSheet, ClosingAbortsTheRequestSoReopeningLeavesOneStream)
{
    VercelWorld world;
    world.fake.events("d1", Response(200).chunk(R"({"created":1,"payload":"first"})" "\n").hold());
    FakeHttpServer* server = &world.fake.server;
    {
        VercelBuildLogViewModel first;
        first.setService(world.service.get());
        first.setDeployment(VercelDeployment{QStringLiteral("d1")}, QString());
        first.start();
        VercelBuildLogViewModel* m = &first;
        runTask(waitUntil(m, &VercelBuildLogViewModel::stateChanged, [m] { return m->lineCount() == 1; }));
        first.close();
    }
    runTask(waitUntil(server, &FakeHttpServer::clientClosed, [server] { return server->openConnections() == 0; }));
    VercelBuildLogViewModel second;
    second.setService(world.service.get());
    second.setDeployment(VercelDeployment{QStringLiteral("d1")}, QString());
    second.start();
    VercelBuildLogViewModel* m = &second;
    runTask(waitUntil(m, &VercelBuildLogViewModel::stateChanged, [m] { return m->lineCount() == 1; }));
    EXPECT_EQ(server->openConnections(), 1);
}

TEST(VercelBuildLogSheet, AFailedStreamKeepsItsLinesAndSaysWhy)
{
    VercelWorld world;
    world.fake.events("d1", FakeVercel::error(404, "gone"));
    VercelBuildLogViewModel model;
    model.setService(world.service.get());
    model.setDeployment(VercelDeployment{QStringLiteral("d1")}, QString());
    model.start();
    VercelBuildLogViewModel* m = &model;
    runTask(waitUntil(m, &VercelBuildLogViewModel::stateChanged, [m] { return !m->isStreaming(); }));
    EXPECT_EQ(model.streamError(), QStringLiteral("HTTP 404"));
    EXPECT_EQ(model.lineCount(), 0);
}

// ---- link on a real SQLite file ----

TEST(VercelLink, ARowLinksAndUnlinkClearsBoth)
{
    VercelWorld world({{QStringLiteral("conn-a"), QStringLiteral("t")}});
    VercelProject vp = projectWith(QStringLiteral("prj_web"), std::nullopt);
    world.service->setProjectsByConnection({{QStringLiteral("conn-a"), {vp}}});
    data::HVDatabase database(data::HVDatabase::Options{world.home.filePath(QStringLiteral("state")), &world.settings, 5000,
                                                        [](const QString&) {}});
    QList<data::HVProject> rows;
    for (const char* id : {"one", "two"}) {
        data::HVProject p;
        p.id = QString::fromLatin1(id);
        p.name = QStringLiteral("Local ") + p.id;
        p.createdAt = p.updatedAt = QDateTime::currentDateTimeUtc();
        rows.append(p);
    }
    const auto create = [rows](data::DatabaseConnection& c) {
        c.execute(QStringLiteral("CREATE TABLE projects (id TEXT PRIMARY KEY NOT NULL, name TEXT NOT NULL, "
                                 "description TEXT, folder_path TEXT, git_enabled INTEGER, source TEXT, remote_url TEXT, "
                                 "created_at TEXT, updated_at TEXT, color_hex TEXT, status TEXT, vercel_project_id TEXT, "
                                 "vercel_connection_id TEXT, railway_project_id TEXT, netlify_project_id TEXT, "
                                 "firebase_project_id TEXT)"));
        for (const data::HVProject& p : rows)
            data::insertRecord(c, p);
        return true;
    };
    runTask(database.dbQueue().writeAsync(create));

    VercelLinkViewModel model;
    model.setService(world.service.get());
    model.setDatabase(&database);
    model.setVercelProject(vp);
    runTask(model.loadTask());
    ASSERT_EQ(model.projects().size(), 2);
    EXPECT_FALSE(model.linkedProject().has_value());
    int dismissed = 0;
    QObject::connect(&model, &VercelLinkViewModel::dismissRequested, [&] { ++dismissed; });

    runTask(model.linkTask(QStringLiteral("two")));
    EXPECT_EQ(dismissed, 1);
    const auto read = [](data::DatabaseConnection& c) { return data::fetchAllRecords<data::HVProject>(c); };
    auto stored = runTask(database.dbQueue().readAsync(read));
    const auto find = [](const QList<data::HVProject>& list, const char* id) {
        for (const data::HVProject& p : list)
            if (p.id == QLatin1String(id))
                return p;
        return data::HVProject{};
    };
    EXPECT_EQ(find(stored, "two").vercelProjectId, QStringLiteral("prj_web"));
    EXPECT_EQ(find(stored, "two").vercelConnectionId, QStringLiteral("conn-a"));
    EXPECT_EQ(model.linkedName(), QStringLiteral("Local two"));

    runTask(model.unlinkTask());
    stored = runTask(database.dbQueue().readAsync(read));
    EXPECT_FALSE(find(stored, "two").vercelProjectId.has_value());
    EXPECT_FALSE(find(stored, "two").vercelConnectionId.has_value());
    EXPECT_EQ(dismissed, 1);

    model.setSearch(QStringLiteral("ONE"));
    ASSERT_EQ(model.filteredProjects().size(), 1);
    EXPECT_EQ(model.filteredProjects().first().id, QStringLiteral("one"));
}

// ---- pins ----

TEST(VercelPins, TogglesAreWrittenThroughAtOnce)
{
    VercelWorld world;
    VercelDeployment canceled = deployment(QStringLiteral("d"), "CANCELED", 1);
    world.service->setProjectsByConnection(
        {{QStringLiteral("c"), {projectWith(QStringLiteral("a"), canceled, 2), projectWith(QStringLiteral("b"), std::nullopt, 1)}}});
    VercelSelectorViewModel model;
    model.setService(world.service.get());
    EXPECT_EQ(model.summary(), QStringLiteral("2 projects"));
    model.toggle(QStringLiteral("b"));
    model.toggle(QStringLiteral("gone"));
    EXPECT_EQ(model.summary(), QStringLiteral("2 projects · 2 pinned"));
    // Written to the settings file at once.
    Settings reread(world.home.filePath(QStringLiteral("pellory.ini")));
    AppState other(reread, std::make_shared<VercelMemoryCredentials>());
    EXPECT_EQ(other.vercelPinnedProjectIds(), (QStringList{QStringLiteral("b"), QStringLiteral("gone")}));
    const QVariantList rows = model.rows();
    EXPECT_EQ(rows[0].toMap().value(QStringLiteral("tone")).toString(), QStringLiteral("danger"));
    EXPECT_FALSE(rows[1].toMap().value(QStringLiteral("hasDot")).toBool());
    model.clearPins();
    EXPECT_FALSE(model.hasPins());
    model.setSearch(QStringLiteral("zzz"));
    EXPECT_TRUE(model.rows().isEmpty());
    EXPECT_EQ(model.summary(), QStringLiteral("2 projects"));
}

// ---- every view loads cleanly ----

TEST(VercelViews, EveryViewLoadsWithoutAWarning)
{
    VercelWorld world({{QStringLiteral("a"), QStringLiteral("t")}, {QStringLiteral("b"), QStringLiteral("t")}});
    world.service->setProjectsByConnection({{QStringLiteral("a"), {projectWith(QStringLiteral("x"), deployment(QStringLiteral("d"), "READY", 1))}}});
    const auto load = [&](const char* file, QObject* model, QVariantMap extra = {}) {
        QmlScene scene(QSize(900, 700));
        extra.insert(QStringLiteral("viewModel"), QVariant::fromValue(model));
        EXPECT_TRUE(scene.loadClean(QUrl(QStringLiteral("qrc:/Pellory/Vercel/%1.qml").arg(QLatin1String(file))), extra)) << file;
        (void)scene.grab();
        scene.expectNoWarnings();
    };
    VercelOverviewViewModel overview;
    overview.setService(world.service.get());
    VercelSettingsViewModel settings;
    settings.setService(world.service.get());
    settings.setConnectionId(QStringLiteral("a"));
    VercelDetailViewModel detail;
    detail.setService(world.service.get());
    load("VercelOverviewTab", &overview);
    load("VercelSettingsTab", &settings);
    load("VercelIntegrationDetailView", &detail,
         {{QStringLiteral("overviewModel"), QVariant::fromValue(&overview)},
          {QStringLiteral("settingsModel"), QVariant::fromValue(&settings)},
          {QStringLiteral("service"), QVariant::fromValue(world.service.get())}});
    world.service->stopPolling();
    for (const char* tab : {"Projects", "Deployments", "Domains", "Env Vars", "Analytics", "Settings"}) {
        detail.setSelectedTab(QString::fromLatin1(tab));
        load("VercelIntegrationDetailView", &detail,
             {{QStringLiteral("overviewModel"), QVariant::fromValue(&overview)},
              {QStringLiteral("settingsModel"), QVariant::fromValue(&settings)},
              {QStringLiteral("service"), QVariant::fromValue(world.service.get())}});
        world.service->stopPolling();
    }
    VercelProjectDetailViewModel project;
    project.setService(world.service.get());
    project.setProject(projectWith(QStringLiteral("x"), std::nullopt), QStringLiteral("a"));
    load("VercelProjectDetailSheet", &project);
    VercelBuildLogViewModel log;
    log.setService(world.service.get());
    log.setDeployment(VercelDeployment{QStringLiteral("d")}, QStringLiteral("a"));
    load("VercelBuildLogSheet", &log);
    VercelDeployViewModel deploy;
    deploy.setService(world.service.get());
    load("VercelDeploySheet", &deploy);
    VercelSelectorViewModel selector;
    selector.setService(world.service.get());
    load("VercelProjectSelectorSheet", &selector);
    data::HVDatabase database(data::HVDatabase::Options{world.home.filePath(QStringLiteral("state")), &world.settings, 5000,
                                                        [](const QString&) {}});
    VercelLinkViewModel link;
    link.setService(world.service.get());
    link.setDatabase(&database);
    load("VercelProjectLinkSheet", &link);
}

TEST(VercelViews, DetailViewTabsAreExactLabels)
{
    EXPECT_TRUE(VercelDetailViewModel::isTab(QStringLiteral("Env Vars")));
    EXPECT_FALSE(VercelDetailViewModel::isTab(QStringLiteral("envVars")));
    EXPECT_FALSE(VercelDetailViewModel::isTab(QStringLiteral("env vars")));
    EXPECT_FALSE(VercelDetailViewModel::isTab(QString()));
}

TEST(VercelViews, AppearingLoadsOnlyWhatIsMissingThenPolls)
{
    VercelWorld world;
    world.appState.setVercelToken(QStringLiteral("tok"));
    world.service->setProjectsByConnection({{QStringLiteral("legacy"), {projectWith(QStringLiteral("x"), std::nullopt)}}});
    world.fake.script("GET", "/v6/deployments", Response::json(200, R"({"deployments":[{"uid":"d"}]})"));
    VercelDetailViewModel detail;
    detail.setService(world.service.get());
    runTask(detail.appearTask());
    EXPECT_TRUE(world.fake.requestsTo("/v9/projects").isEmpty());
    EXPECT_EQ(world.fake.requestsTo("/v6/deployments").size(), 1);
    EXPECT_TRUE(world.service->isPolling());
    runTask(detail.appearTask());
    EXPECT_EQ(world.fake.requests().size(), 1);
    detail.disappear();
    EXPECT_FALSE(world.service->isPolling());
}
