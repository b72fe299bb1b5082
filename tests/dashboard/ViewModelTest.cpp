// The dashboard view model against real parts: a loopback GitHub fake, a real
// SQLite file, an engine connection fed by a scripted event stream or by the
// engine stand-in.
#include "DashboardTestSupport.h"

#include "dashboard/DashboardViewModel.h"
#include "support/EngineEventJson.h"
#include "support/MarrowbyProcess.h"
#include "support/RunTask.h"
#include "support/WaitUntil.h"

#include "core/async/Wait.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>

using namespace pellory;
using namespace pellory::dashboard;
using pellory::test::DashboardWorld;
using pellory::test::engineEventJson;
using pellory::test::FakeHttpServer;
using pellory::test::GitHubScenario;
using pellory::test::runTask;
using namespace std::chrono_literals;

namespace {

GitHubWorkflowRun runWith(std::optional<QString> conclusion)
{
    GitHubWorkflowRun run;
    run.status = QStringLiteral("completed");
    run.conclusion = std::move(conclusion);
    run.createdAt = run.updatedAt = QDateTime::currentDateTimeUtc();
    return run;
}

int countRequests(const FakeHttpServer& server, const QByteArray& path)
{
    int count = 0;
    for (const auto& request : server.requests())
        if (request.path() == path)
            ++count;
    return count;
}

ActivityFeedItem feedItem(const QString& title, const QDateTime& at)
{
    ActivityFeedItem item;
    item.id = QUuid::createUuid();
    item.timestamp = at;
    item.title = title;
    return item;
}

engine::EnginePush eventPush(const QString& name)
{
    engine::EngineEventFrame frame;
    frame.event = name;
    frame.timestamp = QDateTime(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC);
    return engine::EnginePush::event(frame);
}

} // namespace

TEST(DashboardHealth, ComputeHealthTable)
{
    struct Case {
        std::optional<QString> conclusion; // nullopt with hasRun false: no run
        bool hasRun;
        int openPRs;
        ProjectHealth expected;
    };
    const Case cases[] = {
        {QStringLiteral("success"), true, 10, ProjectHealth::yellow},
        {QStringLiteral("success"), true, 11, ProjectHealth::red},
        {QStringLiteral("success"), true, 3, ProjectHealth::green},
        {QStringLiteral("success"), true, 4, ProjectHealth::yellow},
        {QStringLiteral("cancelled"), true, 3, ProjectHealth::yellow},
        {QStringLiteral("Cancelled"), true, 3, ProjectHealth::green},
        {QStringLiteral("failure"), true, 0, ProjectHealth::red},
        {QStringLiteral("Failure"), true, 0, ProjectHealth::green},
        {std::nullopt, false, 0, ProjectHealth::green},
        {std::nullopt, true, 2, ProjectHealth::green},
        {std::nullopt, false, 11, ProjectHealth::red},
    };
    for (const Case& c : cases) {
        const std::optional<GitHubWorkflowRun> run = c.hasRun ? std::optional(runWith(c.conclusion)) : std::nullopt;
        EXPECT_EQ(DashboardViewModel::computeHealth(run, c.openPRs), c.expected)
            << c.conclusion.value_or(QStringLiteral("<none>")).toStdString() << " with " << c.openPRs;
    }
}

TEST(DashboardHealth, VercelStateTable)
{
    const std::pair<std::optional<QString>, DeploymentStatus> cases[] = {
        {std::nullopt, DeploymentStatus::unknown},
        {QStringLiteral("READY"), DeploymentStatus::live},
        {QStringLiteral("ready"), DeploymentStatus::unknown},
        {QStringLiteral("ERROR"), DeploymentStatus::down},
        {QStringLiteral("CANCELED"), DeploymentStatus::down},
        {QStringLiteral("BUILDING"), DeploymentStatus::deploying},
        {QStringLiteral("INITIALIZING"), DeploymentStatus::deploying},
        {QStringLiteral("QUEUED"), DeploymentStatus::deploying},
        {QStringLiteral("UNKNOWN"), DeploymentStatus::unknown},
    };
    for (const auto& [state, expected] : cases)
        EXPECT_EQ(DashboardViewModel::vercelDeploymentStatus(state), expected) << state.value_or(QStringLiteral("<none>")).toStdString();
}

TEST(DashboardViewModel, SevenRepositoriesGiveFourEntriesWithDeploymentsAndProjects)
{
    DashboardWorld world;
    world.appState->setGithubToken(QStringLiteral("token"));
    world.serveGitHub(GitHubScenario{});
    world.integrations.setConnected(QStringLiteral("vercel"), true);
    world.appState->setVercelToken(QStringLiteral("vtok"));
    world.vercelFake.user("vtok", R"({"name":"Ada"})");
    world.vercelFake.projects("vtok", "", R"([
        {"id":"prj_r0","name":"R0","targets":{"production":{"url":"r0.vercel.app","state":"ERROR","readyState":"READY","createdAt":1700000000123}}},
        {"id":"prj_r3","name":"r3"}])");
    const auto tracked = [](const char* id, DeploymentPlatform platform, const char* name, const char* url,
                            std::optional<QDateTime> lastDeploy, DeploymentStatus status) {
        ConnectedDeployment d;
        d.id = QString::fromLatin1(id);
        d.platform = platform;
        d.projectName = QString::fromLatin1(name);
        d.url = QString::fromLatin1(url);
        d.lastDeployTime = lastDeploy;
        d.currentStatus = status;
        return d;
    };
    world.deployments->setDeployments({
        tracked("d1", DeploymentPlatform::railway, "octo-R1-api", "https://api.example.test",
                QDateTime(QDate(2024, 3, 1), QTime(9, 0), Qt::UTC), DeploymentStatus::live),
        tracked("d2", DeploymentPlatform::vercel, "r2-web", "https://r2.example.test", std::nullopt, DeploymentStatus::live),
        tracked("d3", DeploymentPlatform::render, "r1-worker", "", std::nullopt, DeploymentStatus::down),
    });
    world.addProject(QStringLiteral("p-upper"), QStringLiteral("https://github.com/Octo/R2"));
    world.addProject(QStringLiteral("p1"), QStringLiteral("git@github.com:octo/r1.git"));

    DashboardViewModel viewModel(world.services());
    runTask(viewModel.loadProjectHealth(), 30s);

    const auto& items = viewModel.projectHealthItems();
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[0].id, QStringLiteral("octo/r0"));
    EXPECT_EQ(items[1].id, QStringLiteral("octo/r1"));
    EXPECT_EQ(items[2].id, QStringLiteral("octo/r2"));
    EXPECT_EQ(items[3].id, QStringLiteral("octo/r3"));
    EXPECT_EQ(viewModel.healthRepoMap().size(), 4);
    EXPECT_EQ(viewModel.healthRepoMap().value(QStringLiteral("octo/r2")).name, QStringLiteral("r2"));
    for (int i = 4; i < 7; ++i)
        EXPECT_EQ(countRequests(world.github, "/repos/octo/r" + QByteArray::number(i) + "/pulls"), 0);

    EXPECT_EQ(items[0].health, ProjectHealth::red);
    EXPECT_EQ(items[0].openPRCount, 11);
    EXPECT_EQ(items[0].ciStatus, QStringLiteral("success"));
    EXPECT_EQ(items[1].health, ProjectHealth::yellow);
    EXPECT_EQ(items[1].openPRCount, 10); // the closed one is not counted
    EXPECT_EQ(items[1].ciStatus, QStringLiteral("in_progress"));
    EXPECT_EQ(items[2].health, ProjectHealth::yellow);
    EXPECT_EQ(items[2].ciStatus, QStringLiteral("cancelled"));
    EXPECT_EQ(items[3].health, ProjectHealth::green);
    EXPECT_EQ(items[3].openPRCount, 0);
    EXPECT_EQ(items[3].ciStatus, QStringLiteral("\u2013"));
    EXPECT_EQ(items[3].lastDeploy, QStringLiteral("\u2013"));
    // Deploy dates: deployment, else release, else latest run.
    EXPECT_EQ(items[0].lastDeploy, DashboardViewModel::relativeTimeText(QDateTime(QDate(2024, 3, 2), QTime(10, 0), Qt::UTC)));
    EXPECT_EQ(items[1].lastDeploy, DashboardViewModel::relativeTimeText(QDateTime(QDate(2024, 2, 1), QTime(10, 0), Qt::UTC)));
    EXPECT_EQ(items[2].lastDeploy, DashboardViewModel::relativeTimeText(QDateTime(QDate(2024, 3, 3), QTime(10, 0), Qt::UTC)));

    // Projects match exactly, case included.
    EXPECT_EQ(items[1].matchedProjectId, QStringLiteral("p1"));
    EXPECT_FALSE(items[2].matchedProjectId.has_value());

    // Vercel: fetched once because the list was empty; "R0" matches "r0".
    EXPECT_EQ(world.vercelFetches(), 1);
    ASSERT_EQ(items[0].deployments.size(), 1);
    const DeploymentInfo& vercel = items[0].deployments[0];
    EXPECT_EQ(vercel.platform, DeploymentPlatform::vercel);
    EXPECT_EQ(vercel.status, DeploymentStatus::live); // readyState wins over state
    EXPECT_EQ(vercel.productionURL, QUrl(QStringLiteral("https://r0.vercel.app")));
    EXPECT_EQ(vercel.lastDeployTime, QDateTime::fromMSecsSinceEpoch(1700000000123, Qt::UTC));
    EXPECT_EQ(vercel.vercelProjectId, QStringLiteral("prj_r0"));
    ASSERT_EQ(items[3].deployments.size(), 1);
    EXPECT_EQ(items[3].deployments[0].status, DeploymentStatus::unknown); // no production deployment
    // Connected deployments: names containing the repository, never Vercel ones.
    ASSERT_EQ(items[1].deployments.size(), 2);
    EXPECT_EQ(items[1].deployments[0].platform, DeploymentPlatform::railway);
    EXPECT_EQ(items[1].deployments[0].connectedDeploymentId, QStringLiteral("d1"));
    EXPECT_EQ(items[1].deployments[0].productionURL, QUrl(QStringLiteral("https://api.example.test")));
    EXPECT_EQ(items[1].deployments[1].platform, DeploymentPlatform::render);
    EXPECT_FALSE(items[1].deployments[1].productionURL.has_value());
    EXPECT_TRUE(items[2].deployments.isEmpty());
    EXPECT_FALSE(viewModel.isLoadingHealth());
    EXPECT_FALSE(viewModel.errorMessage().has_value());
}

TEST(DashboardViewModel, AgentActiveWhenARunningTaskNamesTheRepository)
{
    DashboardWorld world;
    world.appState->setGithubToken(QStringLiteral("token"));
    world.serveGitHub(GitHubScenario{});
    world.cost.setActiveSessionTasks({QStringLiteral("Fix the build of R2 today")});
    DashboardViewModel viewModel(world.services());
    runTask(viewModel.loadProjectHealth(), 30s);
    ASSERT_EQ(viewModel.projectHealthItems().size(), 4);
    EXPECT_FALSE(viewModel.projectHealthItems()[0].agentActive);
    EXPECT_TRUE(viewModel.projectHealthItems()[2].agentActive);
}

TEST(DashboardViewModel, FailedProjectReadMatchesNoProject)
{
    DashboardWorld world;
    world.appState->setGithubToken(QStringLiteral("token"));
    world.serveGitHub(GitHubScenario{});
    world.addProject(QStringLiteral("p1"), QStringLiteral("https://github.com/octo/r1"));
    world.sql(QStringLiteral("PRAGMA foreign_keys = OFF; DROP TABLE projects;"));
    DashboardViewModel viewModel(world.services());
    runTask(viewModel.loadProjectHealth(), 30s);
    ASSERT_EQ(viewModel.projectHealthItems().size(), 4);
    for (const ProjectHealthData& item : viewModel.projectHealthItems())
        EXPECT_FALSE(item.matchedProjectId.has_value()) << item.id.toStdString();
    EXPECT_EQ(world.projects->loadCount(), 1);
}

TEST(DashboardViewModel, FailedRepositoryListKeepsThePreviousHealth)
{
    DashboardWorld world;
    world.appState->setGithubToken(QStringLiteral("token"));
    world.serveGitHub(GitHubScenario{});
    DashboardViewModel viewModel(world.services());
    runTask(viewModel.loadProjectHealth(), 30s);
    ASSERT_EQ(viewModel.projectHealthItems().size(), 4);

    world.github.on("/user/repos", FakeHttpServer::Response::json(500, R"({"message":"down"})"));
    runTask(viewModel.loadProjectHealth(), 30s);
    EXPECT_EQ(viewModel.projectHealthItems().size(), 4);
    EXPECT_EQ(viewModel.healthRepoMap().size(), 4);
    EXPECT_FALSE(viewModel.isLoadingHealth());

    // Without a token nothing is asked; the list stays as well.
    world.appState->setGithubToken(QString());
    const qsizetype asked = world.github.requests().size();
    runTask(viewModel.loadProjectHealth(), 30s);
    EXPECT_EQ(world.github.requests().size(), asked);
    EXPECT_EQ(viewModel.projectHealthItems().size(), 4);
    EXPECT_EQ(viewModel.healthRepoMap().size(), 4);
    EXPECT_FALSE(viewModel.isLoadingHealth());
    EXPECT_FALSE(viewModel.errorMessage().has_value());
}

TEST(DashboardViewModel, EmptyRepositoryListPublishesEmptyAndStillLoadsProjects)
{
    DashboardWorld world;
    world.appState->setGithubToken(QStringLiteral("token"));
    world.serveGitHub(GitHubScenario{0, 0, false});
    world.integrations.setConnected(QStringLiteral("vercel"), true);
    world.appState->setVercelToken(QStringLiteral("vtok"));
    DashboardViewModel viewModel(world.services());
    runTask(viewModel.loadProjectHealth(), 30s);
    EXPECT_TRUE(viewModel.projectHealthItems().isEmpty());
    EXPECT_TRUE(viewModel.healthRepoMap().isEmpty());
    EXPECT_EQ(world.projects->loadCount(), 1);
    EXPECT_EQ(world.vercelFetches(), 1);
}

TEST(DashboardViewModel, TaskCountsFromTheDatabaseAndZeroWhenTheReadFails)
{
    DashboardWorld world;
    world.addTask(QStringLiteral("t1"), QStringLiteral("todo"));
    world.addTask(QStringLiteral("t2"), QStringLiteral("in-progress"));
    world.addTask(QStringLiteral("t3"), QStringLiteral("in-progress"));
    world.addTask(QStringLiteral("t4"), QStringLiteral("blocked"));
    world.addTask(QStringLiteral("t5"), QStringLiteral("done"));
    world.addTask(QStringLiteral("t6"), QStringLiteral("Done"));
    world.addTask(QStringLiteral("t7"), QStringLiteral("done"));
    DashboardViewModel viewModel(world.services());
    runTask(viewModel.loadTaskCounts());
    EXPECT_EQ(viewModel.openTaskCount(), 5);
    EXPECT_EQ(viewModel.inProgressCount(), 2);
    EXPECT_EQ(viewModel.blockedTaskCount(), 1);

    world.sql(QStringLiteral("DROP TABLE tollan_tasks;"));
    runTask(viewModel.loadTaskCounts());
    EXPECT_EQ(viewModel.openTaskCount(), 0);
    EXPECT_EQ(viewModel.inProgressCount(), 0);
    EXPECT_EQ(viewModel.blockedTaskCount(), 0);
    EXPECT_FALSE(viewModel.errorMessage().has_value());
}

TEST(DashboardViewModel, LoadDuringLoadChangesNothing)
{
    DashboardWorld world;
    world.appState->setGithubToken(QStringLiteral("token"));
    world.serveGitHub(GitHubScenario{});
    // A slow repository list keeps the first load running.
    world.github.on("/user/repos", FakeHttpServer::Response(200).pause(400ms).header("Content-Type", "application/json").body("[]"));
    DashboardViewModel viewModel(world.services());
    auto first = viewModel.load();
    ASSERT_TRUE(viewModel.isLoading());
    const auto eventTask = viewModel.eventTask();
    ASSERT_TRUE(eventTask);
    runTask(viewModel.load()); // returns at once
    EXPECT_EQ(viewModel.eventTask(), eventTask);
    EXPECT_TRUE(viewModel.isLoading());
    runTask(std::move(first), 30s);
    EXPECT_FALSE(viewModel.isLoading());
    EXPECT_EQ(countRequests(world.github, "/user/repos"), 1);
    EXPECT_EQ(countRequests(world.github, "/notifications"), 1);

    // A later load replaces the event task.
    runTask(viewModel.load(), 30s);
    EXPECT_NE(viewModel.eventTask(), eventTask);
    EXPECT_FALSE(eventTask->isRunning());
}

TEST(DashboardViewModel, RefreshRunsCostAndVercelWhenConnected)
{
    DashboardWorld world;
    world.appState->setGithubToken(QStringLiteral("token"));
    world.serveGitHub(GitHubScenario{});
    DashboardViewModel viewModel(world.services());
    runTask(viewModel.refresh(), 30s);
    EXPECT_EQ(world.cost.refreshCount(), 1);
    EXPECT_EQ(world.vercelFetches(), 0);
    EXPECT_FALSE(viewModel.eventTask());

    world.appState->setVercelToken(QStringLiteral("vercel-token"));
    runTask(viewModel.refresh(), 30s);
    EXPECT_EQ(world.cost.refreshCount(), 2);
    // Once from refresh itself and once from attaching deployments to an empty project list.
    EXPECT_EQ(world.vercelFetches(), 2);
}

TEST(DashboardFeed, MergesTwentyOfFiftyRequestedNotificationsOnce)
{
    DashboardWorld world;
    world.appState->setGithubToken(QStringLiteral("token"));
    world.serveGitHub(GitHubScenario{});
    DashboardViewModel viewModel(world.services());
    runTask(viewModel.loadGitHubActivity(), 30s);

    ASSERT_EQ(countRequests(world.github, "/notifications"), 1);
    for (const auto& request : world.github.requests()) {
        if (request.path() == "/notifications") {
            EXPECT_EQ(request.target, QByteArray("/notifications?per_page=50"));
        }
    }
    const auto& items = viewModel.activityItems();
    ASSERT_EQ(items.size(), 20);
    EXPECT_EQ(items[0].title, QStringLiteral("Note 0"));
    EXPECT_EQ(items[19].title, QStringLiteral("Note 19"));
    EXPECT_EQ(items[0].source, ActivitySource::github);
    EXPECT_EQ(items[0].actorName, QStringLiteral("GitHub"));
    EXPECT_EQ(items[0].repoName, QStringLiteral("octo/r0"));
    EXPECT_EQ(items[0].repoColor, QColor(0x6e, 0x54, 0x94));
    EXPECT_EQ(items[0].eventType, ActivityEventType::pr);
    EXPECT_EQ(items[1].eventType, ActivityEventType::issue);
    EXPECT_EQ(items[2].eventType, ActivityEventType::commit);
    EXPECT_EQ(items[3].eventType, ActivityEventType::agentEvent); // "Release"
    EXPECT_FALSE(items[0].body || items[0].url || items[0].actorAvatarURL);

    runTask(viewModel.loadGitHubActivity(), 30s);
    EXPECT_EQ(viewModel.activityItems().size(), 20);
}

TEST(DashboardFeed, NoTokenOrFailedRequestLeavesTheFeed)
{
    DashboardWorld world;
    world.github.on("/notifications", FakeHttpServer::Response::text(200, "not json"));
    DashboardViewModel viewModel(world.services());
    viewModel.setActivityItems({feedItem(QStringLiteral("kept"), QDateTime::currentDateTimeUtc())});
    runTask(viewModel.loadGitHubActivity());
    EXPECT_EQ(countRequests(world.github, "/notifications"), 0);
    world.appState->setGithubToken(QStringLiteral("token"));
    runTask(viewModel.loadGitHubActivity(), 30s);
    ASSERT_EQ(viewModel.activityItems().size(), 1);
    EXPECT_EQ(viewModel.activityItems()[0].title, QStringLiteral("kept"));
}

TEST(DashboardFeed, TitlesAlreadyPresentAreNotMergedAndTheFeedIsSorted)
{
    DashboardWorld world;
    world.appState->setGithubToken(QStringLiteral("token"));
    world.serveGitHub(GitHubScenario{});
    DashboardViewModel viewModel(world.services());
    viewModel.setActivityItems({feedItem(QStringLiteral("Note 3"), QDateTime(QDate(2030, 1, 1), QTime(0, 0), Qt::UTC)),
                                feedItem(QStringLiteral("older"), QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC))});
    runTask(viewModel.loadGitHubActivity(), 30s);
    const auto& items = viewModel.activityItems();
    ASSERT_EQ(items.size(), 21);
    EXPECT_EQ(items.first().title, QStringLiteral("Note 3"));
    EXPECT_EQ(items.last().title, QStringLiteral("older"));
    for (qsizetype i = 1; i < items.size(); ++i)
        EXPECT_GE(items[i - 1].timestamp, items[i].timestamp);
}

TEST(DashboardFeed, EnginePushesAddAgentAndCronEntriesCappedAt200)
{
    DashboardWorld world;
    DashboardViewModel viewModel(world.services());
    QList<ActivityFeedItem> full;
    for (int i = 0; i < 200; ++i)
        full.append(feedItem(QStringLiteral("old %1").arg(i), QDateTime::currentDateTimeUtc().addSecs(-i)));
    viewModel.setActivityItems(full);

    const QDateTime before = QDateTime::currentDateTimeUtc();
    viewModel.handleEnginePush(eventPush(QStringLiteral("agent_message")));
    ASSERT_EQ(viewModel.activityItems().size(), 200);
    const ActivityFeedItem& first = viewModel.activityItems().first();
    EXPECT_EQ(first.title, QStringLiteral("Agent activity"));
    EXPECT_EQ(first.actorName, QStringLiteral("Agent"));
    EXPECT_EQ(first.repoName, QStringLiteral("Marrowby"));
    EXPECT_EQ(first.source, ActivitySource::marrowby);
    EXPECT_EQ(first.eventType, ActivityEventType::agentEvent);
    EXPECT_GE(first.timestamp, before); // the time of handling, not the frame's
    EXPECT_EQ(viewModel.activityItems().last().title, QStringLiteral("old 198"));

    viewModel.handleEnginePush(eventPush(QStringLiteral("schedule.run_completed")));
    EXPECT_EQ(viewModel.activityItems().first().title, QStringLiteral("Cron job triggered"));
    EXPECT_EQ(viewModel.activityItems().first().eventType, ActivityEventType::cronJob);

    const auto snapshot = viewModel.activityItems().first().id;
    for (const QString& name : {QStringLiteral("Agent_Message"), QStringLiteral("task_posted"), QStringLiteral("")})
        viewModel.handleEnginePush(eventPush(name));
    viewModel.handleEnginePush(engine::EnginePush::connected({}));
    viewModel.handleEnginePush(engine::EnginePush::engineDisconnected());
    EXPECT_EQ(viewModel.activityItems().size(), 200);
    EXPECT_EQ(viewModel.activityItems().first().id, snapshot);
}

TEST(DashboardFeed, NotificationTitledLikeAnEngineEntryIsNotMerged)
{
    DashboardWorld world;
    world.appState->setGithubToken(QStringLiteral("token"));
    world.github.on("/notifications", FakeHttpServer::Response::json(200, R"([{"id":"1","reason":"x","unread":true,
        "subject":{"title":"Agent activity","type":"Issue"},"repository":{"full_name":"a/b"},"updated_at":"2024-01-01T00:00:00Z"}])"));
    DashboardViewModel viewModel(world.services());
    viewModel.handleEnginePush(eventPush(QStringLiteral("agent_terminated")));
    runTask(viewModel.loadGitHubActivity(), 30s);
    ASSERT_EQ(viewModel.activityItems().size(), 1);
    EXPECT_EQ(viewModel.activityItems()[0].source, ActivitySource::marrowby);
}

namespace {

QCoro::Task<int> postEvent(QUrl url, QByteArray token, QString name)
{
    QNetworkAccessManager network;
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setRawHeader("Authorization", "Bearer " + token);
    QNetworkReply* reply = network.post(request, QJsonDocument(QJsonObject{{QStringLiteral("event"), name}}).toJson());
    co_await waitReply(reply, std::stop_token());
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    reply->deleteLater();
    co_return status;
}

} // namespace

TEST(DashboardFeed, LoadSubscribesToTheEventStream)
{
    DashboardWorld world;
    FakeHttpServer engineFake;
    engineFake.on("/api/comms/events/stream", FakeHttpServer::Response(200)
                                                  .pause(200ms)
                                                  .event(engineEventJson(QStringLiteral("agent_message")))
                                                  .event(engineEventJson(QStringLiteral("something.else")))
                                                  .event(engineEventJson(QStringLiteral("schedule.run_started")))
                                                  .hold());
    world.engine->setStreamTimings({{0.05}, 60000ms});
    DashboardViewModel viewModel(world.services());
    runTask(viewModel.load(), 30s);
    world.engine->configure(engineFake.baseUrl(), std::nullopt);
    runTask(test::waitUntil(&viewModel, &DashboardViewModel::activityItemsChanged,
                            [&] { return viewModel.activityItems().size() >= 2; }, 20s), 25s);
    ASSERT_EQ(viewModel.activityItems().size(), 2);
    EXPECT_EQ(viewModel.activityItems()[0].title, QStringLiteral("Cron job triggered"));
    EXPECT_EQ(viewModel.activityItems()[1].title, QStringLiteral("Agent activity"));

    // Cancelling the event task stops the feed.
    viewModel.cancelEventTask();
    EXPECT_FALSE(viewModel.eventTask());
}

TEST(DashboardFeed, EventsInjectedIntoTheEngineStandInReachTheFeed)
{
    DashboardWorld world;
    test::MarrowbyProcess marrowby(world.home.filePath(QStringLiteral("engine-state")));
    ASSERT_TRUE(marrowby.start()) << marrowby.errorString().toStdString();
    world.engine->setStreamTimings({{0.05}, 60000ms});
    world.engine->configure(marrowby.baseUrl(), QString::fromUtf8(marrowby.token()));

    DashboardViewModel viewModel(world.services());
    QList<ActivityFeedItem> full;
    for (int i = 0; i < 200; ++i)
        full.append(feedItem(QStringLiteral("old %1").arg(i), QDateTime::currentDateTimeUtc().addSecs(-i)));
    viewModel.setActivityItems(full);
    runTask(viewModel.load(), 30s);

    // Until the stream is attached an injected event goes nowhere; repeat
    // harmless unknown names until the feed has seen one arrive.
    int handled = 0;
    QObject::connect(&viewModel, &DashboardViewModel::enginePushHandled, &viewModel, [&] { ++handled; });
    const QUrl control = marrowby.url(QStringLiteral("/api/test/events"));
    for (int attempt = 0; attempt < 100 && handled < 2; ++attempt) {
        ASSERT_EQ(runTask(postEvent(control, marrowby.token(), QStringLiteral("no.such.event"))), 202);
        runTask(sleepFor(100ms, std::stop_token()));
    }
    ASSERT_GE(handled, 2) << "the event stream never delivered";
    EXPECT_EQ(viewModel.activityItems().size(), 200);
    EXPECT_EQ(viewModel.activityItems().first().title, QStringLiteral("old 0"));

    ASSERT_EQ(runTask(postEvent(control, marrowby.token(), QStringLiteral("agent_message"))), 202);
    runTask(test::waitUntil(&viewModel, &DashboardViewModel::activityItemsChanged,
                            [&] { return viewModel.activityItems().first().title == QStringLiteral("Agent activity"); }, 20s), 25s);
    EXPECT_EQ(viewModel.activityItems().size(), 200);
    EXPECT_EQ(viewModel.activityItems()[1].title, QStringLiteral("old 0"));
    EXPECT_EQ(marrowby.stop(), 0);
}
