import QtQuick
import Pellory.Design

// One skeleton bar with a faint band sweeping across it every 1.2 s.
Item {
    id: root
    property real widthFraction: 0.7
    property real phase: -1.0

    implicitHeight: 16

    Rectangle {
        id: bar
        width: root.width * root.widthFraction
        height: 16
        radius: 6
        clip: true
        color: Theme.overlay(0.05)

        Rectangle {
            x: root.phase * bar.width
            width: bar.width * 0.5
            height: bar.height
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0.0; color: Theme.overlay(0.05) }
                GradientStop { position: 0.5; color: Theme.overlay(0.12) }
                GradientStop { position: 1.0; color: Theme.overlay(0.05) }
            }
        }
    }

    NumberAnimation on phase {
        from: -1.0
        to: 1.5
        duration: 1200
        loops: Animation.Infinite
        running: root.visible
    }
}
