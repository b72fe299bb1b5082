#include "dashboard/DashboardServices.h"

#include "state/AnalyticsService.h"
#include "state/AppState.h"
#include "dashboard/layouts/DashboardLayoutStore.h"
#include "data/integrations/IntegrationsService.h"
#include "state/ComponentRegistry.h"
#include "integrations/google/drive/GoogleDriveService.h"
#include "data/database/LocalTaskService.h"

namespace pellory::dashboard {

namespace {
std::optional<DashboardServices>& currentServices()
{
    static std::optional<DashboardServices> services;
    return services;
}
} // namespace

DashboardServices DashboardServices::shared()
{
    DashboardServices services;
    services.appState = AppState::shared();
    services.github = &GitHubService::shared();
    services.fetchTasks = []() -> QCoro::Task<QList<data::HVTask>> {
        co_return co_await data::LocalTaskService::shared().fetchAllTasksOrNone();
    };
    services.projects = &projects::ProjectStore::shared();
    services.cost = &placeholder::AgentCostStandIn::shared();
    services.deployments = &deployments::DeploymentService::shared();
    services.vercel = &vercel::VercelService::shared();
    services.integrations = &placeholder::IntegrationConnectionsStandIn::shared();
    services.layouts = &DashboardLayoutStore::shared();
    services.drive = &GoogleDriveService::shared();
    services.googleAuth = &google::GoogleAuthService::shared();
    services.analytics = AnalyticsService::shared();
    services.registry = ComponentRegistry::shared();
    services.connectionsOfType = [](data::IntegrationType type) {
        return data::IntegrationsService::shared().connectionsOfType(type);
    };
    services.makeCronJobs = [] { return std::make_unique<placeholder::CronJobsStandIn>(); };
    return services;
}

DashboardServices DashboardServices::current()
{
    return currentServices() ? *currentServices() : shared();
}

void DashboardServices::setCurrent(std::optional<DashboardServices> services)
{
    currentServices() = std::move(services);
}

} // namespace pellory::dashboard
