import QtQuick
import Pellory.Design

// A determinate progress bar: `fraction` of the track filled in the accent.
Item {
    property real fraction: 0
    objectName: "shareBar"
    implicitHeight: 4
    implicitWidth: 60
    Rectangle { anchors.fill: parent; radius: height / 2; color: Theme.overlay(0.1) }
    Rectangle {
        objectName: "shareFill"
        width: parent.width * Math.max(0, Math.min(1, parent.fraction))
        height: parent.height
        radius: height / 2
        color: Theme.hvPrimary
    }
}
