// What the Qt Charts library of the chart views exports to ChartKit, which
// opens it on the first chart (names as ChartKit.cpp resolves them). Only a
// chart's own series and axes reach these, and they exist only once Qt Charts
// has been loaded for the chart, so opening this library loads nothing more.
#include <QAbstractAxis>
#include <QList>
#include <QPen>
#include <QPointF>
#include <QXYSeries>

extern "C" {

Q_DECL_EXPORT bool pellory_charts_replace_points(QObject* series, const QList<QPointF>* points)
{
    auto* xy = qobject_cast<QXYSeries*>(series);
    if (!xy)
        return false;
    xy->replace(*points);
    return true;
}

Q_DECL_EXPORT bool pellory_charts_set_series_pen(QObject* series, const QPen* pen)
{
    auto* xy = qobject_cast<QXYSeries*>(series);
    if (!xy)
        return false;
    xy->setPen(*pen);
    return true;
}

Q_DECL_EXPORT bool pellory_charts_set_grid_pen(QObject* axis, const QPen* pen)
{
    auto* chartAxis = qobject_cast<QAbstractAxis*>(axis);
    if (!chartAxis)
        return false;
    chartAxis->setGridLinePen(*pen);
    return true;
}

} // extern "C"
