#include "ui/charts/ChartKit.h"

#include "ui/charts/ChartInterpolation.h"

#include <QAbstractAxis>
#include <QPen>
#include <QXYSeries>

namespace pellory::charts {

namespace {

QPen makePen(const QColor& color, qreal width, const QList<qreal>& dash)
{
    QPen pen(color);
    pen.setWidthF(width);
    pen.setCapStyle(Qt::FlatCap);
    const QList<qreal> pattern = ChartKit::dashPatternFor(dash, width);
    if (pattern.isEmpty())
        pen.setStyle(Qt::SolidLine);
    else
        pen.setDashPattern(pattern);
    return pen;
}

} // namespace

ChartKit::ChartKit(QObject* parent)
    : QObject(parent)
{
}

QList<QPointF> ChartKit::sample(const QVariantList& points, const QString& interpolation, int samplesPerSegment) const
{
    QList<QPointF> input;
    input.reserve(points.size());
    for (const QVariant& value : points) {
        if (value.canConvert<QPointF>() && value.metaType().id() != QMetaType::QVariantMap) {
            input.append(value.toPointF());
            continue;
        }
        const QVariantMap map = value.toMap();
        input.append(QPointF(map.value(QStringLiteral("x")).toDouble(), map.value(QStringLiteral("y")).toDouble()));
    }
    return interpolate(input, interpolationFromName(interpolation), samplesPerSegment);
}

bool ChartKit::replacePoints(QObject* series, const QList<QPointF>& points) const
{
    auto* xy = qobject_cast<QXYSeries*>(series);
    if (!xy)
        return false;
    xy->replace(points);
    return true;
}

bool ChartKit::applyLinePen(QObject* series, const QColor& color, qreal width, const QList<qreal>& dash) const
{
    auto* xy = qobject_cast<QXYSeries*>(series);
    if (!xy)
        return false;
    xy->setPen(makePen(color, width, dash));
    return true;
}

bool ChartKit::applyGridPen(QObject* axis, const QColor& color, qreal width, const QList<qreal>& dash) const
{
    auto* chartAxis = qobject_cast<QAbstractAxis*>(axis);
    if (!chartAxis)
        return false;
    chartAxis->setGridLinePen(makePen(color, width, dash));
    return true;
}

QList<qreal> ChartKit::dashPatternFor(const QList<qreal>& lengths, qreal width)
{
    if (lengths.size() < 2)
        return {};
    const qreal unit = width > 0 ? width : 1.0;
    QList<qreal> pattern;
    pattern.reserve(lengths.size() + lengths.size() % 2);
    for (qreal length : lengths)
        pattern.append(length / unit);
    if (pattern.size() % 2 != 0)
        pattern.append(pattern.last());
    return pattern;
}

} // namespace pellory::charts
