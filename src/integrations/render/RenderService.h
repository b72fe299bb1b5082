#pragma once

// The application's one client of Render's REST interface (version 1). It
// holds the services, their recent deploys, the databases, the environment
// groups and one service's metric series, and the flags of the loads that
// fill them. Nothing loads by itself: views, buttons and the integration
// registry's refresh start the loads.
//
// The API key is looked up in the registry's Render connection for every
// request. A failed request never throws at the caller: a transport failure
// is reported as info "Failed to reach Render API", a status outside 2xx
// through reportHTTPError; a cancelled request (its view went away) and an
// answer that does not decode are dropped silently, and the published state
// keeps what the load's rules say.
//
//   auto& render = RenderService::shared();
//   co_await render.fetchServices();
//   co_await render.fetchMetrics(*render.selectedServiceId());

#include "core/json/Json.h"
#include "data/integrations/IntegrationsService.h"
#include "engine/supervisor/ErrorNotificationService.h"
#include "integrations/render/RenderRecords.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <chrono>
#include <optional>
#include <stop_token>

namespace pellory::render {

using QueryItems = QList<QPair<QString, QString>>;

class RenderService final : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds requestTimeout{std::chrono::seconds(15)};

    struct Options {
        data::IntegrationsService* registry = nullptr;
        ErrorNotificationService* errors = nullptr; // none: failures are not reported
        // Version 1 of the interface, ending in "/"; the registry's Render address and "/v1/" when empty.
        QUrl baseUrl;
    };

    explicit RenderService(Options options, QObject* parent = nullptr);
    ~RenderService() override;

    // The app's client, over the shared registry and error notification service.
    [[nodiscard]] static RenderService& shared();

    [[nodiscard]] const QUrl& baseUrl() const { return m_baseUrl; }
    [[nodiscard]] data::IntegrationsService* registry() const { return m_registry; }

    // ---- published state ----
    [[nodiscard]] const QList<RenderServiceModel>& services() const { return m_services; }
    [[nodiscard]] const QList<RenderDeploy>& recentDeploys() const { return m_recentDeploys; }
    [[nodiscard]] const QList<RenderPostgres>& postgresInstances() const { return m_postgresInstances; }
    [[nodiscard]] const QList<RenderKeyValue>& keyValueInstances() const { return m_keyValueInstances; }
    [[nodiscard]] const QList<RenderEnvGroup>& envGroups() const { return m_envGroups; }
    [[nodiscard]] const QList<RenderMetricPoint>& cpuMetrics() const { return m_cpuMetrics; }
    // MiB.
    [[nodiscard]] const QList<RenderMetricPoint>& memoryMetrics() const { return m_memoryMetrics; }
    [[nodiscard]] const QList<RenderMetricPoint>& httpRequestMetrics() const { return m_httpRequestMetrics; }
    [[nodiscard]] const QList<RenderMetricPoint>& httpLatencyP50() const { return m_httpLatencyP50; }
    [[nodiscard]] const QList<RenderMetricPoint>& httpLatencyP95() const { return m_httpLatencyP95; }
    [[nodiscard]] const QList<RenderMetricPoint>& bandwidthMetrics() const { return m_bandwidthMetrics; }
    [[nodiscard]] const std::optional<QString>& selectedServiceId() const { return m_selectedServiceId; }
    void setSelectedServiceId(std::optional<QString> id);
    [[nodiscard]] bool isLoadingServices() const { return m_isLoadingServices; }
    [[nodiscard]] bool isLoadingDeploys() const { return m_isLoadingDeploys; }
    [[nodiscard]] bool isLoadingDatabases() const { return m_isLoadingDatabases; }
    [[nodiscard]] bool isLoadingMetrics() const { return m_isLoadingMetrics; }

    // The connected (else first) Render connection's non-empty "apiToken",
    // read afresh each time; none when Render is not usable.
    [[nodiscard]] std::optional<QString> apiToken() const;

    // GET `path` (relative to the base address) with `query` in order; the
    // body of a 2xx answer, else none. Never throws.
    QCoro::Task<std::optional<QByteArray>> request(QString path, QueryItems query, std::stop_token stop = {});

    // ---- loads ----
    QCoro::Task<> fetchServices(std::stop_token stop = {});
    QCoro::Task<> fetchRecentDeploys(std::stop_token stop = {});
    QCoro::Task<> fetchDatabases(std::stop_token stop = {});
    QCoro::Task<> fetchEnvGroups(std::stop_token stop = {});
    // The newest `limit` deploys of a listed service, named after it; nothing is stored.
    QCoro::Task<QList<RenderDeploy>> fetchServiceDeploys(QString serviceId, int limit, std::stop_token stop = {});
    // The six series of the last 6 hours at a 300 s step.
    QCoro::Task<> fetchMetrics(QString serviceId, std::stop_token stop = {});
    // Runs a cron job now, reports a refusal like any request, then reloads the services.
    QCoro::Task<> triggerCronJob(QString serviceId);

    // ---- derived values ----
    [[nodiscard]] QList<RenderServiceModel> cronJobs() const;
    [[nodiscard]] QList<RenderServiceModel> webServices() const;
    [[nodiscard]] qint64 activeServiceCount() const;
    [[nodiscard]] qint64 suspendedServiceCount() const;
    [[nodiscard]] qint64 failedServiceCount() const;
    // "<n> failed", "Building", "<n> suspended", "No services" or "<n> live".
    [[nodiscard]] QString overallStatusText() const;
    [[nodiscard]] RenderTone overallStatusColor() const;

    // At most five services asked for recent deploys: no cron jobs, none suspended, in list order.
    [[nodiscard]] static QList<RenderServiceModel> deployCandidates(const QList<RenderServiceModel>& services);
    // Newest first by createdAt; unreadable times last; equal times keep their order.
    static void sortNewestFirst(QList<RenderDeploy>& deploys);

signals:
    void servicesChanged();
    void recentDeploysChanged();
    void postgresInstancesChanged();
    void keyValueInstancesChanged();
    void envGroupsChanged();
    void cpuMetricsChanged();
    void memoryMetricsChanged();
    void httpRequestMetricsChanged();
    void httpLatencyP50Changed();
    void httpLatencyP95Changed();
    void bandwidthMetricsChanged();
    void selectedServiceIdChanged();
    void isLoadingServicesChanged();
    void isLoadingDeploysChanged();
    void isLoadingDatabasesChanged();
    void isLoadingMetricsChanged();

private:
    QCoro::Task<std::optional<QByteArray>> send(QByteArray method, QString path, QueryItems query,
                                                std::stop_token stop);
    [[nodiscard]] QList<RenderServiceModel> failedServices() const;

    void setServices(QList<RenderServiceModel> value);
    void setRecentDeploys(QList<RenderDeploy> value);
    void setPostgresInstances(QList<RenderPostgres> value);
    void setKeyValueInstances(QList<RenderKeyValue> value);
    void setEnvGroups(QList<RenderEnvGroup> value);
    void setIsLoadingServices(bool value);
    void setIsLoadingDeploys(bool value);
    void setIsLoadingDatabases(bool value);
    void setIsLoadingMetrics(bool value);

    QPointer<data::IntegrationsService> m_registry;
    QPointer<ErrorNotificationService> m_errors;
    QUrl m_baseUrl;

    QList<RenderServiceModel> m_services;
    QList<RenderDeploy> m_recentDeploys;
    QList<RenderPostgres> m_postgresInstances;
    QList<RenderKeyValue> m_keyValueInstances;
    QList<RenderEnvGroup> m_envGroups;
    QList<RenderMetricPoint> m_cpuMetrics;
    QList<RenderMetricPoint> m_memoryMetrics;
    QList<RenderMetricPoint> m_httpRequestMetrics;
    QList<RenderMetricPoint> m_httpLatencyP50;
    QList<RenderMetricPoint> m_httpLatencyP95;
    QList<RenderMetricPoint> m_bandwidthMetrics;
    std::optional<QString> m_selectedServiceId;
    bool m_isLoadingServices = false;
    bool m_isLoadingDeploys = false;
    bool m_isLoadingDatabases = false;
    bool m_isLoadingMetrics = false;
};

} // namespace pellory::render
