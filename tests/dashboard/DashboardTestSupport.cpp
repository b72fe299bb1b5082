#include "DashboardTestSupport.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace pellory::test {

namespace {

QString databaseFile(const ScratchDir& home)
{
    return home.filePath(QStringLiteral(".marrowby/data/marrowby.db"));
}

void execSql(const QString& path, const QString& script)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << path.toStdString();
        sqlite3_close(db);
        return;
    }
    char* error = nullptr;
    if (sqlite3_exec(db, script.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        ADD_FAILURE() << "SQL failed: " << (error ? error : "?");
        sqlite3_free(error);
    }
    sqlite3_close(db);
}

QByteArray json(const QJsonValue& value)
{
    return value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                           : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
}

using Response = FakeHttpServer::Response;

} // namespace

DashboardWorld::DashboardWorld()
{
    qputenv("HOME", home.path().toLocal8Bit());
    qunsetenv("MARROWBY_STATE_DIR");
    settings = std::make_unique<Settings>(home.filePath(QStringLiteral("pellory.ini")));
    appState = std::make_unique<AppState>(*settings, std::make_shared<MemoryCredentials>());
    defaults = std::make_unique<Settings>(home.filePath(QStringLiteral("defaults.ini")));

    // The engine creates the shared tables; its schema files are the source of truth.
    QDir().mkpath(home.filePath(QStringLiteral(".marrowby/data")));
    QDir schemaDir(QStringLiteral(PELLORY_ENGINE_SCHEMA_DIR));
    for (const QString& name : schemaDir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        QFile file(schemaDir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        execSql(databaseFile(home), QString::fromUtf8(file.readAll()));
    }
    database = std::make_unique<data::HVDatabase>(
        data::HVDatabase::Options{home.filePath(QStringLiteral(".marrowby")), defaults.get(), 5000, [](const QString&) {}});
    tasks = std::make_unique<data::LocalTaskService>(*database, defaults.get());
    githubClient = std::make_unique<github::GitHubService>(github::GitHubService::Dependencies{appState.get(), &errors, github.baseUrl()});
    vercel = std::make_unique<vercel::VercelService>(vercel::VercelService::Dependencies{
        appState.get(), nullptr, &errors, vercelFake.baseUrl(), vercelFake.baseUrl()});
    projects = std::make_unique<projects::ProjectStore>(database.get());
    layouts = std::make_unique<dashboard::DashboardLayoutStore>(*settings);
    pellory::deployments::DeploymentService::Dependencies deploymentDeps;
    deploymentDeps.settings = settings.get();
    deploymentDeps.startPolling = false;
    deployments = std::make_unique<pellory::deployments::DeploymentService>(deploymentDeps);
    engine = engine::EngineConnection::create();
    google::GoogleDriveService::Dependencies driveDeps;
    driveDeps.accessToken = []() -> QCoro::Task<QString> { co_return QStringLiteral("ya29.good"); };
    driveDeps.isAuthenticated = [] { return false; };
    driveDeps.baseUrl = driveApi.baseUrl();
    drive = std::make_unique<google::GoogleDriveService>(std::move(driveDeps));
}

DashboardWorld::~DashboardWorld() = default;

dashboard::DashboardServices DashboardWorld::services()
{
    dashboard::DashboardServices services;
    services.appState = appState.get();
    services.engine = engine.get();
    services.github = githubClient.get();
    data::LocalTaskService* taskService = tasks.get();
    services.fetchTasks = [taskService]() { return taskService->fetchAllTasks(); };
    services.projects = projects.get();
    services.cost = &cost;
    services.deployments = deployments.get();
    services.vercel = vercel.get();
    services.integrations = &integrations;
    services.layouts = layouts.get();
    services.drive = drive.get();
    services.googleAuth = &googleAuth.service;
    services.makeCronJobs = [this] {
        auto cron = std::make_unique<dashboard::placeholder::CronJobsStandIn>();
        lastCronJobs = cron.get();
        return cron;
    };
    return services;
}

void DashboardWorld::sql(const QString& statements)
{
    execSql(databaseFile(home), statements);
}

void DashboardWorld::addTask(const QString& id, const QString& columnId)
{
    sql(QStringLiteral("INSERT INTO tollan_tasks (id, title, column_id, created_at, updated_at) "
                       "VALUES ('%1', 'Task %1', '%2', '2024-01-01T00:00:00.000Z', '2024-01-01T00:00:00.000Z');")
            .arg(id, columnId));
}

void DashboardWorld::addProject(const QString& id, const QString& remoteURL)
{
    sql(QStringLiteral("INSERT INTO projects (id, name, remote_url, created_at, updated_at) "
                       "VALUES ('%1', 'Project %1', '%2', '2024-01-0%3T00:00:00.000Z', '2024-01-01T00:00:00.000Z');")
            .arg(id, remoteURL)
            .arg(id.size() % 9 + 1));
}

void DashboardWorld::serveGitHub(const GitHubScenario& scenario)
{
    QJsonArray repos;
    for (int i = 0; i < scenario.repoCount; ++i)
        repos.append(QJsonObject{{QStringLiteral("id"), 100 + i},
                                 {QStringLiteral("name"), QStringLiteral("r%1").arg(i)},
                                 {QStringLiteral("full_name"), QStringLiteral("octo/r%1").arg(i)},
                                 {QStringLiteral("private"), false},
                                 {QStringLiteral("stargazers_count"), i},
                                 {QStringLiteral("default_branch"), QStringLiteral("main")},
                                 {QStringLiteral("owner"), QJsonObject{{QStringLiteral("id"), 1}, {QStringLiteral("login"), QStringLiteral("octo")}}}});
    if (scenario.reposFail)
        github.on("/user/repos", Response::json(500, R"({"message":"boom"})"));
    else
        github.on("/user/repos", Response::json(200, json(repos)));

    auto pulls = [](int open, int closed) {
        auto pull = [](int number, const char* state) {
            return QJsonObject{{QStringLiteral("id"), 1000 + number},
                               {QStringLiteral("number"), number},
                               {QStringLiteral("title"), QStringLiteral("Pull %1").arg(number)},
                               {QStringLiteral("state"), QString::fromLatin1(state)},
                               {QStringLiteral("user"), QJsonObject{{QStringLiteral("id"), 1}, {QStringLiteral("login"), QStringLiteral("octo")}}},
                               {QStringLiteral("labels"), QJsonArray()},
                               {QStringLiteral("created_at"), QStringLiteral("2024-03-01T10:00:00Z")},
                               {QStringLiteral("updated_at"), QStringLiteral("2024-03-01T10:00:00Z")},
                               {QStringLiteral("draft"), false}};
        };
        QJsonArray list;
        for (int i = 0; i < open; ++i)
            list.append(pull(i, "open"));
        for (int i = 0; i < closed; ++i)
            list.append(pull(open + i, "closed"));
        return json(list);
    };
    auto runs = [](const QJsonArray& list) { return json(QJsonObject{{QStringLiteral("workflow_runs"), list}}); };
    auto run = [](const char* status, QJsonValue conclusion, const char* updated) {
        return QJsonObject{{QStringLiteral("id"), 7},
                           {QStringLiteral("created_at"), QString::fromLatin1(updated)},
                           {QStringLiteral("status"), QString::fromLatin1(status)},
                           {QStringLiteral("conclusion"), conclusion},
                           {QStringLiteral("updated_at"), QString::fromLatin1(updated)}};
    };
    const QByteArray none = "[]";
    const auto notFound = Response::json(404, R"({"message":"Not Found"})");

    // r0: 11 open pulls, a green run, a deployment.
    github.on("/repos/octo/r0/pulls", Response::json(200, pulls(11, 0)));
    github.on("/repos/octo/r0/actions/runs", Response::json(200, runs({run("completed", QStringLiteral("success"), "2024-03-01T10:00:00Z")})));
    github.on("/repos/octo/r0/releases/latest", Response::json(200, R"({"id":1,"tag_name":"v1","published_at":"2024-02-01T10:00:00Z"})"));
    github.on("/repos/octo/r0/deployments", Response::json(200, R"([{"id":1,"environment":"production","created_at":"2024-03-02T10:00:00Z"}])"));
    // r1: 10 open pulls (and a closed one), a run still in progress, a release.
    github.on("/repos/octo/r1/pulls", Response::json(200, pulls(10, 1)));
    github.on("/repos/octo/r1/actions/runs", Response::json(200, runs({run("in_progress", QJsonValue::Null, "2024-03-01T10:00:00Z")})));
    github.on("/repos/octo/r1/releases/latest", Response::json(200, R"({"id":1,"tag_name":"v1","published_at":"2024-02-01T10:00:00Z"})"));
    github.on("/repos/octo/r1/deployments", Response::json(200, none));
    // r2: 3 open pulls, a cancelled run, no release.
    github.on("/repos/octo/r2/pulls", Response::json(200, pulls(3, 0)));
    github.on("/repos/octo/r2/actions/runs", Response::json(200, runs({run("completed", QStringLiteral("cancelled"), "2024-03-03T10:00:00Z"),
                                                                       run("completed", QStringLiteral("failure"), "2024-03-01T10:00:00Z")})));
    github.on("/repos/octo/r2/releases/latest", notFound);
    github.on("/repos/octo/r2/deployments", Response::json(200, none));
    // r3: nothing at all; its pull list fails.
    github.on("/repos/octo/r3/pulls", Response::json(502, "{}"));
    github.on("/repos/octo/r3/actions/runs", Response::json(200, runs({})));
    github.on("/repos/octo/r3/releases/latest", notFound);
    github.on("/repos/octo/r3/deployments", Response::json(200, none));
    // r4..r6 would be fine too, but must never be asked.
    for (int i = 4; i < 7; ++i) {
        const QByteArray base = "/repos/octo/r" + QByteArray::number(i);
        github.on(base + "/pulls", Response::json(200, pulls(1, 0)));
        github.on(base + "/actions/runs", Response::json(200, runs({})));
        github.on(base + "/releases/latest", notFound);
        github.on(base + "/deployments", Response::json(200, none));
    }

    const int available = scenario.notificationCount;
    github.on("/notifications", [available](const FakeHttpServer::Request& request) {
        const int perPage = QUrlQuery(QString::fromUtf8(request.query())).queryItemValue(QStringLiteral("per_page")).toInt();
        QJsonArray list;
        for (int i = 0; i < std::min(available, perPage > 0 ? perPage : 30); ++i) {
            const char* types[] = {"PullRequest", "Issue", "Commit", "Release"};
            list.append(QJsonObject{
                {QStringLiteral("id"), QString::number(i)},
                {QStringLiteral("reason"), QStringLiteral("mention")},
                {QStringLiteral("unread"), true},
                {QStringLiteral("subject"), QJsonObject{{QStringLiteral("title"), QStringLiteral("Note %1").arg(i)},
                                                        {QStringLiteral("type"), QString::fromLatin1(types[i % 4])}}},
                {QStringLiteral("repository"), QJsonObject{{QStringLiteral("full_name"), QStringLiteral("octo/r%1").arg(i % 7)}}},
                // Newest first, one minute apart.
                {QStringLiteral("updated_at"), QDateTime(QDate(2024, 3, 5), QTime(12, 0), Qt::UTC).addSecs(-60 * i).toString(Qt::ISODate)},
            });
        }
        return Response::json(200, json(list));
    });
}

} // namespace pellory::test
