import QtQuick
import Pellory.Dashboard

// One layout as a read-only grid: the items packed into rows of
// `totalColumns` columns in stored order, each card as wide as its span and
// at least as high as its size asks. 24 points of padding left and right.
Item {
    id: root
    property var items: []
    property real availableWidth: width
    property int totalColumns: 12
    property real columnSpacing: 8
    readonly property var rows: {
        LayoutGrid.catalogueRevision
        return LayoutGrid.rows(items, totalColumns)
    }

    implicitWidth: availableWidth
    implicitHeight: column.implicitHeight

    Column {
        id: column
        x: 24
        width: Math.max(0, root.availableWidth - 48)
        spacing: root.columnSpacing

        Repeater {
            model: root.rows
            delegate: Row {
                id: gridRow
                required property var modelData
                objectName: "gridRow"
                spacing: root.columnSpacing
                // The cards of a row share the height of the tallest.
                readonly property real rowHeight: {
                    let tallest = 0
                    for (let i = 0; i < children.length; ++i) {
                        const natural = children[i].naturalHeight
                        if (natural !== undefined)
                            tallest = Math.max(tallest, natural)
                    }
                    return tallest
                }
                Repeater {
                    model: gridRow.modelData
                    delegate: CardHost {
                        id: card
                        required property var modelData
                        componentId: modelData.componentId
                        connectionId: modelData.connectionId
                        config: modelData.config
                        width: LayoutGrid.cardWidth(root.availableWidth, root.totalColumns, root.columnSpacing, modelData.span)
                        readonly property real naturalHeight: Math.max(modelData.minHeight, card.contentImplicitHeight)
                        height: gridRow.rowHeight
                    }
                }
            }
        }
    }
}
