#pragma once

// The application's one client of Sentry's REST interface (version 0), for
// the hosted service or a self-hosted host. It holds the issues, session
// health, releases, cron monitors, alert rules, usage, performance rows and
// the 14-day error trend, each with its loading flag. Nothing loads by
// itself: the detail screen, cards and the registry's refresh start the loads.
//
// The configuration is read from the registry's Sentry connection for every
// request. Failures never reach the caller: a transport failure is reported
// as info "Failed to reach Sentry API", a status outside 2xx through
// reportHTTPError; a cancelled request and an answer that does not decode are
// dropped silently, and the published values stay as they were.

#include "data/integrations/IntegrationsService.h"
#include "engine/supervisor/ErrorNotificationService.h"
#include "integrations/sentry/SentryRecords.h"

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

namespace pellory::sentry {

using QueryItems = QList<QPair<QString, QString>>;

struct SentryConfig {
    QString token;
    QString org;
    std::optional<QString> project;
    // Ends in "/api/0/".
    QString baseURL;
};

class SentryService final : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds requestTimeout{std::chrono::seconds(15)};

    struct Options {
        data::IntegrationsService* registry = nullptr;
        ErrorNotificationService* errors = nullptr; // none: failures are not reported
        // The hosted service's origin, used without a "host" setting; the
        // registry's Sentry address when empty.
        QString hostedOrigin;
    };

    explicit SentryService(Options options, QObject* parent = nullptr);
    ~SentryService() override;

    [[nodiscard]] static SentryService& shared();

    [[nodiscard]] data::IntegrationsService* registry() const { return m_registry; }

    // ---- published state ----
    [[nodiscard]] const QList<SentryIssue>& issues() const { return m_issues; }
    [[nodiscard]] qint64 unresolvedCount() const { return m_unresolvedCount; }
    [[nodiscard]] bool isLoadingIssues() const { return m_isLoadingIssues; }
    [[nodiscard]] std::optional<double> crashFreeSession() const { return m_crashFreeSession; }
    [[nodiscard]] std::optional<double> crashFreeUser() const { return m_crashFreeUser; }
    [[nodiscard]] double totalSessions() const { return m_totalSessions; }
    [[nodiscard]] bool isLoadingSession() const { return m_isLoadingSession; }
    [[nodiscard]] const QList<SentryRelease>& releases() const { return m_releases; }
    [[nodiscard]] bool isLoadingReleases() const { return m_isLoadingReleases; }
    [[nodiscard]] const QList<SentryCronMonitor>& monitors() const { return m_monitors; }
    [[nodiscard]] bool isLoadingMonitors() const { return m_isLoadingMonitors; }
    [[nodiscard]] const QList<SentryMetricAlertRule>& alertRules() const { return m_alertRules; }
    [[nodiscard]] bool isLoadingAlerts() const { return m_isLoadingAlerts; }
    [[nodiscard]] const QList<SentryQuotaCategory>& quotaCategories() const { return m_quotaCategories; }
    [[nodiscard]] bool isLoadingStats() const { return m_isLoadingStats; }
    [[nodiscard]] const QList<SentryPerfRow>& performanceRows() const { return m_performanceRows; }
    [[nodiscard]] bool isLoadingPerformance() const { return m_isLoadingPerformance; }
    [[nodiscard]] const QList<SentryErrorDataPoint>& errorTrend() const { return m_errorTrend; }
    [[nodiscard]] bool isLoadingTrend() const { return m_isLoadingTrend; }

    // The connected (else first) Sentry connection's settings; none when it
    // is not connected or lacks "authToken" or "org".
    [[nodiscard]] std::optional<SentryConfig> config() const;

    // GET `path` (relative to the base address) with `query` in order, names
    // possibly repeated; the body of a 2xx answer, else none. Never throws.
    QCoro::Task<std::optional<QByteArray>> request(QString path, QueryItems query, std::stop_token stop = {});

    // ---- loads ----
    QCoro::Task<> fetchIssues(std::stop_token stop = {});
    QCoro::Task<> fetchSessionHealth(std::stop_token stop = {});
    QCoro::Task<> fetchReleases(std::stop_token stop = {});
    QCoro::Task<> fetchMonitors(std::stop_token stop = {});
    QCoro::Task<> fetchAlertRules(std::stop_token stop = {});
    QCoro::Task<> fetchQuotaStats(std::stop_token stop = {});
    QCoro::Task<> fetchPerformance(std::stop_token stop = {});
    QCoro::Task<> fetchErrorTrend(std::stop_token stop = {});
    // The eight in order, one after another, when configured.
    QCoro::Task<> loadAll(std::stop_token stop = {});

    // ---- derived values ----
    [[nodiscard]] QList<SentryCronMonitor> unhealthyMonitors() const;
    [[nodiscard]] QList<SentryMetricAlertRule> criticalAlertRules() const;
    [[nodiscard]] QList<SentryIssue> fatalIssues() const;
    [[nodiscard]] qint64 totalAcceptedEvents() const;

    // The reductions of the free-form answers; none for a body of another shape.
    struct SessionTotals {
        std::optional<double> crashFreeSession;
        std::optional<double> crashFreeUser;
        std::optional<double> totalSessions;
    };
    [[nodiscard]] static std::optional<SessionTotals> readSessions(QByteArrayView body,
                                                                   std::optional<double> knownSessionRate);
    [[nodiscard]] static std::optional<QList<SentryQuotaCategory>> readQuota(QByteArrayView body);
    [[nodiscard]] static std::optional<QList<SentryPerfRow>> readPerformance(QByteArrayView body);
    [[nodiscard]] static std::optional<QList<SentryErrorDataPoint>> readErrorTrend(QByteArrayView body);

signals:
    void issuesChanged();
    void unresolvedCountChanged();
    void isLoadingIssuesChanged();
    void crashFreeSessionChanged();
    void crashFreeUserChanged();
    void totalSessionsChanged();
    void isLoadingSessionChanged();
    void releasesChanged();
    void isLoadingReleasesChanged();
    void monitorsChanged();
    void isLoadingMonitorsChanged();
    void alertRulesChanged();
    void isLoadingAlertsChanged();
    void quotaCategoriesChanged();
    void isLoadingStatsChanged();
    void performanceRowsChanged();
    void isLoadingPerformanceChanged();
    void errorTrendChanged();
    void isLoadingTrendChanged();

private:
    // One load's course: flag on, config, request, reduce, flag off.
    template <class Reduce>
    QCoro::Task<> load(bool SentryService::*flag, void (SentryService::*flagChanged)(), QString endpoint,
                       QueryItems query, std::stop_token stop, Reduce reduce);
    void setFlag(bool SentryService::*flag, void (SentryService::*flagChanged)(), bool value);

    QPointer<data::IntegrationsService> m_registry;
    QPointer<ErrorNotificationService> m_errors;
    QString m_hostedOrigin;

    QList<SentryIssue> m_issues;
    qint64 m_unresolvedCount = 0;
    bool m_isLoadingIssues = false;
    std::optional<double> m_crashFreeSession;
    std::optional<double> m_crashFreeUser;
    double m_totalSessions = 0;
    bool m_isLoadingSession = false;
    QList<SentryRelease> m_releases;
    bool m_isLoadingReleases = false;
    QList<SentryCronMonitor> m_monitors;
    bool m_isLoadingMonitors = false;
    QList<SentryMetricAlertRule> m_alertRules;
    bool m_isLoadingAlerts = false;
    QList<SentryQuotaCategory> m_quotaCategories;
    bool m_isLoadingStats = false;
    QList<SentryPerfRow> m_performanceRows;
    bool m_isLoadingPerformance = false;
    QList<SentryErrorDataPoint> m_errorTrend;
    bool m_isLoadingTrend = false;
};

} // namespace pellory::sentry
