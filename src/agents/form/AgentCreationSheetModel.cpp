#include "AgentCreationSheetModel.h"

#include "VaultManifestBuilder.h"
#include "core/async/TaskHandle.h"
#include "engine/client/MarrowbyAPI.h"

#include <QPointer>

namespace pellory::agents {

AgentCreationSheetModel::AgentCreationSheetModel(QObject* parent)
    : QObject(parent)
{
}

void AgentCreationSheetModel::setVaultConnectedCheck(std::function<bool()> check)
{
    m_vaultConnected = std::move(check);
    emit vaultConnectedChanged();
}

void AgentCreationSheetModel::setSelectedTab(const QString& tab)
{
    if (tab == m_selectedTab || (tab != QLatin1String("template") && tab != QLatin1String("custom")))
        return;
    m_selectedTab = tab;
    emit selectedTabChanged();
}

void AgentCreationSheetModel::selectTemplate(const QString& name)
{
    for (const auto& entry : m_templates) {
        if (entry.name == name) {
            m_selectedTemplate = entry;
            emit selectedTemplateChanged();
            return;
        }
    }
}

void AgentCreationSheetModel::setNameOverride(const QString& text)
{
    if (text == m_nameOverride)
        return;
    m_nameOverride = text;
    emit nameOverrideChanged();
}

void AgentCreationSheetModel::setManifestToml(const QString& text)
{
    if (text == m_manifestToml)
        return;
    m_manifestToml = text;
    emit manifestTomlChanged();
}

void AgentCreationSheetModel::setGrantVaultAccess(bool on)
{
    if (on == m_grantVaultAccess)
        return;
    m_grantVaultAccess = on;
    emit grantVaultAccessChanged();
}

void AgentCreationSheetModel::toggleReadFolder(const QString& folder)
{
    if (!m_vaultReadFolders.remove(folder))
        m_vaultReadFolders.insert(folder);
    emit vaultFoldersChanged();
}

void AgentCreationSheetModel::toggleWriteFolder(const QString& folder)
{
    if (!m_vaultWriteFolders.remove(folder))
        m_vaultWriteFolders.insert(folder);
    emit vaultFoldersChanged();
}

QStringList AgentCreationSheetModel::vaultFolderOptions()
{
    return {QStringLiteral("00_inbox/**"),    QStringLiteral("02_projects/**"), QStringLiteral("03_areas/**"),
            QStringLiteral("04_resources/**"), QStringLiteral("05_daily/**"),    QStringLiteral("06_archive/**")};
}

QVariantList AgentCreationSheetModel::templateList() const
{
    QVariantList list;
    for (const auto& entry : m_templates) {
        const qsizetype skills = entry.skills ? entry.skills->size() : 0;
        list.append(QVariantMap{{QStringLiteral("name"), entry.name},
                                {QStringLiteral("description"), entry.description.value_or(QString())},
                                {QStringLiteral("model"), entry.model.value_or(QString())},
                                {QStringLiteral("skillsBadge"), skills > 0 ? QStringLiteral("%1 skills").arg(skills) : QString()}});
    }
    return list;
}

QString AgentCreationSheetModel::buildVaultManifest(const QString& templateName) const
{
    return agents::buildVaultManifest({templateName, m_nameOverride, m_vaultReadFolders, m_vaultWriteFolders});
}

void AgentCreationSheetModel::setSpawning(bool spawning)
{
    if (spawning == m_isSpawning)
        return;
    m_isSpawning = spawning;
    emit isSpawningChanged();
}

void AgentCreationSheetModel::setErrorMessage(std::optional<QString> message)
{
    if (message == m_errorMessage)
        return;
    m_errorMessage = std::move(message);
    emit errorMessageChanged();
}

QCoro::Task<> AgentCreationSheetModel::loadTemplates()
{
    QPointer<AgentCreationSheetModel> self(this);
    if (!m_isLoadingTemplates) {
        m_isLoadingTemplates = true;
        emit isLoadingTemplatesChanged();
    }
    QList<engine::AgentTemplate> loaded;
    try {
        loaded = co_await engine::MarrowbyAPI::Templates::list();
    } catch (const std::exception&) {
        loaded.clear();
    }
    if (!self)
        co_return;
    m_templates = std::move(loaded);
    emit templatesChanged();
    m_isLoadingTemplates = false;
    emit isLoadingTemplatesChanged();
}

void AgentCreationSheetModel::beginSpawn()
{
    setSpawning(true);
    setErrorMessage(std::nullopt);
}

void AgentCreationSheetModel::endSpawn(std::optional<QString> failure)
{
    if (failure) {
        setErrorMessage(failure);
    } else {
        if (onCreated)
            onCreated();
        emit dismissRequested();
    }
    setSpawning(false);
}

QCoro::Task<> AgentCreationSheetModel::spawnFromTemplate()
{
    if (!m_selectedTemplate)
        co_return;
    QPointer<AgentCreationSheetModel> self(this);
    const QString name = m_selectedTemplate->name;
    const bool withVault = m_grantVaultAccess && vaultConnected();
    const QString manifest = withVault ? buildVaultManifest(name) : QString();
    beginSpawn();
    std::optional<QString> failure;
    try {
        if (withVault)
            co_await engine::MarrowbyAPI::Agents::create(manifest);
        else
            co_await engine::MarrowbyAPI::Agents::spawn(name);
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    if (self)
        endSpawn(failure);
}

QCoro::Task<> AgentCreationSheetModel::spawnFromToml()
{
    QPointer<AgentCreationSheetModel> self(this);
    const QString manifest = m_manifestToml;
    beginSpawn();
    std::optional<QString> failure;
    try {
        co_await engine::MarrowbyAPI::Agents::create(manifest);
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    if (self)
        endSpawn(failure);
}

void AgentCreationSheetModel::startLoadTemplates() { startDetached("creation templates", loadTemplates()); }
void AgentCreationSheetModel::startSpawnFromTemplate() { startDetached("creation spawn", spawnFromTemplate()); }
void AgentCreationSheetModel::startSpawnFromToml() { startDetached("creation toml", spawnFromToml()); }

} // namespace pellory::agents
