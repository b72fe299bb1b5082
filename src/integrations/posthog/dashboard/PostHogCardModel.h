#pragma once

// The thirteen PostHog dashboard components share one frame: a connection
// test, one of three not-connected forms, and an appear-time task that
// starts one load of the shared client only when the value the component
// needs shows that nothing was loaded yet. PostHogCardModel is that frame
// plus the figures the components show, worded for QML.
//
// When the task runs depends on the form: the overlay components run it
// each time they come on screen connected and each time PostHog connects
// while they are on screen; the empty-state and status-line components only
// when they come on screen.

#include "core/async/TaskHandle.h"
#include "integrations/posthog/client/PostHogService.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace pellory::data {
class IntegrationsService;
}

namespace pellory::posthog {

class PostHogCardModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The component identifier, such as "posthog-dau-badge"; set once.
    Q_PROPERTY(QString component READ component WRITE setComponent NOTIFY componentChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(bool connected READ connected NOTIFY connectedChanged)
    Q_PROPERTY(qint64 dauToday READ dauToday NOTIFY dataChanged)
    Q_PROPERTY(qint64 dauYesterday READ dauYesterday NOTIFY dataChanged)
    Q_PROPERTY(QString dauChangeText READ dauChangeText NOTIFY dataChanged)
    Q_PROPERTY(int dauTrend READ dauTrend NOTIFY dataChanged)
    Q_PROPERTY(QString eventHourlyText READ eventHourlyText NOTIFY dataChanged)
    Q_PROPERTY(qint64 eventHourlyCount READ eventHourlyCount NOTIFY dataChanged)
    Q_PROPERTY(qint64 eventsToday READ eventsToday NOTIFY dataChanged)
    Q_PROPERTY(QString eventChangeText READ eventChangeText NOTIFY dataChanged)
    Q_PROPERTY(bool eventsRising READ eventsRising NOTIFY dataChanged)
    Q_PROPERTY(QString eventPercentText READ eventPercentText NOTIFY dataChanged)
    Q_PROPERTY(bool isLoadingAnalytics READ isLoadingAnalytics NOTIFY dataChanged)
    Q_PROPERTY(QVariantList topEventRows READ topEventRows NOTIFY dataChanged)
    Q_PROPERTY(QString sessionsTodayText READ sessionsTodayText NOTIFY dataChanged)
    Q_PROPERTY(QString avgSessionDurationText READ avgSessionDurationText NOTIFY dataChanged)
    Q_PROPERTY(qint64 sessionErrorCount READ sessionErrorCount NOTIFY dataChanged)
    Q_PROPERTY(bool hasRecordings READ hasRecordings NOTIFY dataChanged)
    Q_PROPERTY(bool isLoadingRecordings READ isLoadingRecordings NOTIFY dataChanged)
    Q_PROPERTY(QVariantList funnelRows READ funnelRows NOTIFY dataChanged)
    Q_PROPERTY(QString overallConversionText READ overallConversionText NOTIFY dataChanged)
    Q_PROPERTY(bool overallConversionIsLow READ overallConversionIsLow NOTIFY dataChanged)
    Q_PROPERTY(QVariantList insightRows READ insightRows NOTIFY dataChanged)
    Q_PROPERTY(QVariantList surveyRows READ surveyRows NOTIFY dataChanged)
    Q_PROPERTY(bool hasSurveys READ hasSurveys NOTIFY dataChanged)
    Q_PROPERTY(bool isLoadingSurveys READ isLoadingSurveys NOTIFY dataChanged)
    Q_PROPERTY(QVariantList experimentRows READ experimentRows NOTIFY dataChanged)
    Q_PROPERTY(int runningExperimentCount READ runningExperimentCount NOTIFY dataChanged)
    Q_PROPERTY(QString experimentSummary READ experimentSummary NOTIFY dataChanged)
    Q_PROPERTY(bool hasExperiments READ hasExperiments NOTIFY dataChanged)
    Q_PROPERTY(bool isLoadingExperiments READ isLoadingExperiments NOTIFY dataChanged)
    Q_PROPERTY(QVariantList dauPoints READ dauPoints NOTIFY dataChanged)
    Q_PROPERTY(QVariantList dauAxisMarks READ dauAxisMarks NOTIFY dataChanged)
    Q_PROPERTY(QVariantList activeFlagRows READ activeFlagRows NOTIFY dataChanged)
    Q_PROPERTY(QVariantList allFlagRows READ allFlagRows NOTIFY dataChanged)
    Q_PROPERTY(bool hasFlags READ hasFlags NOTIFY dataChanged)
    Q_PROPERTY(int activeFlagCount READ activeFlagCount NOTIFY dataChanged)
    Q_PROPERTY(bool isLoadingFlags READ isLoadingFlags NOTIFY dataChanged)
    Q_PROPERTY(QVariantList retentionRows READ retentionRows NOTIFY dataChanged)
    Q_PROPERTY(int retentionColumnCount READ retentionColumnCount NOTIFY dataChanged)
    Q_PROPERTY(bool isLoadingRetention READ isLoadingRetention NOTIFY dataChanged)
    Q_PROPERTY(QVariantList savedInsightRows READ savedInsightRows NOTIFY dataChanged)
    Q_PROPERTY(int insightCount READ insightCount NOTIFY dataChanged)

public:
    enum class Form { emptyState, overlay, statusLine };

    // Over the shared client and registry, or those setSources put in their place.
    explicit PostHogCardModel(QObject* parent = nullptr);
    PostHogCardModel(PostHogService* service, data::IntegrationsService* registry, QObject* parent = nullptr);

    // The client and registry models made by QML use (tests and screenshots); null restores the shared ones.
    static void setSources(PostHogService* service, data::IntegrationsService* registry);

    [[nodiscard]] QString component() const { return m_component; }
    void setComponent(const QString& component);
    [[nodiscard]] bool active() const { return m_active; }
    void setActive(bool active);
    [[nodiscard]] bool connected() const { return m_connected; }

    // The not-connected form of a component identifier (overlay for an unknown one).
    [[nodiscard]] static Form formOf(const QString& component);

    [[nodiscard]] qint64 dauToday() const { return m_service ? m_service->dauToday() : 0; }
    [[nodiscard]] qint64 dauYesterday() const { return m_service ? m_service->dauYesterday() : 0; }
    // today minus yesterday: "+20", "-5", "" when equal.
    [[nodiscard]] QString dauChangeText() const;
    // 1 rising, -1 falling, 0 equal.
    [[nodiscard]] int dauTrend() const;
    [[nodiscard]] qint64 eventHourlyCount() const { return m_service ? m_service->eventHourlyCount() : 0; }
    // "1.2K/hr".
    [[nodiscard]] QString eventHourlyText() const;

    [[nodiscard]] qint64 eventsToday() const { return m_service ? m_service->eventsToday() : 0; }
    // Today's events minus yesterday's: "+57", "+0", "-4".
    [[nodiscard]] QString eventChangeText() const;
    [[nodiscard]] bool eventsRising() const;
    // The size of the change, "57.1%"; empty when there is none.
    [[nodiscard]] QString eventPercentText() const;
    [[nodiscard]] bool isLoadingAnalytics() const { return m_service && m_service->isLoadingAnalytics(); }

    // The first six top events: [{id, place, name, countText, fraction}], the
    // fraction against the first (most frequent) one.
    [[nodiscard]] QVariantList topEventRows() const;

    // "1 sessions": the word stays plural.
    [[nodiscard]] QString sessionsTodayText() const;
    [[nodiscard]] QString avgSessionDurationText() const { return m_service ? m_service->avgSessionDurationText() : QString(); }
    [[nodiscard]] qint64 sessionErrorCount() const { return m_service ? m_service->sessionErrorCount() : 0; }
    [[nodiscard]] bool hasRecordings() const { return m_service && !m_service->recordings().isEmpty(); }
    [[nodiscard]] bool isLoadingRecordings() const { return m_service && m_service->isLoadingRecordings(); }

    // One block per funnel step: [{id, name, countText, percentText, fraction, weak}],
    // weak when more than half dropped off at the step.
    [[nodiscard]] QVariantList funnelRows() const;
    // The last step's conversion as "45.3%" or "7.25%"; empty without a funnel.
    [[nodiscard]] QString overallConversionText() const;
    // 0.1 or below: the warning colour.
    [[nodiscard]] bool overallConversionIsLow() const;
    // The first four saved insights: [{id, name, favorited, when}].
    [[nodiscard]] QVariantList insightRows() const;
    // The running surveys: [{id, name, typeText, started, active}], "started"
    // being "Started 3 days ago" or empty when the start date does not read.
    [[nodiscard]] QVariantList surveyRows() const;
    [[nodiscard]] bool hasSurveys() const { return m_service && !m_service->surveys().isEmpty(); }
    [[nodiscard]] bool isLoadingSurveys() const { return m_service && m_service->isLoadingSurveys(); }
    // "Refresh": one survey load, whatever the service holds.
    Q_INVOKABLE void reloadSurveys();
    // The first four running experiments: [{id, name, flagKey, status, tone}],
    // tone "success", "warning" or "secondary".
    [[nodiscard]] QVariantList experimentRows() const;
    [[nodiscard]] int runningExperimentCount() const;
    // "2 running, 5 completed".
    [[nodiscard]] QString experimentSummary() const;
    [[nodiscard]] bool hasExperiments() const { return m_service && !m_service->experiments().isEmpty(); }
    [[nodiscard]] bool isLoadingExperiments() const { return m_service && m_service->isLoadingExperiments(); }
    // "Refresh": one experiments load.
    Q_INVOKABLE void reloadExperiments();
    // A fraction as a percentage: one decimal from 10 %, else two.
    [[nodiscard]] static QString percentText(double fraction);
    // A step count: "2.5M", "12,345" or plain digits below 1,000.
    [[nodiscard]] static QString stepCountText(qint64 count);

    // The DAU series for the charts: [{label, value}], oldest first.
    [[nodiscard]] QVariantList dauPoints() const;
    // The DAU chart's value marks, [{value, label}]: from 0 in even, round
    // steps to at least the largest value; the last one tops the chart.
    [[nodiscard]] QVariantList dauAxisMarks() const;
    [[nodiscard]] static QList<double> axisMarks(double largest);
    // A value mark's label: the value cut to a whole number ("2" for 2.5).
    [[nodiscard]] static QString axisMarkLabel(const QVariant& value);

    // The flag widget's rows: [{id, key, active, multivariate, rolloutText,
    // variantsText}], the live flags or all that are not deleted.
    [[nodiscard]] QVariantList activeFlagRows() const;
    [[nodiscard]] QVariantList allFlagRows() const;
    [[nodiscard]] bool hasFlags() const { return m_service && !m_service->featureFlags().isEmpty(); }
    [[nodiscard]] int activeFlagCount() const { return m_service ? int(m_service->activeFlags().size()) : 0; }
    [[nodiscard]] bool isLoadingFlags() const { return m_service && m_service->isLoadingFlags(); }
    // "Refresh": one flag load, whatever the service holds.
    Q_INVOKABLE void reloadFlags();

    // The retention grid: [{id, title, cells: [{present, text, strength}]}],
    // every row padded with absent cells to retentionColumnCount.
    [[nodiscard]] QVariantList retentionRows() const;
    // The most values any cohort has.
    [[nodiscard]] int retentionColumnCount() const;
    [[nodiscard]] bool isLoadingRetention() const { return m_service && m_service->isLoadingRetention(); }
    // A share as a whole percentage, cut rather than rounded: 0.29 reads "28%".
    [[nodiscard]] static QString retentionCellText(double value);
    // The tile's opacity: 0.05 for nothing retained to 0.65 for everyone.
    [[nodiscard]] static double retentionCellStrength(double value);

    // The insight widget's rows: favourites first, six at most, [{id, name, favorited, when}].
    [[nodiscard]] QVariantList savedInsightRows() const;
    [[nodiscard]] int insightCount() const { return m_service ? int(m_service->insightTitles().size()) : 0; }

    // The appear-time step: the component's load when its value is missing.
    QCoro::Task<> loadIfMissing(std::stop_token stop = {});

    // "Connect PostHog": the integrations section, nothing else.
    Q_INVOKABLE void connectPostHog() const;
    // "Sync": one analytics load, whatever the list holds.
    Q_INVOKABLE void syncAnalytics();

signals:
    void componentChanged();
    void activeChanged();
    void connectedChanged();
    void dataChanged();

private:
    [[nodiscard]] QVariantList flagRows(const QList<PHFeatureFlag>& flags) const;
    [[nodiscard]] QVariantMap insightRow(const PHInsightTitle& insight, const QDateTime& now) const;
    void readConnection();
    void restartTask();

    QPointer<PostHogService> m_service;
    QPointer<data::IntegrationsService> m_registry;
    QString m_component;
    bool m_active = false;
    bool m_connected = false;
    TaskHandle m_task;
};

} // namespace pellory::posthog
