// The Railway client against the loopback fake: the documents as sent, the
// token lookup, each load's rules, the failure texts in their order and what
// is reported, and when the lists tell their readers.
#include "RailwayTestWorld.h"

#include "support/ClosedPort.h"
#include "support/RunTask.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QSignalSpy>

using namespace pellory::railway;
using pellory::test::FakeHttpServer;
using pellory::test::FakeRailway;
using pellory::test::RailwayConnectionSpec;
using pellory::test::RailwayWorld;
using pellory::test::runTask;

namespace {

QJsonObject project(const QString& id, const QList<QJsonObject>& services = {},
                    const QList<QJsonObject>& environments = {FakeRailway::named(QStringLiteral("env-1"), QStringLiteral("production"))})
{
    QJsonObject node = FakeRailway::named(id, QStringLiteral("Project ") + id);
    node.insert(QStringLiteral("createdAt"), QStringLiteral("2024-01-01T00:00:00Z"));
    node.insert(QStringLiteral("services"), FakeRailway::edges(services));
    node.insert(QStringLiteral("environments"), FakeRailway::edges(environments));
    return node;
}

void scriptProjects(RailwayWorld& world, const QList<QJsonObject>& projects)
{
    world.fake.script(RailwayService::projectsDocument,
                      FakeRailway::data({{QStringLiteral("projects"), FakeRailway::edges(projects)}}));
}

QJsonObject deployment(const QString& id, const QString& status, const QString& createdAt)
{
    QJsonObject node{{QStringLiteral("id"), id}};
    if (!status.isEmpty())
        node.insert(QStringLiteral("status"), status);
    if (!createdAt.isEmpty())
        node.insert(QStringLiteral("createdAt"), createdAt);
    return node;
}

void scriptDeployments(RailwayWorld& world, const QString& projectId, const QList<QJsonObject>& nodes)
{
    world.fake.script(RailwayService::deploymentsDocument,
                      QJsonObject{{QStringLiteral("input"), QJsonObject{{QStringLiteral("projectId"), projectId}}}},
                      FakeRailway::data({{QStringLiteral("deployments"), FakeRailway::edges(nodes)}}));
}

// The detail answer of one project: its services and environments.
void scriptDetail(RailwayWorld& world, const QString& projectId, const QList<QJsonObject>& services,
                  const QList<QJsonObject>& environments)
{
    world.fake.script(RailwayService::projectDocument, QJsonObject{{QStringLiteral("projectId"), projectId}},
                      FakeRailway::data({{QStringLiteral("project"),
                                          QJsonObject{{QStringLiteral("services"), FakeRailway::edges(services)},
                                                      {QStringLiteral("environments"), FakeRailway::edges(environments)}}}}));
}

void scriptInstance(RailwayWorld& world, const QString& environmentId, const QString& serviceId, const QJsonObject& instance)
{
    world.fake.script(RailwayService::serviceInstanceDocument,
                      QJsonObject{{QStringLiteral("environmentId"), environmentId}, {QStringLiteral("serviceId"), serviceId}},
                      FakeRailway::data({{QStringLiteral("serviceInstance"), instance}}));
}

} // namespace

TEST(RailwayClient, TheFourDocumentsHaveTheirExactLengths)
{
    EXPECT_EQ(RailwayService::projectsDocument.size(), 652);
    EXPECT_EQ(RailwayService::deploymentsDocument.size(), 318);
    EXPECT_EQ(RailwayService::projectDocument.size(), 374);
    EXPECT_EQ(RailwayService::serviceInstanceDocument.size(), 385);
    EXPECT_TRUE(RailwayService::projectsDocument.startsWith(QStringLiteral("query {\n    projects {\n        edges {")));
    EXPECT_FALSE(RailwayService::projectsDocument.endsWith(u'\n'));
}

TEST(RailwayClient, PostsTheDocumentWithTheBearerTokenAndNoVariablesForProjects)
{
    RailwayWorld world;
    scriptProjects(world, {project(QStringLiteral("p1"))});
    scriptDeployments(world, QStringLiteral("p1"), {});
    scriptDetail(world, QStringLiteral("p1"), {}, {FakeRailway::named("env-a", "production")});
    runTask(world.client->refreshAll());

    const auto sent = world.fake.requestsFor(RailwayService::projectsDocument);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.first().method, "POST");
    EXPECT_EQ(sent.first().path(), "/graphql/v2");
    EXPECT_EQ(sent.first().header("Authorization"), "Bearer rw_token");
    EXPECT_EQ(sent.first().header("Content-Type"), "application/json");
    EXPECT_FALSE(FakeRailway::variablesOf(sent.first()).has_value());
    EXPECT_FALSE(sent.first().body.contains('\n')) << "the body is written compactly; the document's line feeds are escaped";

    const auto deploys = world.fake.requestsFor(RailwayService::deploymentsDocument);
    ASSERT_EQ(deploys.size(), 1);
    EXPECT_EQ(FakeRailway::variablesOf(deploys.first()),
              (QJsonObject{{QStringLiteral("input"), QJsonObject{{QStringLiteral("projectId"), QStringLiteral("p1")}}}}));
    EXPECT_FALSE(world.client->isLoading());
    EXPECT_FALSE(world.client->lastError().has_value());
}

TEST(RailwayClient, SevenProjectsAreListedButOnlyFiveAreQueried)
{
    RailwayWorld world;
    QList<QJsonObject> seven;
    for (int i = 1; i <= 7; ++i)
        seven.append(project(QStringLiteral("p%1").arg(i)));
    scriptProjects(world, seven);
    runTask(world.client->refreshAll());

    EXPECT_EQ(world.client->projects().size(), 7);
    const auto deploys = world.fake.requestsFor(RailwayService::deploymentsDocument);
    const auto details = world.fake.requestsFor(RailwayService::projectDocument);
    ASSERT_EQ(deploys.size(), 5);
    ASSERT_EQ(details.size(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(FakeRailway::variablesOf(details[i])->value(QStringLiteral("projectId")).toString(),
                  QStringLiteral("p%1").arg(i + 1));
    }
}

TEST(RailwayClient, ProjectsCountTheirEdgesAndShareEnvironmentsOnce)
{
    RailwayWorld world;
    const QJsonObject shared = FakeRailway::named(QStringLiteral("env-shared"), QStringLiteral("production"));
    QJsonObject bare{{QStringLiteral("id"), QStringLiteral("p3")}, {QStringLiteral("name"), QStringLiteral("Bare")},
                     {QStringLiteral("description"), 5}};
    scriptProjects(world, {project(QStringLiteral("p1"), {FakeRailway::named("s1", "api"), FakeRailway::named("s2", "web")}, {shared}),
                           project(QStringLiteral("p2"), {}, {FakeRailway::named(QStringLiteral("env-shared"), QStringLiteral("renamed")),
                                                            FakeRailway::named(QStringLiteral("env-2"), QStringLiteral("staging"))}),
                           bare, QJsonObject{{QStringLiteral("name"), QStringLiteral("no id")}}});
    runTask(world.client->fetchProjects());

    ASSERT_EQ(world.client->projects().size(), 3);
    const RailwayProject& first = world.client->projects().first();
    EXPECT_EQ(first.serviceCount, 2);
    EXPECT_EQ(first.environmentCount, 1);
    EXPECT_EQ(first.createdAt, QStringLiteral("2024-01-01T00:00:00Z"));
    const RailwayProject& third = world.client->projects()[2];
    EXPECT_EQ(third.serviceCount, 0);
    EXPECT_EQ(third.environmentCount, 0);
    EXPECT_EQ(third.createdAt, QString());
    EXPECT_FALSE(third.description.has_value());

    ASSERT_EQ(world.client->environments().size(), 2);
    EXPECT_EQ(world.client->environments()[0], (RailwayEnvironment{QStringLiteral("env-shared"), QStringLiteral("production")}));
    EXPECT_EQ(world.client->environments()[1].id, QStringLiteral("env-2"));
}

TEST(RailwayClient, DeploymentsMergeNewestFirstWithTheProjectName)
{
    RailwayWorld world;
    scriptProjects(world, {project(QStringLiteral("p1")), project(QStringLiteral("p2"))});
    QJsonObject full = deployment(QStringLiteral("d1"), QStringLiteral("SUCCESS"), QStringLiteral("2024-05-01T10:00:00Z"));
    full.insert(QStringLiteral("url"), QStringLiteral("api.up.railway.app"));
    full.insert(QStringLiteral("canRedeploy"), true);
    scriptDeployments(world, QStringLiteral("p1"),
                      {full, deployment(QStringLiteral("d2"), QString(), QStringLiteral("2024-05-03T00:00:00Z")),
                       deployment(QStringLiteral("d3"), QStringLiteral("FAILED"), QString())});
    scriptDeployments(world, QStringLiteral("p2"),
                      {deployment(QStringLiteral("d4"), QStringLiteral("BUILDING"), QStringLiteral("2024-05-02T00:00:00Z"))});
    runTask(world.client->refreshAll());

    const QList<RailwayDeployment>& got = world.client->deployments();
    ASSERT_EQ(got.size(), 3) << "the one without status is left out";
    EXPECT_EQ(got[0].id, QStringLiteral("d4"));
    EXPECT_EQ(got[0].serviceName, QStringLiteral("Project p2"));
    EXPECT_EQ(got[1].id, QStringLiteral("d1"));
    EXPECT_EQ(got[1].url, QStringLiteral("api.up.railway.app"));
    EXPECT_FALSE(got[1].staticUrl.has_value());
    EXPECT_TRUE(got[1].canRedeploy);
    EXPECT_FALSE(got[1].canRollback);
    EXPECT_EQ(got[2].id, QStringLiteral("d3")) << "no createdAt sorts last";
    EXPECT_EQ(got[2].createdAt, QString());
}

TEST(RailwayClient, ServicesComeFromTheFirstEnvironmentOnly)
{
    RailwayWorld world;
    scriptProjects(world, {project(QStringLiteral("p1")), project(QStringLiteral("p2"))});
    scriptDetail(world, QStringLiteral("p1"), {FakeRailway::named("s1", "api"), QJsonObject{{"id", "s-nameless"}}, FakeRailway::named("s2", "worker")},
                 {FakeRailway::named("env-a", "production"), FakeRailway::named("env-b", "staging")});
    // The first environment edge has no id: none of this project's services is asked for.
    scriptDetail(world, QStringLiteral("p2"), {FakeRailway::named("s3", "cron")},
                 {QJsonObject{{"name", "broken"}}, FakeRailway::named("env-c", "production")});
    scriptInstance(world, "env-a", "s1",
                   QJsonObject{{"id", "si-1"}, {"region", "us-west1"}, {"numReplicas", 2}, {"healthcheckPath", "/health"},
                               {"restartPolicyType", "ON_FAILURE"}, {"restartPolicyMaxRetries", 10}, {"startCommand", 7},
                               {"latestDeployment", QJsonObject{{"status", "SUCCESS"}, {"createdAt", "2024-05-01T10:00:00Z"}}}});
    scriptInstance(world, "env-a", "s2", QJsonObject{{"id", "si-2"}, {"numReplicas", 1.5}, {"latestDeployment", QJsonValue()}});
    runTask(world.client->refreshAll());

    const auto instanceRequests = world.fake.requestsFor(RailwayService::serviceInstanceDocument);
    ASSERT_EQ(instanceRequests.size(), 2);
    EXPECT_EQ(FakeRailway::variablesOf(instanceRequests[0]),
              (QJsonObject{{"environmentId", "env-a"}, {"serviceId", "s1"}}));

    const QList<RailwayServiceInstance>& services = world.client->services();
    ASSERT_EQ(services.size(), 2);
    EXPECT_EQ(services[0].id, QStringLiteral("si-1"));
    EXPECT_EQ(services[0].serviceName, QStringLiteral("api"));
    EXPECT_EQ(services[0].region, QStringLiteral("us-west1"));
    EXPECT_EQ(services[0].numReplicas, 2);
    EXPECT_EQ(services[0].restartPolicyMaxRetries, 10);
    EXPECT_FALSE(services[0].startCommand.has_value()) << "not text";
    EXPECT_EQ(services[0].latestDeploymentStatus, QStringLiteral("SUCCESS"));
    EXPECT_EQ(services[1].serviceName, QStringLiteral("worker"));
    EXPECT_FALSE(services[1].numReplicas.has_value()) << "not a whole number";
    EXPECT_FALSE(services[1].latestDeploymentStatus.has_value());
    EXPECT_EQ(world.client->healthyServiceCount(), 1);
    EXPECT_EQ(world.client->failedServiceCount(), 0);
}

TEST(RailwayClient, HealthCountsCompareExactly)
{
    RailwayWorld world;
    auto instance = [](const char* id, std::optional<QString> status) {
        RailwayServiceInstance s;
        s.id = QString::fromLatin1(id);
        s.latestDeploymentStatus = std::move(status);
        return s;
    };
    world.client->setServices({instance("a", QStringLiteral("SUCCESS")), instance("b", QStringLiteral("success")),
                               instance("c", QStringLiteral("FAILED")), instance("d", QStringLiteral("CRASHED")),
                               instance("e", std::nullopt), instance("f", QStringLiteral("crashed"))});
    EXPECT_EQ(world.client->healthyServiceCount(), 1);
    EXPECT_EQ(world.client->failedServiceCount(), 2);
}

TEST(RailwayClient, EveryRequestRefusedKeepsProjectsAndEmptiesTheRestReportingOnce)
{
    RailwayWorld world;
    scriptProjects(world, {project(QStringLiteral("p1"))});
    scriptDeployments(world, QStringLiteral("p1"), {deployment("d1", "SUCCESS", "2024-05-01T10:00:00Z")});
    scriptDetail(world, QStringLiteral("p1"), {FakeRailway::named("s1", "api")}, {FakeRailway::named("env-a", "production")});
    scriptInstance(world, "env-a", "s1", QJsonObject{{"id", "si-1"}});
    runTask(world.client->refreshAll());
    ASSERT_EQ(world.client->deployments().size(), 1);
    ASSERT_EQ(world.client->services().size(), 1);
    const int before = world.reportCount;

    world.fake.scriptEvery(FakeRailway::json(R"({"message":"Not Authorized"})", 401));
    runTask(world.client->refreshAll());

    EXPECT_EQ(world.client->projects().size(), 1);
    EXPECT_EQ(world.client->environments().size(), 1);
    EXPECT_TRUE(world.client->deployments().isEmpty());
    EXPECT_TRUE(world.client->services().isEmpty());
    EXPECT_EQ(world.client->lastError(), QStringLiteral("Railway API returned HTTP 401."));
    EXPECT_EQ(world.reportCount - before, 1) << "the repeats of railway/401 fall in the 300 s window";
    EXPECT_EQ(world.presenter->toasts.size(), 1);
}

struct FailureCase {
    const char* name;
    FakeHttpServer::Response answer;
    std::optional<QString> lastError; // none: the parser's own text
    bool reported;
    bool parserText = false;
};

void PrintTo(const FailureCase& c, std::ostream* os)
{
    *os << c.name;
}

class RailwayFailures : public ::testing::TestWithParam<FailureCase> {};

TEST_P(RailwayFailures, TheRequestGivesNoDataAndTheTextOfItsStep)
{
    const FailureCase& c = GetParam();
    RailwayWorld world;
    world.fake.script(RailwayService::projectsDocument, c.answer);
    const std::optional<QJsonObject> data = runTask(world.client->graphQL(RailwayService::projectsDocument));

    EXPECT_FALSE(data.has_value());
    if (c.parserText) {
        ASSERT_TRUE(world.client->lastError().has_value());
        EXPECT_FALSE(world.client->lastError()->isEmpty());
        EXPECT_FALSE(world.client->lastError()->startsWith(QStringLiteral("Railway")));
    } else {
        EXPECT_EQ(world.client->lastError(), c.lastError);
    }
    EXPECT_EQ(world.reportCount, c.reported ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, RailwayFailures,
    ::testing::Values(
        FailureCase{"status500", FakeRailway::json(R"({"data":{}})", 500), QStringLiteral("Railway API returned HTTP 500."), true},
        FailureCase{"html401", FakeRailway::html(401), QStringLiteral("Railway API returned HTTP 401."), true},
        FailureCase{"htmlBody", FakeRailway::html(200), std::nullopt, true, true},
        FailureCase{"arrayTop", FakeRailway::json("[1,2]"), QStringLiteral("Railway API returned non-JSON response."), false},
        FailureCase{"errorsWithData",
                    FakeRailway::json(R"({"data":{"projects":{"edges":[]}},"errors":[{"message":"first"},{"message":"second"}]})"),
                    QStringLiteral("Railway GraphQL error: first"), false},
        FailureCase{"errorsWithoutData", FakeRailway::json(R"({"errors":[{"message":"Not Authorized"}]})"),
                    QStringLiteral("Railway GraphQL error: Not Authorized"), false},
        FailureCase{"errorsWithoutMessage", FakeRailway::json(R"({"errors":[{"code":1}]})"), std::nullopt, false},
        FailureCase{"nullData", FakeRailway::json(R"({"data":null})"), std::nullopt, false}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST(RailwayClient, ErrorsWithoutAMessageLetTheDataThrough)
{
    RailwayWorld world;
    world.fake.script(RailwayService::projectsDocument, FakeRailway::json(R"({"errors":[],"data":{"x":1}})"));
    const std::optional<QJsonObject> data = runTask(world.client->graphQL(RailwayService::projectsDocument));
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->value(QStringLiteral("x")).toInt(), 1);
}

TEST(RailwayClient, AnUnexpectedProjectsShapeKeepsTheOldLists)
{
    RailwayWorld world;
    scriptProjects(world, {project(QStringLiteral("p1"))});
    runTask(world.client->fetchProjects());
    ASSERT_EQ(world.client->projects().size(), 1);

    world.fake.script(RailwayService::projectsDocument, FakeRailway::json(R"({"data":{"projects":{"edges":[1]}}})"));
    runTask(world.client->fetchProjects());
    EXPECT_EQ(world.client->lastError(), QStringLiteral("Unexpected projects response format."));
    EXPECT_EQ(world.client->projects().size(), 1);
    EXPECT_EQ(world.client->environments().size(), 1);
    EXPECT_FALSE(world.client->isLoadingProjects());
}

TEST(RailwayClient, ATransportFailureIsReportedWithItsDescription)
{
    pellory::test::ClosedPort closed;
    RailwayWorld world;
    RailwayService client({world.registry.get(), &world.errors,
                           QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(closed.port()))});
    const std::optional<QJsonObject> data = runTask(client.graphQL(RailwayService::projectsDocument));
    EXPECT_FALSE(data.has_value());
    ASSERT_TRUE(client.lastError().has_value());
    EXPECT_FALSE(client.lastError()->isEmpty());
    EXPECT_EQ(world.reportCount, 1);
}

TEST(RailwayClient, NoTokenSendsNothingAndChangesNothing)
{
    RailwayWorld world({{QStringLiteral("r-1"), true, QString()}});
    runTask(world.client->refreshAll());
    EXPECT_TRUE(world.fake.requests().isEmpty());
    EXPECT_FALSE(world.client->lastError().has_value());

    runTask(world.client->graphQL(RailwayService::projectsDocument));
    EXPECT_TRUE(world.fake.requests().isEmpty());
    EXPECT_EQ(world.client->lastError(), QStringLiteral("No Railway API token configured."));
}

TEST(RailwayClient, TheTokenIsReadAgainForEveryRequest)
{
    RailwayWorld world;
    scriptProjects(world, {});
    runTask(world.client->refreshAll());
    runTask(world.registry->updateCredentials(QStringLiteral("r-1"), QStringLiteral("Railway"),
                                              {{QStringLiteral("apiToken"), QStringLiteral("rw_new")}}));
    runTask(world.client->refreshAll());
    auto sent = world.fake.requestsFor(RailwayService::projectsDocument);
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[1].header("Authorization"), "Bearer rw_new");

    world.registry->disconnect(QStringLiteral("r-1"));
    runTask(world.client->refreshAll());
    EXPECT_EQ(world.fake.requestsFor(RailwayService::projectsDocument).size(), 2) << "a removed connection stops requests";
}

TEST(RailwayClient, AnEqualReloadTellsNobody)
{
    RailwayWorld world;
    scriptProjects(world, {project(QStringLiteral("p1"))});
    scriptDeployments(world, QStringLiteral("p1"), {deployment("d1", "SUCCESS", "2024-05-01T10:00:00Z")});
    scriptDetail(world, QStringLiteral("p1"), {FakeRailway::named("s1", "api")}, {FakeRailway::named("env-a", "production")});
    scriptInstance(world, "env-a", "s1", QJsonObject{{"id", "si-1"}});
    runTask(world.client->refreshAll());

    QSignalSpy projects(world.client.get(), &RailwayService::projectsChanged);
    QSignalSpy deployments(world.client.get(), &RailwayService::deploymentsChanged);
    QSignalSpy services(world.client.get(), &RailwayService::servicesChanged);
    QSignalSpy loading(world.client.get(), &RailwayService::isLoadingChanged);
    runTask(world.client->refreshAll());
    EXPECT_EQ(projects.count(), 0);
    EXPECT_EQ(deployments.count(), 0);
    EXPECT_EQ(services.count(), 0);
    EXPECT_EQ(loading.count(), 2);

    // Full equality: a changed status is a change, even with the same ids.
    scriptDeployments(world, QStringLiteral("p1"), {deployment("d1", "FAILED", "2024-05-01T10:00:00Z")});
    runTask(world.client->refreshAll());
    EXPECT_EQ(deployments.count(), 1);
}

TEST(RailwayRecords, StatusColoursCompareExactly)
{
    const QList<std::pair<QString, RailwayTone>> table{
        {QStringLiteral("SUCCESS"), RailwayTone::success},    {QStringLiteral("success"), RailwayTone::secondary},
        {QStringLiteral("FAILED"), RailwayTone::danger},      {QStringLiteral("CRASHED"), RailwayTone::danger},
        {QStringLiteral("BUILDING"), RailwayTone::warning},   {QStringLiteral("DEPLOYING"), RailwayTone::warning},
        {QStringLiteral("INITIALIZING"), RailwayTone::warning}, {QStringLiteral("QUEUED"), RailwayTone::warning},
        {QStringLiteral("WAITING"), RailwayTone::warning},    {QStringLiteral("REMOVED"), RailwayTone::secondary}};
    for (const auto& [status, tone] : table) {
        RailwayDeployment d;
        d.status = status;
        EXPECT_EQ(d.statusColor(), tone) << status.toStdString();
    }
}

TEST(RailwayRecords, EqualityCoversEveryField)
{
    RailwayProject a{QStringLiteral("p"), QStringLiteral("n"), std::nullopt, QString(), 1, 1};
    RailwayProject b = a;
    b.environmentCount = 2;
    EXPECT_NE(a, b);
    RailwayDeployment absent;
    RailwayDeployment empty;
    empty.url = QString();
    EXPECT_NE(absent, empty);
}

TEST(RailwayClient, OverlappingRefreshesEachSendTheirOwnRequests)
{
    using namespace std::chrono_literals;
    RailwayWorld world;
    world.fake.script(RailwayService::projectsDocument,
                      FakeRailway::data({{"projects", FakeRailway::edges({project(QStringLiteral("p1"))})}}).pause(50ms));
    scriptDeployments(world, QStringLiteral("p1"), {deployment("d1", "SUCCESS", "2024-05-01T10:00:00Z")});
    scriptDetail(world, QStringLiteral("p1"), {}, {FakeRailway::named("env-a", "production")});

    RailwayService* client = world.client.get();
    auto both = [](RailwayService* c) -> QCoro::Task<> {
        QCoro::Task<> first = c->refreshAll();
        QCoro::Task<> second = c->refreshAll();
        EXPECT_TRUE(c->isLoading());
        co_await first;
        co_await second;
    };
    QCoro::Task<> run = both(client);
    runTask(std::move(run));

    EXPECT_EQ(world.fake.requestsFor(RailwayService::projectsDocument).size(), 2);
    EXPECT_EQ(world.fake.requestsFor(RailwayService::deploymentsDocument).size(), 2);
    EXPECT_EQ(client->deployments().size(), 1);
    EXPECT_FALSE(client->isLoading());
}
