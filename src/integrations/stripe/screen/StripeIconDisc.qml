import QtQuick
import Pellory.Design

// A symbol on a faint disc of its colour, at the start of every row.
Item {
    id: root
    property string icon
    property color tint
    implicitWidth: 32
    implicitHeight: 32
    Rectangle { anchors.fill: parent; radius: 16; color: Theme.alpha(root.tint, 0.12) }
    HVIcon { anchors.centerIn: parent; name: root.icon; size: 13; color: root.tint }
}
