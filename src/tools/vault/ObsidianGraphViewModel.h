#pragma once

#include "engine/protocol/VaultNoteRecords.h"
#include "tools/vault/ObsidianVaultService.h"

#include <QColor>
#include <QHash>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace pellory::vault {

// The link graph's view state: which of loading, graph, "No Links" or
// "Knowledge Graph" shows, the layout (computed off the main thread whenever
// the number of nodes changes), zoom and pan.
class ObsidianGraphViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString state READ state NOTIFY changed)
    Q_PROPERTY(bool isLayoutComputing READ isLayoutComputing NOTIFY changed)
    Q_PROPERTY(double scale READ scale NOTIFY viewChanged)
    Q_PROPERTY(double offsetX READ offsetX NOTIFY viewChanged)
    Q_PROPERTY(double offsetY READ offsetY NOTIFY viewChanged)
    Q_PROPERTY(int nodeCount READ nodeCount NOTIFY changed)
    Q_PROPERTY(int edgeCount READ edgeCount NOTIFY changed)

public:
    static constexpr int layoutIterations = 100;
    static constexpr double layoutArea = 360000.0;

    explicit ObsidianGraphViewModel(QObject* parent = nullptr);
    ObsidianGraphViewModel(ObsidianVaultService* service, QObject* parent);

    // "loading", "graph", "noLinks" or "noGraph".
    [[nodiscard]] QString state() const;
    [[nodiscard]] bool isLayoutComputing() const { return m_isLayoutComputing; }
    [[nodiscard]] double scale() const { return m_scale; }
    [[nodiscard]] double offsetX() const { return m_offset.x(); }
    [[nodiscard]] double offsetY() const { return m_offset.y(); }
    [[nodiscard]] int nodeCount() const;
    [[nodiscard]] int edgeCount() const;
    [[nodiscard]] const QHash<QString, QPointF>& nodePositions() const { return m_nodePositions; }
    [[nodiscard]] ObsidianVaultService* service() const { return m_service; }

    // The layout of the hub's graph: 100 iterations over 600 x 600 points.
    [[nodiscard]] static QHash<QString, QPointF> computeForceLayout(const QList<engine::VaultGraphNode>& nodes,
                                                                   const QList<engine::VaultGraphEdge>& edges);

    Q_INVOKABLE void appear();
    Q_INVOKABLE void loadGraph();
    Q_INVOKABLE void zoomIn();
    Q_INVOKABLE void zoomOut();
    Q_INVOKABLE void resetZoom();
    Q_INVOKABLE void pan(double dx, double dy);
    Q_INVOKABLE void magnify(double factor);

signals:
    void changed();
    void viewChanged();
    void positionsChanged();

private:
    void runLayout();
    void nodeCountMaybeChanged();

    QPointer<ObsidianVaultService> m_service;
    QHash<QString, QPointF> m_nodePositions;
    bool m_isLayoutComputing = false;
    double m_scale = 1.0;
    QPointF m_offset;
    int m_seenNodeCount = -1; // -1: no graph
};

// Draws the graph of a view model: lines, then dots sized by incoming links.
class VaultGraphCanvas : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(pellory::vault::ObsidianGraphViewModel* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(QColor primaryColor MEMBER m_primary NOTIFY colorsChanged)
    Q_PROPERTY(QColor warningColor MEMBER m_warning NOTIFY colorsChanged)
    Q_PROPERTY(QColor secondaryColor MEMBER m_secondary NOTIFY colorsChanged)

public:
    explicit VaultGraphCanvas(QQuickItem* parent = nullptr);
    [[nodiscard]] ObsidianGraphViewModel* model() const { return m_model; }
    void setModel(ObsidianGraphViewModel* model);
    void paint(QPainter* painter) override;

signals:
    void modelChanged();
    void colorsChanged();

private:
    QPointer<ObsidianGraphViewModel> m_model;
    QColor m_primary;
    QColor m_warning;
    QColor m_secondary;
};

} // namespace pellory::vault
