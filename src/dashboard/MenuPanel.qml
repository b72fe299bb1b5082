import QtQuick
import QtQuick.Controls
import Pellory.Design

// The pop-up panel the layout menu and its submenu are drawn on.
Popup {
    id: root
    default property alias rows: column.data
    padding: 5
    background: Item {
        HVShadow {
            anchors.fill: parent
            radius: 8
            blur: 10
            offsetY: 3
            strength: 0.35
        }
        Rectangle {
            anchors.fill: parent
            radius: 8
            color: Theme.sheetBackground
            border.width: 0.5
            border.color: Theme.hairline
        }
    }
    contentItem: Column {
        id: column
        spacing: 0
    }
}
