import QtQuick
import Pellory.Design

// A small number bubble: nothing for 0 or less, "99+" from 100 on.
Item {
    id: root
    property int count: 0
    property color badgeColor: Theme.hvDanger
    readonly property string label: Design.countBadgeText(count)

    visible: count > 0
    implicitWidth: count > 0 ? Math.max(16, capsule.width) : 0
    implicitHeight: count > 0 ? 16 : 0

    Rectangle {
        id: capsule
        anchors.centerIn: parent
        width: number.implicitWidth + 2 * Design.countBadgePadding(root.count)
        height: number.implicitHeight + 4
        radius: height / 2
        color: root.badgeColor
        Text {
            id: number
            anchors.centerIn: parent
            text: root.label
            textFormat: Text.PlainText
            font: Theme.font(9, Font.Bold)
            color: "white"
        }
    }
}
