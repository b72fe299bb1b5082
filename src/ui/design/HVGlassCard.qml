import QtQuick
import Pellory.Design

// The card surface: one ultra-thin translucent fill, a hairline outline in the
// foreground colour and a black shadow 4 points below. The defaults are the
// usual card (radius 12, shadow 8); children go inside the card.
Item {
    id: root
    property real cornerRadius: 12
    property real shadowRadius: 8
    default property alias content: inner.data

    HVSharedShadow {
        objectName: "glassShadow"
        anchors.fill: parent
        radius: root.cornerRadius
        blur: root.shadowRadius
        offsetY: 4
        color: "black"
        strength: 0.15
    }
    Rectangle {
        objectName: "glassFill"
        anchors.fill: parent
        radius: root.cornerRadius
        antialiasing: true
        color: Theme.ultraThinMaterial
    }
    // Centred on the fill's edge: half the line inside, half outside.
    Rectangle {
        objectName: "glassOutline"
        anchors.fill: parent
        anchors.margins: -border.width / 2
        radius: root.cornerRadius > 0 ? root.cornerRadius + border.width / 2 : 0
        antialiasing: true
        color: "transparent"
        border.width: 0.5
        border.color: Theme.alpha(Theme.label, 0.08)
    }
    Item {
        id: inner
        anchors.fill: parent
    }
}
