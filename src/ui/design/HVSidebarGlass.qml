import QtQuick
import Pellory.Design

// The sidebar's background: the ultra-thin material to every edge and a
// hairline over the content on the trailing edge only, where the detail
// area begins.
Item {
    id: root
    default property alias content: inner.data
    // The material as it reads over the window: for fades that must hide
    // what scrolls beneath them.
    readonly property color surfaceColor: Qt.tint(Theme.hvBackground, Theme.ultraThinMaterial)

    Rectangle {
        objectName: "glassFill"
        anchors.fill: parent
        color: Theme.ultraThinMaterial
    }
    Item {
        id: inner
        anchors.fill: parent
    }
    Rectangle {
        objectName: "glassHairline"
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.right: parent.right
        width: 0.5
        color: Theme.alpha(Theme.label, 0.05)
    }
}
