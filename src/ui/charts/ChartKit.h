#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace pellory::charts {

// What the chart views need from C++: pens with dash patterns (Qt Charts'
// QML types expose only a fixed pen style) and the sampled curves.
class ChartKit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit ChartKit(QObject* parent = nullptr);

    // The polyline for `points` (a list of QPointF or {x, y} objects) under
    // "linear", "monotone" or "catmullRom".
    Q_INVOKABLE [[nodiscard]] QList<QPointF> sample(const QVariantList& points, const QString& interpolation,
                                                    int samplesPerSegment = 12) const;
    // Replaces the points of a line series.
    Q_INVOKABLE bool replacePoints(QObject* series, const QList<QPointF>& points) const;
    // Line pen of a line series; `dash` holds on/off lengths in points
    // (empty: solid).
    Q_INVOKABLE bool applyLinePen(QObject* series, const QColor& color, qreal width, const QList<qreal>& dash) const;
    // Grid line pen of an axis, in the same terms.
    Q_INVOKABLE bool applyGridPen(QObject* axis, const QColor& color, qreal width, const QList<qreal>& dash) const;

    // Dash lengths in points become the pen's pattern, which Qt counts in
    // multiples of the pen width.
    [[nodiscard]] static QList<qreal> dashPatternFor(const QList<qreal>& lengths, qreal width);
};

} // namespace pellory::charts
