import QtQuick
import Pellory.Design

// PLACEHOLDER of the layouts subsystem: the saved layouts (a list only).
SheetFrame {
    id: root
    property var screenModel: null
    title: "Saved Layouts"
    Column {
        anchors.fill: parent
        spacing: 6
        Text {
            visible: !root.screenModel || root.screenModel.savedMenuItems.length === 0
            text: "No saved layouts yet."
            font: Theme.hvBody
            color: Theme.tertiaryLabel
        }
        Repeater {
            model: root.screenModel ? root.screenModel.savedMenuItems : []
            Text {
                required property var modelData
                text: modelData.name
                textFormat: Text.PlainText
                font: Theme.hvBody
                color: Theme.secondaryLabel
            }
        }
    }
}
