import QtQuick
import Pellory.Design

// One tag on a capsule, "#" in front, with its count when it is 1 or more.
Rectangle {
    id: root
    property string tag
    property int count: 0

    implicitWidth: row.implicitWidth + 16
    implicitHeight: row.implicitHeight + 6
    radius: height / 2
    color: Theme.alpha(Theme.hvPrimary, 0.12)

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 3
        Text {
            objectName: "tagText"
            text: "#" + root.tag
            textFormat: Text.PlainText
            font: Theme.hvCaption
            color: Theme.hvPrimary
        }
        Text {
            objectName: "countText"
            visible: root.count >= 1
            text: String(root.count)
            textFormat: Text.PlainText
            font: Theme.hvCaption
            color: Theme.secondaryLabel
        }
    }
}
