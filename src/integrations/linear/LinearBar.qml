import QtQuick
import Pellory.Design
import Pellory.Integrations.Linear

// A determinate progress bar: a faint track and a fill `fraction` wide (0 to 1).
Item {
    id: bar
    property real fraction: 0
    property color tint: Theme.hvPrimary
    property color track: Theme.alpha(Theme.label, 0.08)
    implicitHeight: 4
    implicitWidth: 100
    Rectangle { anchors.fill: parent; radius: height / 2; color: bar.track }
    Rectangle {
        objectName: "fill"
        width: parent.width * Math.max(0, Math.min(1, bar.fraction))
        height: parent.height
        radius: height / 2
        color: bar.tint
    }
}
