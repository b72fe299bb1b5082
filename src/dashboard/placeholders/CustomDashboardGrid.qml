import QtQuick
import Pellory.Dashboard
import "GridMetrics.js" as GridMetrics

// PLACEHOLDER of the layouts subsystem: the card grid of one layout, items
// laid out left to right in rows of `totalColumns` columns by their span.
Item {
    id: root
    property var items: []
    property real availableWidth: width
    property int totalColumns: 12
    property real columnSpacing: 8

    implicitWidth: availableWidth
    implicitHeight: flow.implicitHeight

    Flow {
        id: flow
        width: root.availableWidth
        spacing: root.columnSpacing
        Repeater {
            model: root.items
            delegate: CardHost {
                required property var modelData
                componentId: modelData.componentId
                connectionId: modelData.connectionId
                config: modelData.config
                width: GridMetrics.cardWidth(root.availableWidth, root.totalColumns, root.columnSpacing, modelData.span)
                height: GridMetrics.cardHeight(viewType)
            }
        }
    }
}
