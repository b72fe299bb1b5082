#pragma once

// A world for the dashboard's tests: a temporary HOME with the app's
// settings, a real SQLite database with the engine's tables, a loopback
// GitHub fake, the dashboard's service stand-ins and an engine connection of
// its own. Each test builds its own, so tests stay independent.

#include "state/AppState.h"
#include "core/settings/Settings.h"
#include "dashboard/DashboardServices.h"
#include "dashboard/layouts/DashboardLayoutStore.h"
#include "engine/supervisor/ErrorNotificationService.h"
#include "integrations/github/GitHubService.h"
#include "integrations/google/drive/GoogleDriveService.h"
#include "dashboard/placeholders/ServiceSources.h"
#include "data/database/HVDatabase.h"
#include "data/database/LocalTaskService.h"
#include "engine/client/EngineConnection.h"
#include "support/FakeGoogle.h"
#include "support/FakeHttpServer.h"
#include "support/GoogleSignInStandIn.h"
#include "support/FakeVercel.h"
#include "support/ScratchDir.h"

#include <QHash>

#include <memory>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace pellory::test {

class MemoryCredentials : public CredentialAccess {
public:
    QHash<QString, QString> items;
    std::optional<QString> load(const QString& key) override
    {
        const auto found = items.constFind(key);
        return found == items.constEnd() ? std::nullopt : std::optional<QString>(*found);
    }
    bool save(const QString& value, const QString& key) override
    {
        items.insert(key, value);
        return true;
    }
};

// The GitHub fake's repositories: 7 of them, "octo/r0" … "octo/r6".
struct GitHubScenario {
    int repoCount = 7;
    int notificationCount = 60;
    bool reposFail = false;
};

class DashboardWorld {
public:
    DashboardWorld();
    ~DashboardWorld();

    // Serves the scenario's repositories, their pulls, runs, releases and
    // deployments, and the notifications.
    void serveGitHub(const GitHubScenario& scenario);
    // Runs SQL on the shared database file.
    void sql(const QString& statements);
    void addTask(const QString& id, const QString& columnId);
    void addProject(const QString& id, const QString& remoteURL);

    [[nodiscard]] dashboard::DashboardServices services();

    ScratchDir home;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<AppState> appState;
    std::unique_ptr<Settings> defaults;
    std::unique_ptr<data::HVDatabase> database;
    std::unique_ptr<data::LocalTaskService> tasks;
    FakeHttpServer github;
    ErrorNotificationService errors;
    std::unique_ptr<github::GitHubService> githubClient;
    std::unique_ptr<pellory::projects::ProjectStore> projects;
    dashboard::placeholder::AgentCostStandIn cost;
    // The deployment service on the world's settings, not polling.
    std::unique_ptr<pellory::deployments::DeploymentService> deployments;
    // The Vercel client over its loopback fake; each check of the app-wide token asks "v2/user".
    FakeVercel vercelFake;
    std::unique_ptr<vercel::VercelService> vercel;
    [[nodiscard]] qsizetype vercelFetches() const { return vercelFake.requestsTo("/v2/user").size(); }
    dashboard::placeholder::IntegrationConnectionsStandIn integrations;
    std::unique_ptr<dashboard::DashboardLayoutStore> layouts;
    // The Drive client over the loopback Google API, made signed out so it loads nothing by itself.
    FakeGoogleApi driveApi;
    std::unique_ptr<google::GoogleDriveService> drive;
    [[nodiscard]] qsizetype driveFileLoads() const { return driveApi.requestsTo("GET", "/drive/v3/files").size(); }
    GoogleSignInStandIn googleAuth;
    std::shared_ptr<engine::EngineConnection> engine;
    dashboard::placeholder::CronJobsStandIn* lastCronJobs = nullptr;
};

} // namespace pellory::test
