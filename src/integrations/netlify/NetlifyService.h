#pragma once

// The application's one client of Netlify's REST interface (version 1). On
// request it loads the account's sites, then at the same time its build
// status, its bandwidth and up to five deploys of each of the first five
// sites, and holds them for the Netlify cards and the snapshot writer. It has
// no timer: the cards start refreshes when they appear with their data
// missing, and several may run at once.
//
// The token is the Netlify connection's "apiToken", read from the registry
// each time a request is built, so a changed token is used at the next
// request and a removed connection stops requests. Failures never throw:
// each leaves a text in lastError() and is reported to the error
// notification service.
//
//   auto& netlify = NetlifyService::shared();
//   co_await netlify.refreshAll();

#include "data/integrations/IntegrationsService.h"
#include "engine/supervisor/ErrorNotificationService.h"
#include "integrations/netlify/NetlifyRecords.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <optional>

namespace pellory::netlify {

class NetlifyService final : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds requestTimeout{std::chrono::seconds(60)};
    // Sites asked for deploys, and deploys asked per site.
    static constexpr int deploySites = 5;

    struct Options {
        data::IntegrationsService* registry = nullptr;
        ErrorNotificationService* errors = nullptr; // none: failures are not reported
        // The registry's Netlify address and "/api/v1" when empty; request paths are appended to it.
        QString baseUrl;
    };

    explicit NetlifyService(Options options, QObject* parent = nullptr);
    ~NetlifyService() override;

    [[nodiscard]] static NetlifyService& shared();

    [[nodiscard]] data::IntegrationsService* registry() const { return m_registry; }
    [[nodiscard]] const QString& baseUrl() const { return m_baseUrl; }

    // ---- published state ----
    [[nodiscard]] const QList<NetlifySite>& sites() const { return m_sites; }
    [[nodiscard]] const QList<NetlifyDeploy>& deploys() const { return m_deploys; }
    [[nodiscard]] const std::optional<NetlifyBuildStatus>& buildStatus() const { return m_buildStatus; }
    [[nodiscard]] const std::optional<NetlifyBandwidth>& bandwidth() const { return m_bandwidth; }
    // Nothing loads these; the forms and functions cards show what is held.
    [[nodiscard]] const QList<NetlifyForm>& forms() const { return m_forms; }
    [[nodiscard]] const QList<NetlifyFunction>& functions() const { return m_functions; }
    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    [[nodiscard]] bool isLoadingSites() const { return m_isLoadingSites; }
    [[nodiscard]] bool isLoadingDeploys() const { return m_isLoadingDeploys; }
    [[nodiscard]] const std::optional<QString>& lastError() const { return m_lastError; }
    [[nodiscard]] const std::optional<QString>& accountSlug() const { return m_accountSlug; }

    // The Netlify connection's non-empty "apiToken" (the connected one, else
    // the first of the type), read afresh.
    [[nodiscard]] std::optional<QString> apiToken() const;

    // GET base + `path`; the body of a 2xx answer decoded as T, else none.
    template <class T>
    QCoro::Task<std::optional<T>> get(QString path);

    // ---- loads ----
    QCoro::Task<> refreshAll();
    QCoro::Task<> fetchSites();
    QCoro::Task<> fetchBuildStatus();
    QCoro::Task<> fetchBandwidth();
    QCoro::Task<> fetchDeploys();

    // For tests and the screenshot tool: state as if loaded.
    void setSitesForTest(QList<NetlifySite> sites) { setSites(std::move(sites)); }
    void setDeploysForTest(QList<NetlifyDeploy> deploys) { setDeploys(std::move(deploys)); }
    void setBuildStatusForTest(std::optional<NetlifyBuildStatus> status) { setBuildStatus(std::move(status)); }
    void setBandwidthForTest(std::optional<NetlifyBandwidth> bandwidth) { setBandwidth(std::move(bandwidth)); }
    void setFormsForTest(QList<NetlifyForm> forms);
    void setFunctionsForTest(QList<NetlifyFunction> functions);
    void setIsLoadingDeploysForTest(bool loading) { setIsLoadingDeploys(loading); }

signals:
    void sitesChanged();
    void deploysChanged();
    void buildStatusChanged();
    void bandwidthChanged();
    void formsChanged();
    void functionsChanged();
    void isLoadingChanged();
    void isLoadingSitesChanged();
    void isLoadingDeploysChanged();
    void lastErrorChanged();
    void accountSlugChanged();

private:
    // The body of a 2xx answer, else none with lastError set and the failure reported.
    QCoro::Task<std::optional<QByteArray>> fetchBody(QString path);
    void decodeFailed(const QString& path, const QString& description);

    void setSites(QList<NetlifySite> value);
    void setDeploys(QList<NetlifyDeploy> value);
    void setBuildStatus(std::optional<NetlifyBuildStatus> value);
    void setBandwidth(std::optional<NetlifyBandwidth> value);
    void setIsLoading(bool value);
    void setIsLoadingSites(bool value);
    void setIsLoadingDeploys(bool value);
    void setLastError(std::optional<QString> value);

    QPointer<data::IntegrationsService> m_registry;
    QPointer<ErrorNotificationService> m_errors;
    QString m_baseUrl;

    QList<NetlifySite> m_sites;
    QList<NetlifyDeploy> m_deploys;
    std::optional<NetlifyBuildStatus> m_buildStatus;
    std::optional<NetlifyBandwidth> m_bandwidth;
    QList<NetlifyForm> m_forms;
    QList<NetlifyFunction> m_functions;
    bool m_isLoading = false;
    bool m_isLoadingSites = false;
    bool m_isLoadingDeploys = false;
    std::optional<QString> m_lastError;
    std::optional<QString> m_accountSlug;
};

template <class T>
QCoro::Task<std::optional<T>> NetlifyService::get(QString path)
{
    QPointer<NetlifyService> self(this);
    const std::optional<QByteArray> body = co_await fetchBody(path);
    if (!body || !self)
        co_return std::nullopt;
    try {
        co_return json::decode<T>(QByteArrayView(*body), netlifyDates());
    } catch (const json::DecodeError& error) {
        decodeFailed(path, error.text());
        co_return std::nullopt;
    }
}

} // namespace pellory::netlify
