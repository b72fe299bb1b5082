#pragma once

// The one PostHog client. It finds the project of the user's PostHog
// connection once, then reads the project's REST collections and asks its
// query interface, keeping what it learns as observable state for the cards
// and screens. Requests never throw and nothing is ever reported: a failed
// or odd answer leaves the last good values in place and only returns the
// loading flag to false. Main thread only.
//
// Notify rules: integers, flags, texts and the feature flags announce only a
// real change (NaN always counts as one); every other list, the results map
// and the cached configuration announce every write.

#include "integrations/posthog/client/PostHogRecords.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimeZone>

#include <functional>
#include <optional>
#include <stop_token>
#include <utility>

namespace pellory::data {
class IntegrationsService;
}

namespace pellory::posthog {

// The configuration every request uses, found once per connection.
struct PHConfig {
    QString apiKey;
    QString host; // no leading or trailing "/"
    qint64 projectId = 0;
    friend bool operator==(const PHConfig&, const PHConfig&) = default;
};

class PostHogService final : public QObject {
    Q_OBJECT
    Q_PROPERTY(qint64 eventsToday READ eventsToday NOTIFY eventsTodayChanged)
    Q_PROPERTY(qint64 eventsYesterday READ eventsYesterday NOTIFY eventsYesterdayChanged)
    Q_PROPERTY(qint64 dauToday READ dauToday NOTIFY dauTodayChanged)
    Q_PROPERTY(qint64 dauYesterday READ dauYesterday NOTIFY dauYesterdayChanged)
    Q_PROPERTY(qint64 eventHourlyCount READ eventHourlyCount NOTIFY eventHourlyCountChanged)
    Q_PROPERTY(qint64 sessionsTodayCount READ sessionsTodayCount NOTIFY sessionsTodayCountChanged)
    Q_PROPERTY(double sessionAvgDurationSeconds READ sessionAvgDurationSeconds NOTIFY sessionAvgDurationSecondsChanged)
    Q_PROPERTY(qint64 sessionErrorCount READ sessionErrorCount NOTIFY sessionErrorCountChanged)
    Q_PROPERTY(bool isLoadingAnalytics READ isLoadingAnalytics NOTIFY isLoadingAnalyticsChanged)
    Q_PROPERTY(bool isLoadingFlags READ isLoadingFlags NOTIFY isLoadingFlagsChanged)
    Q_PROPERTY(bool isLoadingExperiments READ isLoadingExperiments NOTIFY isLoadingExperimentsChanged)
    Q_PROPERTY(bool isLoadingCohorts READ isLoadingCohorts NOTIFY isLoadingCohortsChanged)
    Q_PROPERTY(bool isLoadingRecordings READ isLoadingRecordings NOTIFY isLoadingRecordingsChanged)
    Q_PROPERTY(bool isLoadingSurveys READ isLoadingSurveys NOTIFY isLoadingSurveysChanged)
    Q_PROPERTY(bool isLoadingEventDefs READ isLoadingEventDefs NOTIFY isLoadingEventDefsChanged)
    Q_PROPERTY(bool isLoadingFunnels READ isLoadingFunnels NOTIFY isLoadingFunnelsChanged)
    Q_PROPERTY(bool isLoadingRetention READ isLoadingRetention NOTIFY isLoadingRetentionChanged)
    Q_PROPERTY(QString projectName READ projectNameText NOTIFY projectNameChanged)

public:
    struct Options {
        // The registry that holds the PostHog connection; the shared one when null.
        data::IntegrationsService* integrations = nullptr;
        // Where requests go when the connection names no host.
        QString defaultHost = QStringLiteral("https://us.posthog.com");
        std::function<QDateTime()> clock; // the process clock when empty
        QTimeZone timeZone = QTimeZone::systemTimeZone();
    };

    static PostHogService& shared();
    // Puts another instance in the shared one's place (tests and screenshots); null restores it.
    static void setShared(PostHogService* service);
    explicit PostHogService(Options options, QObject* parent = nullptr);
    ~PostHogService() override;

    // ---- state ----
    [[nodiscard]] qint64 eventsToday() const { return m_eventsToday; }
    [[nodiscard]] qint64 eventsYesterday() const { return m_eventsYesterday; }
    [[nodiscard]] qint64 dauToday() const { return m_dauToday; }
    [[nodiscard]] qint64 dauYesterday() const { return m_dauYesterday; }
    [[nodiscard]] const QList<PHDataPoint>& dauSparkline() const { return m_dauSparkline; }
    [[nodiscard]] const QList<PHTopEvent>& topEvents() const { return m_topEvents; }
    [[nodiscard]] qint64 eventHourlyCount() const { return m_eventHourlyCount; }
    [[nodiscard]] qint64 sessionsTodayCount() const { return m_sessionsTodayCount; }
    [[nodiscard]] double sessionAvgDurationSeconds() const { return m_sessionAvgDurationSeconds; }
    [[nodiscard]] qint64 sessionErrorCount() const { return m_sessionErrorCount; }
    [[nodiscard]] const QList<PHFeatureFlag>& featureFlags() const { return m_featureFlags; }
    [[nodiscard]] const QList<PHExperiment>& experiments() const { return m_experiments; }
    [[nodiscard]] const QList<PHCohort>& cohorts() const { return m_cohorts; }
    [[nodiscard]] const QList<PHSessionRecording>& recordings() const { return m_recordings; }
    [[nodiscard]] const QList<PHSurvey>& surveys() const { return m_surveys; }
    [[nodiscard]] const QList<PHInsightTitle>& insightTitles() const { return m_insightTitles; }
    [[nodiscard]] const QList<PHEventDefinition>& eventDefinitions() const { return m_eventDefinitions; }
    [[nodiscard]] const QList<PHFunnelStep>& funnelSteps() const { return m_funnelSteps; }
    [[nodiscard]] const QList<PHRetentionCohort>& retentionCohorts() const { return m_retentionCohorts; }
    [[nodiscard]] const QMap<qint64, PHExperimentResults>& experimentResults() const { return m_experimentResults; }
    [[nodiscard]] const QList<PHAnnotation>& annotations() const { return m_annotations; }
    [[nodiscard]] bool isLoadingAnalytics() const { return m_isLoadingAnalytics; }
    [[nodiscard]] bool isLoadingFlags() const { return m_isLoadingFlags; }
    [[nodiscard]] bool isLoadingExperiments() const { return m_isLoadingExperiments; }
    [[nodiscard]] bool isLoadingCohorts() const { return m_isLoadingCohorts; }
    [[nodiscard]] bool isLoadingRecordings() const { return m_isLoadingRecordings; }
    [[nodiscard]] bool isLoadingSurveys() const { return m_isLoadingSurveys; }
    [[nodiscard]] bool isLoadingEventDefs() const { return m_isLoadingEventDefs; }
    [[nodiscard]] bool isLoadingFunnels() const { return m_isLoadingFunnels; }
    [[nodiscard]] bool isLoadingRetention() const { return m_isLoadingRetention; }
    [[nodiscard]] const std::optional<QString>& lastError() const { return m_lastError; }
    [[nodiscard]] const std::optional<QString>& projectName() const { return m_projectName; }
    [[nodiscard]] QString projectNameText() const { return m_projectName.value_or(QString()); }
    [[nodiscard]] const std::optional<PHConfig>& cachedConfig() const { return m_cachedConfig; }

    // ---- setters (the loads write through them) ----
    void setEventsToday(qint64 value);
    void setEventsYesterday(qint64 value);
    void setDauToday(qint64 value);
    void setDauYesterday(qint64 value);
    void setDauSparkline(QList<PHDataPoint> value);
    void setTopEvents(QList<PHTopEvent> value);
    void setEventHourlyCount(qint64 value);
    void setSessionsTodayCount(qint64 value);
    void setSessionAvgDurationSeconds(double value);
    void setSessionErrorCount(qint64 value);
    void setFeatureFlags(QList<PHFeatureFlag> value);
    void setExperiments(QList<PHExperiment> value);
    void setCohorts(QList<PHCohort> value);
    void setRecordings(QList<PHSessionRecording> value);
    void setSurveys(QList<PHSurvey> value);
    void setInsightTitles(QList<PHInsightTitle> value);
    void setEventDefinitions(QList<PHEventDefinition> value);
    void setFunnelSteps(QList<PHFunnelStep> value);
    void setRetentionCohorts(QList<PHRetentionCohort> value);
    void setExperimentResults(QMap<qint64, PHExperimentResults> value);
    void setProjectName(std::optional<QString> value);
    void setCachedConfig(std::optional<PHConfig> value);

    // ---- derived ----
    // Today's events against yesterday's in percent; 0 when yesterday had none.
    [[nodiscard]] double eventsDeltaPercent() const;
    [[nodiscard]] QList<PHFeatureFlag> activeFlags() const;
    [[nodiscard]] QList<PHExperiment> runningExperiments() const;
    [[nodiscard]] QList<PHSurvey> activeSurveys() const;
    [[nodiscard]] QString avgSessionDurationText() const;
    // The PostHog connection is there and connected.
    [[nodiscard]] bool isConnected() const;
    // The registry the connection is read from.
    [[nodiscard]] data::IntegrationsService& registry() const { return *m_integrations; }

    // ---- configuration and requests ----
    // True when a configuration is available (then in cachedConfig).
    QCoro::Task<bool> resolveConfig(std::stop_token stop = {});
    QCoro::Task<std::optional<qint64>> fetchProjectId(QString apiKey, QString host, std::stop_token stop = {});
    // The body of a 2xx answer to GET <host>/api/projects/<id>/<path>?<query>; none on any failure.
    QCoro::Task<std::optional<QByteArray>> get(QString path, QList<std::pair<QString, QString>> query = {},
                                               std::stop_token stop = {});
    // The body of a 2xx answer to POST <host>/api/projects/<id>/query/.
    QCoro::Task<std::optional<QByteArray>> postQuery(QJsonObject body, std::stop_token stop = {});

    // ---- loads: a stop makes a load publish nothing ----
    QCoro::Task<> refreshAll(std::stop_token stop = {});
    QCoro::Task<> loadAnalytics(std::stop_token stop = {});
    QCoro::Task<> loadFeatureFlags(std::stop_token stop = {});
    QCoro::Task<> loadExperiments(std::stop_token stop = {});
    QCoro::Task<> loadExperimentResults(qint64 experimentId, std::stop_token stop = {});
    QCoro::Task<> loadCohorts(std::stop_token stop = {});
    QCoro::Task<> loadRecordings(std::stop_token stop = {});
    QCoro::Task<> loadFunnels(std::optional<QStringList> steps = std::nullopt, std::stop_token stop = {});
    QCoro::Task<> loadInsights(std::stop_token stop = {});
    QCoro::Task<> loadRetention(std::stop_token stop = {});
    QCoro::Task<> loadSurveys(std::stop_token stop = {});
    QCoro::Task<> loadEventDefinitions(std::stop_token stop = {});

    [[nodiscard]] QDateTime now() const;
    [[nodiscard]] const QTimeZone& timeZone() const { return m_timeZone; }

signals:
    void eventsTodayChanged();
    void eventsYesterdayChanged();
    void dauTodayChanged();
    void dauYesterdayChanged();
    void dauSparklineChanged();
    void topEventsChanged();
    void eventHourlyCountChanged();
    void sessionsTodayCountChanged();
    void sessionAvgDurationSecondsChanged();
    void sessionErrorCountChanged();
    void featureFlagsChanged();
    void experimentsChanged();
    void cohortsChanged();
    void recordingsChanged();
    void surveysChanged();
    void insightTitlesChanged();
    void eventDefinitionsChanged();
    void funnelStepsChanged();
    void retentionCohortsChanged();
    void experimentResultsChanged();
    void isLoadingAnalyticsChanged();
    void isLoadingFlagsChanged();
    void isLoadingExperimentsChanged();
    void isLoadingCohortsChanged();
    void isLoadingRecordingsChanged();
    void isLoadingSurveysChanged();
    void isLoadingEventDefsChanged();
    void isLoadingFunnelsChanged();
    void isLoadingRetentionChanged();
    void projectNameChanged();
    void cachedConfigChanged();
    // The PostHog connection came, went, or changed its key or host.
    void connectionChanged();

private:
    // What the connection holds now: key and host as stored.
    struct ConnectionValues {
        QString apiKey;
        std::optional<QString> host;
        friend bool operator==(const ConnectionValues&, const ConnectionValues&) = default;
    };
    [[nodiscard]] std::optional<ConnectionValues> usableConnection() const;
    // Drops the configuration once the connection no longer gives the one it was built from.
    void dropStaleConfig();
    void onConnectionsChanged();
    void setFlag(bool& field, bool value, void (PostHogService::*signal)());
    void setCount(qint64& field, qint64 value, void (PostHogService::*signal)());
    QCoro::Task<std::optional<QByteArray>> send(QString base, QString path, QByteArray method,
                                                std::optional<QByteArray> body, QByteArray apiKey,
                                                std::chrono::milliseconds timeout, std::stop_token stop);
    template <class T>
    QCoro::Task<std::optional<PHPaginatedResponse<T>>> getPage(QString path, QList<std::pair<QString, QString>> query,
                                                               std::stop_token stop);

    data::IntegrationsService* m_integrations;
    QString m_defaultHost;
    std::function<QDateTime()> m_clock;
    QTimeZone m_timeZone;

    qint64 m_eventsToday = 0;
    qint64 m_eventsYesterday = 0;
    qint64 m_dauToday = 0;
    qint64 m_dauYesterday = 0;
    QList<PHDataPoint> m_dauSparkline;
    QList<PHTopEvent> m_topEvents;
    qint64 m_eventHourlyCount = 0;
    qint64 m_sessionsTodayCount = 0;
    double m_sessionAvgDurationSeconds = 0.0;
    qint64 m_sessionErrorCount = 0;
    QList<PHFeatureFlag> m_featureFlags;
    QList<PHExperiment> m_experiments;
    QList<PHCohort> m_cohorts;
    QList<PHSessionRecording> m_recordings;
    QList<PHSurvey> m_surveys;
    QList<PHInsightTitle> m_insightTitles;
    QList<PHEventDefinition> m_eventDefinitions;
    QList<PHFunnelStep> m_funnelSteps;
    QList<PHRetentionCohort> m_retentionCohorts;
    QMap<qint64, PHExperimentResults> m_experimentResults;
    QList<PHAnnotation> m_annotations;
    bool m_isLoadingAnalytics = false;
    bool m_isLoadingFlags = false;
    bool m_isLoadingExperiments = false;
    bool m_isLoadingCohorts = false;
    bool m_isLoadingRecordings = false;
    bool m_isLoadingSurveys = false;
    bool m_isLoadingEventDefs = false;
    bool m_isLoadingFunnels = false;
    bool m_isLoadingRetention = false;
    std::optional<QString> m_lastError;
    std::optional<QString> m_projectName;
    std::optional<PHConfig> m_cachedConfig;
    // The connection values the cached configuration was built from.
    std::optional<ConnectionValues> m_configSource;
};

} // namespace pellory::posthog
