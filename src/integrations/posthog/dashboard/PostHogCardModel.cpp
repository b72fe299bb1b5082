#include "integrations/posthog/dashboard/PostHogCardModel.h"

#include "data/integrations/IntegrationsService.h"
#include "core/format/CFormat.h"
#include "core/time/InternetDateTime.h"
#include "core/time/RelativeTime.h"
#include "core/text/WordCase.h"
#include "integrations/posthog/client/PostHogListOrder.h"
#include "state/AppState.h"

#include <QLocale>
#include <QVariantMap>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace pellory::posthog {

namespace {
QPointer<PostHogService>& serviceOverride()
{
    static QPointer<PostHogService> service;
    return service;
}
QPointer<data::IntegrationsService>& registryOverride()
{
    static QPointer<data::IntegrationsService> registry;
    return registry;
}
} // namespace

void PostHogCardModel::setSources(PostHogService* service, data::IntegrationsService* registry)
{
    serviceOverride() = service;
    registryOverride() = registry;
}

PostHogCardModel::PostHogCardModel(QObject* parent)
    : PostHogCardModel(serviceOverride() ? serviceOverride().data() : &PostHogService::shared(),
                       registryOverride() ? registryOverride().data() : &data::IntegrationsService::shared(), parent)
{
}

PostHogCardModel::PostHogCardModel(PostHogService* service, data::IntegrationsService* registry, QObject* parent)
    : QObject(parent)
    , m_service(service)
    , m_registry(registry)
{
    if (m_registry) {
        connect(m_registry, &data::IntegrationsService::connectionsChanged, this, &PostHogCardModel::readConnection);
        m_connected = m_registry->isConnected(data::IntegrationType::postHog);
    }
    for (auto signal : {&PostHogService::dauTodayChanged, &PostHogService::dauYesterdayChanged,
                        &PostHogService::eventHourlyCountChanged, &PostHogService::eventsTodayChanged,
                        &PostHogService::eventsYesterdayChanged, &PostHogService::isLoadingAnalyticsChanged,
                        &PostHogService::topEventsChanged, &PostHogService::recordingsChanged,
                        &PostHogService::sessionsTodayCountChanged, &PostHogService::sessionAvgDurationSecondsChanged,
                        &PostHogService::sessionErrorCountChanged, &PostHogService::isLoadingRecordingsChanged,
                        &PostHogService::funnelStepsChanged, &PostHogService::insightTitlesChanged,
                        &PostHogService::surveysChanged, &PostHogService::isLoadingSurveysChanged,
                        &PostHogService::experimentsChanged, &PostHogService::isLoadingExperimentsChanged,
                        &PostHogService::dauSparklineChanged, &PostHogService::featureFlagsChanged,
                        &PostHogService::isLoadingFlagsChanged, &PostHogService::retentionCohortsChanged,
                        &PostHogService::isLoadingRetentionChanged})
        connect(m_service, signal, this, &PostHogCardModel::dataChanged);
}

PostHogCardModel::Form PostHogCardModel::formOf(const QString& component)
{
    static const QStringList emptyStates{u"posthog-active-users-card"_s, u"posthog-event-count-card"_s,
                                         u"posthog-insight-widget"_s, u"posthog-top-events-card"_s,
                                         u"posthog-retention-card"_s};
    if (component == u"posthog-users-stat"_s)
        return Form::statusLine;
    return emptyStates.contains(component) ? Form::emptyState : Form::overlay;
}

void PostHogCardModel::setComponent(const QString& component)
{
    if (component == m_component)
        return;
    m_component = component;
    emit componentChanged();
    restartTask();
}

void PostHogCardModel::setActive(bool active)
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

void PostHogCardModel::readConnection()
{
    const bool connected = m_registry && m_registry->isConnected(data::IntegrationType::postHog);
    if (connected == m_connected)
        return;
    m_connected = connected;
    emit connectedChanged();
    emit dataChanged();
    // Only the overlay form's task belongs to the connected variant. It starts
    // once the registry has finished this change (the key may follow the flag).
    if (formOf(m_component) == Form::overlay) {
        if (m_connected)
            QMetaObject::invokeMethod(this, [this] { if (m_connected) restartTask(); }, Qt::QueuedConnection);
        else
            m_task.cancel();
    }
}

void PostHogCardModel::restartTask()
{
    m_task.cancel();
    if (!m_active || m_component.isEmpty())
        return;
    QPointer<PostHogCardModel> self(this);
    m_task = TaskHandle::start("posthog card", [self](std::stop_token stop) -> QCoro::Task<> {
        if (self)
            co_await self->loadIfMissing(stop);
    });
}

QCoro::Task<> PostHogCardModel::loadIfMissing(std::stop_token stop)
{
    QPointer<PostHogService> service = m_service;
    if (!m_connected || !service)
        co_return;
    const QString& c = m_component;
    if (c == u"posthog-active-users-card"_s || c == u"posthog-insight-widget"_s) {
        if (c == u"posthog-insight-widget"_s && service->insightTitles().isEmpty()) {
            co_await service->loadInsights(stop);
            if (!service || stop.stop_requested())
                co_return;
        }
        if (service->dauSparkline().isEmpty())
            co_await service->loadAnalytics(stop);
    } else if (c == u"posthog-event-count-card"_s) {
        if (service->eventsToday() == 0)
            co_await service->loadAnalytics(stop);
    } else if (c == u"posthog-top-events-card"_s) {
        if (service->topEvents().isEmpty())
            co_await service->loadAnalytics(stop);
    } else if (c == u"posthog-users-stat"_s || c == u"posthog-dau-badge"_s) {
        if (service->dauToday() == 0)
            co_await service->loadAnalytics(stop);
    } else if (c == u"posthog-event-badge"_s) {
        if (service->eventHourlyCount() == 0)
            co_await service->loadAnalytics(stop);
    } else if (c == u"posthog-retention-card"_s) {
        if (service->retentionCohorts().isEmpty())
            co_await service->loadRetention(stop);
    } else if (c == u"posthog-experiment-card"_s) {
        if (service->experiments().isEmpty())
            co_await service->loadExperiments(stop);
    } else if (c == u"posthog-feature-flag-widget"_s) {
        if (service->featureFlags().isEmpty())
            co_await service->loadFeatureFlags(stop);
    } else if (c == u"posthog-funnel-card"_s) {
        if (service->funnelSteps().isEmpty())
            co_await service->loadFunnels(std::nullopt, stop);
    } else if (c == u"posthog-session-card"_s) {
        if (service->recordings().isEmpty())
            co_await service->loadRecordings(stop);
    } else if (c == u"posthog-survey-card"_s) {
        if (service->surveys().isEmpty())
            co_await service->loadSurveys(stop);
    }
}

QString PostHogCardModel::dauChangeText() const
{
    const qint64 change = dauToday() - dauYesterday();
    if (change == 0)
        return QString();
    return change > 0 ? u"+"_s + QString::number(change) : QString::number(change);
}

int PostHogCardModel::dauTrend() const
{
    const qint64 today = dauToday();
    const qint64 yesterday = dauYesterday();
    return today > yesterday ? 1 : today < yesterday ? -1 : 0;
}

QString PostHogCardModel::eventHourlyText() const
{
    return formatCount(eventHourlyCount()) + u"/hr"_s;
}

QString PostHogCardModel::eventChangeText() const
{
    const qint64 change = m_service ? m_service->eventsToday() - m_service->eventsYesterday() : 0;
    return change >= 0 ? u"+"_s + QString::number(change) : QString::number(change);
}

bool PostHogCardModel::eventsRising() const
{
    return !m_service || m_service->eventsToday() >= m_service->eventsYesterday();
}

QString PostHogCardModel::eventPercentText() const
{
    const double delta = m_service ? m_service->eventsDeltaPercent() : 0.0;
    if (delta == 0.0)
        return QString();
    return format::cFormat("%.1f%%", std::abs(delta));
}

QVariantList PostHogCardModel::topEventRows() const
{
    QVariantList rows;
    if (!m_service || m_service->topEvents().isEmpty())
        return rows;
    const QList<PHTopEvent>& events = m_service->topEvents();
    const double reference = std::max<double>(double(events.first().count), 1.0);
    for (qsizetype i = 0; i < std::min<qsizetype>(events.size(), 6); ++i) {
        const PHTopEvent& event = events.at(i);
        rows.append(QVariantMap{{u"id"_s, event.id},
                                {u"place"_s, QString::number(i + 1)},
                                {u"name"_s, event.name},
                                {u"countText"_s, formatCount(event.count)},
                                {u"fraction"_s, std::clamp(double(event.count) / reference, 0.0, 1.0)}});
    }
    return rows;
}

QString PostHogCardModel::percentText(double fraction)
{
    const double percent = fraction * 100.0;
    return percent >= 10.0 ? format::cFormat("%.1f%%", percent) : format::cFormat("%.2f%%", percent);
}

QString PostHogCardModel::stepCountText(qint64 count)
{
    if (count >= 1'000'000)
        return format::cFormat("%.1fM", double(count) / 1'000'000.0);
    if (count < 1000)
        return QString::number(count);
    QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale.toString(count);
}

QVariantList PostHogCardModel::funnelRows() const
{
    QVariantList rows;
    if (!m_service)
        return rows;
    for (const PHFunnelStep& step : m_service->funnelSteps())
        rows.append(QVariantMap{{u"id"_s, step.id},
                                {u"name"_s, step.name},
                                {u"countText"_s, stepCountText(step.count)},
                                {u"percentText"_s, percentText(step.conversionRate)},
                                {u"fraction"_s, std::clamp(step.conversionRate, 0.0, 1.0)},
                                {u"weak"_s, step.dropOffRate > 0.5}});
    return rows;
}

QString PostHogCardModel::overallConversionText() const
{
    if (!m_service || m_service->funnelSteps().isEmpty())
        return QString();
    return percentText(m_service->funnelSteps().last().conversionRate);
}

bool PostHogCardModel::overallConversionIsLow() const
{
    return !m_service || m_service->funnelSteps().isEmpty() || !(m_service->funnelSteps().last().conversionRate > 0.1);
}

QVariantMap PostHogCardModel::insightRow(const PHInsightTitle& insight, const QDateTime& now) const
{
    QString when;
    if (insight.lastRefresh)
        if (const auto moment = time::parseInternetDateTime(QStringView(*insight.lastRefresh)))
            when = time::relativePhrase(*moment, time::RelativePresentation::Named, time::RelativeUnits::Wide, now);
    return QVariantMap{{u"id"_s, insight.id},
                       {u"name"_s, insight.displayName()},
                       {u"favorited"_s, insight.favorited},
                       {u"when"_s, when}};
}

QVariantList PostHogCardModel::insightRows() const
{
    QVariantList rows;
    if (!m_service)
        return rows;
    const QDateTime now = m_service->now();
    for (const PHInsightTitle& insight : m_service->insightTitles().mid(0, 4))
        rows.append(insightRow(insight, now));
    return rows;
}

QVariantList PostHogCardModel::savedInsightRows() const
{
    QVariantList rows;
    if (!m_service)
        return rows;
    const QDateTime now = m_service->now();
    for (const PHInsightTitle& insight : favouritesFirst(m_service->insightTitles()).mid(0, 6))
        rows.append(insightRow(insight, now));
    return rows;
}

QVariantList PostHogCardModel::dauPoints() const
{
    QVariantList points;
    if (!m_service)
        return points;
    for (const PHDataPoint& point : m_service->dauSparkline())
        points.append(QVariantMap{{u"label"_s, point.label}, {u"value"_s, point.value}});
    return points;
}

QList<double> PostHogCardModel::axisMarks(double largest)
{
    // Steps of 1, 2, 2.5 or 5 times a power of ten, about four of them.
    if (!std::isfinite(largest) || largest <= 0.0)
        return {0.0, 1.0};
    const double rough = largest / 4.0;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    double step = power * 10.0;
    for (const double factor : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        if (rough <= factor * power) {
            step = factor * power;
            break;
        }
    }
    QList<double> marks;
    for (int i = 0; marks.isEmpty() || marks.last() < largest; ++i)
        marks.append(step * i);
    return marks;
}

QVariantList PostHogCardModel::dauAxisMarks() const
{
    double largest = 0.0;
    if (m_service)
        for (const PHDataPoint& point : m_service->dauSparkline())
            if (std::isfinite(point.value))
                largest = std::max(largest, point.value);
    QVariantList marks;
    for (const double mark : axisMarks(largest))
        marks.append(QVariantMap{{u"value"_s, mark}, {u"label"_s, axisMarkLabel(mark)}});
    return marks;
}

QString PostHogCardModel::axisMarkLabel(const QVariant& value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number) || std::abs(number) >= 9.2e18)
        return QString();
    return format::cFormat("%lld", static_cast<long long>(std::trunc(number)));
}

QVariantList PostHogCardModel::flagRows(const QList<PHFeatureFlag>& flags) const
{
    QVariantList rows;
    for (const PHFeatureFlag& flag : flags) {
        if (flag.deleted)
            continue;
        const bool multivariate = flag.filters && flag.filters->multivariate;
        const qsizetype variants = multivariate && flag.filters->multivariate->variants
                                       ? flag.filters->multivariate->variants->size()
                                       : 0;
        rows.append(QVariantMap{{u"id"_s, flag.id},
                                {u"key"_s, flag.key},
                                {u"active"_s, flag.active},
                                {u"multivariate"_s, multivariate},
                                {u"rolloutText"_s, flag.rolloutLabel()},
                                {u"variantsText"_s, QString::number(variants) + u" variants"_s}});
    }
    return rows;
}

QVariantList PostHogCardModel::activeFlagRows() const
{
    return m_service ? flagRows(m_service->activeFlags()) : QVariantList();
}

QVariantList PostHogCardModel::allFlagRows() const
{
    return m_service ? flagRows(m_service->featureFlags()) : QVariantList();
}

void PostHogCardModel::reloadFlags()
{
    QPointer<PostHogService> service = m_service;
    startDetached("posthog flags", [service]() -> QCoro::Task<> {
        if (service)
            co_await service->loadFeatureFlags();
    });
}

QString PostHogCardModel::retentionCellText(double value)
{
    const double percent = value * 100.0;
    if (!std::isfinite(percent) || std::abs(percent) >= 9.2e18)
        return u"\u2014"_s;
    return QString::number(static_cast<qint64>(std::trunc(percent))) + u'%';
}

double PostHogCardModel::retentionCellStrength(double value)
{
    if (!std::isfinite(value))
        return 0.05;
    return std::clamp(value * 0.6 + 0.05, 0.0, 1.0);
}

int PostHogCardModel::retentionColumnCount() const
{
    qsizetype columns = 0;
    if (m_service)
        for (const PHRetentionCohort& cohort : m_service->retentionCohorts())
            columns = std::max(columns, cohort.values.size());
    return int(columns);
}

QVariantList PostHogCardModel::retentionRows() const
{
    QVariantList rows;
    if (!m_service)
        return rows;
    const int columns = retentionColumnCount();
    for (const PHRetentionCohort& cohort : m_service->retentionCohorts()) {
        QVariantList cells;
        for (int i = 0; i < columns; ++i) {
            if (i < cohort.values.size()) {
                const double value = cohort.values.at(i);
                cells.append(QVariantMap{{u"present"_s, true},
                                         {u"text"_s, retentionCellText(value)},
                                         {u"strength"_s, retentionCellStrength(value)}});
            } else {
                cells.append(QVariantMap{{u"present"_s, false}, {u"text"_s, QString()}, {u"strength"_s, 0.0}});
            }
        }
        rows.append(QVariantMap{{u"id"_s, cohort.id},
                                {u"title"_s, cohort.label + u" ("_s + QString::number(cohort.size) + u')'},
                                {u"cells"_s, cells}});
    }
    return rows;
}

QVariantList PostHogCardModel::surveyRows() const
{
    QVariantList rows;
    if (!m_service)
        return rows;
    const QDateTime now = m_service->now();
    for (const PHSurvey& survey : m_service->activeSurveys()) {
        QString started;
        if (survey.startDate)
            if (const auto moment = time::parseInternetDateTime(QStringView(*survey.startDate)))
                started = u"Started "_s
                    + time::relativePhrase(*moment, time::RelativePresentation::Named, time::RelativeUnits::Wide, now);
        rows.append(QVariantMap{{u"id"_s, survey.id},
                                {u"name"_s, survey.name},
                                {u"typeText"_s, capitalizedWords(survey.type)},
                                {u"started"_s, started},
                                {u"active"_s, survey.isActive()}});
    }
    return rows;
}

void PostHogCardModel::reloadSurveys()
{
    QPointer<PostHogService> service = m_service;
    startDetached("posthog surveys", [service]() -> QCoro::Task<> {
        if (service)
            co_await service->loadSurveys();
    });
}

QVariantList PostHogCardModel::experimentRows() const
{
    QVariantList rows;
    if (!m_service)
        return rows;
    for (const PHExperiment& experiment : m_service->runningExperiments().mid(0, 4)) {
        QString status = u"Draft"_s;
        QString tone = u"secondary"_s;
        if (experiment.archived) {
            status = u"Archived"_s;
        } else if (experiment.endDate) {
            status = u"Completed"_s;
            tone = u"success"_s;
        } else if (experiment.startDate) {
            status = u"Running"_s;
            tone = u"warning"_s;
        }
        rows.append(QVariantMap{{u"id"_s, experiment.id},
                                {u"name"_s, experiment.name},
                                {u"flagKey"_s, experiment.featureFlagKey},
                                {u"status"_s, status},
                                {u"tone"_s, tone}});
    }
    return rows;
}

int PostHogCardModel::runningExperimentCount() const
{
    return m_service ? int(m_service->runningExperiments().size()) : 0;
}

QString PostHogCardModel::experimentSummary() const
{
    qint64 completed = 0;
    if (m_service)
        for (const PHExperiment& experiment : m_service->experiments())
            if (experiment.endDate && !experiment.archived)
                ++completed;
    return QString::number(runningExperimentCount()) + u" running, "_s + QString::number(completed) + u" completed"_s;
}

void PostHogCardModel::reloadExperiments()
{
    QPointer<PostHogService> service = m_service;
    startDetached("posthog experiments", [service]() -> QCoro::Task<> {
        if (service)
            co_await service->loadExperiments();
    });
}

QString PostHogCardModel::sessionsTodayText() const
{
    return QString::number(m_service ? m_service->sessionsTodayCount() : 0) + u" sessions"_s;
}

void PostHogCardModel::syncAnalytics()
{
    QPointer<PostHogService> service = m_service;
    startDetached("posthog sync", [service]() -> QCoro::Task<> {
        if (service)
            co_await service->loadAnalytics();
    });
}

void PostHogCardModel::connectPostHog() const
{
    if (AppState* state = AppState::shared())
        state->selectSection(u"integrationsHub"_s);
}

} // namespace pellory::posthog
