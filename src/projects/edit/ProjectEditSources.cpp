#include "projects/edit/ProjectEditSources.h"

#include "data/integrations/IntegrationsService.h"
#include "integrations/vercel/VercelService.h"

namespace pellory::projects {

ProjectEditSheetModel* makeAppEditSheet(const data::HVProject& project, QObject* owner)
{
    ProjectEditSheetModel::Sources sources;
    sources.connections = [] { return data::IntegrationsService::shared().connections(); };
    sources.vercelProjects = [] {
        QList<std::pair<QString, QString>> projects;
        for (const vercel::VercelProject& vercelProject : vercel::VercelService::shared().allProjects())
            projects.append({vercelProject.id, vercelProject.name});
        return projects;
    };
    sources.vercelConnectionId = [](const QString& id) { return vercel::VercelService::shared().connectionId(id); };
    auto* model = new ProjectEditSheetModel(project, std::move(sources), owner);
    QObject::connect(&data::IntegrationsService::shared(), &data::IntegrationsService::connectionsChanged, model,
                     &ProjectEditSheetModel::refreshSources);
    QObject::connect(&vercel::VercelService::shared(), &vercel::VercelService::projectsByConnectionChanged, model,
                     &ProjectEditSheetModel::refreshSources);
    return model;
}

} // namespace pellory::projects
