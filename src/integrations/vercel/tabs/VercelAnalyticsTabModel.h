#pragma once

// The Analytics tab of a Vercel account: one project's Core Web Vitals over
// 7, 30 or 90 days against the period just before, the pageviews, and the
// build times of the client's cached deployments.

#include "core/async/LatestOnly.h"
#include "integrations/vercel/VercelAccountViewModels.h"

#include <QtQml/qqmlregistration.h>

namespace pellory {
class Settings;
}

namespace pellory::vercel {

// One charted build: when the deployment was created and how long it built.
struct BuildPoint {
    QDateTime date;
    double seconds = 0;
};

class VercelAnalyticsTabModel : public VercelViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(pellory::vercel::VercelService* service READ servicePointer WRITE setService NOTIFY stateChanged)
    Q_PROPERTY(QString connectionId READ connectionId WRITE setConnectionId NOTIFY stateChanged)
    Q_PROPERTY(QVariantList projects READ projects NOTIFY stateChanged)
    Q_PROPERTY(QString selectedProjectId READ selectedProjectId WRITE selectProject NOTIFY stateChanged)
    Q_PROPERTY(QString timeRange READ timeRange WRITE setTimeRange NOTIFY stateChanged)
    Q_PROPERTY(QStringList timeRanges READ timeRanges CONSTANT)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY stateChanged)
    Q_PROPERTY(bool isUnavailable READ isUnavailable NOTIFY stateChanged)
    Q_PROPERTY(bool showSkeleton READ showSkeleton NOTIFY stateChanged)
    Q_PROPERTY(QString vitalsSubtitle READ vitalsSubtitle NOTIFY stateChanged)
    Q_PROPERTY(bool hasSummary READ hasSummary NOTIFY stateChanged)
    Q_PROPERTY(QVariantList metrics READ metrics NOTIFY stateChanged)
    Q_PROPERTY(QString pageviewsText READ pageviewsText NOTIFY stateChanged)
    Q_PROPERTY(QVariantList buildChartPoints READ buildChartPoints NOTIFY stateChanged)
    Q_PROPERTY(QVariantList yTicks READ yTicks NOTIFY stateChanged)
    Q_PROPERTY(double yMax READ yMax NOTIFY stateChanged)
    Q_PROPERTY(double xMin READ xMin NOTIFY stateChanged)
    Q_PROPERTY(double xMax READ xMax NOTIFY stateChanged)

public:
    explicit VercelAnalyticsTabModel(QObject* parent = nullptr);

    [[nodiscard]] VercelService* servicePointer() const { return &service(); }
    [[nodiscard]] QString connectionId() const { return m_connectionId; }
    void setConnectionId(const QString& id);
    // Where "Upgrade on Vercel" points is read from these settings (the app's when none).
    void setSettings(Settings* settings) { m_settings = settings; }

    [[nodiscard]] static QStringList timeRanges();
    // 604800, 2592000 or 7776000 seconds.
    [[nodiscard]] static qint64 spanSeconds(const QString& range);
    [[nodiscard]] static QList<VercelAnalyticsPoint> pointsOf(const std::optional<VercelAnalyticsResponse>& response);
    // Means of the metrics over the points that carry them; none for no points.
    [[nodiscard]] static std::optional<VercelAnalyticsPoint> summarize(const QList<VercelAnalyticsPoint>& points,
                                                                       const QDateTime& now);
    // "Good", "Needs Improvement", "Poor" or "—" for a metric label and value.
    [[nodiscard]] static QString rating(const QString& metric, std::optional<double> value);
    [[nodiscard]] static QString ratingTone(const QString& rating);
    [[nodiscard]] static QString valueText(const QString& metric, double value);
    // "12.3%" of the change from `previous` to `current`, and whether it rose.
    [[nodiscard]] static QString changeText(double current, double previous);
    [[nodiscard]] static QList<BuildPoint> buildPoints(const QList<VercelDeployment>& deployments, const QString& range,
                                                       const QDateTime& now);
    // "59s", "1m", "2m"; empty for a value that is not a number.
    [[nodiscard]] static QString secondsAxisLabel(double seconds);

    [[nodiscard]] QVariantList projects() const;
    [[nodiscard]] QString selectedProjectId() const { return m_selectedProject ? m_selectedProject->id : QString(); }
    void selectProject(const QString& projectId);
    [[nodiscard]] QString timeRange() const { return m_timeRange; }
    void setTimeRange(const QString& range);
    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    [[nodiscard]] bool isUnavailable() const { return m_isUnavailable; }
    [[nodiscard]] bool showSkeleton() const { return m_isLoading && !m_analytics; }
    [[nodiscard]] const std::optional<VercelAnalyticsResponse>& analytics() const { return m_analytics; }
    [[nodiscard]] const std::optional<VercelAnalyticsResponse>& prevAnalytics() const { return m_prevAnalytics; }
    [[nodiscard]] const std::optional<QString>& errorMessage() const { return m_errorMessage; }
    [[nodiscard]] QString vitalsSubtitle() const { return QStringLiteral("Average over ") + m_timeRange; }
    [[nodiscard]] bool hasSummary() const;
    [[nodiscard]] QVariantList metrics() const;
    [[nodiscard]] QString pageviewsText() const;
    [[nodiscard]] QVariantList buildChartPoints() const;
    [[nodiscard]] QVariantList yTicks() const;
    [[nodiscard]] double yMax() const;
    [[nodiscard]] double xMin() const;
    [[nodiscard]] double xMax() const;

    Q_INVOKABLE void appear();
    Q_INVOKABLE void openPricing();
    // Starts a load (a running one is superseded: its answers never land) and awaits it.
    [[nodiscard]] QCoro::Task<> loadAnalyticsTask();

signals:
    void stateChanged();

private:
    void startLoad();
    QCoro::Task<> loadAnalytics(std::stop_token stop);

    QString m_connectionId;
    Settings* m_settings = nullptr;
    std::optional<VercelProject> m_selectedProject;
    QString m_timeRange = QStringLiteral("7d");
    std::optional<VercelAnalyticsResponse> m_analytics;
    std::optional<VercelAnalyticsResponse> m_prevAnalytics;
    std::optional<QString> m_errorMessage;
    bool m_isLoading = false;
    bool m_isUnavailable = false;
    LatestOnly<> m_load{"vercelAnalyticsLoad"};
};

} // namespace pellory::vercel
