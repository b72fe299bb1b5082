import QtQuick
import Pellory.Design

// A thin linear progress bar; values above 1 show full.
Rectangle {
    id: root
    property real value: 0
    property color tint: Theme.hvSuccess
    implicitHeight: 4
    radius: height / 2
    color: Theme.alpha(Theme.label, 0.1)
    Rectangle {
        objectName: "fill"
        height: parent.height
        radius: parent.radius
        width: parent.width * Math.max(0, Math.min(root.value, 1))
        color: root.tint
    }
}
