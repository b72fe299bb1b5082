import QtQuick
import Pellory.Design

// The floating panel surface (the quick launcher): the thin material, one step
// denser than a card's, a fainter outline and a deeper shadow 8 points below.
Item {
    id: root
    required property real cornerRadius
    default property alias content: inner.data

    HVSharedShadow {
        objectName: "glassShadow"
        anchors.fill: parent
        radius: root.cornerRadius
        blur: 16
        offsetY: 8
        color: "black"
        strength: 0.2
    }
    Rectangle {
        objectName: "glassFill"
        anchors.fill: parent
        radius: root.cornerRadius
        antialiasing: true
        // Nothing here blurs what lies behind, so the material is laid over
        // the window's colour: a floating panel must hide the screen under it.
        color: Qt.tint(Theme.hvBackground, Theme.thinMaterial)
    }
    Rectangle {
        objectName: "glassOutline"
        anchors.fill: parent
        anchors.margins: -border.width / 2
        radius: root.cornerRadius > 0 ? root.cornerRadius + border.width / 2 : 0
        antialiasing: true
        color: "transparent"
        border.width: 0.5
        border.color: Theme.alpha(Theme.label, 0.06)
    }
    Item {
        id: inner
        anchors.fill: parent
    }
}
