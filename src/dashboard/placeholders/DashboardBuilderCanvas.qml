import QtQuick
import QtQuick.Controls
import Pellory.Design
import Pellory.Dashboard
import "GridMetrics.js" as GridMetrics

// PLACEHOLDER of the layouts subsystem: the editable canvas. Shows the edited
// layout's cards; a click selects one, the cross removes it.
Item {
    id: root
    property var builder: null
    property int totalColumns: 12
    property real columnSpacing: 8
    readonly property var items: builder ? builder.items : []
    readonly property string selectedId: builder ? builder.selectedItemId : ""

    Flickable {
        id: scroller
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: flow.implicitHeight + 48
        ScrollBar.vertical: ScrollBar {}

        Flow {
            id: flow
            x: 24
            y: 24
            width: scroller.width - 48
            spacing: root.columnSpacing
            Repeater {
                model: root.items
                delegate: Item {
                    id: cell
                    required property var modelData
                    width: GridMetrics.cardWidth(flow.width, root.totalColumns, root.columnSpacing, modelData.span)
                    height: GridMetrics.cardHeight(host.viewType)
                    CardHost {
                        id: host
                        anchors.fill: parent
                        componentId: cell.modelData.componentId
                        connectionId: cell.modelData.connectionId
                        config: cell.modelData.config
                    }
                    Rectangle {
                        anchors.fill: parent
                        anchors.margins: -2
                        radius: 14
                        color: "transparent"
                        border.width: root.selectedId === cell.modelData.id ? 2 : 1
                        border.color: root.selectedId === cell.modelData.id ? Theme.hvPrimary : Theme.alpha(Theme.hvPrimary, 0.25)
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: if (root.builder) root.builder.selectItem(cell.modelData.id)
                    }
                    // Sits on the card's corner, outside what the card draws,
                    // so it never covers a card's own buttons.
                    AbstractButton {
                        id: removeButton
                        objectName: "removeButton"
                        x: parent.width - width / 2 - 2
                        y: -height / 2 + 2
                        width: 18
                        height: 18
                        hoverEnabled: true
                        Accessible.name: "Remove"
                        ToolTip.visible: hovered
                        ToolTip.delay: 600
                        ToolTip.text: "Remove"
                        onClicked: if (root.builder) root.builder.removeItem(cell.modelData.id)
                        background: Rectangle {
                            radius: width / 2
                            color: removeButton.hovered ? Theme.hvDanger : Theme.sheetBackground
                            border.width: 0.5
                            border.color: Theme.hairline
                        }
                        contentItem: HVIcon {
                            name: "xmark"
                            size: 8
                            color: removeButton.hovered ? "white" : Theme.label
                        }
                    }
                }
            }
        }
    }

    HVEmptyState {
        anchors.fill: parent
        visible: root.items.length === 0
        iconName: "square.grid.2x2"
        title: "Empty Layout"
        subtitle: "Add components from the palette."
    }
}
