import QtQuick
import Pellory.Design

// A category's symbol on a tile tinted with its colour.
Rectangle {
    id: root
    property string icon
    property string colorName
    property real side: 28
    property real symbolSize: 14
    readonly property color tint: colorName.startsWith("hv") ? Theme[colorName] : colorName

    width: side
    height: side
    radius: side / 4.5
    color: Theme.alpha(tint, 0.15)
    HVIcon { anchors.centerIn: parent; name: root.icon; size: root.symbolSize; color: root.tint }
}
