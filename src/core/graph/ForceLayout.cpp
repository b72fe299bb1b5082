#include "core/graph/ForceLayout.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace pellory::graph {

QHash<QString, QPointF> computeForceLayout(const QList<QString>& nodeIds, const QList<LayoutEdge>& edges,
                                           const ForceLayoutOptions& options)
{
    const qsizetype n = nodeIds.size();
    if (n == 0)
        return {};
    const double k = std::sqrt(options.area / double(n));
    const double kSquared = k * k;
    const double radius = options.initialRadiusFactor * std::sqrt(double(n)) * k;

    // Work on plain arrays by index: the pair loop is the whole cost.
    QHash<QString, int> indexOf;
    indexOf.reserve(n);
    std::vector<double> x;
    std::vector<double> y;
    x.reserve(size_t(n));
    y.reserve(size_t(n));
    QList<QString> order;
    order.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        const double theta = double(i) * 2.0 * std::numbers::pi / double(n);
        const double px = radius * std::cos(theta);
        const double py = radius * std::sin(theta);
        const auto found = indexOf.constFind(nodeIds.at(i));
        if (found != indexOf.cend()) {
            x[size_t(*found)] = px;
            y[size_t(*found)] = py;
            continue;
        }
        indexOf.insert(nodeIds.at(i), int(x.size()));
        order.append(nodeIds.at(i));
        x.push_back(px);
        y.push_back(py);
    }
    const size_t count = x.size();

    std::vector<std::pair<int, int>> links;
    links.reserve(size_t(edges.size()));
    for (const LayoutEdge& edge : edges) {
        const auto source = indexOf.constFind(edge.first);
        const auto target = indexOf.constFind(edge.second);
        if (source != indexOf.cend() && target != indexOf.cend())
            links.emplace_back(*source, *target);
    }

    std::vector<double> dx(count);
    std::vector<double> dy(count);
    double temperature = options.startTemperature;
    for (int iteration = 0; iteration < options.iterations; ++iteration) {
        std::fill(dx.begin(), dx.end(), 0.0);
        std::fill(dy.begin(), dy.end(), 0.0);
        const double* __restrict px = x.data();
        const double* __restrict py = y.data();
        double* __restrict pdx = dx.data();
        double* __restrict pdy = dy.data();
        for (size_t i = 0; i < count; ++i) {
            const double xi = px[i];
            const double yi = py[i];
            double sumX = 0.0;
            double sumY = 0.0;
            for (size_t j = i + 1; j < count; ++j) {
                const double deltaX = xi - px[j];
                const double deltaY = yi - py[j];
                // (delta / d) * (k^2 / d) with d at least 0.1: only d squared is
                // needed, so the pair loop takes no square root.
                const double dSquared = std::max(deltaX * deltaX + deltaY * deltaY, 0.01);
                const double scale = kSquared / dSquared;
                sumX += deltaX * scale;
                sumY += deltaY * scale;
                pdx[j] -= deltaX * scale;
                pdy[j] -= deltaY * scale;
            }
            pdx[i] += sumX;
            pdy[i] += sumY;
        }
        for (const auto& [source, target] : links) {
            const double deltaX = x[size_t(source)] - x[size_t(target)];
            const double deltaY = y[size_t(source)] - y[size_t(target)];
            const double d = std::max(std::sqrt(deltaX * deltaX + deltaY * deltaY), 0.1);
            // (delta / d) * (d^2 / k)
            const double scale = d / k;
            dx[size_t(source)] -= deltaX * scale;
            dy[size_t(source)] -= deltaY * scale;
            dx[size_t(target)] += deltaX * scale;
            dy[size_t(target)] += deltaY * scale;
        }
        for (size_t i = 0; i < count; ++i) {
            const double length = std::max(std::sqrt(dx[i] * dx[i] + dy[i] * dy[i]), 0.1);
            const double step = std::min(length, temperature);
            x[i] += dx[i] / length * step;
            y[i] += dy[i] / length * step;
        }
        temperature *= 0.92;
    }

    QHash<QString, QPointF> positions;
    positions.reserve(qsizetype(count));
    for (size_t i = 0; i < count; ++i)
        positions.insert(order.at(qsizetype(i)), QPointF(x[i], y[i]));
    return positions;
}

} // namespace pellory::graph
