#pragma once

// "Revenue": six figures of the account and its net revenue per day over the
// last 30 days, with the chart's curve and axis marks worked out here so the
// view only draws them.

#include "integrations/stripe/cards/StripeCardModels.h"

#include <QList>
#include <QLocale>
#include <QPointF>
#include <QTimeZone>

namespace pellory::stripe::cards {

struct ChartTick {
    double value = 0;
    QString label;
};

// A mark every 7 calendar days from the first point's day, each at the start
// of its day in `zone` (so marks stay on midnight across a change of daylight
// saving time), labelled with the abbreviated month and the day ("Mar 3").
// `value` is in milliseconds since 1970.
[[nodiscard]] QList<ChartTick> dayTicks(const QList<RevenueDataPoint>& points, const QTimeZone& zone,
                                        const QLocale& locale = QLocale());

// An axis value in dollars as the widget writes amounts: whole cents,
// compact, with the dollar sign.
[[nodiscard]] QString revenueAxisLabel(double dollars);

// Round marks about four steps apart that take in 0 and every value from
// `low` to `high` (dollars), each labelled with revenueAxisLabel.
struct ValueScale {
    double min = 0;
    double max = 1;
    QList<ChartTick> ticks;
};
[[nodiscard]] ValueScale revenueScale(double low, double high);

// The chart's points: x in milliseconds since 1970, y the net revenue in dollars.
[[nodiscard]] QList<QPointF> revenuePoints(const QList<RevenueDataPoint>& history);

class StripeRevenueWidgetModel : public StripeComponentModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(QString syncText READ syncText NOTIFY changed)
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY changed)
    Q_PROPERTY(bool hasChart READ hasChart NOTIFY changed)
    Q_PROPERTY(QVariantList curve READ curve NOTIFY changed)
    Q_PROPERTY(QVariantList xTicks READ xTicks NOTIFY changed)
    Q_PROPERTY(QVariantList yTicks READ yTicks NOTIFY changed)
    Q_PROPERTY(double xMin READ xMin NOTIFY changed)
    Q_PROPERTY(double xMax READ xMax NOTIFY changed)
    Q_PROPERTY(double yMin READ yMin NOTIFY changed)
    Q_PROPERTY(double yMax READ yMax NOTIFY changed)

public:
    explicit StripeRevenueWidgetModel(QObject* parent = nullptr);

    // A full refresh runs: its placeholder replaces tiles and chart.
    [[nodiscard]] bool isLoading() const;
    // "Synced 5 minutes ago"; empty before the first full refresh.
    [[nodiscard]] QString syncText() const;
    // Six of label and value: MRR, ARR, Subscriptions, then Customers, Churn, Failed.
    [[nodiscard]] QVariantList tiles() const;
    [[nodiscard]] bool hasChart() const;
    // The Catmull-Rom curve through the points (alpha 0.5), as {x, y}.
    [[nodiscard]] QVariantList curve() const;
    // value and label of each mark.
    [[nodiscard]] QVariantList xTicks() const;
    [[nodiscard]] QVariantList yTicks() const;
    [[nodiscard]] double xMin() const;
    [[nodiscard]] double xMax() const;
    [[nodiscard]] double yMin() const { return scale().min; }
    [[nodiscard]] double yMax() const { return scale().max; }

private:
    [[nodiscard]] ValueScale scale() const;
};

} // namespace pellory::stripe::cards
