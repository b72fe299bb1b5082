#pragma once

#include <QList>
#include <QPointF>
#include <QString>

namespace pellory::charts {

// How a line passes between its data points. Qt Charts draws straight
// segments only, so curves are sampled here into a plain polyline.
enum class Interpolation {
    Linear,
    // Piecewise cubic Hermite with limited slopes: between two neighbouring
    // points the curve never leaves their value range (no overshoot).
    Monotone,
    // Centripetal Catmull-Rom (alpha 0.5): passes through every point and
    // forms no cusps or self-intersections within a segment.
    CatmullRom,
};

// "linear", "monotone" or "catmullRom"; anything else is linear.
[[nodiscard]] Interpolation interpolationFromName(const QString& name);

// The polyline to draw for `points`. Every input point is part of the result,
// in order, with `samplesPerSegment - 1` points added between two neighbours
// for the curved modes. Linear returns the input unchanged.
[[nodiscard]] QList<QPointF> interpolate(const QList<QPointF>& points, Interpolation mode, int samplesPerSegment = 12);

} // namespace pellory::charts
