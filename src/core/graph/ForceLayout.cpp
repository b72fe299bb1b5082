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
        for (size_t i = 0; i < count; ++i) {
            const double xi = x[i];
            const double yi = y[i];
            double sumX = 0.0;
            double sumY = 0.0;
            for (size_t j = i + 1; j < count; ++j) {
                const double deltaX = xi - x[j];
                const double deltaY = yi - y[j];
                const double d = std::max(std::sqrt(deltaX * deltaX + deltaY * deltaY), 0.1);
                // (delta / d) * (k^2 / d)
                const double scale = kSquared / (d * d);
                sumX += deltaX * scale;
                sumY += deltaY * scale;
                dx[j] -= deltaX * scale;
                dy[j] -= deltaY * scale;
            }
            dx[i] += sumX;
            dy[i] += sumY;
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
