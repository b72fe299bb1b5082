#pragma once

// A deterministic force-directed layout (Fruchterman-Reingold with a fixed
// start on a circle and a cooling temperature): the same nodes and edges in
// the same order always give the same positions. Pure: it may run on any thread.

#include <QHash>
#include <QList>
#include <QPointF>
#include <QString>

#include <utility>

namespace pellory::graph {

struct ForceLayoutOptions {
    int iterations = 100;
    // Square points of the layout area; the ideal distance is sqrt(area / n).
    double area = 360000.0;
    // The start circle's radius is this factor times sqrt(n) times the ideal distance.
    double initialRadiusFactor = 0.5;
    // The largest step of the first iteration; it cools by 0.92 per iteration.
    double startTemperature = 60.0;
};

// One link, by node ids; a link naming an unknown id takes no part.
using LayoutEdge = std::pair<QString, QString>;

// Positions by node id, centred on the origin and never clamped. An id listed
// twice is laid out once, starting from the place of its later occurrence.
[[nodiscard]] QHash<QString, QPointF> computeForceLayout(const QList<QString>& nodeIds, const QList<LayoutEdge>& edges,
                                                         const ForceLayoutOptions& options);

} // namespace pellory::graph
