import QtQuick
import QtQuick.Controls
import Pellory.Design

// One catalogue entry of the palette: a tap adds it, a drag carries
// "palette:<id>" to the canvas.
AbstractButton {
    id: root
    property var metadata: ({})
    readonly property string dragPayload: "palette:" + metadata.id
    signal add()

    implicitHeight: row.implicitHeight + 16
    hoverEnabled: true
    Accessible.name: metadata.displayName ? metadata.displayName : ""
    onClicked: root.add()

    Drag.active: dragHandler.active
    Drag.dragType: Drag.Automatic
    Drag.supportedActions: Qt.CopyAction
    Drag.keys: ["text/plain"]
    Drag.mimeData: ({"text/plain": root.dragPayload})
    DragHandler {
        id: dragHandler
        target: null
    }

    background: Rectangle { color: root.hovered ? Theme.overlay(0.05) : "transparent" }
    contentItem: Item {
        Row {
            id: row
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 24
            spacing: 8
            HVIcon {
                width: 16
                anchors.verticalCenter: parent.verticalCenter
                name: root.metadata.sizeSymbol ? root.metadata.sizeSymbol : ""
                size: 8
                color: root.metadata.sizeColor ? Theme[root.metadata.sizeColor] : Theme.secondaryLabel
            }
            Column {
                width: parent.width - 16 - 12 - 2 * parent.spacing
                anchors.verticalCenter: parent.verticalCenter
                spacing: 1
                Text {
                    width: parent.width
                    text: root.metadata.displayName ? root.metadata.displayName : ""
                    textFormat: Text.PlainText
                    font: Theme.font(12, Font.Medium)
                    color: Theme.label
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                Text {
                    width: parent.width
                    text: root.metadata.description ? root.metadata.description : ""
                    textFormat: Text.PlainText
                    font: Theme.font(10)
                    color: Theme.secondaryLabel
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
            HVIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "line.3.horizontal"
                size: 12
                color: Theme.secondaryLabel
            }
        }
    }
}
