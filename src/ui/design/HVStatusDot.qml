import QtQuick
import Pellory.Design

// A connection dot; while connected a halo pulses out from it every 1.5 s.
Item {
    id: root
    property bool isConnected: false
    property real size: 8
    property bool isPulsing: false

    implicitWidth: size
    implicitHeight: size
    Component.onCompleted: if (!isPulsing) isPulsing = true

    Rectangle {
        id: halo
        visible: root.isConnected
        anchors.centerIn: parent
        width: root.size * 2
        height: root.size * 2
        radius: width / 2
        color: Theme.alpha(Theme.hvSuccess, 0.3)

        ParallelAnimation {
            running: root.isPulsing && root.isConnected && root.visible
            loops: Animation.Infinite
            NumberAnimation { target: halo; property: "scale"; from: 1.0; to: 1.4; duration: 1500; easing.type: Easing.InOutQuad }
            NumberAnimation { target: halo; property: "opacity"; from: 1.0; to: 0.0; duration: 1500; easing.type: Easing.InOutQuad }
        }
    }
    Rectangle {
        anchors.centerIn: parent
        width: root.size
        height: root.size
        radius: width / 2
        color: root.isConnected ? Theme.hvSuccess : Theme.hvDanger
    }
}
