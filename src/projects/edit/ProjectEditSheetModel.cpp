#include "projects/edit/ProjectEditSheetModel.h"

#include "core/text/TextTrim.h"

#include "core/time/Clock.h"
#include "projects/ProjectManifest.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <QVariantMap>

using namespace Qt::StringLiterals;

namespace pellory::projects {

namespace {

std::optional<QString> presentOrNone(const QString& text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

bool present(const std::optional<QString>& value)
{
    return value && !value->isEmpty();
}

} // namespace

const QString ProjectEditSheetModel::defaultColorHex = u"#7C6FF7"_s;

ProjectEditSheetModel::ProjectEditSheetModel(data::HVProject project, Sources sources, QObject* parent)
    : QObject(parent)
    , m_project(std::move(project))
    , m_sources(std::move(sources))
{
}

QStringList ProjectEditSheetModel::presetColors()
{
    return {u"#ff5252"_s, u"#ff7043"_s, u"#ffb300"_s, u"#c6ff00"_s, u"#00e676"_s, u"#00bcd4"_s,
            u"#2196f3"_s, u"#7c4dff"_s, u"#e91e63"_s, u"#9c27b0"_s, u"#00acc1"_s, u"#607d8b"_s};
}

#define PELLORY_FIELD_SETTER(Setter, member)          \
    void ProjectEditSheetModel::Setter(const QString& value) \
    {                                                 \
        if (member == value)                          \
            return;                                   \
        member = value;                               \
        emit fieldsChanged();                         \
    }
PELLORY_FIELD_SETTER(setName, m_name)
PELLORY_FIELD_SETTER(setDescription, m_description)
PELLORY_FIELD_SETTER(setColorHex, m_colorHex)
PELLORY_FIELD_SETTER(setCustomHex, m_customHex)
PELLORY_FIELD_SETTER(setLinkedVercelId, m_linkedVercelId)
PELLORY_FIELD_SETTER(setLinkedRailwayId, m_linkedRailwayId)
PELLORY_FIELD_SETTER(setLinkedNetlifyId, m_linkedNetlifyId)
PELLORY_FIELD_SETTER(setLinkedFirebaseId, m_linkedFirebaseId)
#undef PELLORY_FIELD_SETTER

void ProjectEditSheetModel::setStatusIndex(int index)
{
    if (index < 0 || index > 2 || index == int(m_status))
        return;
    m_status = data::ProjectStatus(index);
    emit fieldsChanged();
}

void ProjectEditSheetModel::setShowDeploymentSection(bool value)
{
    if (m_showDeploymentSection == value)
        return;
    m_showDeploymentSection = value;
    emit fieldsChanged();
}

bool ProjectEditSheetModel::canSave() const
{
    return !trimBlanks(m_name).isEmpty();
}

bool ProjectEditSheetModel::folderIsUsable() const
{
    return !m_project.folderPath.isEmpty() && QDir::isAbsolutePath(m_project.folderPath);
}

QString ProjectEditSheetModel::manifestPath() const
{
    return m_project.folderPath + u"/.marrowby/project.json"_s;
}

bool ProjectEditSheetModel::manifestExists() const
{
    return folderIsUsable() && QFileInfo::exists(manifestPath());
}

bool ProjectEditSheetModel::canCreateManifest() const
{
    return folderIsUsable() && !manifestExists();
}

bool ProjectEditSheetModel::hasConnected(data::IntegrationType type) const
{
    if (!m_sources.connections)
        return false;
    for (const data::IntegrationConnection& connection : m_sources.connections()) {
        if (connection.type == type && connection.isConnected)
            return true;
    }
    return false;
}

bool ProjectEditSheetModel::showVercel() const { return hasConnected(data::IntegrationType::vercel); }
bool ProjectEditSheetModel::showRailway() const { return hasConnected(data::IntegrationType::railway); }
bool ProjectEditSheetModel::showNetlify() const { return hasConnected(data::IntegrationType::netlify); }
bool ProjectEditSheetModel::showFirebase() const { return hasConnected(data::IntegrationType::firebase); }

bool ProjectEditSheetModel::showIntegrationsHint() const
{
    return !showVercel() && !showRailway() && !showNetlify() && !showFirebase();
}

QVariantList ProjectEditSheetModel::vercelChoices() const
{
    QVariantList choices{QVariantMap{{u"id"_s, QString()}, {u"name"_s, u"None"_s}}};
    if (m_sources.vercelProjects) {
        for (const auto& [id, name] : m_sources.vercelProjects())
            choices.append(QVariantMap{{u"id"_s, id}, {u"name"_s, name}});
    }
    return choices;
}

void ProjectEditSheetModel::loadFromProject()
{
    m_open = true;
    m_name = m_project.name;
    m_description = m_project.description;
    m_colorHex = m_project.colorHex;
    m_status = m_project.status;
    m_customHex = m_project.colorHex;
    m_linkedVercelId = m_project.vercelProjectId.value_or(QString());
    m_linkedRailwayId = m_project.railwayProjectId.value_or(QString());
    m_linkedNetlifyId = m_project.netlifyProjectId.value_or(QString());
    m_linkedFirebaseId = m_project.firebaseProjectId.value_or(QString());
    m_showDeploymentSection = present(m_project.vercelProjectId) || present(m_project.railwayProjectId)
        || present(m_project.netlifyProjectId) || present(m_project.firebaseProjectId);
    emit fieldsChanged();
    emit manifestChanged();
}

void ProjectEditSheetModel::applyCustomHex()
{
    if (m_customHex.startsWith(u'#') && m_customHex.size() >= 4)
        setColorHex(m_customHex);
}

QString ProjectEditSheetModel::isoNow()
{
    return ProjectManifest::createdAtText(time::now());
}

void ProjectEditSheetModel::save()
{
    const QString name = trimBlanks(m_name);
    if (name.isEmpty() || m_saveAccepted)
        return;
    m_saveAccepted = true;

    data::HVProject edited = m_project;
    edited.name = name;
    edited.description = m_description;
    edited.colorHex = m_colorHex;
    edited.status = m_status;
    edited.vercelProjectId = presentOrNone(m_linkedVercelId);
    edited.vercelConnectionId = std::nullopt;
    if (!m_linkedVercelId.isEmpty() && m_sources.vercelConnectionId)
        edited.vercelConnectionId = m_sources.vercelConnectionId(m_linkedVercelId);
    edited.railwayProjectId = presentOrNone(m_linkedRailwayId);
    edited.netlifyProjectId = presentOrNone(m_linkedNetlifyId);
    edited.firebaseProjectId = presentOrNone(m_linkedFirebaseId);
    edited.updatedAt = time::now();

    if (folderIsUsable()) {
        ProjectManifest manifest;
        manifest.title = name;
        manifest.description = m_description;
        manifest.repoURL = m_project.remoteURL;
        manifest.vercelProjectId = edited.vercelProjectId;
        manifest.netlifyProjectId = edited.netlifyProjectId;
        manifest.railwayProjectId = edited.railwayProjectId;
        manifest.firebaseProjectId = edited.firebaseProjectId;
        manifest.createdAt = isoNow();
        try {
            ProjectManifest::update(manifest, m_project.folderPath);
        } catch (...) {
            // A manifest that cannot be written never stops the save.
        }
        emit manifestChanged();
    }

    if (onSave)
        onSave(edited);
    emit saved();
    m_saveMessage = u"Saved successfully"_s;
    emit saveMessageChanged();
    QTimer::singleShot(1000, this, [this] {
        if (m_open)
            emit dismissRequested();
    });
}

void ProjectEditSheetModel::createManifest()
{
    if (!folderIsUsable())
        return;
    ProjectManifest manifest;
    manifest.title = m_name.isEmpty() ? m_project.name : m_name;
    manifest.description = m_description;
    manifest.repoURL = m_project.remoteURL;
    manifest.vercelProjectId = presentOrNone(m_linkedVercelId);
    manifest.netlifyProjectId = presentOrNone(m_linkedNetlifyId);
    manifest.railwayProjectId = presentOrNone(m_linkedRailwayId);
    manifest.firebaseProjectId = presentOrNone(m_linkedFirebaseId);
    manifest.createdAt = isoNow();
    try {
        ProjectManifest::write(manifest, m_project.folderPath);
    } catch (...) {
        // The row keeps offering "Create".
    }
    emit manifestChanged();
}

void ProjectEditSheetModel::markClosed()
{
    m_open = false;
}

void ProjectEditSheetModel::refreshSources()
{
    emit sourcesChanged();
}

} // namespace pellory::projects
