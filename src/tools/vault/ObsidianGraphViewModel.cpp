#include "tools/vault/ObsidianGraphViewModel.h"

#include "core/graph/ForceLayout.h"
#include "tools/vault/VaultRows.h"

#include <QCoro/QCoroFuture>
#include <QPainter>
#include <QtConcurrent/QtConcurrentRun>

#include <cmath>

using namespace Qt::StringLiterals;

namespace pellory::vault {

ObsidianGraphViewModel::ObsidianGraphViewModel(QObject* parent)
    : ObsidianGraphViewModel(&ObsidianVaultService::shared(), parent)
{
}

ObsidianGraphViewModel::ObsidianGraphViewModel(ObsidianVaultService* service, QObject* parent)
    : QObject(parent), m_service(service)
{
    connect(m_service, &ObsidianVaultService::isLoadingGraphChanged, this, &ObsidianGraphViewModel::changed);
    connect(m_service, &ObsidianVaultService::graphChanged, this, [this] {
        emit changed();
        emit positionsChanged();
        nodeCountMaybeChanged();
    });
    m_seenNodeCount = m_service->graph() ? int(m_service->graph()->nodes.size()) : -1;
}

QString ObsidianGraphViewModel::state() const
{
    if (m_service->isLoadingGraph() || m_isLayoutComputing)
        return u"loading"_s;
    const auto& graph = m_service->graph();
    if (!graph)
        return u"noGraph"_s;
    return graph->nodes.isEmpty() ? u"noLinks"_s : u"graph"_s;
}

int ObsidianGraphViewModel::nodeCount() const
{
    return m_service->graph() ? int(m_service->graph()->nodes.size()) : 0;
}

int ObsidianGraphViewModel::edgeCount() const
{
    return m_service->graph() ? int(m_service->graph()->edges.size()) : 0;
}

QHash<QString, QPointF> ObsidianGraphViewModel::computeForceLayout(const QList<engine::VaultGraphNode>& nodes,
                                                                  const QList<engine::VaultGraphEdge>& edges)
{
    QList<QString> ids;
    ids.reserve(nodes.size());
    for (const engine::VaultGraphNode& node : nodes)
        ids.append(node.id);
    QList<graph::LayoutEdge> links;
    links.reserve(edges.size());
    for (const engine::VaultGraphEdge& edge : edges)
        links.append({edge.source, edge.target});
    return graph::computeForceLayout(ids, links,
                                     {layoutIterations, layoutArea, 0.5, 0.1 * std::sqrt(layoutArea)});
}

void ObsidianGraphViewModel::appear()
{
    runLayout();
}

void ObsidianGraphViewModel::nodeCountMaybeChanged()
{
    const int count = m_service->graph() ? int(m_service->graph()->nodes.size()) : -1;
    if (count == m_seenNodeCount)
        return;
    m_seenNodeCount = count;
    runLayout();
}

void ObsidianGraphViewModel::runLayout()
{
    const auto& graph = m_service->graph();
    if (!graph || graph->nodes.isEmpty())
        return;
    m_isLayoutComputing = true;
    emit changed();
    QPointer<ObsidianGraphViewModel> self(this);
    const QList<engine::VaultGraphNode> nodes = graph->nodes;
    const QList<engine::VaultGraphEdge> edges = graph->edges;
    startDetached("vault graph layout", [self, nodes, edges]() -> QCoro::Task<> {
        // The future is made before the co_await: GCC 12 destroys a lambda
        // temporary inside a co_await expression twice, and with it the lists it holds.
        QFuture<QHash<QString, QPointF>> layout =
            QtConcurrent::run([nodes, edges] { return computeForceLayout(nodes, edges); });
        QHash<QString, QPointF> positions = co_await layout;
        if (!self)
            co_return;
        self->m_nodePositions = std::move(positions);
        self->m_isLayoutComputing = false;
        emit self->positionsChanged();
        emit self->changed();
    });
}

void ObsidianGraphViewModel::loadGraph()
{
    m_service->startLoadGraph();
}

void ObsidianGraphViewModel::zoomIn()
{
    m_scale = std::min(m_scale * 1.3, 5.0);
    emit viewChanged();
}

void ObsidianGraphViewModel::zoomOut()
{
    m_scale = std::max(m_scale / 1.3, 0.2);
    emit viewChanged();
}

void ObsidianGraphViewModel::resetZoom()
{
    m_scale = 1.0;
    m_offset = {};
    emit viewChanged();
}

void ObsidianGraphViewModel::pan(double dx, double dy)
{
    m_offset += QPointF(dx, dy);
    emit viewChanged();
}

void ObsidianGraphViewModel::magnify(double factor)
{
    m_scale = std::max(std::min(m_scale * factor, 5.0), 0.2);
    emit viewChanged();
}

VaultGraphCanvas::VaultGraphCanvas(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &VaultGraphCanvas::colorsChanged, this, [this] { update(); });
}

void VaultGraphCanvas::setModel(ObsidianGraphViewModel* model)
{
    if (model == m_model)
        return;
    if (m_model)
        m_model->disconnect(this);
    m_model = model;
    if (m_model) {
        connect(m_model, &ObsidianGraphViewModel::positionsChanged, this, [this] { update(); });
        connect(m_model, &ObsidianGraphViewModel::viewChanged, this, [this] { update(); });
    }
    emit modelChanged();
    update();
}

void VaultGraphCanvas::paint(QPainter* painter)
{
    if (!m_model || !m_model->service() || !m_model->service()->graph())
        return;
    const engine::VaultGraph& graph = *m_model->service()->graph();
    const auto& positions = m_model->nodePositions();
    const double scale = m_model->scale();
    const QPointF centre(width() * 0.5 + m_model->offsetX(), height() * 0.5 + m_model->offsetY());
    painter->setRenderHint(QPainter::Antialiasing);

    QColor line = m_secondary;
    line.setAlphaF(0.2);
    painter->setPen(QPen(line, 1));
    for (const engine::VaultGraphEdge& edge : graph.edges) {
        const auto source = positions.constFind(edge.source);
        const auto target = positions.constFind(edge.target);
        if (source == positions.cend() || target == positions.cend())
            continue;
        painter->drawLine(centre + *source * scale, centre + *target * scale);
    }

    const QHash<QString, int> incoming = rows::incomingLinkCounts(graph.edges);
    painter->setPen(Qt::NoPen);
    for (const engine::VaultGraphNode& node : graph.nodes) {
        const auto position = positions.constFind(node.id);
        if (position == positions.cend())
            continue;
        const QString role = rows::nodeColor(node);
        QColor fill = role == u"warning"_s ? m_warning
            : role == u"green"_s           ? QColor::fromRgbF(0.3f, 0.7f, 0.5f)
            : role == u"purple"_s          ? QColor::fromRgbF(0.7f, 0.4f, 0.9f)
            : role == u"secondary"_s       ? m_secondary
                                           : m_primary;
        fill.setAlphaF(0.8);
        painter->setBrush(fill);
        const double radius = rows::nodeRadius(incoming.value(node.id));
        painter->drawEllipse(centre + *position * scale, radius, radius);
    }
}

} // namespace pellory::vault
