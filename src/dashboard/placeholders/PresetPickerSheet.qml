import QtQuick
import Pellory.Design

// PLACEHOLDER of the layouts subsystem: the preset picker (lists the presets only).
SheetFrame {
    id: root
    property var screenModel: null
    title: "Presets"
    Column {
        anchors.fill: parent
        spacing: 6
        Repeater {
            model: root.screenModel ? root.screenModel.presetMenuItems : []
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
