#include "integrations/vercel/VercelTestWorld.h"

#include "core/http/HttpError.h"
#include "support/RunTask.h"
#include "support/WaitUntil.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace pellory;
using namespace pellory::test;
using namespace pellory::vercel;
using Response = FakeHttpServer::Response;

namespace {

QString errorText(auto task)
{
    try {
        runTask(std::move(task));
    } catch (const std::exception&) {
        return failureText(std::current_exception());
    }
    return QStringLiteral("(no failure)");
}

const QList<VercelAccountSetup> twoAccounts = {
    {QStringLiteral("conn-a"), QStringLiteral("tok-a"), true, QStringLiteral("Work")},
    {QStringLiteral("conn-b"), QStringLiteral("tok-b"), true, QStringLiteral("Home")},
};

QStringList ids(const QList<VercelProject>& projects)
{
    QStringList out;
    for (const VercelProject& p : projects)
        out.append(p.id);
    return out;
}

} // namespace

// ---- tokens ----

TEST(VercelService, TokenFollowsTheConnectionElseTheAppToken)
{
    VercelWorld world({{QStringLiteral("with"), QStringLiteral("tok-conn")},
                       {QStringLiteral("without"), std::nullopt},
                       {QStringLiteral("empty"), QString()},
                       {QStringLiteral("other"), QStringLiteral("tok-other"), true, {}, data::IntegrationType::netlify}});
    world.appState.setVercelToken(QStringLiteral("tok-app"));
    VercelService& s = *world.service;
    EXPECT_EQ(s.token(), QStringLiteral("tok-app"));
    EXPECT_EQ(s.token(QStringLiteral("unknown")), QStringLiteral("tok-app"));
    EXPECT_EQ(s.token(QStringLiteral("with")), QStringLiteral("tok-conn"));
    EXPECT_EQ(s.token(QStringLiteral("without")), QStringLiteral("tok-app"));
    EXPECT_EQ(s.token(QStringLiteral("empty")), QString());
    EXPECT_EQ(s.token(QStringLiteral("other")), QStringLiteral("tok-app"));
}

// ---- checking answers ----

struct StatusCase {
    int status;
    const char* body;
    const char* failure; // nullptr: passes
};
class VercelCheckResponse : public ::testing::TestWithParam<StatusCase> {};
TEST_P(VercelCheckResponse, WordsTheStatusAndReportsItOnce)
{
    const StatusCase& c = GetParam();
    VercelWorld world;
    world.appState.setVercelToken(QStringLiteral("tok-app"));
    world.fake.script("DELETE", "/v9/projects/p1/domains/a.com", Response(c.status).body(c.body));
    const QString text = errorText(world.service->removeDomain(QStringLiteral("p1"), QStringLiteral("a.com")));
    if (!c.failure) {
        EXPECT_EQ(text, QStringLiteral("(no failure)"));
        EXPECT_TRUE(world.errors.recentErrors().isEmpty());
    } else {
        EXPECT_EQ(text, QString::fromUtf8(c.failure));
        EXPECT_TRUE(world.reported(c.status));
        EXPECT_EQ(world.errors.recentErrors().size(), 1);
    }
}
INSTANTIATE_TEST_SUITE_P(Statuses, VercelCheckResponse,
    ::testing::Values(StatusCase{200, "whatever", nullptr}, StatusCase{204, "", nullptr},
                      StatusCase{299, "", nullptr},
                      StatusCase{300, "", "HTTP 300"},
                      StatusCase{401, R"({"error":{"message":"Token expired"}})", "Token expired"},
                      StatusCase{402, R"({"error":{"code":"x","message":"Pay up"}})", "Pay up"},
                      StatusCase{403, R"({"error":{"message":"Forbidden"}})", "Forbidden"},
                      StatusCase{404, R"({"error":{"message":"Not found"}})", "Not found"},
                      StatusCase{500, "", "HTTP 500"},
                      StatusCase{502, "<html><body>Bad gateway</body></html>", "HTTP 502"}));

// An interim 1xx never reaches a caller over the wire, so the check is asked directly.
TEST(VercelService, StatusesJustOutsideTheSuccessRangeFail)
{
    VercelWorld world;
    for (const int status : {199, 300}) {
        http::Response answer;
        answer.statusCode = status;
        try {
            world.service->checkResponse(answer);
            ADD_FAILURE() << status;
        } catch (const VercelError& e) {
            EXPECT_EQ(e.description(), QStringLiteral("HTTP ") + QString::number(status));
        }
        EXPECT_TRUE(world.reported(status));
    }
    for (const int status : {200, 299}) {
        http::Response answer;
        answer.statusCode = status;
        EXPECT_NO_THROW(world.service->checkResponse(answer));
    }
}

TEST(VercelService, ANonHttpAnswerIsAnInvalidResponse)
{
    VercelWorld world;
    world.fake.script("GET", "/v9/projects/p1/domains", Response::garbage("SSH-2.0-nonsense\r\n\r\n"));
    EXPECT_EQ(errorText(world.service->fetchDomains(QStringLiteral("p1"))), QStringLiteral("Invalid response from Vercel"));
}

// ---- which token each request carries ----

struct TokenCase {
    const char* name;
    std::function<QCoro::Task<>(VercelService&)> call;
    const char* path;
    const char* token;
};

class VercelRequestToken : public ::testing::TestWithParam<TokenCase> {};
TEST_P(VercelRequestToken, CarriesTheTokenItsOperationUses)
{
    const TokenCase& c = GetParam();
    VercelWorld world({{QStringLiteral("conn-a"), QStringLiteral("tok-conn")}});
    world.appState.setVercelToken(QStringLiteral("tok-app"));
    world.fake.script("", c.path, Response::json(200, R"({"uid":"d9","name":"n","id":"e","key":"k","type":"plain","deployments":[],"domains":[],"envs":[],"items":[],"jobs":[]})"));
    try {
        runTask(c.call(*world.service));
    } catch (const std::exception&) {
    }
    const auto sent = world.fake.requestsTo(c.path);
    ASSERT_EQ(sent.size(), 1) << c.name;
    EXPECT_EQ(FakeVercel::tokenOf(sent[0]), QByteArray(c.token)) << c.name;
    EXPECT_EQ(sent[0].header("Content-Type"), QByteArray("application/json")) << c.name;
}
const std::optional<QString> conn = QStringLiteral("conn-a");
INSTANTIATE_TEST_SUITE_P(Operations, VercelRequestToken, ::testing::Values(
    TokenCase{"fetchDeployments", [](VercelService& s) -> QCoro::Task<> { co_await s.fetchDeployments(QStringLiteral("p1"), 20); }, "/v6/deployments", "tok-app"},
    TokenCase{"fetchRecentDeployments", [](VercelService& s) -> QCoro::Task<> { co_await s.fetchRecentDeployments(5, std::nullopt, conn); }, "/v6/deployments", "tok-conn"},
    TokenCase{"redeploy", [](VercelService& s) -> QCoro::Task<> { co_await s.redeploy(QStringLiteral("d1"), conn); }, "/v13/deployments/d1/redeploy", "tok-conn"},
    TokenCase{"redeployDeployment", [](VercelService& s) -> QCoro::Task<> { co_await s.redeployDeployment(QStringLiteral("d1")); }, "/v13/deployments/d1/redeploy", "tok-app"},
    TokenCase{"cancelDeployment", [](VercelService& s) -> QCoro::Task<> { co_await s.cancelDeployment(QStringLiteral("d1")); }, "/v12/now/deployments/d1/cancel", "tok-app"},
    TokenCase{"deployFromGit", [](VercelService& s) -> QCoro::Task<> {
        VercelProject p{QStringLiteral("p1"), QStringLiteral("web")};
        p.link = VercelProjectLink{std::nullopt, QStringLiteral("repo"), std::nullopt, 7};
        co_await s.deployFromGit(p, QStringLiteral("main"), conn); }, "/v13/deployments", "tok-conn"},
    TokenCase{"fetchWebAnalytics", [](VercelService& s) -> QCoro::Task<> { co_await s.fetchWebAnalytics(QStringLiteral("p1"), QDateTime::fromSecsSinceEpoch(1), QDateTime::fromSecsSinceEpoch(2), conn); }, "/v1/web-analytics/timeseries", "tok-conn"},
    TokenCase{"fetchDomains", [](VercelService& s) -> QCoro::Task<> { co_await s.fetchDomains(QStringLiteral("p1")); }, "/v9/projects/p1/domains", "tok-app"},
    TokenCase{"addDomain", [](VercelService& s) -> QCoro::Task<> { co_await s.addDomain(QStringLiteral("p1"), QStringLiteral("a.com")); }, "/v9/projects/p1/domains", "tok-app"},
    TokenCase{"removeDomain", [](VercelService& s) -> QCoro::Task<> { co_await s.removeDomain(QStringLiteral("p1"), QStringLiteral("a.com")); }, "/v9/projects/p1/domains/a.com", "tok-app"},
    TokenCase{"verifyDomain", [](VercelService& s) -> QCoro::Task<> { co_await s.verifyDomain(QStringLiteral("p1"), QStringLiteral("a.com"), conn); }, "/v9/projects/p1/domains/a.com/verify", "tok-conn"},
    TokenCase{"fetchEnvVars", [](VercelService& s) -> QCoro::Task<> { co_await s.fetchEnvVars(QStringLiteral("p1")); }, "/v9/projects/p1/env", "tok-app"},
    TokenCase{"fetchEnvVarValue", [](VercelService& s) -> QCoro::Task<> { co_await s.fetchEnvVarValue(QStringLiteral("p1"), QStringLiteral("e1")); }, "/v9/projects/p1/env/e1", "tok-app"},
    TokenCase{"updateEnvVar", [](VercelService& s) -> QCoro::Task<> { co_await s.updateEnvVar(QStringLiteral("p1"), QStringLiteral("e1"), QStringLiteral("v"), conn); }, "/v9/projects/p1/env/e1", "tok-conn"},
    TokenCase{"deleteEnvVar", [](VercelService& s) -> QCoro::Task<> { co_await s.deleteEnvVar(QStringLiteral("p1"), QStringLiteral("e1")); }, "/v9/projects/p1/env/e1", "tok-app"},
    TokenCase{"fetchEdgeConfigs", [](VercelService& s) -> QCoro::Task<> { co_await s.fetchEdgeConfigs(conn); }, "/v1/edge-config", "tok-conn"},
    TokenCase{"fetchEdgeConfigItems", [](VercelService& s) -> QCoro::Task<> { co_await s.fetchEdgeConfigItems(QStringLiteral("ec1"), conn); }, "/v1/edge-config/ec1/items", "tok-conn"},
    TokenCase{"updateEdgeConfigItem", [](VercelService& s) -> QCoro::Task<> { co_await s.updateEdgeConfigItem(QStringLiteral("ec1"), QStringLiteral("k"), QStringLiteral("v"), conn); }, "/v1/edge-config/ec1/items", "tok-conn"},
    TokenCase{"fetchCronJobs", [](VercelService& s) -> QCoro::Task<> { co_await s.fetchCronJobs(QStringLiteral("p1"), conn); }, "/v1/projects/p1/crons", "tok-conn"},
    TokenCase{"fetchCurrentUser", [](VercelService& s) -> QCoro::Task<> { co_await s.fetchCurrentUser(); }, "/v2/user", "tok-app"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- accounts ----

TEST(VercelService, ConnectIfNeededValidatesTheFirstAccountThenLoadsBoth)
{
    VercelWorld world(twoAccounts);
    world.fake.user("tok-a", R"({"name":"Ada"})");
    world.fake.team("tok-a", "team_a");
    world.fake.projects("tok-a", "team_a", R"([{"id":"pa","name":"alpha"}])");
    world.fake.team("tok-b", "team_b");
    world.fake.projects("tok-b", "team_b", R"([{"id":"pb","name":"beta"}])");
    world.fake.script("GET", "/v6/deployments", Response::json(200, R"({"deployments":[]})"));
    runTask(world.service->connectIfNeeded());

    const auto users = world.fake.requestsTo("/v2/user");
    ASSERT_EQ(users.size(), 1);
    EXPECT_EQ(FakeVercel::tokenOf(users[0]), QByteArray("tok-a"));
    EXPECT_EQ(world.fake.requestsTo("/v2/teams").size(), 2);
    EXPECT_EQ(world.service->currentUser()->shownName(), QStringLiteral("Ada"));
    EXPECT_TRUE(world.service->isConnected());
    EXPECT_FALSE(world.service->isLoading());
    EXPECT_TRUE(world.service->isPolling());
    EXPECT_EQ(ids(world.service->projectsByConnection().value(QStringLiteral("conn-a"))), QStringList{QStringLiteral("pa")});
    EXPECT_EQ(ids(world.service->projectsByConnection().value(QStringLiteral("conn-b"))), QStringList{QStringLiteral("pb")});
    EXPECT_EQ(world.service->teamIds().value(QStringLiteral("conn-a")), QStringLiteral("team_a"));

    const qsizetype before = world.fake.requests().size();
    runTask(world.service->connectIfNeeded());
    EXPECT_EQ(world.fake.requests().size(), before);
}

TEST(VercelService, ConnectIfNeededWithAnEmptyFirstTokenSendsNothing)
{
    VercelWorld world({{QStringLiteral("conn-a"), QString()}, {QStringLiteral("conn-b"), QStringLiteral("tok-b")}});
    runTask(world.service->connectIfNeeded());
    EXPECT_TRUE(world.fake.requests().isEmpty());
    EXPECT_FALSE(world.service->isConnected());
}

TEST(VercelService, ARefusedAccountKeepsItsListWhileTheOtherUpdates)
{
    VercelWorld world(twoAccounts);
    VercelService& s = *world.service;
    s.setProjectsByConnection({{QStringLiteral("conn-a"), {VercelProject{QStringLiteral("old-a"), QStringLiteral("a")}}},
                               {QStringLiteral("conn-b"), {VercelProject{QStringLiteral("old-b"), QStringLiteral("b")}}}});
    s.setTeamIds({{QStringLiteral("conn-a"), QStringLiteral("t")}, {QStringLiteral("conn-b"), QStringLiteral("t")}});
    world.fake.refuse("tok-a", 401, "Token revoked");
    world.fake.projects("tok-b", "t", R"([{"id":"new-b","name":"b"}])");
    runTask(s.refreshAll());
    EXPECT_EQ(ids(s.projectsByConnection().value(QStringLiteral("conn-a"))), QStringList{QStringLiteral("old-a")});
    EXPECT_EQ(ids(s.projectsByConnection().value(QStringLiteral("conn-b"))), QStringList{QStringLiteral("new-b")});
    EXPECT_EQ(s.errorMessage(), QStringLiteral("Failed to load projects: Token revoked"));
    EXPECT_TRUE(world.reported(401));
}

TEST(VercelService, AnEmptyTeamListIsAskedAgainWithoutTheTeam)
{
    VercelWorld world;
    world.fake.projects("tok", "", R"([{"id":"p","name":"n"}])");
    runTask(world.service->loadProjects(QStringLiteral("tok"), QStringLiteral("team_x"), QStringLiteral("c")));
    const auto sent = world.fake.requestsTo("/v9/projects");
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0].query(), QByteArray("limit=100&teamId=team_x"));
    EXPECT_EQ(sent[1].query(), QByteArray("limit=100"));
    EXPECT_EQ(ids(world.service->projectsByConnection().value(QStringLiteral("c"))), QStringList{QStringLiteral("p")});

    runTask(world.service->loadProjects(QString(), std::nullopt, QStringLiteral("c")));
    EXPECT_EQ(world.fake.requestsTo("/v9/projects").size(), 2);
}

TEST(VercelService, AProjectListWithABadProjectFailsWhole)
{
    VercelWorld world;
    VercelService& s = *world.service;
    s.setProjectsByConnection({{QStringLiteral("c"), {VercelProject{QStringLiteral("kept"), QStringLiteral("k")}}}});
    world.fake.projects("tok", "", R"([{"id":"p","name":"n"},{"id":"q"}])");
    runTask(s.loadProjects(QStringLiteral("tok"), std::nullopt, QStringLiteral("c")));
    EXPECT_EQ(ids(s.projectsByConnection().value(QStringLiteral("c"))), QStringList{QStringLiteral("kept")});
    EXPECT_TRUE(s.errorMessage()->startsWith(QStringLiteral("Failed to load projects: ")));
}

TEST(VercelService, AllProjectsSortsNewestFirstWithMissingTimesLast)
{
    VercelWorld world;
    VercelProject a{QStringLiteral("A"), QStringLiteral("a")};
    a.updatedAt = 5;
    VercelProject b{QStringLiteral("B"), QStringLiteral("b")};
    VercelProject c{QStringLiteral("C"), QStringLiteral("c")};
    c.updatedAt = 9;
    world.service->setProjectsByConnection({{QStringLiteral("one"), {a, b}}, {QStringLiteral("two"), {c}}});
    EXPECT_EQ(ids(world.service->allProjects()), (QStringList{QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(world.service->connectionId(QStringLiteral("C")), QStringLiteral("two"));
    EXPECT_EQ(world.service->connectionId(QStringLiteral("Z")), std::nullopt);
}

struct ValidationCase {
    const char* body;
    const char* message;
};
class VercelValidation : public ::testing::TestWithParam<ValidationCase> {};
TEST_P(VercelValidation, WordsADecodingFailure)
{
    VercelWorld world;
    world.appState.setVercelToken(QStringLiteral("tok"));
    world.fake.script("GET", "/v2/user", Response::json(200, GetParam().body));
    runTask(world.service->fetchCurrentUser());
    EXPECT_EQ(world.service->errorMessage(), QString::fromUtf8(GetParam().message));
    EXPECT_FALSE(world.service->isConnected());
    EXPECT_FALSE(world.service->isLoading());
}
INSTANTIATE_TEST_SUITE_P(Bodies, VercelValidation,
    ::testing::Values(ValidationCase{R"({"nobody":1})", R"(API response missing key: "user")"},
                      ValidationCase{R"({"user":{"name":5}})", "API response type mismatch for String"},
                      ValidationCase{R"({"user":null})", "API response null value at: user"}));

TEST(VercelService, FetchCurrentUserWithoutATokenOnlySaysSo)
{
    VercelWorld world;
    world.service->setIsConnected(true);
    runTask(world.service->fetchCurrentUser());
    EXPECT_EQ(world.service->errorMessage(), QStringLiteral("No token provided."));
    EXPECT_TRUE(world.service->isConnected());
    EXPECT_TRUE(world.fake.requests().isEmpty());
}

TEST(VercelService, ResetKeepsDeploymentsAndStopsPolling)
{
    VercelWorld world;
    VercelService& s = *world.service;
    s.setCachedAllDeployments({VercelDeployment{QStringLiteral("d")}});
    s.setIsConnected(true);
    s.startPolling();
    s.startPolling();
    EXPECT_TRUE(s.isPolling());
    s.reset();
    EXPECT_FALSE(s.isPolling());
    EXPECT_FALSE(s.isConnected());
    EXPECT_EQ(s.cachedAllDeployments().size(), 1);
}

TEST(VercelService, PollingRefreshesAfterEachPeriod)
{
    VercelWorld world({}, std::chrono::milliseconds(50));
    world.appState.setVercelToken(QStringLiteral("tok"));
    world.fake.projects("tok", "", R"([{"id":"p","name":"n"}])");
    world.fake.script("GET", "/v6/deployments", Response::json(200, R"({"deployments":[{"uid":"d"}]})"));
    world.service->startPolling();
    world.service->startPolling();
    FakeVercel* fake = &world.fake;
    runTask(waitUntil(&fake->server, &FakeHttpServer::requestReceived,
                      [fake] { return fake->requestsTo("/v6/deployments").size() >= 2; }));
    world.service->stopPolling();
    EXPECT_EQ(world.service->projectsByConnection().value(QStringLiteral("legacy")).size(), 1);
    EXPECT_EQ(world.service->cachedAllDeployments().size(), 1);
}

// ---- deployments ----

TEST(VercelService, FetchAllDeploymentsSendsOneRequestWhileOneRuns)
{
    VercelWorld world;
    world.fake.script("GET", "/v6/deployments",
                      Response::json(200, R"({"deployments":[{"uid":"d1","readyState":"READY"}]})"));
    auto first = world.service->fetchAllDeployments();
    runTask(world.service->fetchAllDeployments());
    runTask(std::move(first));
    EXPECT_EQ(world.fake.requestsTo("/v6/deployments").size(), 1);
    EXPECT_EQ(world.service->cachedAllDeployments().size(), 1);
    EXPECT_FALSE(world.service->isFetchingDeployments());
}

TEST(VercelService, DeployFromGitSendsTheRepositoryOrFailsBeforeSending)
{
    VercelWorld world;
    world.fake.script("POST", "/v13/deployments", Response::json(200, R"({"uid":"new"})"));
    VercelProject project{QStringLiteral("p1"), QStringLiteral("web")};
    EXPECT_EQ(errorText(world.service->deployFromGit(project, QStringLiteral("main"))),
              QStringLiteral("Project has no git integration. Connect a Git repository in Vercel to trigger deploys."));
    project.link = VercelProjectLink{};
    EXPECT_NE(errorText(world.service->deployFromGit(project, QStringLiteral("main"))), QStringLiteral("(no failure)"));
    EXPECT_TRUE(world.fake.requests().isEmpty());

    project.link->repoId = 42;
    const VercelDeployment made = runTask(world.service->deployFromGit(project, QStringLiteral(" feature ")));
    EXPECT_EQ(made.id, QStringLiteral("new"));
    const QJsonObject body = QJsonDocument::fromJson(world.fake.requests().last().body).object();
    EXPECT_EQ(body.value(QStringLiteral("name")).toString(), QStringLiteral("web"));
    const QJsonObject git = body.value(QStringLiteral("gitSource")).toObject();
    EXPECT_EQ(git.value(QStringLiteral("type")).toString(), QStringLiteral("github"));
    EXPECT_EQ(git.value(QStringLiteral("ref")).toString(), QStringLiteral(" feature "));
    EXPECT_EQ(git.value(QStringLiteral("repoId")).toInteger(), 42);
}

TEST(VercelService, AnalyticsOnAPlanWithoutThemIsNotReported)
{
    VercelWorld world;
    world.fake.script("GET", "/v1/web-analytics/timeseries", FakeVercel::error(403, "No"));
    const auto from = QDateTime::fromMSecsSinceEpoch(1000500);
    EXPECT_EQ(errorText(world.service->fetchWebAnalytics(QStringLiteral("p"), from, from.addDays(1))),
              QStringLiteral("Feature not available on your current Vercel plan."));
    EXPECT_TRUE(world.errors.recentErrors().isEmpty());
    EXPECT_EQ(world.fake.requests().last().query(),
              QByteArray("projectId=p&from=1000500&to=87400500&granularity=day"));
    world.fake.script("GET", "/v1/web-analytics/timeseries", FakeVercel::error(404, "Gone"));
    EXPECT_EQ(errorText(world.service->fetchWebAnalytics(QStringLiteral("p"), from, from)), QStringLiteral("Gone"));
    EXPECT_TRUE(world.reported(404));
}

TEST(VercelService, RedeploySendsProductionAsTheTarget)
{
    VercelWorld world;
    world.fake.script("POST", "/v13/deployments/d%2F1/redeploy", Response::json(200, R"({"id":"d2"})"));
    const VercelDeployment made = runTask(world.service->redeploy(QStringLiteral("d/1"), std::nullopt));
    EXPECT_EQ(made.id, QStringLiteral("d2"));
    EXPECT_EQ(world.fake.requests().last().body, QByteArray(R"({"target":"production"})"));
}

// ---- domains, variables, edge configs, crons ----

TEST(VercelService, EnvVarsSortByCodePointKeepingEqualKeysInOrder)
{
    VercelWorld world;
    world.fake.script("GET", "/v9/projects/p/env", Response::json(200, R"({"envs":[
        {"id":"1","key":"b","type":"plain"},{"id":"2","key":"A","type":"plain"},
        {"id":"3","key":"a","type":"plain"},{"id":"4","key":"A","type":"secret"}]})"));
    QStringList order;
    for (const VercelEnvVar& v : runTask(world.service->fetchEnvVars(QStringLiteral("p"))))
        order.append(v.id);
    EXPECT_EQ(order, (QStringList{QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("3"), QStringLiteral("1")}));
    world.fake.script("GET", "/v9/projects/p/env/1", Response::json(200, R"({"id":"1","key":"b","type":"plain"})"));
    EXPECT_EQ(runTask(world.service->fetchEnvVarValue(QStringLiteral("p"), QStringLiteral("1"))), QString());
}

TEST(VercelService, EdgeConfigsReadABareListAndGiveEmptyForOtherBodies)
{
    VercelWorld world;
    world.fake.script("GET", "/v1/edge-config", Response::json(200, R"([{"id":"ec1"}])"));
    EXPECT_EQ(runTask(world.service->fetchEdgeConfigs()).size(), 1);
    EXPECT_EQ(world.fake.requests().last().query(), QByteArray());
    world.service->setTeamId(QStringLiteral("team 1"));
    world.fake.script("GET", "/v1/edge-config", Response::json(200, R"({"other":true})"));
    EXPECT_TRUE(runTask(world.service->fetchEdgeConfigs()).isEmpty());
    EXPECT_EQ(world.fake.requests().last().query(), QByteArray("teamId=team%201"));
    world.fake.script("GET", "/v1/edge-config", Response::json(200, R"({"items":[{"id":"a"},{"id":"b"}]})"));
    EXPECT_EQ(runTask(world.service->fetchEdgeConfigs()).size(), 2);
    world.fake.script("GET", "/v1/edge-config", Response(500));
    EXPECT_EQ(errorText(world.service->fetchEdgeConfigs()), QStringLiteral("HTTP 500"));
}

TEST(VercelService, EdgeConfigItemUpdateSendsAOneElementArray)
{
    VercelWorld world;
    world.fake.script("PATCH", "/v1/edge-config/ec/items", Response::json(200, "{}"));
    runTask(world.service->updateEdgeConfigItem(QStringLiteral("ec"), QStringLiteral("k"), QStringLiteral("v")));
    const QJsonDocument body = QJsonDocument::fromJson(world.fake.requests().last().body);
    ASSERT_TRUE(body.isArray());
    ASSERT_EQ(body.array().size(), 1);
    EXPECT_EQ(body.array()[0].toObject().value(QStringLiteral("operation")).toString(), QStringLiteral("update"));
}

TEST(VercelService, NamesInAPathStayOneSegment)
{
    VercelWorld world;
    world.fake.script("DELETE", "/v9/projects/p/domains/a%2Fb%3Fc", Response(204));
    runTask(world.service->removeDomain(QStringLiteral("p"), QStringLiteral("a/b?c")));
    EXPECT_EQ(world.fake.requests().last().target, QByteArray("/v9/projects/p/domains/a%2Fb%3Fc"));
}

// ---- the registry's hook ----

TEST(VercelService, ARegistryWithoutAVercelClientTakesTheApplicationsOne)
{
    VercelWorld world;
    struct Counting final : data::VercelClient {
        int resets = 0;
        bool isConnected() const override { return false; }
        QCoro::Task<> refreshAll() override { co_return; }
        QCoro::Task<> connectIfNeeded() override { co_return; }
        void reset() override { ++resets; }
    };
    auto client = std::make_shared<Counting>();
    data::IntegrationHooks::setDefaultVercelClient(client);
    data::IntegrationHooks hooks;
    hooks.fillDefaults(world.keychain);
    data::IntegrationHooks::setDefaultVercelClient(nullptr);
    EXPECT_EQ(hooks.vercel, client);
    data::IntegrationHooks inert;
    inert.fillDefaults(world.keychain);
    EXPECT_NE(inert.vercel, client);
    EXPECT_TRUE(inert.vercel);
}
