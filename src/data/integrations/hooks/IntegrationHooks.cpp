#include "data/integrations/hooks/IntegrationHooks.h"

#include "data/integrations/IntegrationCatalog.h"
#include "data/keychain/KeychainService.h"

#include <cstdio>

namespace pellory::data {

QString errorCategory(const std::exception& error)
{
    if (const auto* integration = dynamic_cast<const IntegrationError*>(&error)) {
        switch (integration->kind()) {
        case IntegrationError::Kind::invalidConfig:
            return QStringLiteral("invalid_config");
        case IntegrationError::Kind::connectionFailed:
            return QStringLiteral("connection_failed");
        case IntegrationError::Kind::custom:
            return QStringLiteral("connection_error");
        }
    }
    const QString description = QString::fromUtf8(error.what()).toLower();
    const auto has = [&description](const char* word) { return description.contains(QLatin1StringView(word)); };
    if (has("401") || has("unauthorized") || has("forbidden"))
        return QStringLiteral("auth_failed");
    if (has("timeout") || has("timed out"))
        return QStringLiteral("network_timeout");
    if (has("429") || has("rate limit"))
        return QStringLiteral("rate_limited");
    if (has("404") || has("not found"))
        return QStringLiteral("not_found");
    return QStringLiteral("connection_error");
}

KeychainVercelTokenHolder::KeychainVercelTokenHolder(KeychainService& keychain)
    : m_keychain(keychain), m_token(keychain.load(QStringLiteral("vercel.token")).value_or(QString()))
{
}

void KeychainVercelTokenHolder::saveVercelToken()
{
    if (m_token.isEmpty())
        return;
    try {
        m_keychain.save(m_token, QStringLiteral("vercel.token"));
    } catch (const KeychainError&) {
        // Dropped: the token stays in memory for this run.
    }
}

void KeychainVercelTokenHolder::clearVercelToken()
{
    m_token.clear();
    m_keychain.remove(QStringLiteral("vercel.token"));
}

namespace {

// Analytics stay off until the app's analytics service takes over.
class NoAnalytics final : public UsageAnalytics {
public:
    bool isEnabled() const override { return false; }
    void send(const QString&, const QMap<QString, QString>&) override {}
};

// Until the error notification service exists, failures go to the log.
class LogErrorReporter final : public ErrorReporter {
public:
    void report(const QString& serviceIdentifier, ErrorSeverity severity, const QString& message,
                std::optional<int>) override
    {
        if (severity == ErrorSeverity::info)
            return;
        const QByteArray line = "[" + serviceIdentifier.toUtf8() + "] " + message.toUtf8() + "\n";
        std::fputs(line.constData(), stderr);
    }
};

// Only for programs that never install the app's manager (tools, tests).
class InMemoryMCPServers final : public MCPServerRegistry {
public:
    QList<MCPServer> servers() const override { return m_servers; }
    void addServer(const MCPServer& server) override { m_servers.append(server); }

private:
    QList<MCPServer> m_servers;
};

std::shared_ptr<VercelClient>& defaultVercelClient()
{
    static std::shared_ptr<VercelClient> client;
    return client;
}

std::shared_ptr<RenderClient>& defaultRenderClient()
{
    static std::shared_ptr<RenderClient> client;
    return client;
}

std::shared_ptr<SentryClient>& defaultSentryClient()
{
    static std::shared_ptr<SentryClient> client;
    return client;
}

class NoVercelClient final : public VercelClient {
public:
    bool isConnected() const override { return false; }
    QCoro::Task<> refreshAll() override { co_return; }
    QCoro::Task<> connectIfNeeded() override { co_return; }
    void reset() override {}
};

std::shared_ptr<PostHogClient>& defaultPostHogClient()
{
    static std::shared_ptr<PostHogClient> client;
    return client;
}

std::shared_ptr<ObsidianVault>& installedVaultSlot()
{
    static std::shared_ptr<ObsidianVault> vault;
    return vault;
}

} // namespace

void installObsidianVault(std::shared_ptr<ObsidianVault> vault)
{
    installedVaultSlot() = std::move(vault);
}

std::shared_ptr<ObsidianVault> installedObsidianVault()
{
    return installedVaultSlot();
}

std::shared_ptr<ObsidianVault> IntegrationHooks::obsidianVault() const
{
    return obsidian ? obsidian : installedObsidianVault();
}

namespace {
std::shared_ptr<MCPServerRegistry>& installedRegistry()
{
    static std::shared_ptr<MCPServerRegistry> registry;
    return registry;
}
} // namespace

void installMCPServerRegistry(std::shared_ptr<MCPServerRegistry> registry)
{
    installedRegistry() = std::move(registry);
}

std::shared_ptr<MCPServerRegistry> installedMCPServerRegistry()
{
    return installedRegistry();
}

void IntegrationHooks::fillDefaults(KeychainService& keychain)
{
    if (!analytics)
        analytics = std::make_shared<NoAnalytics>();
    if (!errors)
        errors = std::make_shared<LogErrorReporter>();
    if (!vercelToken)
        vercelToken = std::make_shared<KeychainVercelTokenHolder>(keychain);
    if (!mcpServers)
        mcpServers = installedMCPServerRegistry();
    if (!mcpServers)
        mcpServers = std::make_shared<InMemoryMCPServers>();
    if (!vercel)
        vercel = defaultVercelClient() ? defaultVercelClient() : std::make_shared<NoVercelClient>();
    if (!render)
        render = defaultRenderClient();
    if (!sentry)
        sentry = defaultSentryClient();
    if (!postHog)
        postHog = defaultPostHogClient();
}

void IntegrationHooks::setDefaultVercelClient(std::shared_ptr<VercelClient> client)
{
    defaultVercelClient() = std::move(client);
}

void IntegrationHooks::setDefaultRenderClient(std::shared_ptr<RenderClient> client)
{
    defaultRenderClient() = std::move(client);
}

void IntegrationHooks::setDefaultSentryClient(std::shared_ptr<SentryClient> client)
{
    defaultSentryClient() = std::move(client);
}

void IntegrationHooks::setDefaultPostHogClient(std::shared_ptr<PostHogClient> client)
{
    defaultPostHogClient() = std::move(client);
}

} // namespace pellory::data
