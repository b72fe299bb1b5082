#include "ui/charts/ChartKit.h"

#include "core/modules/LazyLibrary.h"
#include "ui/charts/ChartInterpolation.h"

#include <QPen>

namespace pellory::charts {

namespace {

// Series and axes are changed through Qt Charts' C++ API in a library opened
// on the first chart (ChartSeriesExports.cpp): linked into the app, Qt Charts
// would be loaded and bound at every launch, though no chart is on the first
// screen.
template <typename Function>
Function chartsFunction(const char* symbol)
{
    static const QStringList paths = modules::libraryPaths(QStringLiteral(PELLORY_CHARTS_MODULE_NAME),
                                                           QStringLiteral(PELLORY_CHARTS_MODULE_BUILD_PATH));
    QString error;
    auto function = reinterpret_cast<Function>(modules::resolveFromFirst(paths, symbol, &error));
    if (!function)
        qWarning("charts: %s", qPrintable(error));
    return function;
}

using ChangePoints = bool (*)(QObject*, const QList<QPointF>*);
using ChangePen = bool (*)(QObject*, const QPen*);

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
    static const auto replace = chartsFunction<ChangePoints>("pellory_charts_replace_points");
    return series && replace && replace(series, &points);
}

bool ChartKit::applyLinePen(QObject* series, const QColor& color, qreal width, const QList<qreal>& dash) const
{
    static const auto setPen = chartsFunction<ChangePen>("pellory_charts_set_series_pen");
    const QPen pen = makePen(color, width, dash);
    return series && setPen && setPen(series, &pen);
}

bool ChartKit::applyGridPen(QObject* axis, const QColor& color, qreal width, const QList<qreal>& dash) const
{
    static const auto setGridPen = chartsFunction<ChangePen>("pellory_charts_set_grid_pen");
    const QPen pen = makePen(color, width, dash);
    return axis && setGridPen && setGridPen(axis, &pen);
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
