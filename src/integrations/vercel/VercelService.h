#pragma once

// The application's one client of the Vercel REST interface and the store of
// what it loaded: each connected account's projects and team id, the user
// and team of the app-wide token, the newest deployments across projects and
// the statistics derived from them, and the 30 s refresh loop.
//
//   auto& vercel = VercelService::shared();
//   co_await vercel.connectIfNeeded();
//   for (const VercelProject& project : vercel.allProjects()) ...
//
// A request carries either a connected account's token or the app-wide one
// (AppState::vercelToken), as each operation says. Every status outside 200
// to 299 that goes through checkResponse is reported once to the error
// notification service as "vercel" and thrown as VercelError. Main thread
// only; the build-log stream alone reads off it.

#include "core/async/TaskHandle.h"
#include "core/http/HttpPipeline.h"
#include "data/integrations/IntegrationConnection.h"
#include "integrations/vercel/VercelError.h"
#include "integrations/vercel/VercelRecords.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <optional>

namespace pellory {
class AppState;
class ErrorNotificationService;
namespace data {
class IntegrationsService;
}
}

namespace pellory::vercel {

class VercelBuildLogStream;

struct WeeklyDeployStats {
    qint64 success = 0;
    qint64 total = 0;
    bool operator==(const WeeklyDeployStats&) const = default;
};

class VercelService final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("VercelService is the shared Vercel client")
    Q_PROPERTY(QVariantList projectNames READ projectNames NOTIFY projectsByConnectionChanged)
    Q_PROPERTY(bool isConnected READ isConnected NOTIFY isConnectedChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(QString errorMessage READ errorMessageText NOTIFY errorMessageChanged)
    Q_PROPERTY(bool isFetchingDeployments READ isFetchingDeployments NOTIFY isFetchingDeploymentsChanged)
    Q_PROPERTY(double avgBuildTimeSeconds READ avgBuildTimeSeconds NOTIFY avgBuildTimeSecondsChanged)
    Q_PROPERTY(qint64 recentFailedCount READ recentFailedCount NOTIFY recentFailedCountChanged)
    Q_PROPERTY(bool isPolling READ isPolling NOTIFY pollingTaskChanged)

public:
    struct Dependencies {
        AppState* appState = nullptr;                  // the app-wide token
        data::IntegrationsService* integrations = nullptr; // the connected accounts
        ErrorNotificationService* errors = nullptr;     // where failed statuses go; none: nowhere
        QUrl baseUrl = defaultBaseUrl();
        // The build-log stream's own base address.
        QUrl streamBaseUrl = defaultBaseUrl();
        std::chrono::milliseconds pollingPeriod = std::chrono::seconds(30);
        // Null members above are the app's shared objects, reached at first use.
        bool sharedFallbacks = false;
    };

    // The key of the projects loaded with the app-wide token.
    static constexpr QLatin1StringView legacyConnectionId{"legacy"};

    explicit VercelService(Dependencies dependencies, QObject* parent = nullptr);
    ~VercelService() override;

    [[nodiscard]] static VercelService& shared();
    [[nodiscard]] static QUrl defaultBaseUrl();

    [[nodiscard]] AppState* appState() const;
    [[nodiscard]] data::IntegrationsService* integrations() const;
    [[nodiscard]] ErrorNotificationService* errors() const;

    // ---- state ----
    [[nodiscard]] const QUrl& baseUrl() const { return m_pipeline.baseUrl(); }
    [[nodiscard]] const QMap<QString, QList<VercelProject>>& projectsByConnection() const { return m_projectsByConnection; }
    void setProjectsByConnection(const QMap<QString, QList<VercelProject>>& projects);
    [[nodiscard]] const std::optional<VercelUser>& currentUser() const { return m_currentUser; }
    void setCurrentUser(const std::optional<VercelUser>& user);
    [[nodiscard]] const std::optional<QString>& teamId() const { return m_teamId; }
    void setTeamId(const std::optional<QString>& teamId);
    [[nodiscard]] bool isConnected() const { return m_isConnected; }
    void setIsConnected(bool connected);
    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    void setIsLoading(bool loading);
    [[nodiscard]] const std::optional<QString>& errorMessage() const { return m_errorMessage; }
    [[nodiscard]] QString errorMessageText() const { return m_errorMessage.value_or(QString()); }
    void setErrorMessage(const std::optional<QString>& message);
    [[nodiscard]] bool isFetchingDeployments() const { return m_isFetchingDeployments; }
    void setIsFetchingDeployments(bool fetching);
    [[nodiscard]] const QMap<QString, QString>& teamIds() const { return m_teamIds; }
    void setTeamIds(const QMap<QString, QString>& teamIds);
    [[nodiscard]] const QList<VercelDeployment>& cachedAllDeployments() const { return m_cachedAllDeployments; }
    void setCachedAllDeployments(const QList<VercelDeployment>& deployments);
    [[nodiscard]] const WeeklyDeployStats& weeklyDeployStats() const { return m_weeklyDeployStats; }
    [[nodiscard]] qint64 recentFailedCount() const { return m_recentFailedCount; }
    [[nodiscard]] double avgBuildTimeSeconds() const { return m_avgBuildTimeSeconds; }
    [[nodiscard]] bool isPolling() const { return m_pollingTask.isRunning(); }

    // ---- tokens and requests ----
    // The "apiToken" of the Vercel connection with that id (an empty value
    // stays empty), else the app-wide token.
    [[nodiscard]] QString token(const std::optional<QString>& connectionId = std::nullopt) const;
    // A request for `path` (already encoded) with the app-wide token, the two
    // header fields and no body.
    [[nodiscard]] http::Request makeRequest(const QString& path, const QByteArray& method) const;
    // The same with `token`.
    [[nodiscard]] http::Request makeRequest(const QString& path, const QByteArray& method, const QString& token) const;
    // Sends a request built above; a non-HTTP answer throws invalidResponse.
    [[nodiscard]] QCoro::Task<http::Response> send(http::Request request, std::stop_token stop = {}) const;
    // Passes 2xx; otherwise reports the status once and throws api (the
    // interface's message) or http.
    void checkResponse(const http::Response& answer) const;
    // GET `path` with `token` (the app-wide one when none), checked, body returned.
    [[nodiscard]] QCoro::Task<QByteArray> read(QString path, std::optional<QString> token = std::nullopt,
                                              std::stop_token stop = {}) const;

    // ---- accounts and projects ----
    QCoro::Task<> fetchTeamId(QString connectionId);
    QCoro::Task<> fetchTeamIdWithAppToken();
    QCoro::Task<> loadProjects(QString token, std::optional<QString> teamId, QString connectionId);
    QCoro::Task<> refreshConnections(QList<data::IntegrationConnection> connections);
    QCoro::Task<> fetchCurrentUser();
    QCoro::Task<> connectIfNeeded();
    // GET "v2/user" with `token`; the user, or the failure. Changes nothing.
    QCoro::Task<VercelUser> validateToken(QString token);
    QCoro::Task<> refreshAll();
    void reset();
    // Every connection's projects, newest updatedAt first (missing counts as 0).
    [[nodiscard]] QList<VercelProject> allProjects() const;
    [[nodiscard]] std::optional<QString> connectionId(const QString& projectId) const;
    // Id and name of every project of allProjects, for the projects tab.
    [[nodiscard]] QVariantList projectNames() const;
    // The project of allProjects with this id.
    [[nodiscard]] std::optional<VercelProject> project(const QString& projectId) const;
    // Connected Vercel connections in stored order.
    [[nodiscard]] QList<data::IntegrationConnection> connectedVercelConnections() const;
    // Every Vercel connection in stored order, connected or not.
    [[nodiscard]] QList<data::IntegrationConnection> vercelConnections() const;

    // ---- deployments ----
    // A stop aborts the request (a project view's tab switched away).
    QCoro::Task<QList<VercelDeployment>> fetchDeployments(QString projectId, int limit, std::stop_token stop = {});
    QCoro::Task<QList<VercelDeployment>> fetchRecentDeployments(int limit, std::optional<QString> teamId = std::nullopt,
                                                               std::optional<QString> connectionId = std::nullopt);
    QCoro::Task<> fetchAllDeployments();
    QCoro::Task<VercelDeployment> redeploy(QString deploymentId, std::optional<QString> connectionId);
    QCoro::Task<VercelDeployment> redeployDeployment(QString deploymentId);
    QCoro::Task<> cancelDeployment(QString deploymentId);
    QCoro::Task<VercelDeployment> deployFromGit(VercelProject project, QString branch,
                                                std::optional<QString> connectionId = std::nullopt);
    QCoro::Task<VercelAnalyticsResponse> fetchWebAnalytics(QString projectId, QDateTime start, QDateTime end,
                                                           std::optional<QString> connectionId = std::nullopt);

    // ---- domains, variables, edge configs, crons ----
    QCoro::Task<QList<VercelDomain>> fetchDomains(QString projectId, std::stop_token stop = {});
    QCoro::Task<VercelDomain> addDomain(QString projectId, QString name);
    QCoro::Task<> removeDomain(QString projectId, QString name);
    QCoro::Task<VercelDomain> verifyDomain(QString projectId, QString name,
                                           std::optional<QString> connectionId = std::nullopt);
    QCoro::Task<QList<VercelEnvVar>> fetchEnvVars(QString projectId, std::stop_token stop = {});
    QCoro::Task<QString> fetchEnvVarValue(QString projectId, QString envId);
    QCoro::Task<VercelEnvVar> updateEnvVar(QString projectId, QString envId, QString value,
                                           std::optional<QString> connectionId = std::nullopt);
    QCoro::Task<> deleteEnvVar(QString projectId, QString envId);
    QCoro::Task<QList<VercelEdgeConfig>> fetchEdgeConfigs(std::optional<QString> connectionId = std::nullopt);
    QCoro::Task<QList<VercelEdgeConfigItem>> fetchEdgeConfigItems(QString configId,
                                                                  std::optional<QString> connectionId = std::nullopt);
    QCoro::Task<> updateEdgeConfigItem(QString configId, QString key, QString value,
                                       std::optional<QString> connectionId = std::nullopt);
    QCoro::Task<QList<VercelCronJob>> fetchCronJobs(QString projectId,
                                                    std::optional<QString> connectionId = std::nullopt);

    // ---- build log and statistics ----
    // Opens the deployment's event stream at once; the stream ends with its
    // consumer (destroying or closing it aborts the request).
    [[nodiscard]] std::unique_ptr<VercelBuildLogStream> buildLogStream(const QString& deploymentId,
                                                                      const QString& token) const;
    void recomputeDeployStats(const QList<VercelDeployment>& deployments);

    // ---- periodic refresh ----
    void startPolling();
    // Cancels the running refresh; nothing when none runs.
    void stopPolling();

signals:
    void projectsByConnectionChanged();
    void currentUserChanged();
    void teamIdChanged();
    void isConnectedChanged();
    void isLoadingChanged();
    void errorMessageChanged();
    void isFetchingDeploymentsChanged();
    void teamIdsChanged();
    void cachedAllDeploymentsChanged();
    void weeklyDeployStatsChanged();
    void recentFailedCountChanged();
    void avgBuildTimeSecondsChanged();
    void pollingTaskChanged();

private:
    static QCoro::Task<> refreshOne(QPointer<VercelService> self, QString id, QString bearer,
                                    std::optional<QString> cachedTeamId);
    static QCoro::Task<> pollLoop(QPointer<VercelService> self, std::chrono::milliseconds period,
                                  std::stop_token stop);
    [[nodiscard]] QString appToken() const;
    [[nodiscard]] QString userPath() const;

    AppState* m_appState;
    data::IntegrationsService* m_integrations;
    ErrorNotificationService* m_errors;
    bool m_sharedFallbacks;
    http::Pipeline m_pipeline;
    QUrl m_streamBaseUrl;
    std::chrono::milliseconds m_pollingPeriod;

    QMap<QString, QList<VercelProject>> m_projectsByConnection;
    std::optional<VercelUser> m_currentUser;
    std::optional<QString> m_teamId;
    bool m_isConnected = false;
    bool m_isLoading = false;
    std::optional<QString> m_errorMessage;
    bool m_isFetchingDeployments = false;
    QMap<QString, QString> m_teamIds;
    QList<VercelDeployment> m_cachedAllDeployments;
    WeeklyDeployStats m_weeklyDeployStats;
    qint64 m_recentFailedCount = 0;
    double m_avgBuildTimeSeconds = 0;
    TaskHandle m_pollingTask;
};

// The statistics of a deployment list at `now`: the week's (READY, all), the
// day's ERROR count and the mean build time in seconds (0 when none).
struct DeployStatistics {
    WeeklyDeployStats weekly;
    qint64 recentFailed = 0;
    double avgBuildTimeSeconds = 0;
};
[[nodiscard]] DeployStatistics computeDeployStats(const QList<VercelDeployment>& deployments, const QDateTime& now);

} // namespace pellory::vercel
