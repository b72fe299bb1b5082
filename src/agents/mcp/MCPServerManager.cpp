#include "agents/mcp/MCPServerManager.h"

#include "agents/mcp/MCPClientFiles.h"
#include "core/async/TaskHandle.h"
#include "core/settings/Settings.h"
#include "data/keychain/KeychainService.h"

#include <QDir>
#include <QJsonDocument>
#include <QQmlEngine>

#include <algorithm>

namespace pellory::mcp {

MCPServerManager& MCPServerManager::shared()
{
    static MCPServerManager* instance = [] {
        auto* manager = new MCPServerManager(Options{&Settings::app(), &data::KeychainService::shared(), {}});
        QQmlEngine::setObjectOwnership(manager, QQmlEngine::CppOwnership);
        return manager;
    }();
    return *instance;
}

namespace {

// Installing the hook at start-up must not load the store (and its secrets)
// yet: the manager is made on first use.
class SharedManagerHook final : public data::MCPServerRegistry {
public:
    QList<MCPServer> servers() const override { return MCPServerManager::shared().servers(); }
    void addServer(const MCPServer& server) override { MCPServerManager::shared().addServer(server); }
};

} // namespace

std::shared_ptr<data::MCPServerRegistry> MCPServerManager::sharedRegistry()
{
    return std::make_shared<SharedManagerHook>();
}

MCPServerManager::MCPServerManager(Options options, QObject* parent)
    : QObject(parent),
      m_options(std::move(options)),
      m_home(m_options.home.isEmpty() ? QDir::homePath() : m_options.home)
{
    while (m_home.size() > 1 && m_home.endsWith(QLatin1Char('/')))
        m_home.chop(1);
    load();
    if (m_servers.isEmpty())
        m_servers = defaultServers();
}

QString MCPServerManager::secretAccount(const QString& serverId, const QString& variable)
{
    return QStringLiteral("mcp.%1.%2").arg(serverId, variable);
}

std::optional<MCPServer> MCPServerManager::server(const QString& id) const
{
    for (const MCPServer& candidate : m_servers) {
        if (candidate.id == id)
            return candidate;
    }
    return std::nullopt;
}

std::optional<MCPProfile> MCPServerManager::profile(const QString& id) const
{
    for (const MCPProfile& candidate : m_profiles) {
        if (candidate.id == id)
            return candidate;
    }
    return std::nullopt;
}

void MCPServerManager::setServers(const QList<MCPServer>& servers)
{
    if (servers == m_servers)
        return;
    m_servers = servers;
    emit serversChanged();
}

void MCPServerManager::setProfiles(const QList<MCPProfile>& profiles)
{
    m_profiles = profiles;
    emit profilesChanged();
}

void MCPServerManager::setSelectedConfigTarget(MCPConfigTarget target)
{
    if (target == m_selectedTarget)
        return;
    m_selectedTarget = target;
    emit selectedConfigTargetChanged();
}

// ---- storage ------------------------------------------------------------

void MCPServerManager::load()
{
    if (!m_options.defaults)
        return;
    if (m_options.defaults->contains(serversKey())) {
        const QString text = m_options.defaults->value<QString>(serversKey(), QString());
        if (auto servers = decodeServers(text.toUtf8())) {
            restoreSecrets(*servers);
            setServers(*servers);
        }
    }
    if (m_options.defaults->contains(profilesKey())) {
        const QString text = m_options.defaults->value<QString>(profilesKey(), QString());
        if (auto profiles = decodeProfiles(text.toUtf8()))
            setProfiles(*profiles);
    }
}

void MCPServerManager::save()
{
    storeSecrets();
    if (!m_options.defaults)
        return;
    // The settings keep the variables' names; their values live in the keychain.
    QList<MCPServer> named = m_servers;
    for (MCPServer& server : named) {
        for (auto it = server.env.begin(); it != server.env.end(); ++it)
            it.value().clear();
    }
    m_options.defaults->setValue<QString>(
        serversKey(), QString::fromUtf8(QJsonDocument(encodeServers(named)).toJson(QJsonDocument::Compact)));
    m_options.defaults->setValue<QString>(
        profilesKey(), QString::fromUtf8(QJsonDocument(encodeProfiles(m_profiles)).toJson(QJsonDocument::Compact)));
}

void MCPServerManager::restoreSecrets(QList<MCPServer>& servers)
{
    if (!m_options.keychain)
        return;
    for (MCPServer& server : servers) {
        for (auto it = server.env.begin(); it != server.env.end(); ++it) {
            const QString account = secretAccount(server.id, it.key());
            if (const auto value = m_options.keychain->load(account)) {
                it.value() = *value;
                m_storedSecrets.insert(account, *value);
            }
        }
    }
}

void MCPServerManager::storeSecrets()
{
    QHash<QString, QString> wanted;
    for (const MCPServer& server : m_servers) {
        for (auto it = server.env.cbegin(); it != server.env.cend(); ++it) {
            if (!it.value().isEmpty())
                wanted.insert(secretAccount(server.id, it.key()), it.value());
        }
    }
    if (!m_options.keychain) {
        m_storedSecrets = wanted;
        return;
    }
    data::KeychainService* keychain = m_options.keychain;
    for (auto it = m_storedSecrets.cbegin(); it != m_storedSecrets.cend(); ++it) {
        if (!wanted.contains(it.key()))
            keychain->remove(it.key());
    }
    for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
        if (m_storedSecrets.value(it.key()) == it.value() && m_storedSecrets.contains(it.key()))
            continue;
        startDetached("[MCPServerManager] keychain save", keychain->saveAsync(it.value(), it.key()));
    }
    m_storedSecrets = wanted;
}

// ---- client files -------------------------------------------------------

void MCPServerManager::writeEntry(const MCPServer& server)
{
    writeServerToConfig(m_home, server);
}

void MCPServerManager::removeEntry(const MCPServer& server)
{
    if (!removeServerFromConfig(m_home, server))
        return;
    for (const MCPServer& other : m_servers) {
        if (other.id != server.id && other.enabled && other.name == server.name
            && other.configTarget == server.configTarget) {
            writeServerToConfig(m_home, other);
            return;
        }
    }
}

// ---- operations ---------------------------------------------------------

void MCPServerManager::addServer(const MCPServer& server)
{
    m_servers.append(server);
    emit serversChanged();
    save();
    writeEntry(server);
}

void MCPServerManager::updateServer(const MCPServer& server)
{
    const auto it = std::find_if(m_servers.begin(), m_servers.end(),
                                 [&](const MCPServer& s) { return s.id == server.id; });
    if (it == m_servers.end())
        return;
    const MCPServer former = *it;
    *it = server;
    if (!(former == server))
        emit serversChanged();
    save();
    if (former.name != server.name || former.configTarget != server.configTarget)
        removeEntry(former);
    writeEntry(server);
}

void MCPServerManager::toggleServer(const QString& id)
{
    const auto it = std::find_if(m_servers.begin(), m_servers.end(), [&](const MCPServer& s) { return s.id == id; });
    if (it == m_servers.end())
        return;
    it->enabled = !it->enabled;
    const MCPServer changed = *it;
    emit serversChanged();
    save();
    if (changed.enabled)
        writeEntry(changed);
    else
        removeEntry(changed);
}

void MCPServerManager::deleteServer(const QString& id)
{
    std::optional<MCPServer> gone = server(id);
    const qsizetype before = m_servers.size();
    m_servers.removeIf([&](const MCPServer& s) { return s.id == id; });
    if (gone)
        removeEntry(*gone);
    if (m_servers.size() != before)
        emit serversChanged();
    for (MCPProfile& profile : m_profiles)
        profile.serverIds.removeAll(id);
    emit profilesChanged();
    save();
}

void MCPServerManager::importFromConfig(MCPConfigTarget target)
{
    bool added = false;
    for (const MCPServer& imported : readServersFromConfig(m_home, target)) {
        const bool known = std::any_of(m_servers.cbegin(), m_servers.cend(), [&](const MCPServer& s) {
            return s.name == imported.name && s.configTarget == target;
        });
        if (known)
            continue;
        m_servers.append(imported);
        added = true;
    }
    if (added)
        emit serversChanged();
    save();
}

void MCPServerManager::addProfile(const MCPProfile& profile)
{
    m_profiles.append(profile);
    emit profilesChanged();
    save();
}

void MCPServerManager::updateProfile(const MCPProfile& profile)
{
    const auto it = std::find_if(m_profiles.begin(), m_profiles.end(),
                                 [&](const MCPProfile& p) { return p.id == profile.id; });
    if (it == m_profiles.end())
        return;
    *it = profile;
    emit profilesChanged();
    save();
}

void MCPServerManager::deleteProfile(const QString& id)
{
    m_profiles.removeIf([&](const MCPProfile& p) { return p.id == id; });
    emit profilesChanged();
    save();
}

void MCPServerManager::activateProfile(const QString& id)
{
    for (MCPProfile& candidate : m_profiles)
        candidate.isActive = candidate.id == id;
    emit profilesChanged();
    save();
    const std::optional<MCPProfile> chosen = profile(id);
    if (!chosen)
        return;
    bool changed = false;
    for (qsizetype i = 0; i < m_servers.size(); ++i) {
        const bool wanted = chosen->serverIds.contains(m_servers[i].id);
        if (wanted == m_servers[i].enabled)
            continue;
        m_servers[i].enabled = wanted;
        changed = true;
        const MCPServer server = m_servers[i];
        if (wanted)
            writeEntry(server);
        else
            removeEntry(server);
    }
    if (changed)
        emit serversChanged();
    save();
}

// ---- for the views ------------------------------------------------------

namespace {

QVariantMap itemOf(const MCPServer& server)
{
    QVariantList env;
    for (auto it = server.env.cbegin(); it != server.env.cend(); ++it) // QMap: by key
        env.append(QVariantMap{{QStringLiteral("key"), it.key()}, {QStringLiteral("isSet"), !it.value().isEmpty()}});
    return {
        {QStringLiteral("id"), server.id},
        {QStringLiteral("name"), server.name},
        {QStringLiteral("command"), server.command},
        {QStringLiteral("args"), server.args},
        {QStringLiteral("env"), env},
        {QStringLiteral("transport"), server.transport == MCPTransport::sse ? QStringLiteral("SSE") : QStringLiteral("stdio")},
        {QStringLiteral("enabled"), server.enabled},
        {QStringLiteral("configTarget"), rawValue(server.configTarget)},
        {QStringLiteral("notes"), server.notes},
        {QStringLiteral("commandLine"), rowCommandLine(server)},
    };
}

} // namespace

QVariantList MCPServerManager::serverItems() const
{
    QVariantList items;
    for (const MCPServer& server : m_servers)
        items.append(itemOf(server));
    return items;
}

QVariantMap MCPServerManager::serverItem(const QString& id) const
{
    const auto found = server(id);
    return found ? itemOf(*found) : QVariantMap();
}

QVariantMap MCPServerManager::profileItem(const QString& id) const
{
    const auto found = profile(id);
    if (!found)
        return {};
    const qsizetype count = found->serverIds.size();
    return {
        {QStringLiteral("id"), found->id},
        {QStringLiteral("name"), found->name},
        {QStringLiteral("serverIds"), found->serverIds},
        {QStringLiteral("projectPath"), found->projectPath.value_or(QString())},
        {QStringLiteral("hasProjectPath"), found->projectPath.has_value()},
        {QStringLiteral("isActive"), found->isActive},
        {QStringLiteral("countText"),
         QStringLiteral("%1 server%2").arg(count).arg(count == 1 ? QString() : QStringLiteral("s"))},
    };
}

QVariantList MCPServerManager::profileItems() const
{
    QVariantList items;
    for (const MCPProfile& p : m_profiles)
        items.append(profileItem(p.id));
    return items;
}

void MCPServerManager::toggleProfileServer(const QString& profileId, const QString& serverId)
{
    std::optional<MCPProfile> copy = profile(profileId);
    if (!copy)
        return;
    if (copy->serverIds.contains(serverId))
        copy->serverIds.removeAll(serverId);
    else
        copy->serverIds.append(serverId);
    updateProfile(*copy);
}

bool MCPServerManager::isInstalled(const QString& itemId) const
{
    return std::any_of(m_servers.cbegin(), m_servers.cend(), [&](const MCPServer& s) { return s.name == itemId; });
}

int MCPServerManager::selectedConfigTargetIndex() const
{
    return int(allConfigTargets().indexOf(m_selectedTarget));
}

void MCPServerManager::setSelectedConfigTargetIndex(int index)
{
    const QList<MCPConfigTarget> targets = allConfigTargets();
    if (index >= 0 && index < targets.size())
        setSelectedConfigTarget(targets[index]);
}

QStringList MCPServerManager::configTargetNames()
{
    QStringList names;
    for (MCPConfigTarget target : allConfigTargets())
        names.append(rawValue(target));
    return names;
}

} // namespace pellory::mcp
