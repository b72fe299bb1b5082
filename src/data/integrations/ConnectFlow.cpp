// Connecting, the start-up check of every connection, and editing and
// removing connections.

#include "data/integrations/IntegrationsService.h"

#include "core/async/TaskHandle.h"
#include "data/keychain/KeychainService.h"

#include <QPointer>
#include <QUuid>

namespace pellory::data {

namespace {

QString keychainAccount(const QString& connectionId, const QString& key)
{
    return QStringLiteral("integration.") + connectionId + QLatin1Char('.') + key;
}

QMap<QString, QString> typeParameter(IntegrationType type)
{
    return {{QStringLiteral("integrationType"), rawValue(type)}};
}

// Empty once space separators and tabs (not line breaks) are cut from both ends.
bool isBlank(const QString& value)
{
    return std::all_of(value.cbegin(), value.cend(), [](QChar c) {
        return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
    });
}

QString reportIdentifier(IntegrationType type)
{
    return type == IntegrationType::googleWorkspace ? QStringLiteral("gmail") : rawValue(type);
}

} // namespace

QCoro::Task<bool> IntegrationsService::connect(IntegrationType type, QString label, QMap<QString, QString> config)
{
    QPointer<IntegrationsService> self(this);
    setLastError(std::nullopt);

    IntegrationConnection record;
    record.id = newConnectionId();
    record.type = type;
    record.displayName = displayName(type);
    record.label = label.isEmpty() ? displayName(type) : label;
    record.isConnected = false;
    record.status = IntegrationStatus::connecting;
    const QString id = record.id;
    changeConnections([&record](QList<IntegrationConnection>& list) { list.append(record); });
    sendEvent(QStringLiteral("integration_connect_started"), typeParameter(type));

    std::exception_ptr failure;
    try {
        if (type == IntegrationType::obsidian) {
            const QString path = config.value(QStringLiteral("vaultPath"));
            if (path.isEmpty())
                throw IntegrationError::invalidConfig();
            const bool curator = config.value(QStringLiteral("activateCurator")) != QLatin1StringView("false");
            auto vault = m_hooks.obsidianVault();
            if (!vault)
                throw IntegrationError::custom(QStringLiteral("Vault setup failed"));
            const bool ready = co_await vault->setupVault(path, curator);
            if (!ready)
                throw IntegrationError::custom(vault->lastError().value_or(QStringLiteral("Vault setup failed")));
        } else {
            co_await testService(type, config);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return false;

    if (!failure) {
        if (type == IntegrationType::vercel) {
            const QString token = config.value(QStringLiteral("apiToken"));
            if (m_hooks.vercelToken->vercelToken().isEmpty() && !token.isEmpty()) {
                m_hooks.vercelToken->setVercelToken(token);
                m_hooks.vercelToken->saveVercelToken();
            }
        }
        changeConnection(id, [](IntegrationConnection& c) { c.isConnected = true; });
        changeConnection(id, [](IntegrationConnection& c) { c.connectedAt = QDateTime::currentDateTimeUtc(); });
        changeConnection(id, [](IntegrationConnection& c) { c.lastSyncDate = QDateTime::currentDateTimeUtc(); });
        changeConnection(id, [](IntegrationConnection& c) { c.status = IntegrationStatus::connected; });
        changeConnection(id, [&config](IntegrationConnection& c) { c.config = config; });
        saveConnections();
        try {
            storeCredentials(id, config);
        } catch (...) {
            failure = std::current_exception();
        }
    }

    if (failure) {
        QString description;
        QString category;
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& error) {
            description = QString::fromUtf8(error.what());
            category = errorCategory(error);
        } catch (...) {
            description = QStringLiteral("Connection failed.");
            category = QStringLiteral("connection_error");
        }
        setLastError(description);
        changeConnection(id, [](IntegrationConnection& c) { c.status = IntegrationStatus::error; });
        QMap<QString, QString> parameters = typeParameter(type);
        parameters.insert(QStringLiteral("errorCategory"), category);
        sendEvent(QStringLiteral("integration_connect_failed"), parameters);
        co_return false;
    }

    // The Stripe MCP server is not added here: that is the user's own choice
    // (installStripeMCPServer), so a secret key never lands in a config file unasked.
    sendEvent(QStringLiteral("integration_connected"), typeParameter(type));
    co_await loadServiceData(type);
    co_return true;
}

QCoro::Task<> IntegrationsService::loadServiceData(IntegrationType type)
{
    QPointer<IntegrationsService> self(this);
    switch (type) {
    case IntegrationType::supabase:
        co_await fetchSupabaseTables();
        if (!self)
            co_return;
        co_await fetchSupabaseUserCount();
        if (!self)
            co_return;
        co_await fetchSupabaseBuckets();
        if (!self)
            co_return;
        co_await fetchSupabaseEdgeFunctions();
        if (!self)
            co_return;
        co_await fetchSupabaseHealth();
        break;
    case IntegrationType::linear:
        co_await loadLinearData();
        break;
    case IntegrationType::slack:
        co_await loadSlackChannels();
        break;
    case IntegrationType::stripe:
        co_await fetchStripeStats();
        break;
    case IntegrationType::postHog: {
        auto client = m_hooks.postHog;
        if (client)
            co_await client->refreshAll();
        break;
    }
    case IntegrationType::sentry: {
        auto client = m_hooks.sentry;
        if (!client || !client->hasConfig())
            break;
        co_await client->fetchIssues();
        co_await client->fetchSessionHealth();
        co_await client->fetchReleases();
        co_await client->fetchMonitors();
        co_await client->fetchAlertRules();
        co_await client->fetchQuotaStats();
        co_await client->fetchPerformance();
        co_await client->fetchErrorTrend();
        break;
    }
    case IntegrationType::vercel: {
        auto client = m_hooks.vercel;
        startDetached("vercelLoad", [client]() -> QCoro::Task<> {
            if (client->isConnected())
                co_await client->refreshAll();
            else
                co_await client->connectIfNeeded();
        });
        break;
    }
    case IntegrationType::render: {
        auto client = m_hooks.render;
        if (!client || !client->apiToken())
            break;
        co_await client->fetchServices();
        co_await client->fetchRecentDeploys();
        co_await client->fetchDatabases();
        co_await client->fetchEnvGroups();
        break;
    }
    case IntegrationType::obsidian: {
        if (auto vault = m_hooks.obsidianVault())
            co_await vault->refresh();
        break;
    }
    case IntegrationType::notion:
    case IntegrationType::railway:
    case IntegrationType::netlify:
    case IntegrationType::firebase:
    case IntegrationType::googleWorkspace:
        break;
    }
}

QCoro::Task<> IntegrationsService::verifyAllConnections()
{
    QPointer<IntegrationsService> self(this);
    const QList<IntegrationConnection> snapshot = m_connections;
    QList<IntegrationConnection> failed;
    for (const IntegrationConnection& record : snapshot) {
        if (!record.isConnected)
            continue;
        bool passed = true;
        try {
            co_await testConnection(record);
        } catch (...) {
            passed = false; // the error itself is not shown; the report below is
        }
        if (!self)
            co_return;
        if (passed) {
            for (const IntegrationConnection& current : m_connections) {
                if (current.id != record.id)
                    continue;
                if (current.status == IntegrationStatus::error)
                    changeConnection(record.id, [](IntegrationConnection& c) { c.status = IntegrationStatus::connected; });
                break;
            }
        } else {
            changeConnection(record.id, [](IntegrationConnection& c) { c.status = IntegrationStatus::error; });
            failed.append(record);
        }
    }
    saveConnections();
    for (const IntegrationConnection& record : failed) {
        m_hooks.errors->report(reportIdentifier(record.type), ErrorSeverity::error,
                               displayName(record.type) + QStringLiteral(" connection failed \u2014 credentials may have expired."),
                               std::nullopt);
    }
}

QCoro::Task<bool> IntegrationsService::updateCredentials(QString connectionId, QString label, QMap<QString, QString> values)
{
    setLastError(std::nullopt);
    const bool found = changeConnection(connectionId, [&label](IntegrationConnection& c) {
        c.label = label;
        c.lastSyncDate = QDateTime::currentDateTimeUtc();
    });
    if (!found)
        co_return false;
    IntegrationType type = IntegrationType::supabase;
    for (const IntegrationConnection& candidate : m_connections) {
        if (candidate.id == connectionId)
            type = candidate.type;
    }
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        if (isBlank(it.value()))
            continue; // keeps the earlier value
        const QString key = it.key();
        const QString value = it.value();
        changeConnection(connectionId, [&key, &value](IntegrationConnection& c) { c.config.insert(key, value); });
        try {
            m_keychain.save(value, keychainAccount(connectionId, key));
        } catch (const KeychainError& error) {
            setLastError(QStringLiteral("Failed to save credentials securely: ") + error.description());
            co_return false;
        }
    }
    if (type == IntegrationType::vercel) {
        const QString token = values.value(QStringLiteral("apiToken"));
        if (!token.isEmpty()) {
            m_hooks.vercelToken->setVercelToken(token);
            m_hooks.vercelToken->saveVercelToken();
            auto client = m_hooks.vercel;
            startDetached("vercelRefresh", [client]() -> QCoro::Task<> {
                if (client->isConnected())
                    co_await client->refreshAll();
                else
                    co_await client->connectIfNeeded();
            });
        }
    }
    saveConnections();
    co_return true;
}

void IntegrationsService::disconnect(const QString& connectionId)
{
    const auto found = std::find_if(m_connections.cbegin(), m_connections.cend(),
                                    [&connectionId](const IntegrationConnection& c) { return c.id == connectionId; });
    if (found == m_connections.cend())
        return;
    const IntegrationConnection record = *found;
    sendEvent(QStringLiteral("integration_disconnected"), typeParameter(record.type));
    for (const IntegrationSetupField& field : setupFields(record.type))
        m_keychain.remove(keychainAccount(record.id, field.key));
    if (record.type == IntegrationType::vercel) {
        const bool anotherConnected =
            std::any_of(m_connections.cbegin(), m_connections.cend(), [&record](const IntegrationConnection& c) {
                return c.type == IntegrationType::vercel && c.id != record.id && c.isConnected;
            });
        if (!anotherConnected) {
            m_hooks.vercelToken->clearVercelToken();
            m_hooks.vercel->reset();
        }
    } else if (record.type == IntegrationType::obsidian) {
        if (auto vault = m_hooks.obsidianVault())
            startDetached("disconnectVault", [vault]() -> QCoro::Task<> { co_await vault->disconnectVault(); });
    }
    changeConnections([&connectionId](QList<IntegrationConnection>& list) {
        list.removeIf([&connectionId](const IntegrationConnection& c) { return c.id == connectionId; });
    });
    saveConnections();
}

void IntegrationsService::clearCredentials(IntegrationType type)
{
    for (const IntegrationConnection& record : m_connections) {
        if (record.type != type)
            continue;
        for (const IntegrationSetupField& field : setupFields(type))
            m_keychain.remove(keychainAccount(record.id, field.key));
    }
    changeConnections([type](QList<IntegrationConnection>& list) {
        list.removeIf([type](const IntegrationConnection& c) { return c.type == type; });
    });
    if (type == IntegrationType::vercel)
        m_hooks.vercelToken->clearVercelToken();
    saveConnections();
}

QString IntegrationsService::stripeMcpPackage() { return QStringLiteral("stripe-mcp@0.2.4"); }
QString IntegrationsService::stripeMcpSecretAccount() { return QStringLiteral("mcp.stripe.STRIPE_SECRET_KEY"); }

bool IntegrationsService::installStripeMCPServer(const QString& secretKey)
{
    if (secretKey.isEmpty())
        return false;
    const QList<MCPServer> servers = m_hooks.mcpServers->servers();
    for (const MCPServer& server : servers) {
        if (server.name.toLower() == QLatin1StringView("stripe"))
            return false;
    }
    // The key stays in the secret store; the server reads it from there when
    // it starts, so neither the settings file nor the MCP configuration holds it.
    try {
        m_keychain.save(secretKey, stripeMcpSecretAccount());
    } catch (const KeychainError&) {
        return false;
    }
    const auto quoted = [](const QString& text) {
        QString escaped = text;
        escaped.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
        return QLatin1Char('\'') + escaped + QLatin1Char('\'');
    };
    MCPServer server;
    server.id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    server.name = QStringLiteral("stripe");
    server.command = QStringLiteral("sh");
    server.args = {QStringLiteral("-c"),
                   QStringLiteral("STRIPE_SECRET_KEY=\"$(secret-tool lookup server %1 user %2)\" exec npx -y %3")
                       .arg(quoted(m_keychain.serviceName()), quoted(stripeMcpSecretAccount()), quoted(stripeMcpPackage()))};
    server.transport = MCPTransport::stdio;
    server.enabled = true;
    server.configTarget = MCPConfigTarget::claudeCode;
    server.notes = QStringLiteral("Auto-installed by Tollan Integrations");
    m_hooks.mcpServers->addServer(server);
    return true;
}

} // namespace pellory::data
