#pragma once

// The application's one client of Railway's public GraphQL interface. It
// holds the account's projects, their environments, the recent deployments
// and the service instances of the first five projects as observable state
// on the main thread. Nothing loads by itself: the Railway cards call
// refreshAll when they appear while their data is missing.
//
// The API token is read from the registry's Railway connection each time a
// request is built, so a changed token is used at once and a removed
// connection stops the requests. No operation throws: a failure ends as an
// absent result and a text in lastError.
//
//   auto& railway = RailwayService::shared();
//   co_await railway.refreshAll();

#include "data/integrations/IntegrationsService.h"
#include "engine/supervisor/ErrorNotificationService.h"
#include "integrations/railway/RailwayRecords.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <chrono>
#include <optional>

namespace pellory::railway {

class RailwayService final : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds requestTimeout{std::chrono::seconds(60)};
    // Only the first projects are looked at for deployments and services.
    static constexpr int detailedProjectCount = 5;

    // The four documents, sent byte for byte.
    static const QString projectsDocument;
    static const QString deploymentsDocument;
    static const QString projectDocument;
    static const QString serviceInstanceDocument;

    struct Options {
        data::IntegrationsService* registry = nullptr;
        ErrorNotificationService* errors = nullptr; // none: failures are not reported
        // The interface's origin; the registry's Railway address when empty.
        QUrl baseUrl;
    };

    explicit RailwayService(Options options, QObject* parent = nullptr);
    ~RailwayService() override;

    [[nodiscard]] static RailwayService& shared();

    [[nodiscard]] data::IntegrationsService* registry() const { return m_registry; }

    // ---- published state ----
    [[nodiscard]] const std::optional<RailwayUser>& user() const { return m_user; }
    [[nodiscard]] const QList<RailwayProject>& projects() const { return m_projects; }
    [[nodiscard]] const QList<RailwayServiceInstance>& services() const { return m_services; }
    [[nodiscard]] const QList<RailwayDeployment>& deployments() const { return m_deployments; }
    [[nodiscard]] const QList<RailwayEnvironment>& environments() const { return m_environments; }
    [[nodiscard]] const QList<RailwayVolume>& volumes() const { return m_volumes; }
    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    [[nodiscard]] bool isLoadingProjects() const { return m_isLoadingProjects; }
    [[nodiscard]] bool isLoadingDeployments() const { return m_isLoadingDeployments; }
    [[nodiscard]] const std::optional<QString>& lastError() const { return m_lastError; }

    // Services whose latest deployment is exactly "SUCCESS".
    [[nodiscard]] qint64 healthyServiceCount() const;
    // Services whose latest deployment is exactly "FAILED" or "CRASHED".
    [[nodiscard]] qint64 failedServiceCount() const;

    // The Railway connection's non-empty "apiToken" (connected or not), read afresh.
    [[nodiscard]] std::optional<QString> apiToken() const;

    // POSTs one document; the answer's "data" object, or none.
    QCoro::Task<std::optional<QJsonObject>> graphQL(QString document, std::optional<QJsonObject> variables = {});

    QCoro::Task<> refreshAll();
    QCoro::Task<> fetchProjects();
    QCoro::Task<> fetchDeployments();
    QCoro::Task<> fetchProjectDetails();

    // Test seams and previews: replace a list as a load would.
    void setProjects(QList<RailwayProject> value);
    void setServices(QList<RailwayServiceInstance> value);
    void setDeployments(QList<RailwayDeployment> value);

signals:
    void projectsChanged();
    void servicesChanged();
    void deploymentsChanged();
    void environmentsChanged();
    void isLoadingChanged();
    void isLoadingProjectsChanged();
    void isLoadingDeploymentsChanged();
    void lastErrorChanged();

private:
    void setEnvironments(QList<RailwayEnvironment> value);
    void setIsLoading(bool value);
    void setIsLoadingProjects(bool value);
    void setIsLoadingDeployments(bool value);
    void setLastError(std::optional<QString> value);

    QPointer<data::IntegrationsService> m_registry;
    QPointer<ErrorNotificationService> m_errors;
    QUrl m_baseUrl;

    std::optional<RailwayUser> m_user;
    QList<RailwayProject> m_projects;
    QList<RailwayServiceInstance> m_services;
    QList<RailwayDeployment> m_deployments;
    QList<RailwayEnvironment> m_environments;
    QList<RailwayVolume> m_volumes;
    bool m_isLoading = false;
    bool m_isLoadingProjects = false;
    bool m_isLoadingDeployments = false;
    std::optional<QString> m_lastError;
};

} // namespace pellory::railway
