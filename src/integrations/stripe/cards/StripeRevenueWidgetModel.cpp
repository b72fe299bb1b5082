#include "integrations/stripe/cards/StripeRevenueWidgetModel.h"

#include "core/format/CurrencyText.h"
#include "core/time/DateTexts.h"
#include "core/time/RelativeTime.h"
#include "integrations/stripe/client/StripeService.h"
#include "ui/charts/ChartInterpolation.h"

#include <QSet>
#include <QVariantMap>

#include <cmath>

using namespace Qt::StringLiterals;

namespace pellory::stripe::cards {

namespace {

constexpr int samplesPerDay = 12;
constexpr double dayMs = 86'400'000.0;

QVariantList tickList(const QList<ChartTick>& ticks)
{
    QVariantList out;
    for (const ChartTick& tick : ticks)
        out.append(QVariantMap{{u"value"_s, tick.value}, {u"label"_s, tick.label}});
    return out;
}

// The axis names its marks by their labels, so two marks may not share one.
void keepLabelsApart(QList<ChartTick>& ticks)
{
    QSet<QString> seen;
    for (ChartTick& tick : ticks) {
        while (seen.contains(tick.label))
            tick.label += u'\u200B';
        seen.insert(tick.label);
    }
}

double niceStep(double span)
{
    const double rough = span / 4.0;
    const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
    const double normal = rough / magnitude;
    const double factor = normal <= 1.0 ? 1.0 : normal <= 2.0 ? 2.0 : normal <= 2.5 ? 2.5 : normal <= 5.0 ? 5.0 : 10.0;
    return factor * magnitude;
}

} // namespace

QList<ChartTick> dayTicks(const QList<RevenueDataPoint>& points, const QTimeZone& zone, const QLocale& locale)
{
    QList<ChartTick> ticks;
    if (points.isEmpty())
        return ticks;
    const QDate last = points.last().date.toTimeZone(zone).date();
    for (QDate day = points.first().date.toTimeZone(zone).date(); day <= last; day = day.addDays(7)) {
        const QDateTime start = day.startOfDay(zone);
        ticks.append({double(start.toMSecsSinceEpoch()), time::monthDayText(start, locale, zone)});
    }
    keepLabelsApart(ticks);
    return ticks;
}

QString revenueAxisLabel(double dollars)
{
    return format::formatCompactCurrency(qint64(std::trunc(dollars * 100.0)), u"usd");
}

ValueScale revenueScale(double low, double high)
{
    low = std::min(low, 0.0);
    high = std::max(high, 0.0);
    if (!(high > low))
        high = low + 1.0;
    const double step = niceStep(high - low);
    ValueScale scale;
    const double first = std::floor(low / step);
    const double last = std::ceil(high / step);
    scale.min = first * step;
    scale.max = last * step;
    for (double k = first; k <= last; k += 1.0)
        scale.ticks.append({k * step, revenueAxisLabel(k * step)});
    keepLabelsApart(scale.ticks);
    return scale;
}

QList<QPointF> revenuePoints(const QList<RevenueDataPoint>& history)
{
    QList<QPointF> points;
    points.reserve(history.size());
    for (const RevenueDataPoint& point : history)
        points.append(QPointF(double(point.date.toMSecsSinceEpoch()), double(point.netRevenue) / 100.0));
    return points;
}

// ---- widget ----

StripeRevenueWidgetModel::StripeRevenueWidgetModel(QObject* parent)
    : StripeComponentModel(parent)
{
    setComponent(u"stripe-revenue-widget"_s);
    if (stripe())
        connect(stripe(), &StripeService::lastSyncDateChanged, this, &StripeComponentModel::changed);
}

bool StripeRevenueWidgetModel::isLoading() const
{
    return stripe() && stripe()->isLoading();
}

QString StripeRevenueWidgetModel::syncText() const
{
    if (!stripe() || !isConnected() || !stripe()->lastSyncDate())
        return {};
    return u"Synced "_s
        + time::relativePhrase(*stripe()->lastSyncDate(), time::RelativePresentation::Named, time::RelativeUnits::Wide,
                               stripe()->now(), QLocale());
}

QVariantList StripeRevenueWidgetModel::tiles() const
{
    const StripeFullStats stats = stripe() ? stripe()->stats() : StripeFullStats{};
    const auto tile = [](const QString& label, const QString& value) {
        return QVariantMap{{u"label"_s, label}, {u"value"_s, value}};
    };
    return {tile(u"MRR"_s, format::formatCompactCurrency(stats.mrr, u"usd")),
            tile(u"ARR"_s, format::formatCompactCurrency(stats.arr, u"usd")),
            tile(u"Subscriptions"_s, countText(stats.activeSubscriptions)),
            tile(u"Customers"_s, countText(stats.customerCount)),
            tile(u"Churn"_s, percentText(stats.churnRate)),
            tile(u"Failed"_s, countText(stats.failedPayments))};
}

bool StripeRevenueWidgetModel::hasChart() const
{
    return stripe() && !stripe()->revenueHistory().isEmpty();
}

QVariantList StripeRevenueWidgetModel::curve() const
{
    QVariantList out;
    if (!stripe())
        return out;
    for (const QPointF& p : charts::interpolate(revenuePoints(stripe()->revenueHistory()), charts::Interpolation::CatmullRom,
                                                samplesPerDay))
        out.append(QVariantMap{{u"x"_s, p.x()}, {u"y"_s, p.y()}});
    return out;
}

QVariantList StripeRevenueWidgetModel::xTicks() const
{
    return stripe() ? tickList(dayTicks(stripe()->revenueHistory(), stripe()->timeZone())) : QVariantList();
}

QVariantList StripeRevenueWidgetModel::yTicks() const
{
    return tickList(scale().ticks);
}

double StripeRevenueWidgetModel::xMin() const
{
    return hasChart() ? double(stripe()->revenueHistory().first().date.toMSecsSinceEpoch()) : 0.0;
}

double StripeRevenueWidgetModel::xMax() const
{
    if (!hasChart())
        return dayMs;
    const double last = double(stripe()->revenueHistory().last().date.toMSecsSinceEpoch());
    return last > xMin() ? last : xMin() + dayMs;
}

ValueScale StripeRevenueWidgetModel::scale() const
{
    // From the days' figures: a swing of the curve between two days does not
    // stretch the axis (a lone busy day would otherwise show a loss below it).
    double low = 0, high = 0;
    if (stripe())
        for (const QPointF& p : revenuePoints(stripe()->revenueHistory())) {
            low = std::min(low, p.y());
            high = std::max(high, p.y());
        }
    return revenueScale(low, high);
}

} // namespace pellory::stripe::cards
