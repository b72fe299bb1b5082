// Project edit sheet, project brain screen and project-management settings
// for pellory-shot.
#include "../ShotRegistry.h"

#include "data/database/Records.h"
#include "projects/ProjectManifest.h"
#include "projects/edit/ProjectEditSheetModel.h"

#include <QDir>
#include <QQuickItem>
#include <QVariant>

namespace {

using namespace Qt::StringLiterals;

pellory::data::IntegrationConnection connected(pellory::data::IntegrationType type)
{
    pellory::data::IntegrationConnection connection;
    connection.type = type;
    connection.isConnected = true;
    return connection;
}

} // namespace

PELLORY_SHOT("project-edit", "The project edit sheet: a linked project with Vercel and Railway connected, links expanded")
{
    using namespace pellory;
    data::HVProject project;
    project.id = u"p1"_s;
    project.name = u"Storefront"_s;
    project.description = u"Customer-facing shop"_s;
    project.folderPath = QDir(ctx.homeDir).filePath(u"code/storefront"_s);
    project.colorHex = u"#2196f3"_s;
    project.status = data::ProjectStatus::active;
    project.remoteURL = u"https://github.com/acme/storefront.git"_s;
    project.vercelProjectId = u"prj_web"_s;
    project.railwayProjectId = u"a1b2c3d4-5e6f"_s;
    projects::ProjectManifest manifest;
    manifest.title = project.name;
    manifest.createdAt = u"2026-12-01T10:00:00Z"_s;
    projects::ProjectManifest::write(manifest, project.folderPath);

    projects::ProjectEditSheetModel::Sources sources;
    sources.connections = [] {
        return QList<data::IntegrationConnection>{connected(data::IntegrationType::vercel),
                                                  connected(data::IntegrationType::railway)};
    };
    sources.vercelProjects = [] {
        return QList<std::pair<QString, QString>>{{u"prj_web"_s, u"storefront-web"_s}, {u"prj_docs"_s, u"docs"_s}};
    };
    sources.vercelConnectionId = [](const QString&) { return std::optional<QString>(u"conn-1"_s); };
    auto* model = new projects::ProjectEditSheetModel(project, sources);
    QObject* sheet = shot::createQml(ctx, u"qrc:/Pellory/Projects/Edit/ProjectEditSheet.qml"_s,
                                     {{u"model"_s, QVariant::fromValue(model)}});
    if (sheet)
        model->setParent(sheet);
    return sheet;
}
