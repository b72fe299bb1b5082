#include "ui/charts/ChartInterpolation.h"

#include <algorithm>
#include <cmath>

namespace pellory::charts {

namespace {

constexpr double kEpsilon = 1e-12;

double sign(double v) { return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0); }

// Slopes for a monotone cubic Hermite curve (Steffen's rule): each tangent is
// at most twice the smaller neighbouring secant and zero at a local extremum,
// which keeps every segment within the range of its two end values.
QList<double> monotoneTangents(const QList<QPointF>& p)
{
    const qsizetype n = p.size();
    QList<double> secants(n - 1);
    for (qsizetype i = 0; i + 1 < n; ++i) {
        const double h = p[i + 1].x() - p[i].x();
        secants[i] = std::abs(h) < kEpsilon ? 0.0 : (p[i + 1].y() - p[i].y()) / h;
    }
    QList<double> tangents(n, 0.0);
    tangents[0] = secants[0];
    tangents[n - 1] = secants[n - 2];
    for (qsizetype i = 1; i + 1 < n; ++i) {
        const double d0 = secants[i - 1];
        const double d1 = secants[i];
        if (d0 * d1 <= 0) {
            tangents[i] = 0;
            continue;
        }
        const double h0 = p[i].x() - p[i - 1].x();
        const double h1 = p[i + 1].x() - p[i].x();
        const double weighted = (d0 * h1 + d1 * h0) / (h0 + h1);
        tangents[i] = (sign(d0) + sign(d1)) * std::min({std::abs(d0), std::abs(d1), 0.5 * std::abs(weighted)});
    }
    return tangents;
}

QList<QPointF> monotone(const QList<QPointF>& p, int samples)
{
    const QList<double> m = monotoneTangents(p);
    QList<QPointF> out;
    out.reserve((p.size() - 1) * samples + 1);
    for (qsizetype i = 0; i + 1 < p.size(); ++i) {
        out.append(p[i]);
        const double h = p[i + 1].x() - p[i].x();
        // A segment that does not advance in x has no curve to sample.
        if (h <= kEpsilon)
            continue;
        for (int s = 1; s < samples; ++s) {
            const double t = double(s) / samples;
            const double t2 = t * t;
            const double t3 = t2 * t;
            const double h00 = 2 * t3 - 3 * t2 + 1;
            const double h10 = t3 - 2 * t2 + t;
            const double h01 = -2 * t3 + 3 * t2;
            const double h11 = t3 - t2;
            const double y = h00 * p[i].y() + h10 * h * m[i] + h01 * p[i + 1].y() + h11 * h * m[i + 1];
            out.append(QPointF(p[i].x() + t * h, y));
        }
    }
    out.append(p.last());
    return out;
}

double knotStep(const QPointF& a, const QPointF& b)
{
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    // alpha 0.5: the square root of the distance.
    return std::sqrt(std::sqrt(dx * dx + dy * dy));
}

QPointF lerp(const QPointF& a, const QPointF& b, double ta, double tb, double t)
{
    const double span = tb - ta;
    if (std::abs(span) < kEpsilon)
        return a;
    return a * ((tb - t) / span) + b * ((t - ta) / span);
}

// Barry and Goldman's pyramid for one segment P1..P2 of P0..P3.
QPointF catmullRomPoint(const QPointF& p0, const QPointF& p1, const QPointF& p2, const QPointF& p3, double t0,
                        double t1, double t2, double t3, double t)
{
    const QPointF a1 = lerp(p0, p1, t0, t1, t);
    const QPointF a2 = lerp(p1, p2, t1, t2, t);
    const QPointF a3 = lerp(p2, p3, t2, t3, t);
    const QPointF b1 = lerp(a1, a2, t0, t2, t);
    const QPointF b2 = lerp(a2, a3, t1, t3, t);
    return lerp(b1, b2, t1, t2, t);
}

QList<QPointF> catmullRom(const QList<QPointF>& p, int samples)
{
    const qsizetype n = p.size();
    // Phantom end points mirror the first and last segments.
    auto at = [&](qsizetype i) -> QPointF {
        if (i < 0)
            return p[0] * 2 - p[1];
        if (i >= n)
            return p[n - 1] * 2 - p[n - 2];
        return p[i];
    };
    QList<QPointF> out;
    out.reserve((n - 1) * samples + 1);
    for (qsizetype i = 0; i + 1 < n; ++i) {
        out.append(p[i]);
        const QPointF p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        const double t0 = 0;
        const double t1 = t0 + knotStep(p0, p1);
        const double t2 = t1 + knotStep(p1, p2);
        const double t3 = t2 + knotStep(p2, p3);
        if (t2 - t1 < kEpsilon)
            continue; // two equal points: nothing between them
        for (int s = 1; s < samples; ++s) {
            const double t = t1 + (t2 - t1) * double(s) / samples;
            out.append(catmullRomPoint(p0, p1, p2, p3, t0, t1, t2, t3, t));
        }
    }
    out.append(p.last());
    return out;
}

} // namespace

Interpolation interpolationFromName(const QString& name)
{
    if (name == QLatin1String("monotone"))
        return Interpolation::Monotone;
    if (name == QLatin1String("catmullRom"))
        return Interpolation::CatmullRom;
    return Interpolation::Linear;
}

QList<QPointF> interpolate(const QList<QPointF>& points, Interpolation mode, int samplesPerSegment)
{
    if (points.size() < 2 || mode == Interpolation::Linear || samplesPerSegment < 2)
        return points;
    switch (mode) {
    case Interpolation::Monotone:
        return monotone(points, samplesPerSegment);
    case Interpolation::CatmullRom:
        return catmullRom(points, samplesPerSegment);
    case Interpolation::Linear:
        break;
    }
    return points;
}

} // namespace pellory::charts
