#include "integrations/vercel/tabs/VercelAnalyticsTabModel.h"

#include "core/format/CFormat.h"
#include "core/settings/Settings.h"
#include "core/time/Clock.h"
#include "ui/design/UrlOpener.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace pellory::vercel {

namespace {

struct MetricSpec {
    const char* label;
    std::optional<double> VercelAnalyticsPoint::*field;
    const char* unit;
    double goodBelow;
    double poorFrom;
};

const MetricSpec kMetrics[] = {
    {"LCP", &VercelAnalyticsPoint::lcp, "ms", 2500, 4000},
    {"FCP", &VercelAnalyticsPoint::fcp, "ms", 1800, 3000},
    {"CLS", &VercelAnalyticsPoint::cls, "", 0.1, 0.25},
    {"TBT", &VercelAnalyticsPoint::tbt, "ms", 200, 600},
    {"INP", &VercelAnalyticsPoint::inp, "ms", 200, 500},
};

const MetricSpec* specOf(const QString& metric)
{
    for (const MetricSpec& spec : kMetrics)
        if (metric == QLatin1String(spec.label))
            return &spec;
    return nullptr;
}

std::optional<double> mean(const QList<VercelAnalyticsPoint>& points, std::optional<double> VercelAnalyticsPoint::*field)
{
    double sum = 0;
    int count = 0;
    for (const VercelAnalyticsPoint& p : points)
        if (p.*field) {
            sum += *(p.*field);
            ++count;
        }
    return count == 0 ? std::nullopt : std::optional<double>(sum / count);
}

} // namespace

VercelAnalyticsTabModel::VercelAnalyticsTabModel(QObject* parent)
    : VercelViewModelBase(parent)
{
    connect(this, &VercelViewModelBase::changed, this, &VercelAnalyticsTabModel::stateChanged);
}

void VercelAnalyticsTabModel::setConnectionId(const QString& id)
{
    if (id == m_connectionId)
        return;
    m_connectionId = id;
    emit stateChanged();
}

QStringList VercelAnalyticsTabModel::timeRanges()
{
    return {u"7d"_s, u"30d"_s, u"90d"_s};
}

qint64 VercelAnalyticsTabModel::spanSeconds(const QString& range)
{
    if (range == "30d"_L1)
        return 2592000;
    if (range == "90d"_L1)
        return 7776000;
    return 604800;
}

QList<VercelAnalyticsPoint> VercelAnalyticsTabModel::pointsOf(const std::optional<VercelAnalyticsResponse>& response)
{
    return response ? response->series() : QList<VercelAnalyticsPoint>();
}

std::optional<VercelAnalyticsPoint> VercelAnalyticsTabModel::summarize(const QList<VercelAnalyticsPoint>& points,
                                                                       const QDateTime& now)
{
    if (points.isEmpty())
        return std::nullopt;
    VercelAnalyticsPoint summary;
    summary.date = double(now.toMSecsSinceEpoch());
    // TBT and INP are averaged like the others so their cells can show a figure.
    for (const MetricSpec& spec : kMetrics)
        summary.*(spec.field) = mean(points, spec.field);
    return summary;
}

QString VercelAnalyticsTabModel::rating(const QString& metric, std::optional<double> value)
{
    const MetricSpec* spec = specOf(metric);
    if (!spec || !value)
        return u"—"_s;
    if (*value < spec->goodBelow)
        return u"Good"_s;
    if (*value < spec->poorFrom)
        return u"Needs Improvement"_s;
    return u"Poor"_s;
}

QString VercelAnalyticsTabModel::ratingTone(const QString& rating)
{
    if (rating == "Good"_L1)
        return u"success"_s;
    if (rating == "Needs Improvement"_L1)
        return u"warning"_s;
    if (rating == "Poor"_L1)
        return u"danger"_s;
    return u"secondary"_s;
}

QString VercelAnalyticsTabModel::valueText(const QString& metric, double value)
{
    if (metric == "CLS"_L1)
        return format::fixedText(value, 3);
    return format::integerText(qint64(std::trunc(value)));
}

QString VercelAnalyticsTabModel::changeText(double current, double previous)
{
    const double change = (current - previous) / previous * 100.0;
    return format::cFormat("%.1f%%", std::abs(change));
}

QList<BuildPoint> VercelAnalyticsTabModel::buildPoints(const QList<VercelDeployment>& deployments, const QString& range,
                                                       const QDateTime& now)
{
    const QDateTime windowStart = now.addSecs(-spanSeconds(range));
    QList<BuildPoint> out;
    for (const VercelDeployment& d : deployments) {
        if (!d.createdAt || !d.ready || !d.buildingAt || !(*d.ready > *d.buildingAt))
            continue;
        const QDateTime date = QDateTime::fromMSecsSinceEpoch(qint64(*d.createdAt), Qt::UTC);
        if (date < windowStart)
            continue;
        out.append(BuildPoint{date, (*d.ready - *d.buildingAt) / 1000.0});
    }
    std::stable_sort(out.begin(), out.end(), [](const BuildPoint& a, const BuildPoint& b) { return a.date < b.date; });
    return out;
}

QString VercelAnalyticsTabModel::secondsAxisLabel(double seconds)
{
    if (std::isnan(seconds))
        return QString();
    if (seconds >= 60)
        return format::integerText(qint64(seconds / 60)) + u'm';
    return format::integerText(qint64(seconds)) + u's';
}

QVariantList VercelAnalyticsTabModel::projects() const
{
    return service().projectNames();
}

void VercelAnalyticsTabModel::selectProject(const QString& projectId)
{
    const std::optional<VercelProject> chosen = service().project(projectId);
    if (selectedProjectId() == (chosen ? chosen->id : QString()))
        return;
    m_selectedProject = chosen;
    emit stateChanged();
    startLoad();
}

void VercelAnalyticsTabModel::setTimeRange(const QString& range)
{
    if (!timeRanges().contains(range) || range == m_timeRange)
        return;
    m_timeRange = range;
    emit stateChanged();
    startLoad();
}

void VercelAnalyticsTabModel::appear()
{
    if (m_selectedProject)
        return;
    const QList<VercelProject> all = service().allProjects();
    if (!all.isEmpty())
        selectProject(all.first().id);
}

void VercelAnalyticsTabModel::openPricing()
{
    Settings& settings = m_settings ? *m_settings : Settings::app();
    UrlOpener::shared().open(QUrl(settings.value(u"vercel.pricingUrl"_s, "https://vercel.com/pricing")));
}

void VercelAnalyticsTabModel::startLoad()
{
    m_load.start([this](std::stop_token stop) { return loadAnalytics(stop); }, [] {});
}

QCoro::Task<> VercelAnalyticsTabModel::loadAnalyticsTask()
{
    startLoad();
    co_await m_load.join();
}

QCoro::Task<> VercelAnalyticsTabModel::loadAnalytics(std::stop_token stop)
{
    // A newer load (another project or period) stops this one: its answers are stale.
    if (!m_selectedProject) {
        m_isLoading = false;
        emit stateChanged();
        co_return;
    }
    QPointer<VercelAnalyticsTabModel> self(this);
    const QString projectId = m_selectedProject->id;
    const QString connectionId = m_connectionId;
    m_isLoading = true;
    m_isUnavailable = false;
    m_errorMessage.reset();
    emit stateChanged();
    const QDateTime now = time::now();
    const QDateTime start = now.addSecs(-spanSeconds(m_timeRange));
    const QDateTime previousStart = now.addSecs(-2 * spanSeconds(m_timeRange));
    VercelService& s = service();
    std::optional<VercelAnalyticsResponse> current;
    try {
        current = co_await s.fetchWebAnalytics(projectId, start, now, connectionId);
    } catch (const Cancelled&) {
        throw;
    } catch (const VercelError& error) {
        if (!self || stop.stop_requested())
            co_return;
        if (error.kind() == VercelError::Kind::notAvailableOnPlan)
            m_isUnavailable = true;
        else
            m_errorMessage = error.description();
    } catch (...) {
        if (!self || stop.stop_requested())
            co_return;
        m_errorMessage = failureText(std::current_exception());
    }
    if (!self || stop.stop_requested())
        co_return;
    if (!current) {
        m_isLoading = false;
        emit stateChanged();
        co_return;
    }
    m_analytics = current;
    emit stateChanged();
    std::optional<VercelAnalyticsResponse> previous;
    try {
        previous = co_await s.fetchWebAnalytics(projectId, previousStart, start, connectionId);
    } catch (const Cancelled&) {
        throw;
    } catch (...) {
        // The comparison is dropped without a message.
    }
    if (!self || stop.stop_requested())
        co_return;
    m_prevAnalytics = previous;
    m_isLoading = false;
    emit stateChanged();
}

bool VercelAnalyticsTabModel::hasSummary() const
{
    return !pointsOf(m_analytics).isEmpty();
}

QVariantList VercelAnalyticsTabModel::metrics() const
{
    const QDateTime now = time::now();
    const auto current = summarize(pointsOf(m_analytics), now);
    const auto previous = summarize(pointsOf(m_prevAnalytics), now);
    QVariantList out;
    for (const MetricSpec& spec : kMetrics) {
        const QString label = QLatin1String(spec.label);
        const std::optional<double> c = current ? (*current).*(spec.field) : std::nullopt;
        const std::optional<double> p = previous ? (*previous).*(spec.field) : std::nullopt;
        const QString badge = rating(label, c);
        QVariantMap cell{{u"label"_s, label},
                         {u"unit"_s, QLatin1String(spec.unit)},
                         {u"rating"_s, badge},
                         {u"tone"_s, ratingTone(badge)},
                         {u"hasValue"_s, c.has_value()},
                         {u"value"_s, c ? valueText(label, *c) : u"—"_s},
                         {u"hasChange"_s, c && p && *p > 0}};
        if (c && p && *p > 0) {
            const bool rose = (*c - *p) / *p * 100.0 > 0;
            cell.insert(u"changeUp"_s, rose);
            cell.insert(u"changeText"_s, changeText(*c, *p));
            cell.insert(u"changeTone"_s, rose ? u"danger"_s : u"success"_s);
        }
        out.append(cell);
    }
    return out;
}

QString VercelAnalyticsTabModel::pageviewsText() const
{
    qint64 total = 0;
    for (const VercelAnalyticsPoint& p : pointsOf(m_analytics))
        total += p.pageviews.value_or(0);
    return format::integerText(total);
}

QVariantList VercelAnalyticsTabModel::buildChartPoints() const
{
    QVariantList out;
    for (const BuildPoint& p : buildPoints(service().cachedAllDeployments(), m_timeRange, time::now()))
        out.append(QVariantMap{{u"x"_s, double(p.date.toMSecsSinceEpoch())}, {u"y"_s, p.seconds}});
    return out;
}

double VercelAnalyticsTabModel::yMax() const
{
    double top = 0;
    for (const BuildPoint& p : buildPoints(service().cachedAllDeployments(), m_timeRange, time::now()))
        top = std::max(top, p.seconds);
    // Four equal steps whose labels never repeat: whole minutes from a minute on.
    static const double steps[] = {5, 10, 15, 60, 120, 300, 600, 900, 1800, 3600};
    for (double step : steps)
        if (top * 1.1 <= 4 * step)
            return 4 * step;
    return 4 * std::ceil(top * 1.1 / 4 / 3600) * 3600;
}

QVariantList VercelAnalyticsTabModel::yTicks() const
{
    const double step = yMax() / 4;
    QVariantList out;
    for (int i = 0; i <= 4; ++i)
        out.append(QVariantMap{{u"value"_s, step * i}, {u"label"_s, secondsAxisLabel(step * i)}});
    return out;
}

double VercelAnalyticsTabModel::xMin() const
{
    const auto points = buildPoints(service().cachedAllDeployments(), m_timeRange, time::now());
    return points.isEmpty() ? 0 : double(points.first().date.toMSecsSinceEpoch()) - 3600000.0;
}

double VercelAnalyticsTabModel::xMax() const
{
    const auto points = buildPoints(service().cachedAllDeployments(), m_timeRange, time::now());
    return points.isEmpty() ? 1 : double(points.last().date.toMSecsSinceEpoch()) + 3600000.0;
}

} // namespace pellory::vercel
