import QtQuick
import Pellory.Design

// PLACEHOLDER of the layouts subsystem: the selected item's settings (shown only).
SheetFrame {
    id: root
    property var item: ({})
    title: "Component Settings"
    Column {
        anchors.fill: parent
        spacing: 6
        visible: root.item.componentId !== undefined
        Text {
            text: root.item.componentId !== undefined ? root.item.componentId : ""
            textFormat: Text.PlainText
            font: Theme.hvMono
            color: Theme.label
        }
        Text {
            text: "Connection: " + (root.item.connectionId ? root.item.connectionId : "none")
            textFormat: Text.PlainText
            font: Theme.hvCaption
            color: Theme.secondaryLabel
        }
    }
}
