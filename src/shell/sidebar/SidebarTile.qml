import QtQuick
import QtQuick.Controls
import Pellory.Design
import Pellory.Shell

// The square of one rail tile: highlight fill and outline, optional accent
// shadow, tooltip; the icon and corner marks are its children.
AbstractButton {
    id: root
    property real squareSize: 40
    property real cornerRadius: 10
    property bool highlighted: false
    property bool shadowed: false
    property string toolTip
    default property alias marks: overlay.data

    implicitWidth: squareSize
    implicitHeight: squareSize
    hoverEnabled: true
    focusPolicy: Qt.NoFocus
    Accessible.name: toolTip

    // The tooltip is built on the tile's first hover and kept: one ready for
    // every tile of the rail would be a pop-up nobody has asked for yet.
    Loader {
        active: root.toolTip !== "" && (root.hovered || item !== null)
        sourceComponent: HVToolTip {
            objectName: "tileToolTip"
            parent: root
            delay: 500
            visible: root.toolTip !== "" && root.hovered
            text: root.toolTip
        }
    }

    background: Item {
        HVShadow {
            anchors.fill: parent
            radius: root.cornerRadius
            blur: 6
            color: Theme.hvPrimary
            strength: 0.2
            opacity: root.shadowed ? 1 : 0
            visible: opacity > 0
            Behavior on opacity { NumberAnimation { duration: Theme.selectionSpringDuration; easing.type: Easing.OutCubic } }
        }
        Rectangle {
            anchors.fill: parent
            radius: root.cornerRadius
            color: root.highlighted ? Theme.alpha(Theme.hvPrimary, 0.15)
                 : root.hovered ? Theme.overlay(0.05) : "transparent"
            border.width: 0.5
            border.color: root.highlighted ? Theme.alpha(Theme.hvPrimary, 0.25) : "transparent"
            Behavior on color { ColorAnimation { duration: Theme.selectionSpringDuration; easing.type: Easing.OutCubic } }
            Behavior on border.color { ColorAnimation { duration: Theme.selectionSpringDuration; easing.type: Easing.OutCubic } }
        }
    }
    contentItem: Item {
        Item {
            id: overlay
            anchors.fill: parent
        }
    }
}
