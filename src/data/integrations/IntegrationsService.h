#pragma once

#include "data/integrations/IntegrationCatalog.h"
#include "data/integrations/IntegrationConnection.h"
#include "data/integrations/IntegrationData.h"
#include "data/integrations/hooks/IntegrationHooks.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

#include <optional>
#include <stdexcept>

class QNetworkAccessManager;
class QNetworkRequest;

namespace pellory {
class Settings;
}

namespace pellory::data {

class KeychainService;

// Base addresses of the web services the registry calls itself; tests point
// them at local fakes.
struct IntegrationEndpoints {
    QString linear = QStringLiteral("https://api.linear.app");
    QString slack = QStringLiteral("https://slack.com");
    QString stripe = QStringLiteral("https://api.stripe.com");
    QString postHog = QStringLiteral("https://app.posthog.com");
    QString sentry = QStringLiteral("https://sentry.io");
    QString notion = QStringLiteral("https://api.notion.com");
    QString vercel = QStringLiteral("https://api.vercel.com");
    QString railway = QStringLiteral("https://backboard.railway.app");
    QString render = QStringLiteral("https://api.render.com");
    QString netlify = QStringLiteral("https://api.netlify.com");
    QString supabaseManagement = QStringLiteral("https://api.supabase.com");
    QString linearWeb = QStringLiteral("https://linear.app");
};

// A request that did not complete (no network, refused, time-out); what() is
// the network layer's own description.
class TransportError : public std::runtime_error {
public:
    TransportError(int code, const QString& description)
        : std::runtime_error(description.toStdString()), m_code(code) {}
    [[nodiscard]] int code() const { return m_code; }

private:
    int m_code;
};

// The registry of the user's connections to web services: the connection
// records (values in the secret store, the list without them in the settings
// file), the connection tests, the connect flow, the start-up check, editing
// and removing, and the small data sets published for the dashboard.
// Main thread only.
class IntegrationsService final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QList<pellory::data::IntegrationConnection> connections READ connections NOTIFY connectionsChanged)
    Q_PROPERTY(QList<pellory::data::SupabaseTable> supabaseTables READ supabaseTables NOTIFY supabaseTablesChanged)
    Q_PROPERTY(QList<pellory::data::SupabaseTableSchema> supabaseSchema READ supabaseSchema NOTIFY supabaseSchemaChanged)
    Q_PROPERTY(QString supabaseProjectName READ supabaseProjectName WRITE setSupabaseProjectName NOTIFY supabaseProjectNameChanged)
    Q_PROPERTY(bool isLoadingSupabase READ isLoadingSupabase NOTIFY isLoadingSupabaseChanged)
    Q_PROPERTY(qint64 supabaseUserCount READ supabaseUserCount NOTIFY supabaseUserCountChanged)
    Q_PROPERTY(QList<pellory::data::SupabaseAuthUser> supabaseAuthUsers READ supabaseAuthUsers NOTIFY supabaseAuthUsersChanged)
    Q_PROPERTY(bool isLoadingSupabaseAuth READ isLoadingSupabaseAuth WRITE setIsLoadingSupabaseAuth NOTIFY isLoadingSupabaseAuthChanged)
    Q_PROPERTY(QList<pellory::data::SupabaseBucket> supabaseBuckets READ supabaseBuckets NOTIFY supabaseBucketsChanged)
    Q_PROPERTY(bool isLoadingSupabaseBuckets READ isLoadingSupabaseBuckets NOTIFY isLoadingSupabaseBucketsChanged)
    Q_PROPERTY(QList<pellory::data::SupabaseEdgeFunction> supabaseEdgeFunctions READ supabaseEdgeFunctions NOTIFY supabaseEdgeFunctionsChanged)
    Q_PROPERTY(bool isLoadingSupabaseEdgeFunctions READ isLoadingSupabaseEdgeFunctions NOTIFY isLoadingSupabaseEdgeFunctionsChanged)
    Q_PROPERTY(QList<pellory::data::SupabaseServiceHealth> supabaseServiceHealth READ supabaseServiceHealth NOTIFY supabaseServiceHealthChanged)
    Q_PROPERTY(bool isLoadingSupabaseHealth READ isLoadingSupabaseHealth NOTIFY isLoadingSupabaseHealthChanged)
    Q_PROPERTY(QList<pellory::data::LinearIssue> linearIssues READ linearIssues NOTIFY linearIssuesChanged)
    Q_PROPERTY(QList<pellory::data::LinearCycle> linearCycles READ linearCycles NOTIFY linearCyclesChanged)
    Q_PROPERTY(bool isLoadingLinear READ isLoadingLinear NOTIFY isLoadingLinearChanged)
    Q_PROPERTY(bool linearDataIsSample READ linearDataIsSample NOTIFY linearDataIsSampleChanged)
    Q_PROPERTY(pellory::data::StripeStats stripeStats READ stripeStats WRITE setStripeStats NOTIFY stripeStatsChanged)
    Q_PROPERTY(bool isLoadingStripe READ isLoadingStripe NOTIFY isLoadingStripeChanged)
    Q_PROPERTY(QList<pellory::data::SlackChannel> slackChannels READ slackChannels NOTIFY slackChannelsChanged)
    Q_PROPERTY(bool slackChannelsAreSample READ slackChannelsAreSample NOTIFY slackChannelsAreSampleChanged)
    Q_PROPERTY(QString slackTeamName READ slackTeamName NOTIFY slackTeamNameChanged)
    Q_PROPERTY(bool isLoadingSlack READ isLoadingSlack NOTIFY isLoadingSlackChanged)
    Q_PROPERTY(std::optional<QString> lastError READ lastError NOTIFY lastErrorChanged)

public:
    struct Options {
        KeychainService* keychain = nullptr;
        Settings* defaults = nullptr;
        IntegrationHooks hooks;
        IntegrationEndpoints endpoints;
        QNetworkAccessManager* network = nullptr; // a shared one of its own when null
    };

    // The process-wide registry, created (and loaded) on first use.
    static IntegrationsService& shared();
    // Loads the stored list, puts the credentials back and adopts the app-wide
    // Vercel token of older versions.
    explicit IntegrationsService(Options options, QObject* parent = nullptr);
    ~IntegrationsService() override;

    // ---- state ----
    [[nodiscard]] const QList<IntegrationConnection>& connections() const { return m_connections; }
    [[nodiscard]] const QList<SupabaseTable>& supabaseTables() const { return m_supabaseTables; }
    [[nodiscard]] const QList<SupabaseTableSchema>& supabaseSchema() const { return m_supabaseSchema; }
    [[nodiscard]] QString supabaseProjectName() const { return m_supabaseProjectName; }
    void setSupabaseProjectName(const QString& name);
    [[nodiscard]] bool isLoadingSupabase() const { return m_isLoadingSupabase; }
    [[nodiscard]] qint64 supabaseUserCount() const { return m_supabaseUserCount; }
    [[nodiscard]] const QList<SupabaseAuthUser>& supabaseAuthUsers() const { return m_supabaseAuthUsers; }
    [[nodiscard]] bool isLoadingSupabaseAuth() const { return m_isLoadingSupabaseAuth; }
    void setIsLoadingSupabaseAuth(bool loading);
    [[nodiscard]] const QList<SupabaseBucket>& supabaseBuckets() const { return m_supabaseBuckets; }
    [[nodiscard]] bool isLoadingSupabaseBuckets() const { return m_isLoadingSupabaseBuckets; }
    [[nodiscard]] const QList<SupabaseEdgeFunction>& supabaseEdgeFunctions() const { return m_supabaseEdgeFunctions; }
    [[nodiscard]] bool isLoadingSupabaseEdgeFunctions() const { return m_isLoadingSupabaseEdgeFunctions; }
    [[nodiscard]] const QList<SupabaseServiceHealth>& supabaseServiceHealth() const { return m_supabaseServiceHealth; }
    [[nodiscard]] bool isLoadingSupabaseHealth() const { return m_isLoadingSupabaseHealth; }
    [[nodiscard]] const QList<LinearIssue>& linearIssues() const { return m_linearIssues; }
    [[nodiscard]] const QList<LinearCycle>& linearCycles() const { return m_linearCycles; }
    [[nodiscard]] bool isLoadingLinear() const { return m_isLoadingLinear; }
    // True while the Linear lists hold the sample rows, which views must label as samples.
    [[nodiscard]] bool linearDataIsSample() const { return m_linearDataIsSample; }
    // The Linear client's own issues and cycles (not samples).
    void setLinearData(const QList<LinearIssue>& issues, const QList<LinearCycle>& cycles);
    [[nodiscard]] const StripeStats& stripeStats() const { return m_stripeStats; }
    void setStripeStats(const StripeStats& stats); // also the Stripe client's copy
    [[nodiscard]] bool isLoadingStripe() const { return m_isLoadingStripe; }
    [[nodiscard]] const QList<SlackChannel>& slackChannels() const { return m_slackChannels; }
    // True while the channels are the sample rows, which views must label as samples.
    [[nodiscard]] bool slackChannelsAreSample() const { return m_slackChannelsAreSample; }
    [[nodiscard]] QString slackTeamName() const { return m_slackTeamName; }
    [[nodiscard]] bool isLoadingSlack() const { return m_isLoadingSlack; }
    [[nodiscard]] const std::optional<QString>& lastError() const { return m_lastError; }

    // ---- lookups ----
    [[nodiscard]] bool isConnected(IntegrationType type) const;
    [[nodiscard]] QList<IntegrationConnection> connectionsOfType(IntegrationType type) const;
    // The first connected one of the type, else the first of the type, else none.
    [[nodiscard]] std::optional<IntegrationConnection> connection(IntegrationType type) const;
    [[nodiscard]] int connectedServiceCount() const;
    [[nodiscard]] bool hasSupabaseServiceRoleKey() const;
    [[nodiscard]] bool hasSupabaseManagementToken() const;

    // ---- stored forms ----
    void saveConnections();
    // Writes the non-empty values to the secret store; throws the first KeychainError.
    void storeCredentials(const QString& connectionId, const QMap<QString, QString>& config);

    // ---- connection tests: return, or throw IntegrationError / TransportError ----
    QCoro::Task<> testSupabase(QMap<QString, QString> config);
    QCoro::Task<> testLinear(QMap<QString, QString> config);
    QCoro::Task<> testSlack(QMap<QString, QString> config);
    QCoro::Task<> testStripe(QMap<QString, QString> config);
    QCoro::Task<> testPostHog(QMap<QString, QString> config);
    QCoro::Task<> testSentry(QMap<QString, QString> config);
    QCoro::Task<> testNotion(QMap<QString, QString> config);
    QCoro::Task<> testVercel(QMap<QString, QString> config);
    QCoro::Task<> testRailway(QMap<QString, QString> config);
    QCoro::Task<> testRender(QMap<QString, QString> config);
    QCoro::Task<> testNetlify(QMap<QString, QString> config);
    QCoro::Task<> testFirebase(QMap<QString, QString> config);
    // The web service's own test; nothing for the kinds with no service to ask.
    QCoro::Task<> testService(IntegrationType type, QMap<QString, QString> config);
    QCoro::Task<> testConnection(IntegrationConnection connection);

    // ---- connecting, checking, editing ----
    // True when the new connection ended connected; never throws.
    QCoro::Task<bool> connect(IntegrationType type, QString label, QMap<QString, QString> config);
    QCoro::Task<> loadServiceData(IntegrationType type);
    QCoro::Task<> verifyAllConnections();
    QCoro::Task<bool> updateCredentials(QString connectionId, QString label, QMap<QString, QString> values);
    void disconnect(const QString& connectionId);
    void clearCredentials(IntegrationType type);
    // Adds the Stripe MCP server for Claude Code, at the user's explicit request;
    // false when nothing was added.
    bool installStripeMCPServer(const QString& secretKey);

    // ---- data loads ----
    QCoro::Task<> fetchSupabaseTables();
    QCoro::Task<> fetchSupabaseRowCounts();
    QCoro::Task<> fetchSupabaseUserCount();
    QCoro::Task<> fetchSupabaseAuthUsers();
    QCoro::Task<> fetchSupabaseBuckets();
    QCoro::Task<> fetchSupabaseEdgeFunctions();
    QCoro::Task<> fetchSupabaseHealth();
    [[nodiscard]] static std::optional<QString> supabaseProjectRef(const QString& projectUrl);
    QCoro::Task<> fetchStripeStats();
    QCoro::Task<> loadLinearData();
    QCoro::Task<> loadSlackChannels();
    void toggleSlackChannelNotifications(const QString& channelId);

    [[nodiscard]] const IntegrationHooks& hooks() const { return m_hooks; }
    [[nodiscard]] const IntegrationEndpoints& endpoints() const { return m_endpoints; }

    // The stored forms' keys and the Stripe MCP server's pinned package.
    static QString storedListKey();
    static QString olderStoredListKey();
    static QString stripeMcpPackage();
    static QString stripeMcpSecretAccount();

signals:
    void connectionsChanged();
    void supabaseTablesChanged();
    void supabaseSchemaChanged();
    void supabaseProjectNameChanged();
    void isLoadingSupabaseChanged();
    void supabaseUserCountChanged();
    void supabaseAuthUsersChanged();
    void isLoadingSupabaseAuthChanged();
    void supabaseBucketsChanged();
    void isLoadingSupabaseBucketsChanged();
    void supabaseEdgeFunctionsChanged();
    void isLoadingSupabaseEdgeFunctionsChanged();
    void supabaseServiceHealthChanged();
    void isLoadingSupabaseHealthChanged();
    void linearIssuesChanged();
    void linearCyclesChanged();
    void isLoadingLinearChanged();
    void linearDataIsSampleChanged();
    void stripeStatsChanged();
    void isLoadingStripeChanged();
    void slackChannelsChanged();
    void slackChannelsAreSampleChanged();
    void slackTeamNameChanged();
    void isLoadingSlackChanged();
    void lastErrorChanged();

private:
    struct HttpResponse {
        std::optional<int> status; // none: not an HTTP response
        QByteArray body;
        QList<std::pair<QByteArray, QByteArray>> headers;
        [[nodiscard]] QByteArray header(const QByteArray& name) const;
    };

    // One request with the registry's rules (60 s, no retry); throws TransportError.
    QCoro::Task<HttpResponse> send(QNetworkRequest request, QByteArray method, QByteArray body = {});
    QCoro::Task<> expectStatus200(QNetworkRequest request, QByteArray method = "GET", QByteArray body = {});
    // A GET's body when the answer is 200; none for another status or a transport failure.
    QCoro::Task<std::optional<QByteArray>> bodyOf200(QNetworkRequest request);
    QCoro::Task<std::optional<QByteArray>> stripeGet(QString address, QString secretKey);
    // Which credential a Supabase read uses: the service-role key on the
    // project's own address, or the management token on the management API.
    enum class SupabaseKey { serviceRole, management };
    // The body of a 200 answer to a GET of `path`; none without a usable
    // connection, key or address, on a transport failure or another status.
    QCoro::Task<std::optional<QByteArray>> supabaseGet(SupabaseKey kind, QString path);

    void loadConnections();
    void restoreCredentials();
    void migrateLegacyVercelToken();
    void changeConnections(const std::function<void(QList<IntegrationConnection>&)>& change);
    bool changeConnection(const QString& id, const std::function<void(IntegrationConnection&)>& change);
    void sendEvent(const QString& event, const QMap<QString, QString>& parameters);

    void setIsLoadingSupabase(bool value);
    void setSupabaseSchema(const QList<SupabaseTableSchema>& schema);
    void setSupabaseTables(const QList<SupabaseTable>& tables);
    void setSupabaseUserCount(qint64 count);
    void setIsLoadingSupabaseBuckets(bool value);
    void setIsLoadingSupabaseEdgeFunctions(bool value);
    void setIsLoadingSupabaseHealth(bool value);
    void setIsLoadingLinear(bool value);
    void setIsLoadingStripe(bool value);
    void setIsLoadingSlack(bool value);
    void setSlackTeamName(const QString& name);
    void setLastError(const std::optional<QString>& error);
    void setLinearDataIsSample(bool value);
    void setSlackChannelsAreSample(bool value);

    QList<LinearIssue> sampleLinearIssues() const;
    QList<LinearCycle> sampleLinearCycles() const;
    static QList<SlackChannel> sampleSlackChannels();

    KeychainService& m_keychain;
    Settings* m_defaults;
    IntegrationHooks m_hooks;
    IntegrationEndpoints m_endpoints;
    QNetworkAccessManager* m_network;

    QList<IntegrationConnection> m_connections;
    QList<SupabaseTable> m_supabaseTables;
    QList<SupabaseTableSchema> m_supabaseSchema;
    QString m_supabaseProjectName;
    bool m_isLoadingSupabase = false;
    qint64 m_supabaseUserCount = 0;
    QList<SupabaseAuthUser> m_supabaseAuthUsers;
    bool m_isLoadingSupabaseAuth = false;
    QList<SupabaseBucket> m_supabaseBuckets;
    bool m_isLoadingSupabaseBuckets = false;
    QList<SupabaseEdgeFunction> m_supabaseEdgeFunctions;
    bool m_isLoadingSupabaseEdgeFunctions = false;
    QList<SupabaseServiceHealth> m_supabaseServiceHealth;
    bool m_isLoadingSupabaseHealth = false;
    QList<LinearIssue> m_linearIssues;
    QList<LinearCycle> m_linearCycles;
    bool m_isLoadingLinear = false;
    bool m_linearDataIsSample = false;
    StripeStats m_stripeStats;
    bool m_isLoadingStripe = false;
    QList<SlackChannel> m_slackChannels;
    bool m_slackChannelsAreSample = false;
    QString m_slackTeamName;
    bool m_isLoadingSlack = false;
    std::optional<QString> m_lastError;
};

} // namespace pellory::data
