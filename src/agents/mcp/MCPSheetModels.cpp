#include "agents/mcp/MCPSheetModels.h"

#include "agents/mcp/MCPServerManager.h"
#include "core/text/UrlText.h"

#include <QClipboard>
#include <QGuiApplication>

namespace pellory::mcp {

QStringList parseArguments(const QString& argsText)
{
    return argsText.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

QString configPreview(const MCPServer& server)
{
    QStringList lines{QStringLiteral("\"mcpServers\": {"), QStringLiteral("  \"") + server.name + QStringLiteral("\": {"),
                      QStringLiteral("    \"command\": \"") + server.command + QLatin1Char('"')};
    if (!server.args.isEmpty()) {
        QStringList quoted;
        for (const QString& arg : server.args)
            quoted.append(QLatin1Char('"') + arg + QLatin1Char('"'));
        lines.append(QStringLiteral("    \"args\": [") + quoted.join(QStringLiteral(", ")) + QLatin1Char(']'));
    }
    if (!server.env.isEmpty())
        lines.append(QStringLiteral("    \"env\": { ... }"));
    lines.append(QStringLiteral("  }"));
    lines.append(QStringLiteral("}"));
    return lines.join(QLatin1Char('\n'));
}

// ---- server sheet -------------------------------------------------------

MCPServerEditModel::MCPServerEditModel(std::optional<MCPServer> server, OnSave onSave, QObject* parent)
    : QObject(parent),
      m_server(std::move(server)),
      m_onSave(std::move(onSave)),
      m_command(QStringLiteral("npx"))
{
    if (!m_server)
        return;
    m_name = m_server->name;
    m_command = m_server->command;
    m_argsText = m_server->args.join(QLatin1Char(' '));
    m_transportIndex = m_server->transport == MCPTransport::sse ? 1 : 0;
    m_targetIndex = int(allConfigTargets().indexOf(m_server->configTarget));
    m_notes = m_server->notes;
    for (auto it = m_server->env.cbegin(); it != m_server->env.cend(); ++it)
        m_pairs.append({it.key(), it.value()});
}

QVariantList MCPServerEditModel::envPairs() const
{
    QVariantList list;
    for (const auto& [key, value] : m_pairs)
        list.append(QVariantMap{{QStringLiteral("key"), key}, {QStringLiteral("value"), value}});
    return list;
}

void MCPServerEditModel::addEnvPair()
{
    if (m_newKey.isEmpty())
        return;
    m_pairs.append({m_newKey, m_newValue});
    m_newKey.clear();
    m_newValue.clear();
    emit pairsChanged();
    emit changed();
}

void MCPServerEditModel::removeEnvPair(int index)
{
    if (index < 0 || index >= m_pairs.size())
        return;
    m_pairs.removeAt(index);
    emit pairsChanged();
}

// Edits in place do not rebuild the rows, so a field keeps its focus.
void MCPServerEditModel::setPairKey(int index, const QString& key)
{
    if (index >= 0 && index < m_pairs.size())
        m_pairs[index].first = key;
}

void MCPServerEditModel::setPairValue(int index, const QString& value)
{
    if (index >= 0 && index < m_pairs.size())
        m_pairs[index].second = value;
}

MCPServer MCPServerEditModel::build() const
{
    MCPServer server;
    server.id = m_server ? m_server->id : newUuidText();
    server.name = m_name;
    server.command = m_command;
    server.args = parseArguments(m_argsText);
    for (const auto& [key, value] : m_pairs) {
        if (!key.isEmpty())
            server.env.insert(key, value); // a repeated key: the last pair wins
    }
    server.transport = m_transportIndex == 1 ? MCPTransport::sse : MCPTransport::stdio;
    const QList<MCPConfigTarget> targets = allConfigTargets();
    server.configTarget = targets.value(m_targetIndex, MCPConfigTarget::claudeCode);
    server.notes = m_notes;
    server.enabled = m_server ? m_server->enabled : true;
    return server;
}

void MCPServerEditModel::save()
{
    if (!canSave())
        return;
    if (m_onSave)
        m_onSave(build());
    emit closed();
}

// ---- profile sheet ------------------------------------------------------

MCPProfileEditModel::MCPProfileEditModel(std::optional<MCPProfile> profile, QList<MCPServer> allServers,
                                         OnSave onSave, QObject* parent)
    : QObject(parent),
      m_profile(std::move(profile)),
      m_allServers(std::move(allServers)),
      m_onSave(std::move(onSave))
{
    if (!m_profile)
        return;
    m_name = m_profile->name;
    m_projectPath = m_profile->projectPath.value_or(QString());
    for (const QString& id : m_profile->serverIds) {
        if (!m_selected.contains(id))
            m_selected.append(id);
    }
}

QVariantList MCPProfileEditModel::serverRows() const
{
    QVariantList rows;
    for (const MCPServer& server : m_allServers) {
        rows.append(QVariantMap{{QStringLiteral("id"), server.id},
                                {QStringLiteral("name"), server.name},
                                {QStringLiteral("configTarget"), rawValue(server.configTarget)},
                                {QStringLiteral("selected"), m_selected.contains(server.id)}});
    }
    return rows;
}

void MCPProfileEditModel::setServerSelected(const QString& id, bool selected)
{
    if (selected && !m_selected.contains(id))
        m_selected.append(id);
    else if (!selected)
        m_selected.removeAll(id);
    emit changed();
}

MCPProfile MCPProfileEditModel::build() const
{
    MCPProfile profile;
    profile.id = m_profile ? m_profile->id : newUuidText();
    profile.name = m_name;
    // Known servers in their list order, then ids whose server is gone.
    for (const MCPServer& server : m_allServers) {
        if (m_selected.contains(server.id) && !profile.serverIds.contains(server.id))
            profile.serverIds.append(server.id);
    }
    for (const QString& id : m_selected) {
        if (!profile.serverIds.contains(id))
            profile.serverIds.append(id);
    }
    if (!m_projectPath.isEmpty())
        profile.projectPath = m_projectPath;
    profile.isActive = m_profile ? m_profile->isActive : false;
    return profile;
}

void MCPProfileEditModel::save()
{
    if (!canSave())
        return;
    if (m_onSave)
        m_onSave(build());
    emit closed();
}

// ---- install sheet ------------------------------------------------------

MCPInstallModel::MCPInstallModel(MCPRegistryItem item, OnInstall onInstall, QObject* parent)
    : QObject(parent),
      m_item(std::move(item)),
      m_onInstall(std::move(onInstall))
{
    for (const QString& name : m_item.requiredEnvVars)
        m_values.insert(name, QString());
}

MCPServer MCPInstallModel::build() const
{
    return installedServer(m_item, allConfigTargets().value(m_targetIndex, MCPConfigTarget::claudeCode), m_values);
}

void MCPInstallModel::setConfigTarget(MCPConfigTarget target)
{
    m_targetIndex = int(allConfigTargets().indexOf(target));
    emit changed();
}

void MCPInstallModel::install()
{
    if (m_onInstall)
        m_onInstall(build());
    emit closed();
}

// ---- screens ------------------------------------------------------------

MCPScreenModel::MCPScreenModel(QObject* parent)
    : QObject(parent)
{
}

void MCPScreenModel::setManager(MCPServerManager* manager)
{
    if (manager == m_manager)
        return;
    m_manager = manager;
    emit managerChanged();
}

void MCPScreenModel::setSearchText(const QString& text)
{
    if (text == m_searchText)
        return;
    m_searchText = text;
    emit registryChanged();
}

void MCPScreenModel::setSortIndex(int index)
{
    const QList<RegistrySortMode> modes = allSortModes();
    if (index < 0 || index >= modes.size() || modes[index] == m_sortMode)
        return;
    m_sortMode = modes[index];
    emit registryChanged();
}

void MCPScreenModel::setSelectedItemId(const QString& id)
{
    if (id == m_selectedItemId)
        return;
    m_selectedItemId = id;
    emit registryChanged();
}

void MCPScreenModel::toggleCategory(const QString& raw)
{
    const std::optional<MCPCategory> chosen = categoryFromRaw(raw);
    m_category = (!chosen || m_category == chosen) ? std::nullopt : chosen;
    emit registryChanged();
}

namespace {

QVariantMap itemMap(const MCPRegistryItem& item)
{
    return {
        {QStringLiteral("id"), item.id},
        {QStringLiteral("name"), item.name},
        {QStringLiteral("description"), item.description},
        {QStringLiteral("category"), rawValue(item.category)},
        {QStringLiteral("categoryIcon"), icon(item.category)},
        {QStringLiteral("categoryColor"), colorName(item.category)},
        {QStringLiteral("publisher"), item.publisher},
        {QStringLiteral("verified"), item.isVerified()},
        {QStringLiteral("trending"), item.isTrending()},
        {QStringLiteral("popularityRank"), item.popularityRank},
        {QStringLiteral("packageName"), item.packageName},
        {QStringLiteral("commandLine"), item.commandLine()},
        {QStringLiteral("requiredEnvVars"), item.requiredEnvVars},
        {QStringLiteral("installCommand"), QStringLiteral("npm install -g ") + item.packageName},
    };
}

} // namespace

QVariantList MCPScreenModel::registryItems() const
{
    QVariantList list;
    for (const MCPRegistryItem& item : filteredItems(m_searchText, m_category, m_sortMode))
        list.append(itemMap(item));
    return list;
}

QVariantMap MCPScreenModel::registryItem(const QString& id) const
{
    const auto item = catalogueItem(id);
    return item ? itemMap(*item) : QVariantMap();
}

QVariantList MCPScreenModel::categories()
{
    QVariantList list;
    for (MCPCategory category : allCategories()) {
        list.append(QVariantMap{{QStringLiteral("label"), rawValue(category)},
                                {QStringLiteral("icon"), icon(category)},
                                {QStringLiteral("color"), colorName(category)}});
    }
    return list;
}

QVariantList MCPScreenModel::sortModes()
{
    QVariantList list;
    for (RegistrySortMode mode : allSortModes())
        list.append(QVariantMap{{QStringLiteral("label"), rawValue(mode)}, {QStringLiteral("icon"), icon(mode)}});
    return list;
}

QString MCPScreenModel::configFragment(const QString& itemId) const
{
    const auto item = catalogueItem(itemId);
    return item ? mcp::configFragment(*item) : QString();
}

QString MCPScreenModel::serverPreview(const QString& serverId) const
{
    if (!m_manager)
        return {};
    const auto server = m_manager->server(serverId);
    return server ? configPreview(*server) : QString();
}

MCPServerEditModel* MCPScreenModel::newServerSheet()
{
    QPointer<MCPServerManager> manager = m_manager;
    return new MCPServerEditModel(std::nullopt, [manager](const MCPServer& server) {
        if (manager)
            manager->addServer(server);
    }, this);
}

MCPServerEditModel* MCPScreenModel::editServerSheet(const QString& serverId)
{
    if (!m_manager)
        return nullptr;
    const auto server = m_manager->server(serverId);
    if (!server)
        return nullptr;
    QPointer<MCPServerManager> manager = m_manager;
    return new MCPServerEditModel(server, [manager](const MCPServer& edited) {
        if (manager)
            manager->updateServer(edited);
    }, this);
}

MCPProfileEditModel* MCPScreenModel::newProfileSheet()
{
    if (!m_manager)
        return nullptr;
    QPointer<MCPServerManager> manager = m_manager;
    QPointer<MCPScreenModel> self = this;
    return new MCPProfileEditModel(std::nullopt, m_manager->servers(), [manager, self](const MCPProfile& profile) {
        if (manager)
            manager->addProfile(profile);
        if (self)
            emit self->profileCreated(profile.id);
    }, this);
}

MCPProfileEditModel* MCPScreenModel::editProfileSheet(const QString& profileId)
{
    if (!m_manager)
        return nullptr;
    const auto profile = m_manager->profile(profileId);
    if (!profile)
        return nullptr;
    QPointer<MCPServerManager> manager = m_manager;
    return new MCPProfileEditModel(profile, m_manager->servers(), [manager](const MCPProfile& edited) {
        if (manager)
            manager->updateProfile(edited);
    }, this);
}

MCPInstallModel* MCPScreenModel::installSheet(const QString& itemId)
{
    const auto item = catalogueItem(itemId);
    if (!item)
        return nullptr;
    QPointer<MCPServerManager> manager = m_manager;
    return new MCPInstallModel(*item, [manager](const MCPServer& server) {
        if (manager)
            manager->addServer(server);
    }, this);
}

void MCPScreenModel::discardSheet(QObject* sheet)
{
    if (sheet && sheet->parent() == this)
        sheet->deleteLater();
}

void MCPScreenModel::copyText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

} // namespace pellory::mcp
