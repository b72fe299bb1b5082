import QtQuick
import Pellory.Design

// The card surface: a translucent rounded panel with a hairline edge and a
// soft shadow 4 points below. Children go inside the card.
Item {
    id: root
    property real cornerRadius: 12
    property real shadowRadius: 8
    default property alias content: inner.data

    HVShadow {
        anchors.fill: parent
        radius: root.cornerRadius
        blur: root.shadowRadius
        offsetY: 4
        color: "black"
        strength: 0.15
    }
    Rectangle {
        anchors.fill: parent
        radius: root.cornerRadius
        color: Theme.regularMaterial
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: Theme.ultraThinMaterial
            border.width: 0.5
            border.color: Theme.alpha(Theme.label, 0.08)
        }
    }
    Item {
        id: inner
        anchors.fill: parent
    }
}
