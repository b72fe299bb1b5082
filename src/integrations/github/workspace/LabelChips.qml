import QtQuick
import Pellory.Design

// Label chips on one line: the name in the label's colour on a faint capsule
// of the same colour. The row never wraps.
Row {
    id: root
    property var chips: []
    spacing: 4
    Repeater {
        model: root.chips
        Rectangle {
            required property var modelData
            implicitWidth: chipText.implicitWidth + 12
            implicitHeight: chipText.implicitHeight + 4
            radius: height / 2
            color: Theme.alpha(modelData.color, 0.25)
            border.width: 0.5
            border.color: Theme.alpha(modelData.color, 0.6)
            Text {
                id: chipText
                anchors.centerIn: parent
                text: parent.modelData.name
                textFormat: Text.PlainText
                font: Theme.hvCaption
                color: parent.modelData.color
            }
        }
    }
}
