import QtQuick
import QtQuick.Layouts
import Pellory.Design

// Three dots pulsing a third of a cycle apart inside an agent bubble.
Item {
    id: root
    property real phase: 0

    implicitWidth: dots.implicitWidth + 28
    implicitHeight: dots.implicitHeight + 22

    NumberAnimation on phase {
        from: 0
        to: 2 * Math.PI
        duration: 1200
        loops: Animation.Infinite
        running: root.visible
    }

    BubbleShape {
        anchors.fill: parent
        isUser: false
        fillColor: Theme.alpha(Theme.label, 0.07)
    }
    Row {
        id: dots
        anchors.centerIn: parent
        spacing: 4
        Repeater {
            model: 3
            Rectangle {
                required property int index
                width: 7
                height: 7
                radius: 3.5
                color: Theme.alpha(Theme.secondaryLabel, 0.6)
                scale: 1 + 0.4 * Math.sin(index * Math.PI / 1.5 + root.phase)
            }
        }
    }
}
