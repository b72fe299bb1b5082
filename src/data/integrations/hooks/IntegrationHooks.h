#pragma once

// What the integration registry needs of services that other parts of the app
// own: usage analytics, error notifications, the app-wide Vercel token, the
// MCP server manager and the service clients it starts after a connection.
// Each is a small interface; until its owner provides the real one, the
// defaults here do nothing (or the least that keeps the registry correct).

#include <QCoro/QCoroTask>
#include <QMap>
#include <QString>
#include <QStringList>

#include <exception>
#include <memory>
#include <optional>

namespace pellory::data {

class KeychainService;

// Usage analytics: events are sent only while the user allows them.
class UsageAnalytics {
public:
    virtual ~UsageAnalytics() = default;
    [[nodiscard]] virtual bool isEnabled() const = 0;
    virtual void send(const QString& event, const QMap<QString, QString>& parameters) = 0;
};

// The short category of a failure for usage events: "invalid_config",
// "connection_failed", "connection_error" for the registry's own errors;
// "auth_failed", "network_timeout", "rate_limited", "not_found" or
// "connection_error" from the words of any other error.
[[nodiscard]] QString errorCategory(const std::exception& error);

enum class ErrorSeverity { error, warning, info };

// The error notification service: toasts and notifications about failing services.
class ErrorReporter {
public:
    virtual ~ErrorReporter() = default;
    virtual void report(const QString& serviceIdentifier, ErrorSeverity severity, const QString& message,
                        std::optional<int> statusCode) = 0;
};

// The app-wide Vercel token that the app state keeps.
class VercelTokenHolder {
public:
    virtual ~VercelTokenHolder() = default;
    [[nodiscard]] virtual QString vercelToken() const = 0;
    virtual void setVercelToken(const QString& token) = 0;
    // Writes a non-empty token to the secret store item "vercel.token"; a failure is dropped.
    virtual void saveVercelToken() = 0;
    // Empties the token and deletes its secret store item.
    virtual void clearVercelToken() = 0;
};

// The app state's token over the secret store: read from "vercel.token" when made.
class KeychainVercelTokenHolder final : public VercelTokenHolder {
public:
    explicit KeychainVercelTokenHolder(KeychainService& keychain);
    [[nodiscard]] QString vercelToken() const override { return m_token; }
    void setVercelToken(const QString& token) override { m_token = token; }
    void saveVercelToken() override;
    void clearVercelToken() override;

private:
    KeychainService& m_keychain;
    QString m_token;
};

enum class MCPTransport { stdio, sse };
enum class MCPConfigTarget { claudeDesktop, cursor, claudeCode };

// One MCP server definition, shared by the MCP server manager and the
// registry's automatic installs.
struct MCPServer {
    QString id;
    QString name;
    QString command;
    QStringList args;
    QMap<QString, QString> env;
    MCPTransport transport = MCPTransport::stdio;
    bool enabled = true;
    MCPConfigTarget configTarget = MCPConfigTarget::claudeCode;
    QString notes;

    friend bool operator==(const MCPServer&, const MCPServer&) = default;
};

// The MCP server manager, as far as the registry adds servers to it.
class MCPServerRegistry {
public:
    virtual ~MCPServerRegistry() = default;
    [[nodiscard]] virtual QList<MCPServer> servers() const = 0;
    virtual void addServer(const MCPServer& server) = 0;
};

// The app's MCP server manager, installed at start-up (it lives in a layer
// above this one); registries made without their own take it.
void installMCPServerRegistry(std::shared_ptr<MCPServerRegistry> registry);
[[nodiscard]] std::shared_ptr<MCPServerRegistry> installedMCPServerRegistry();

// The engine-served notes vault.
class ObsidianVault {
public:
    virtual ~ObsidianVault() = default;
    virtual QCoro::Task<bool> setupVault(QString path, bool activateCurator) = 0;
    [[nodiscard]] virtual std::optional<QString> lastError() const = 0;
    virtual QCoro::Task<> refresh() = 0;
    virtual QCoro::Task<> disconnectVault() = 0;
};

// The app's vault service, installed once at start-up; registries without a
// vault of their own use it, whenever they were made.
void installObsidianVault(std::shared_ptr<ObsidianVault> vault);
[[nodiscard]] std::shared_ptr<ObsidianVault> installedObsidianVault();

class VercelClient {
public:
    virtual ~VercelClient() = default;
    [[nodiscard]] virtual bool isConnected() const = 0;
    virtual QCoro::Task<> refreshAll() = 0;
    virtual QCoro::Task<> connectIfNeeded() = 0;
    virtual void reset() = 0;
};

class RenderClient {
public:
    virtual ~RenderClient() = default;
    [[nodiscard]] virtual std::optional<QString> apiToken() const = 0;
    virtual QCoro::Task<> fetchServices() = 0;
    virtual QCoro::Task<> fetchRecentDeploys() = 0;
    virtual QCoro::Task<> fetchDatabases() = 0;
    virtual QCoro::Task<> fetchEnvGroups() = 0;
};

class SentryClient {
public:
    virtual ~SentryClient() = default;
    // Whether the Sentry connection gives a usable configuration.
    [[nodiscard]] virtual bool hasConfig() const = 0;
    virtual QCoro::Task<> fetchIssues() = 0;
    virtual QCoro::Task<> fetchSessionHealth() = 0;
    virtual QCoro::Task<> fetchReleases() = 0;
    virtual QCoro::Task<> fetchMonitors() = 0;
    virtual QCoro::Task<> fetchAlertRules() = 0;
    virtual QCoro::Task<> fetchQuotaStats() = 0;
    virtual QCoro::Task<> fetchPerformance() = 0;
    virtual QCoro::Task<> fetchErrorTrend() = 0;
};

class PostHogClient {
public:
    virtual ~PostHogClient() = default;
    virtual QCoro::Task<> refreshAll() = 0;
};

// Everything the registry calls outside itself. Members left null get the
// do-nothing placeholders.
struct IntegrationHooks {
    std::shared_ptr<UsageAnalytics> analytics;
    std::shared_ptr<ErrorReporter> errors;
    std::shared_ptr<VercelTokenHolder> vercelToken;
    std::shared_ptr<MCPServerRegistry> mcpServers;
    std::shared_ptr<ObsidianVault> obsidian;
    std::shared_ptr<VercelClient> vercel;
    std::shared_ptr<RenderClient> render;
    std::shared_ptr<SentryClient> sentry;
    std::shared_ptr<PostHogClient> postHog;

    // Fills every null member with its placeholder (the token holder over `keychain`);
    // `obsidian` stays null and means the installed vault; `render` and
    // `sentry` take the defaults set for them and stay null without one.
    void fillDefaults(KeychainService& keychain);

    // The Vercel client a registry gets when it is given none; the application
    // sets its own before the registry's first use. Null: the inert one.
    static void setDefaultVercelClient(std::shared_ptr<VercelClient> client);
    // The Render and Sentry clients a registry gets when it is given none;
    // the application sets its own at start-up. Null: the refresh loads nothing.
    static void setDefaultRenderClient(std::shared_ptr<RenderClient> client);
    static void setDefaultSentryClient(std::shared_ptr<SentryClient> client);
    // The PostHog client a registry gets when it is given none; the
    // application sets the real one. Null: a PostHog refresh does nothing.
    static void setDefaultPostHogClient(std::shared_ptr<PostHogClient> client);

    // `obsidian`, else the installed vault; null when neither exists.
    [[nodiscard]] std::shared_ptr<ObsidianVault> obsidianVault() const;
};

} // namespace pellory::data
