#pragma once

// The sixteen Sentry dashboard components share one frame: the connected test,
// the not-connected form (overlay or own texts), and an appear-time task that
// starts the component's one load only when the value it reads is still
// missing. SentryCardModel is that frame plus the figures the components
// show, worded for QML. The data stays in the shared SentryService: a failed
// load keeps what it holds and nothing here shows an error.
//
// The overlay components (badges and the five widgets) run their task each
// time they come on screen and again when Sentry connects while they are
// shown; the cards with own texts only when they come on screen.
//
// Colours are tone names: "hvSuccess", "hvWarning", "hvDanger",
// "secondary", "dim" (secondary at 40 %) or "#RRGGBB".

#include "core/async/TaskHandle.h"
#include "integrations/sentry/SentryService.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace pellory::data {
class IntegrationsService;
}

namespace pellory::sentry {

class SentryCardModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The component identifier, such as "sentry-crash-free-badge"; set once.
    Q_PROPERTY(QString component READ component WRITE setComponent NOTIFY componentChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(bool connected READ connected NOTIFY connectedChanged)

    // Alert rules
    Q_PROPERTY(int alertRuleCount READ alertRuleCount NOTIFY dataChanged)
    Q_PROPERTY(bool isLoadingAlerts READ isLoadingAlerts NOTIFY dataChanged)
    Q_PROPERTY(QString alertHeaderTone READ alertHeaderTone NOTIFY dataChanged)
    Q_PROPERTY(QVariantList alertRows READ alertRows NOTIFY dataChanged)
    Q_PROPERTY(QString alertMoreText READ alertMoreText NOTIFY dataChanged)

    // Crash-free rates
    Q_PROPERTY(bool hasSessionRate READ hasSessionRate NOTIFY dataChanged)
    Q_PROPERTY(bool isLoadingSession READ isLoadingSession NOTIFY dataChanged)
    Q_PROPERTY(QString crashFreeBadgeText READ crashFreeBadgeText NOTIFY dataChanged)
    Q_PROPERTY(QString crashFreeBadgeTone READ crashFreeBadgeTone NOTIFY dataChanged)
    Q_PROPERTY(QVariantMap sessionRing READ sessionRing NOTIFY dataChanged)
    Q_PROPERTY(QVariantMap userRing READ userRing NOTIFY dataChanged)
    Q_PROPERTY(QString sessionsText READ sessionsText NOTIFY dataChanged)

    // Cron monitors
    Q_PROPERTY(int monitorCount READ monitorCount NOTIFY dataChanged)
    Q_PROPERTY(bool isLoadingMonitors READ isLoadingMonitors NOTIFY dataChanged)
    Q_PROPERTY(int cronHealthyCount READ cronHealthyCount NOTIFY dataChanged)
    Q_PROPERTY(int cronUnhealthyCount READ cronUnhealthyCount NOTIFY dataChanged)
    Q_PROPERTY(QString cronHeaderTone READ cronHeaderTone NOTIFY dataChanged)
    Q_PROPERTY(QString cronBadgeText READ cronBadgeText NOTIFY dataChanged)
    Q_PROPERTY(QString cronBadgeTone READ cronBadgeTone NOTIFY dataChanged)
    Q_PROPERTY(QVariantList cronCells READ cronCells NOTIFY dataChanged)
    Q_PROPERTY(QString cronMoreText READ cronMoreText NOTIFY dataChanged)

    // Unresolved issues: badge and stat card
    Q_PROPERTY(bool isLoadingIssues READ isLoadingIssues NOTIFY dataChanged)
    Q_PROPERTY(QString errorBadgeText READ errorBadgeText NOTIFY dataChanged)
    Q_PROPERTY(QString errorBadgeTone READ errorBadgeTone NOTIFY dataChanged)
    Q_PROPERTY(QString statFigureText READ statFigureText NOTIFY dataChanged)
    Q_PROPERTY(QString statFigureTone READ statFigureTone NOTIFY dataChanged)
    Q_PROPERTY(bool statPlaceholder READ statPlaceholder NOTIFY dataChanged)
    Q_PROPERTY(QString statStatusText READ statStatusText NOTIFY dataChanged)
    Q_PROPERTY(QString statStatusTone READ statStatusTone NOTIFY dataChanged)
    Q_PROPERTY(QString unresolvedText READ unresolvedText NOTIFY dataChanged)
    Q_PROPERTY(QString unresolvedTone READ unresolvedTone NOTIFY dataChanged)
    Q_PROPERTY(QVariantList levelBars READ levelBars NOTIFY dataChanged)

    // Error trend
    Q_PROPERTY(int trendPointCount READ trendPointCount NOTIFY dataChanged)
    Q_PROPERTY(bool isLoadingTrend READ isLoadingTrend NOTIFY dataChanged)
    Q_PROPERTY(QVariantList trendPoints READ trendPoints NOTIFY dataChanged)
    Q_PROPERTY(QString trendTotalText READ trendTotalText NOTIFY dataChanged)
    Q_PROPERTY(QString trendPeakText READ trendPeakText NOTIFY dataChanged)
    Q_PROPERTY(QString trendAverageText READ trendAverageText NOTIFY dataChanged)
    Q_PROPERTY(QVariantList trendValueMarks READ trendValueMarks NOTIFY dataChanged)
    Q_PROPERTY(QVariantList trendDayMarks READ trendDayMarks NOTIFY dataChanged)

    // Issue list: the widget's own view state and what it shows
    Q_PROPERTY(QString levelFilter READ levelFilter WRITE setLevelFilter NOTIFY viewStateChanged)
    Q_PROPERTY(bool sortByCount READ sortByCount WRITE setSortByCount NOTIFY viewStateChanged)
    Q_PROPERTY(int issueCount READ issueCount NOTIFY dataChanged)
    Q_PROPERTY(int shownIssueCount READ shownIssueCount NOTIFY shownChanged)
    Q_PROPERTY(QVariantList levelChips READ levelChips NOTIFY shownChanged)
    Q_PROPERTY(QVariantList issueRows READ issueRows NOTIFY shownChanged)
    Q_PROPERTY(QVariantList recentRows READ recentRows NOTIFY shownChanged)

    // Transaction performance
    Q_PROPERTY(int perfRowCount READ perfRowCount NOTIFY dataChanged)
    Q_PROPERTY(bool isLoadingPerformance READ isLoadingPerformance NOTIFY dataChanged)
    Q_PROPERTY(QVariantList perfRows READ perfRows NOTIFY dataChanged)
    Q_PROPERTY(QVariantList vitalsRows READ vitalsRows NOTIFY dataChanged)
    Q_PROPERTY(QVariantList vitalsPills READ vitalsPills NOTIFY dataChanged)

    // Releases
    Q_PROPERTY(int releaseCount READ releaseCount NOTIFY dataChanged)
    Q_PROPERTY(bool isLoadingReleases READ isLoadingReleases NOTIFY dataChanged)
    Q_PROPERTY(QVariantMap latestRelease READ latestRelease NOTIFY dataChanged)
    Q_PROPERTY(QVariantList timelineRows READ timelineRows NOTIFY dataChanged)

    // Quota usage
    Q_PROPERTY(int quotaCategoryCount READ quotaCategoryCount NOTIFY dataChanged)
    Q_PROPERTY(bool isLoadingStats READ isLoadingStats NOTIFY dataChanged)
    Q_PROPERTY(QString quotaTotalText READ quotaTotalText NOTIFY dataChanged)
    Q_PROPERTY(QVariantList quotaRows READ quotaRows NOTIFY dataChanged)

public:
    enum class Form { ownTexts, overlay, figureOnly };

    // Over the shared client, or the one setSource put in its place.
    explicit SentryCardModel(QObject* parent = nullptr);
    explicit SentryCardModel(SentryService* service, QObject* parent = nullptr);

    // The client models made by QML use (tests and screenshots); null restores the shared one.
    static void setSource(SentryService* service);

    // The sixteen identifiers, in the factory's order.
    [[nodiscard]] static const QStringList& components();
    // The not-connected form of an identifier (own texts for an unknown one).
    [[nodiscard]] static Form formOf(const QString& component);

    [[nodiscard]] QString component() const { return m_component; }
    void setComponent(const QString& component);
    [[nodiscard]] bool active() const { return m_active; }
    void setActive(bool active);
    [[nodiscard]] bool connected() const { return m_connected; }

    [[nodiscard]] int alertRuleCount() const;
    [[nodiscard]] bool isLoadingAlerts() const { return m_service && m_service->isLoadingAlerts(); }
    // Danger as soon as any held rule has a critical trigger, connected or not.
    [[nodiscard]] QString alertHeaderTone() const;
    // The first five rules: [{id, name, aggregate, critical, warning, tone, windowText}].
    [[nodiscard]] QVariantList alertRows() const;
    // "+ 1 more rules" from six rules on, else empty.
    [[nodiscard]] QString alertMoreText() const;
    [[nodiscard]] static QString alertRuleTone(const SentryMetricAlertRule& rule);

    [[nodiscard]] bool hasSessionRate() const { return m_service && m_service->crashFreeSession().has_value(); }
    [[nodiscard]] bool isLoadingSession() const { return m_service && m_service->isLoadingSession(); }
    // "Sentry Crash-Free", "—" or "99.95% crash-free".
    [[nodiscard]] QString crashFreeBadgeText() const;
    [[nodiscard]] QString crashFreeBadgeTone() const;
    // {valueText, tone, fraction}: "—", "secondary" and 0 without a rate; the
    // fraction is cut to 0..1, the text is not.
    [[nodiscard]] QVariantMap sessionRing() const;
    [[nodiscard]] QVariantMap userRing() const;
    [[nodiscard]] static QVariantMap ring(std::optional<double> rate);
    // "1.5K", "2.5M", "1000"; empty for no sessions.
    [[nodiscard]] QString sessionsText() const;

    [[nodiscard]] int monitorCount() const { return m_service ? int(m_service->monitors().size()) : 0; }
    [[nodiscard]] bool isLoadingMonitors() const { return m_service && m_service->isLoadingMonitors(); }
    // Healthy: status exactly "ok" or "active"; every other status is unhealthy.
    [[nodiscard]] int cronHealthyCount() const;
    [[nodiscard]] int cronUnhealthyCount() const;
    // From the held monitors, connected or not.
    [[nodiscard]] QString cronHeaderTone() const;
    // "Sentry Crons", "no crons" or "2/5 crons OK".
    [[nodiscard]] QString cronBadgeText() const;
    [[nodiscard]] QString cronBadgeTone() const;
    // The first eight monitors: [{id, name, icon, tone}].
    [[nodiscard]] QVariantList cronCells() const;
    // "+ 1 more monitors" from nine monitors on, else empty.
    [[nodiscard]] QString cronMoreText() const;

    [[nodiscard]] bool isLoadingIssues() const { return m_service && m_service->isLoadingIssues(); }
    // "Sentry Errors", "0 errors", "1 error", "12 errors".
    [[nodiscard]] QString errorBadgeText() const;
    [[nodiscard]] QString errorBadgeTone() const;
    // The worst level among all held issues: success without issues, then
    // danger for an exact "fatal", orange for an exact "error", else warning.
    [[nodiscard]] QString issueCountTone() const;
    [[nodiscard]] QString statFigureText() const;
    [[nodiscard]] QString statFigureTone() const;
    // Loading with no issues held: the figure is drawn as a placeholder shape.
    [[nodiscard]] bool statPlaceholder() const;
    [[nodiscard]] QString statStatusText() const;
    [[nodiscard]] QString statStatusTone() const;

    [[nodiscard]] int trendPointCount() const { return m_service ? int(m_service->errorTrend().size()) : 0; }
    [[nodiscard]] bool isLoadingTrend() const { return m_service && m_service->isLoadingTrend(); }
    // [{x: milliseconds since 1970, y: count}] in the client's order.
    [[nodiscard]] QVariantList trendPoints() const;
    // Sum, largest count and the sum divided by the points (remainder
    // dropped), as compact counts: "1.2K", "999", "2".
    [[nodiscard]] QString trendTotalText() const;
    [[nodiscard]] QString trendPeakText() const;
    [[nodiscard]] QString trendAverageText() const;
    // The value axis: [{value, label}] from 0 in round whole steps to at
    // least the peak; the last mark tops the chart.
    [[nodiscard]] QVariantList trendValueMarks() const;
    [[nodiscard]] static QList<qint64> valueMarks(qint64 largest);
    // The date axis: [{value: milliseconds, label: "Jan 5"}] every third day from the first point.
    [[nodiscard]] QVariantList trendDayMarks() const;
    // The refresh button: one trend load, whatever the client holds.
    Q_INVOKABLE void refreshTrend();

    // Empty for every level.
    [[nodiscard]] QString levelFilter() const { return m_levelFilter; }
    void setLevelFilter(const QString& level);
    [[nodiscard]] bool sortByCount() const { return m_sortByCount; }
    void setSortByCount(bool byCount);
    [[nodiscard]] int issueCount() const { return m_service ? int(m_service->issues().size()) : 0; }
    // The unresolved issues of the filter's level, most events first or last
    // seen first (an unreadable time last); equal ones keep the client's order.
    [[nodiscard]] QList<SentryIssue> shownIssues() const;
    [[nodiscard]] int shownIssueCount() const { return int(shownIssues().size()); }
    // "All" then a chip per level with unresolved issues: [{label, level, tone, selected}].
    [[nodiscard]] QVariantList levelChips() const;
    // [{id, title, culprit, levelIcon, levelTone, assignee, sparkline, countText,
    //   userCountText, lastSeen, last}], the sparkline as points in a 60 by 16 frame.
    [[nodiscard]] QVariantList issueRows() const;
    // The five unresolved issues seen last, latest first; equal times keep the client's order.
    [[nodiscard]] QList<SentryIssue> recentIssues() const;
    // [{id, title, culprit, levelIcon, levelTone, countText, lastSeen}]
    [[nodiscard]] QVariantList recentRows() const;
    // A level chip pressed: that level, or every level when it was already chosen.
    Q_INVOKABLE void pressLevel(const QString& level);
    // The refresh button: one issue load, whatever the client holds.
    Q_INVOKABLE void refreshIssues();
    // The sparkline of `values` in a w by h frame: the lowest value on the
    // bottom edge, one unit of height at least per frame height.
    [[nodiscard]] static QVariantList sparklinePoints(const QVariantList& values, double w, double h);

    [[nodiscard]] int perfRowCount() const { return m_service ? int(m_service->performanceRows().size()) : 0; }
    [[nodiscard]] bool isLoadingPerformance() const { return m_service && m_service->isLoadingPerformance(); }
    // Every loaded transaction in the client's order: [{transaction, countText,
    // p50Text, p95Text, p95Tone, failText, failTone, last}].
    [[nodiscard]] QVariantList perfRows() const;
    // The page loads (a "/" in the name, or a name starting "get" or "post"
    // in any case), else every transaction; the first eight.
    [[nodiscard]] QList<SentryPerfRow> vitalsShown() const;
    // By p50: "Good" to 200 ms, "Needs Improvement" to 500 ms, else "Poor".
    [[nodiscard]] static QString vitalsRating(double p50);
    // [{transaction, rating, ratingTone, p50Text, p75Text, p95Text, p95Tone, last}],
    // p75 being the mean of p50 and p95.
    [[nodiscard]] QVariantList vitalsRows() const;
    // Good, Needs Work, Poor: [{label, count, tone}].
    [[nodiscard]] QVariantList vitalsPills() const;
    // The refresh buttons of the performance and web vitals widgets.
    Q_INVOKABLE void refreshPerformance();

    [[nodiscard]] int releaseCount() const { return m_service ? int(m_service->releases().size()) : 0; }
    [[nodiscard]] bool isLoadingReleases() const { return m_service && m_service->isLoadingReleases(); }
    // The client's first release: {version, dateText, projects, commits,
    // deploys, newIssues, newIssuesTone, deployedTo}; empty without releases.
    [[nodiscard]] QVariantMap latestRelease() const;

    // The first ten releases: [{version, isFirst, dateText, projects, commitsText,
    // deploysText, issuesText, issuesIcon, issuesTone, environment, last}];
    // an empty text leaves its label out.
    [[nodiscard]] QVariantList timelineRows() const;
    // The timeline's refresh button: one release load, whatever the client holds.
    Q_INVOKABLE void refreshReleases();

    [[nodiscard]] int quotaCategoryCount() const { return m_service ? int(m_service->quotaCategories().size()) : 0; }
    [[nodiscard]] bool isLoadingStats() const { return m_service && m_service->isLoadingStats(); }
    // The accepted events of every category, "1.5K"; empty when there are none.
    [[nodiscard]] QString quotaTotalText() const;
    // One row per category in the client's order: [{category, label, tone,
    // fraction, countText}], the fraction against the busiest category.
    [[nodiscard]] QVariantList quotaRows() const;

    // The unresolved card's header figure: the client's count, danger unless 0.
    [[nodiscard]] QString unresolvedText() const;
    [[nodiscard]] QString unresolvedTone() const;
    // Fatal, Error, Warning, Info: [{label, count, countText, fraction, tone, icon}],
    // each against the four counts' sum (1 when there are none).
    [[nodiscard]] QVariantList levelBars() const;

    // The appear-time step: the component's load when its value is missing.
    QCoro::Task<> loadIfMissing(std::stop_token stop = {});

    // "Connect Sentry": the integrations section, nothing else.
    Q_INVOKABLE void connectSentry() const;

signals:
    void componentChanged();
    void activeChanged();
    void connectedChanged();
    void dataChanged();
    void viewStateChanged();
    // The issue list's rows or chips may differ.
    void shownChanged();

private:
    [[nodiscard]] data::IntegrationsService* registry() const;
    void readConnection();
    void restartTask();

    QPointer<SentryService> m_service;
    QString m_component;
    bool m_active = false;
    bool m_connected = false;
    QString m_levelFilter;
    bool m_sortByCount = true;
    TaskHandle m_task;
};

} // namespace pellory::sentry
