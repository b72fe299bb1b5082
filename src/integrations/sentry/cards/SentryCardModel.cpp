#include "integrations/sentry/cards/SentryCardModel.h"

#include "core/format/CFormat.h"
#include "core/text/WordCase.h"
#include "core/time/RelativeTime.h"
#include "data/integrations/IntegrationsService.h"
#include "integrations/sentry/SentryDetailFigures.h"
#include "state/AppState.h"

#include <QHash>
#include <QLocale>
#include <QPointF>
#include <QVariantMap>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace pellory::sentry {

namespace {

QPointer<SentryService>& serviceOverride()
{
    static QPointer<SentryService> service;
    return service;
}

enum class Fetch { alerts, session, monitors, issues, trend, quota, performance, releases };

struct ComponentRule {
    const char* id;
    SentryCardModel::Form form;
    Fetch fetch;
};

using Form = SentryCardModel::Form;

// The factory's identifiers with their not-connected form and their one load.
constexpr ComponentRule kRules[] = {
    {"sentry-alert-status-card", Form::ownTexts, Fetch::alerts},
    {"sentry-crash-free-badge", Form::overlay, Fetch::session},
    {"sentry-crash-free-card", Form::ownTexts, Fetch::session},
    {"sentry-cron-badge", Form::overlay, Fetch::monitors},
    {"sentry-cron-health-card", Form::ownTexts, Fetch::monitors},
    {"sentry-error-badge", Form::overlay, Fetch::issues},
    {"sentry-errors-stat", Form::figureOnly, Fetch::issues},
    {"sentry-error-trend-widget", Form::overlay, Fetch::trend},
    {"sentry-quota-usage-card", Form::ownTexts, Fetch::quota},
    {"sentry-issue-list-widget", Form::overlay, Fetch::issues},
    {"sentry-recent-error-card", Form::ownTexts, Fetch::issues},
    {"sentry-performance-widget", Form::overlay, Fetch::performance},
    {"sentry-web-vitals-widget", Form::overlay, Fetch::performance},
    {"sentry-release-card", Form::ownTexts, Fetch::releases},
    {"sentry-release-timeline-widget", Form::overlay, Fetch::releases},
    {"sentry-unresolved-card", Form::ownTexts, Fetch::issues},
};

const ComponentRule* ruleOf(const QString& component)
{
    for (const ComponentRule& rule : kRules)
        if (component == QLatin1StringView(rule.id))
            return &rule;
    return nullptr;
}

// The rate colour of the badge dot and the rings: inclusive bounds on the raw fraction.
QString rateTone(double rate)
{
    return headerCrashFreeColor(rate);
}

} // namespace

void SentryCardModel::setSource(SentryService* service)
{
    serviceOverride() = service;
}

const QStringList& SentryCardModel::components()
{
    static const QStringList ids = [] {
        QStringList list;
        for (const ComponentRule& rule : kRules)
            list.append(QString::fromLatin1(rule.id));
        return list;
    }();
    return ids;
}

SentryCardModel::Form SentryCardModel::formOf(const QString& component)
{
    const ComponentRule* rule = ruleOf(component);
    return rule ? rule->form : Form::ownTexts;
}

SentryCardModel::SentryCardModel(QObject* parent)
    : SentryCardModel(serviceOverride() ? serviceOverride().data() : &SentryService::shared(), parent)
{
}

SentryCardModel::SentryCardModel(SentryService* service, QObject* parent)
    : QObject(parent)
    , m_service(service)
{
    if (data::IntegrationsService* reg = registry()) {
        connect(reg, &data::IntegrationsService::connectionsChanged, this, &SentryCardModel::readConnection);
        m_connected = reg->isConnected(data::IntegrationType::sentry);
    }
    if (!m_service)
        return;
    for (auto signal : {&SentryService::issuesChanged, &SentryService::unresolvedCountChanged,
                        &SentryService::isLoadingIssuesChanged, &SentryService::crashFreeSessionChanged,
                        &SentryService::crashFreeUserChanged, &SentryService::totalSessionsChanged,
                        &SentryService::isLoadingSessionChanged, &SentryService::releasesChanged,
                        &SentryService::isLoadingReleasesChanged, &SentryService::monitorsChanged,
                        &SentryService::isLoadingMonitorsChanged, &SentryService::alertRulesChanged,
                        &SentryService::isLoadingAlertsChanged, &SentryService::quotaCategoriesChanged,
                        &SentryService::isLoadingStatsChanged, &SentryService::performanceRowsChanged,
                        &SentryService::isLoadingPerformanceChanged, &SentryService::errorTrendChanged,
                        &SentryService::isLoadingTrendChanged})
        connect(m_service, signal, this, &SentryCardModel::dataChanged);
    connect(m_service, &SentryService::issuesChanged, this, &SentryCardModel::shownChanged);
}

data::IntegrationsService* SentryCardModel::registry() const
{
    return m_service ? m_service->registry() : nullptr;
}

void SentryCardModel::setComponent(const QString& component)
{
    if (component == m_component)
        return;
    m_component = component;
    emit componentChanged();
    restartTask();
}

void SentryCardModel::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    emit activeChanged();
    if (m_active)
        restartTask();
    else
        m_task.cancel();
}

void SentryCardModel::readConnection()
{
    const bool connected = registry() && registry()->isConnected(data::IntegrationType::sentry);
    if (connected == m_connected)
        return;
    m_connected = connected;
    emit connectedChanged();
    emit dataChanged();
    // Only an overlay component's task hangs on the connected choice; it
    // starts once the registry has finished this change (settings may follow the flag).
    if (formOf(m_component) == Form::overlay) {
        if (m_connected)
            QMetaObject::invokeMethod(this, [this] { if (m_connected) restartTask(); }, Qt::QueuedConnection);
        else
            m_task.cancel();
    }
}

void SentryCardModel::restartTask()
{
    m_task.cancel();
    if (!m_active || !ruleOf(m_component))
        return;
    QPointer<SentryCardModel> self(this);
    m_task = TaskHandle::start("sentry card", [self](std::stop_token stop) -> QCoro::Task<> {
        if (self)
            co_await self->loadIfMissing(stop);
    });
}

QCoro::Task<> SentryCardModel::loadIfMissing(std::stop_token stop)
{
    const ComponentRule* rule = ruleOf(m_component);
    QPointer<SentryService> service = m_service;
    if (!rule || !service || !registry() || !registry()->isConnected(data::IntegrationType::sentry))
        co_return;
    switch (rule->fetch) {
    case Fetch::alerts:
        if (service->alertRules().isEmpty())
            co_await service->fetchAlertRules(stop);
        break;
    case Fetch::session:
        if (!service->crashFreeSession())
            co_await service->fetchSessionHealth(stop);
        break;
    case Fetch::monitors:
        if (service->monitors().isEmpty())
            co_await service->fetchMonitors(stop);
        break;
    case Fetch::issues:
        if (service->issues().isEmpty())
            co_await service->fetchIssues(stop);
        break;
    case Fetch::trend:
        if (service->errorTrend().isEmpty())
            co_await service->fetchErrorTrend(stop);
        break;
    case Fetch::quota:
        if (service->quotaCategories().isEmpty())
            co_await service->fetchQuotaStats(stop);
        break;
    case Fetch::performance:
        if (service->performanceRows().isEmpty())
            co_await service->fetchPerformance(stop);
        break;
    case Fetch::releases:
        if (service->releases().isEmpty())
            co_await service->fetchReleases(stop);
        break;
    }
}

// ---- alert rules ----

int SentryCardModel::alertRuleCount() const
{
    return m_service ? int(m_service->alertRules().size()) : 0;
}

QString SentryCardModel::alertHeaderTone() const
{
    return m_service && !m_service->criticalAlertRules().isEmpty() ? u"hvDanger"_s : u"hvSuccess"_s;
}

QString SentryCardModel::alertRuleTone(const SentryMetricAlertRule& rule)
{
    if (rule.hasCriticalTrigger())
        return u"hvDanger"_s;
    return rule.hasWarningTrigger() ? u"hvWarning"_s : u"hvSuccess"_s;
}

QVariantList SentryCardModel::alertRows() const
{
    QVariantList rows;
    if (!m_service)
        return rows;
    for (const SentryMetricAlertRule& rule : m_service->alertRules().mid(0, 5))
        rows.append(QVariantMap{{u"id"_s, rule.id},
                                {u"name"_s, rule.name},
                                {u"aggregate"_s, rule.aggregate},
                                {u"critical"_s, rule.hasCriticalTrigger()},
                                {u"warning"_s, rule.hasWarningTrigger()},
                                {u"tone"_s, alertRuleTone(rule)},
                                {u"windowText"_s, format::cFormat("%lldm", rule.timeWindow)}});
    return rows;
}

QString SentryCardModel::alertMoreText() const
{
    const qint64 more = qint64(alertRuleCount()) - 5;
    return more > 0 ? format::cFormat("+ %lld more rules", more) : QString();
}

// ---- crash-free rates ----

QString SentryCardModel::crashFreeBadgeText() const
{
    if (!m_connected)
        return u"Sentry Crash-Free"_s;
    if (!hasSessionRate())
        return u"\u2014"_s;
    return format::cFormat("%.2f%% crash-free", *m_service->crashFreeSession() * 100.0);
}

QString SentryCardModel::crashFreeBadgeTone() const
{
    if (!m_connected || !hasSessionRate())
        return u"dim"_s;
    return rateTone(*m_service->crashFreeSession());
}

QVariantMap SentryCardModel::ring(std::optional<double> rate)
{
    if (!rate)
        return {{u"valueText"_s, u"\u2014"_s}, {u"tone"_s, u"secondary"_s}, {u"fraction"_s, 0.0}};
    const double fraction = std::isfinite(*rate) ? std::clamp(*rate, 0.0, 1.0) : 0.0;
    return {{u"valueText"_s, format::cFormat("%.2f%%", *rate * 100.0)},
            {u"tone"_s, rateTone(*rate)},
            {u"fraction"_s, fraction}};
}

QVariantMap SentryCardModel::sessionRing() const
{
    return ring(m_service ? m_service->crashFreeSession() : std::nullopt);
}

QVariantMap SentryCardModel::userRing() const
{
    return ring(m_service ? m_service->crashFreeUser() : std::nullopt);
}

QString SentryCardModel::sessionsText() const
{
    const double sessions = m_service ? m_service->totalSessions() : 0.0;
    return sessions > 0 ? formatCompactNumber(sessions) : QString();
}

// ---- cron monitors ----

namespace {
bool isHealthy(const SentryCronMonitor& monitor)
{
    return monitor.status == "ok"_L1 || monitor.status == "active"_L1;
}
} // namespace

int SentryCardModel::cronHealthyCount() const
{
    if (!m_service)
        return 0;
    const QList<SentryCronMonitor>& monitors = m_service->monitors();
    return int(std::count_if(monitors.cbegin(), monitors.cend(), isHealthy));
}

int SentryCardModel::cronUnhealthyCount() const
{
    return m_service ? int(m_service->unhealthyMonitors().size()) : 0;
}

QString SentryCardModel::cronHeaderTone() const
{
    return cronUnhealthyCount() > 0 ? u"hvDanger"_s : u"hvSuccess"_s;
}

QString SentryCardModel::cronBadgeText() const
{
    if (!m_connected)
        return u"Sentry Crons"_s;
    if (monitorCount() == 0)
        return u"no crons"_s;
    return format::cFormat("%lld/%lld crons OK", qint64(cronHealthyCount()), qint64(monitorCount()));
}

QString SentryCardModel::cronBadgeTone() const
{
    if (!m_connected || monitorCount() == 0)
        return u"dim"_s;
    return cronHeaderTone();
}

QVariantList SentryCardModel::cronCells() const
{
    QVariantList cells;
    if (!m_service)
        return cells;
    for (const SentryCronMonitor& monitor : m_service->monitors().mid(0, 8))
        cells.append(QVariantMap{{u"id"_s, monitor.id},
                                 {u"name"_s, monitor.name},
                                 {u"icon"_s, monitor.statusIcon()},
                                 {u"tone"_s, monitor.statusColor()}});
    return cells;
}

QString SentryCardModel::cronMoreText() const
{
    const qint64 more = qint64(monitorCount()) - 8;
    return more > 0 ? format::cFormat("+ %lld more monitors", more) : QString();
}

// ---- unresolved issues ----

namespace {
// The fixed orange of error-level issues.
constexpr QStringView kErrorOrange = u"#E6661A";
} // namespace

QString SentryCardModel::issueCountTone() const
{
    if (!m_service || m_service->issues().isEmpty())
        return u"hvSuccess"_s;
    const QList<SentryIssue>& issues = m_service->issues();
    if (std::any_of(issues.cbegin(), issues.cend(), [](const SentryIssue& i) { return i.level == "fatal"_L1; }))
        return u"hvDanger"_s;
    if (std::any_of(issues.cbegin(), issues.cend(), [](const SentryIssue& i) { return i.level == "error"_L1; }))
        return kErrorOrange.toString();
    return u"hvWarning"_s;
}

QString SentryCardModel::errorBadgeText() const
{
    if (!m_connected)
        return u"Sentry Errors"_s;
    const qint64 n = m_service ? m_service->unresolvedCount() : 0;
    return format::cFormat(n == 1 ? "%lld error" : "%lld errors", n);
}

QString SentryCardModel::errorBadgeTone() const
{
    if (!m_connected)
        return u"dim"_s;
    if (!m_service || m_service->unresolvedCount() == 0)
        return u"hvSuccess"_s;
    // Issues counted but none held: the badge warns where the stat card does not.
    if (m_service->issues().isEmpty())
        return u"hvWarning"_s;
    return issueCountTone();
}

bool SentryCardModel::statPlaceholder() const
{
    return m_connected && m_service && m_service->isLoadingIssues() && m_service->issues().isEmpty();
}

QString SentryCardModel::statFigureText() const
{
    if (!m_connected || statPlaceholder() || !m_service)
        return u"\u2014"_s;
    return format::cFormat("%lld", m_service->unresolvedCount());
}

QString SentryCardModel::statFigureTone() const
{
    if (!m_connected || statPlaceholder() || !m_service)
        return u"tertiary"_s;
    return m_service->unresolvedCount() != 0 ? issueCountTone() : u"hvSuccess"_s;
}

QString SentryCardModel::statStatusText() const
{
    if (!m_connected)
        return u"not connected"_s;
    const qint64 n = m_service ? m_service->unresolvedCount() : 0;
    return n != 0 ? format::cFormat("%lld unresolved", n) : u"no open issues"_s;
}

QString SentryCardModel::statStatusTone() const
{
    if (!m_connected)
        return u"dim"_s;
    return m_service && m_service->unresolvedCount() != 0 ? issueCountTone() : u"hvSuccess"_s;
}

// ---- error trend ----

QVariantList SentryCardModel::trendPoints() const
{
    QVariantList points;
    if (!m_service)
        return points;
    for (const SentryErrorDataPoint& point : m_service->errorTrend())
        points.append(QVariantMap{{u"x"_s, double(point.date.toMSecsSinceEpoch())}, {u"y"_s, double(point.count)}});
    return points;
}

namespace {
struct TrendFigures {
    qint64 total = 0;
    qint64 peak = 0;
    qint64 average = 0;
};

TrendFigures trendFigures(const QList<SentryErrorDataPoint>& points)
{
    TrendFigures f;
    if (points.isEmpty())
        return f;
    f.peak = points.first().count;
    for (const SentryErrorDataPoint& point : points) {
        f.total += point.count;
        f.peak = std::max(f.peak, point.count);
    }
    f.average = f.total / qint64(points.size());
    return f;
}
} // namespace

QString SentryCardModel::trendTotalText() const
{
    return formatCount(m_service ? trendFigures(m_service->errorTrend()).total : 0);
}

QString SentryCardModel::trendPeakText() const
{
    return formatCount(m_service ? trendFigures(m_service->errorTrend()).peak : 0);
}

QString SentryCardModel::trendAverageText() const
{
    return formatCount(m_service ? trendFigures(m_service->errorTrend()).average : 0);
}

QList<qint64> SentryCardModel::valueMarks(qint64 largest)
{
    // Steps of 1, 2 or 5 times a power of ten, about four of them.
    if (largest <= 0)
        return {0, 1};
    qint64 step = 1;
    while (true) {
        bool found = false;
        for (const qint64 factor : {1, 2, 5}) {
            if (largest <= step * factor * 4) {
                step *= factor;
                found = true;
                break;
            }
        }
        if (found)
            break;
        step *= 10;
    }
    QList<qint64> marks{0};
    while (marks.last() < largest)
        marks.append(marks.last() + step);
    return marks;
}

QVariantList SentryCardModel::trendValueMarks() const
{
    QVariantList marks;
    for (const qint64 mark : valueMarks(m_service ? trendFigures(m_service->errorTrend()).peak : 0))
        marks.append(QVariantMap{{u"value"_s, double(mark)}, {u"label"_s, formatCount(mark)}});
    return marks;
}

QVariantList SentryCardModel::trendDayMarks() const
{
    QVariantList marks;
    if (!m_service || m_service->errorTrend().isEmpty())
        return marks;
    const QDateTime first = m_service->errorTrend().first().date;
    const QDateTime last = m_service->errorTrend().last().date;
    const QLocale locale;
    for (QDateTime day = first; day <= last; day = day.addDays(3))
        marks.append(QVariantMap{{u"value"_s, double(day.toMSecsSinceEpoch())},
                                 {u"label"_s, locale.toString(day.toLocalTime().date(), u"MMM d"_s)}});
    return marks;
}

void SentryCardModel::refreshTrend()
{
    QPointer<SentryService> service = m_service;
    startDetached("sentry trend refresh", [service]() -> QCoro::Task<> {
        if (service)
            co_await service->fetchErrorTrend();
    });
}

// ---- issue list ----

namespace {
// The row's sparkline frame.
constexpr double kSparklineWidth = 60;
constexpr double kSparklineHeight = 16;
} // namespace

void SentryCardModel::setLevelFilter(const QString& level)
{
    if (level == m_levelFilter)
        return;
    m_levelFilter = level;
    emit viewStateChanged();
    emit shownChanged();
}

void SentryCardModel::setSortByCount(bool byCount)
{
    if (byCount == m_sortByCount)
        return;
    m_sortByCount = byCount;
    emit viewStateChanged();
    emit shownChanged();
}

void SentryCardModel::pressLevel(const QString& level)
{
    setLevelFilter(m_levelFilter == level ? QString() : level);
}

namespace {
// Latest seen first; an unreadable time counts as the distant past. Stable.
void sortByRecency(QList<SentryIssue>& issues)
{
    QHash<QString, qint64> seen;
    for (const SentryIssue& issue : issues) {
        const std::optional<QDateTime> at = parseSentryTime(issue.lastSeen);
        seen.insert(issue.id, at ? at->toMSecsSinceEpoch() : std::numeric_limits<qint64>::min());
    }
    std::stable_sort(issues.begin(), issues.end(), [&seen](const SentryIssue& a, const SentryIssue& b) {
        return seen.value(a.id) > seen.value(b.id);
    });
}

QString lastSeenText(const SentryIssue& issue)
{
    const std::optional<QDateTime> lastSeen = parseSentryTime(issue.lastSeen);
    return lastSeen ? time::relativePhrase(*lastSeen, time::RelativePresentation::Named, time::RelativeUnits::Wide)
                    : QString();
}
} // namespace

QList<SentryIssue> SentryCardModel::shownIssues() const
{
    if (!m_service)
        return {};
    if (m_sortByCount)
        return filteredIssues(m_service->issues(), m_levelFilter);
    QList<SentryIssue> shown;
    for (const SentryIssue& issue : m_service->issues())
        if (issue.status == "unresolved"_L1 && (m_levelFilter.isEmpty() || issue.level == m_levelFilter))
            shown.append(issue);
    sortByRecency(shown);
    return shown;
}

QList<SentryIssue> SentryCardModel::recentIssues() const
{
    QList<SentryIssue> recent;
    if (!m_service)
        return recent;
    for (const SentryIssue& issue : m_service->issues())
        if (issue.status == "unresolved"_L1)
            recent.append(issue);
    sortByRecency(recent);
    return recent.mid(0, 5);
}

QVariantList SentryCardModel::recentRows() const
{
    QVariantList rows;
    for (const SentryIssue& issue : recentIssues())
        rows.append(QVariantMap{{u"id"_s, issue.id},
                                {u"title"_s, issue.title},
                                {u"culprit"_s, issue.culprit},
                                {u"levelIcon"_s, issue.levelIcon()},
                                {u"levelTone"_s, issue.levelColor()},
                                {u"countText"_s, format::cFormat("%lld", issue.countValue())},
                                {u"lastSeen"_s, lastSeenText(issue)}});
    return rows;
}

QVariantList SentryCardModel::levelChips() const
{
    QVariantList chips{QVariantMap{{u"label"_s, u"All"_s}, {u"level"_s, QString()}, {u"tone"_s, u"secondary"_s},
                                   {u"selected"_s, m_levelFilter.isEmpty()}}};
    if (!m_service)
        return chips;
    const QList<SentryIssue>& issues = m_service->issues();
    for (const char* level : {"fatal", "error", "warning", "info"}) {
        const QString name = QString::fromLatin1(level);
        const auto count = std::count_if(issues.cbegin(), issues.cend(), [&name](const SentryIssue& i) {
            return i.level == name && i.status == "unresolved"_L1;
        });
        if (count == 0)
            continue;
        chips.append(QVariantMap{{u"label"_s, capitalizedWords(name) + format::cFormat(" (%lld)", qint64(count))},
                                 {u"level"_s, name},
                                 {u"tone"_s, levelChipColor(name)},
                                 {u"selected"_s, m_levelFilter == name}});
    }
    return chips;
}

QVariantList SentryCardModel::issueRows() const
{
    QVariantList rows;
    const QList<SentryIssue> shown = shownIssues();
    for (const SentryIssue& issue : shown) {
        QVariantList series;
        for (const double value : issue.sparkline())
            series.append(value);
        const QVariantList sparkline = sparklinePoints(series, kSparklineWidth, kSparklineHeight);
        rows.append(QVariantMap{
            {u"id"_s, issue.id},
            {u"title"_s, issue.title},
            {u"culprit"_s, issue.culprit},
            {u"levelIcon"_s, issue.levelIcon()},
            {u"levelTone"_s, issue.levelColor()},
            {u"assignee"_s, issue.assignedTo ? issue.assignedTo->name : QString()},
            {u"sparkline"_s, sparkline},
            {u"countText"_s, format::cFormat("%lld", issue.countValue())},
            {u"userCountText"_s, format::cFormat("%lld", issue.userCount)},
            {u"lastSeen"_s, lastSeenText(issue)},
            {u"last"_s, issue.id == shown.last().id}});
    }
    return rows;
}

void SentryCardModel::refreshIssues()
{
    QPointer<SentryService> service = m_service;
    startDetached("sentry issues refresh", [service]() -> QCoro::Task<> {
        if (service)
            co_await service->fetchIssues();
    });
}

QVariantList SentryCardModel::sparklinePoints(const QVariantList& values, double w, double h)
{
    QVariantList points;
    if (values.isEmpty())
        return points;
    double low = values.first().toDouble();
    double high = low;
    for (const QVariant& value : values) {
        low = std::min(low, value.toDouble());
        high = std::max(high, value.toDouble());
    }
    const double range = std::max(1.0, high - low);
    const double step = w / double(std::max<qsizetype>(values.size() - 1, 1));
    for (qsizetype i = 0; i < values.size(); ++i)
        points.append(QPointF(double(i) * step, h - (values.at(i).toDouble() - low) / range * h));
    return points;
}

// ---- transaction performance ----

QVariantList SentryCardModel::perfRows() const
{
    QVariantList rows;
    if (!m_service)
        return rows;
    const QList<SentryPerfRow>& perf = m_service->performanceRows();
    for (const SentryPerfRow& row : perf)
        rows.append(QVariantMap{{u"transaction"_s, row.transaction},
                                {u"countText"_s, formatCount(row.count)},
                                {u"p50Text"_s, formatMilliseconds(row.p50)},
                                {u"p95Text"_s, formatMilliseconds(row.p95)},
                                {u"p95Tone"_s, latencyColor(row.p95)},
                                {u"failText"_s, format::cFormat("%.1f%%", row.failureRate * 100.0)},
                                {u"failTone"_s, failureColor(row.failureRate)},
                                {u"last"_s, row.transaction == perf.last().transaction}});
    return rows;
}

QList<SentryPerfRow> SentryCardModel::vitalsShown() const
{
    if (!m_service)
        return {};
    QList<SentryPerfRow> pageLoads;
    for (const SentryPerfRow& row : m_service->performanceRows()) {
        const QString lower = row.transaction.toLower();
        if (row.transaction.contains(u'/') || lower.startsWith("get"_L1) || lower.startsWith("post"_L1))
            pageLoads.append(row);
    }
    return (pageLoads.isEmpty() ? m_service->performanceRows() : pageLoads).mid(0, 8);
}

QString SentryCardModel::vitalsRating(double p50)
{
    if (p50 <= 200)
        return u"Good"_s;
    return p50 <= 500 ? u"Needs Improvement"_s : u"Poor"_s;
}

namespace {
QString ratingTone(const QString& rating)
{
    if (rating == "Good"_L1)
        return u"hvSuccess"_s;
    return rating == "Poor"_L1 ? u"hvDanger"_s : u"hvWarning"_s;
}
} // namespace

QVariantList SentryCardModel::vitalsRows() const
{
    QVariantList rows;
    const QList<SentryPerfRow> shown = vitalsShown();
    for (const SentryPerfRow& row : shown) {
        const QString rating = vitalsRating(row.p50);
        rows.append(QVariantMap{{u"transaction"_s, row.transaction},
                                {u"rating"_s, rating},
                                {u"ratingTone"_s, ratingTone(rating)},
                                {u"p50Text"_s, formatMilliseconds(row.p50)},
                                {u"p75Text"_s, formatMilliseconds((row.p50 + row.p95) * 0.5)},
                                {u"p95Text"_s, formatMilliseconds(row.p95)},
                                {u"p95Tone"_s, latencyColor(row.p95)},
                                {u"last"_s, row.transaction == shown.last().transaction}});
    }
    return rows;
}

QVariantList SentryCardModel::vitalsPills() const
{
    qint64 good = 0, middling = 0, poor = 0;
    for (const SentryPerfRow& row : vitalsShown()) {
        const QString rating = vitalsRating(row.p50);
        (rating == "Good"_L1 ? good : rating == "Poor"_L1 ? poor : middling) += 1;
    }
    return {QVariantMap{{u"label"_s, u"Good"_s}, {u"count"_s, good}, {u"tone"_s, u"hvSuccess"_s}},
            QVariantMap{{u"label"_s, u"Needs Work"_s}, {u"count"_s, middling}, {u"tone"_s, u"hvWarning"_s}},
            QVariantMap{{u"label"_s, u"Poor"_s}, {u"count"_s, poor}, {u"tone"_s, u"hvDanger"_s}}};
}

void SentryCardModel::refreshPerformance()
{
    QPointer<SentryService> service = m_service;
    startDetached("sentry performance refresh", [service]() -> QCoro::Task<> {
        if (service)
            co_await service->fetchPerformance();
    });
}

// ---- releases ----

namespace {
QString releaseDateText(const SentryRelease& release)
{
    const std::optional<QDateTime> date = releaseDate(release);
    return date ? time::relativePhrase(*date, time::RelativePresentation::Named, time::RelativeUnits::Wide) : QString();
}

QString projectNames(const SentryRelease& release)
{
    QStringList names;
    for (const SentryProjectRef& project : release.projects)
        names << project.name;
    return names.join(u", "_s);
}
} // namespace

QVariantMap SentryCardModel::latestRelease() const
{
    if (!m_service || m_service->releases().isEmpty())
        return {};
    const SentryRelease& release = m_service->releases().first();
    return {{u"version"_s, release.shortVersion.value_or(release.version)},
            {u"dateText"_s, releaseDateText(release)},
            {u"projects"_s, projectNames(release)},
            {u"commits"_s, format::cFormat("%lld", release.commitCount)},
            {u"deploys"_s, format::cFormat("%lld", release.deployCount)},
            {u"newIssues"_s, format::cFormat("%lld", release.newGroups)},
            {u"newIssuesTone"_s, release.newGroups > 0 ? u"hvWarning"_s : u"hvSuccess"_s},
            {u"deployedTo"_s, release.lastDeploy ? u"Deployed to "_s + release.lastDeploy->environment : QString()}};
}

QVariantList SentryCardModel::timelineRows() const
{
    QVariantList rows;
    if (!m_service)
        return rows;
    const QList<SentryRelease> shown = m_service->releases().mid(0, 10);
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const SentryRelease& release = shown.at(i);
        QString issuesText, issuesIcon, issuesTone;
        if (release.newGroups > 0) {
            issuesText = format::cFormat("%lld new issues", release.newGroups);
            issuesIcon = u"ladybug"_s;
            issuesTone = u"hvWarning"_s;
        } else if (release.newGroups == 0) {
            issuesText = u"No new issues"_s;
            issuesIcon = u"checkmark.circle"_s;
            issuesTone = u"hvSuccess"_s;
        }
        rows.append(QVariantMap{
            {u"version"_s, release.shortVersion.value_or(release.version)},
            {u"isFirst"_s, i == 0},
            {u"dateText"_s, releaseDateText(release)},
            {u"projects"_s, projectNames(release)},
            {u"commitsText"_s, release.commitCount >= 1 ? format::cFormat("%lld commits", release.commitCount) : QString()},
            {u"deploysText"_s, release.deployCount >= 1 ? format::cFormat("%lld deploys", release.deployCount) : QString()},
            {u"issuesText"_s, issuesText},
            {u"issuesIcon"_s, issuesIcon},
            {u"issuesTone"_s, issuesTone},
            {u"environment"_s, release.lastDeploy ? release.lastDeploy->environment : QString()},
            {u"last"_s, i == shown.size() - 1}});
    }
    return rows;
}

void SentryCardModel::refreshReleases()
{
    QPointer<SentryService> service = m_service;
    startDetached("sentry releases refresh", [service]() -> QCoro::Task<> {
        if (service)
            co_await service->fetchReleases();
    });
}

// ---- unresolved issues ----

QString SentryCardModel::unresolvedText() const
{
    return format::cFormat("%lld", m_service ? m_service->unresolvedCount() : 0);
}

QString SentryCardModel::unresolvedTone() const
{
    return m_service && m_service->unresolvedCount() != 0 ? u"hvDanger"_s : u"hvSuccess"_s;
}

QVariantList SentryCardModel::levelBars() const
{
    struct Level {
        const char* level;
        const char* label;
        const char* tone;
        const char* icon;
    };
    static constexpr Level levels[] = {{"fatal", "Fatal", "hvDanger", "xmark.octagon.fill"},
                                       {"error", "Error", "#E6661A", "exclamationmark.triangle.fill"},
                                       {"warning", "Warning", "hvWarning", "exclamationmark.circle.fill"},
                                       {"info", "Info", "secondary", "info.circle.fill"}};
    qint64 counts[4] = {0, 0, 0, 0};
    if (m_service)
        for (const SentryIssue& issue : m_service->issues())
            for (int i = 0; i < 4; ++i)
                if (issue.status == "unresolved"_L1 && issue.level == QLatin1StringView(levels[i].level))
                    ++counts[i];
    const qint64 total = std::max<qint64>(1, counts[0] + counts[1] + counts[2] + counts[3]);
    QVariantList bars;
    for (int i = 0; i < 4; ++i)
        bars.append(QVariantMap{{u"label"_s, QString::fromLatin1(levels[i].label)},
                                {u"count"_s, counts[i]},
                                {u"countText"_s, format::cFormat("%lld", counts[i])},
                                {u"fraction"_s, double(counts[i]) / double(total)},
                                {u"tone"_s, QString::fromLatin1(levels[i].tone)},
                                {u"icon"_s, QString::fromLatin1(levels[i].icon)}});
    return bars;
}

// ---- quota usage ----

QString SentryCardModel::quotaTotalText() const
{
    const qint64 total = m_service ? m_service->totalAcceptedEvents() : 0;
    return total > 0 ? formatCount(total) : QString();
}

QVariantList SentryCardModel::quotaRows() const
{
    QVariantList rows;
    if (!m_service)
        return rows;
    const QList<SentryQuotaCategory>& categories = m_service->quotaCategories();
    qint64 largest = 1;
    for (const SentryQuotaCategory& category : categories)
        largest = std::max(largest, category.accepted);
    for (const SentryQuotaCategory& category : categories)
        rows.append(QVariantMap{{u"category"_s, category.category},
                                {u"label"_s, capitalizedWords(category.category)},
                                {u"tone"_s, category.categoryColor()},
                                {u"fraction"_s, std::max(0.0, double(category.accepted) / double(largest))},
                                {u"countText"_s, formatCount(category.accepted)}});
    return rows;
}

void SentryCardModel::connectSentry() const
{
    if (AppState* state = AppState::shared())
        state->selectSection(u"integrationsHub"_s);
}

} // namespace pellory::sentry
