#pragma once

// Everything the dashboard's view models call, gathered so tests and the
// screenshot tool can hand in their own. shared() wires the app's instances
// (placeholders where the owning subsystem is not built yet).

#include "dashboard/builder/ItemConfigModel.h"
#include "dashboard/placeholders/ServiceSources.h"
#include "data/database/Records.h"
#include "integrations/github/GitHubService.h"
#include "integrations/google/GoogleAuthService.h"
#include "integrations/vercel/VercelService.h"
#include "tools/deployments/DeploymentService.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

namespace pellory {
class AnalyticsService;
class AppState;
class ComponentRegistry;
}
namespace pellory::engine {
class EngineConnection;
}

namespace pellory::google {
class GoogleDriveService;
}

namespace pellory::dashboard {

using github::GitHubDeployment;
using github::GitHubNotification;
using github::GitHubPR;
using github::GitHubRelease;
using github::GitHubRepo;
using github::GitHubService;
using github::GitHubWorkflowRun;

class DashboardLayoutStore;
using google::GoogleDriveService;

struct DashboardServices {
    AppState* appState = nullptr;
    engine::EngineConnection* engine = nullptr; // null: the shared connection
    GitHubService* github = nullptr;
    // Every task row, ordered by created_at; throws when the read fails.
    std::function<QCoro::Task<QList<data::HVTask>>()> fetchTasks;
    ProjectSource* projects = nullptr;
    AgentCostSource* cost = nullptr;
    pellory::deployments::DeploymentService* deployments = nullptr;
    vercel::VercelService* vercel = nullptr;
    IntegrationConnections* integrations = nullptr;
    DashboardLayoutStore* layouts = nullptr;
    GoogleDriveService* drive = nullptr;
    google::GoogleAuthService* googleAuth = nullptr;
    AnalyticsService* analytics = nullptr; // none: nothing is sent
    ComponentRegistry* registry = nullptr;  // none: the shared catalogue
    // The builder's connection picker; none: no connections.
    ConnectionsOfType connectionsOfType;
    // A new scheduled-jobs store for one screen.
    std::function<std::unique_ptr<CronJobsControl>()> makeCronJobs;

    // The app's wiring.
    [[nodiscard]] static DashboardServices shared();
    // What the screens use when given nothing: shared() unless replaced
    // (the screenshot tool hands in its own).
    [[nodiscard]] static DashboardServices current();
    static void setCurrent(std::optional<DashboardServices> services);
};

} // namespace pellory::dashboard
