import QtQuick
import QtQuick.Controls
import Pellory.Design

// A tooltip on the theme's rounded surface, in the theme's type.
ToolTip {
    id: root

    font: Theme.hvCaption
    topPadding: 5
    bottomPadding: 5
    leftPadding: 8
    rightPadding: 8

    contentItem: Text {
        objectName: "toolTipText"
        text: root.text
        textFormat: Text.PlainText
        font: root.font
        color: Theme.label
        wrapMode: Text.Wrap
    }

    background: Item {
        objectName: "toolTipSurface"
        readonly property alias color: surface.color
        readonly property alias radius: surface.radius
        HVShadow {
            anchors.fill: parent
            radius: surface.radius
            blur: 4
            offsetY: 1
            strength: Theme.dark ? 0.5 : 0.18
        }
        Rectangle {
            id: surface
            anchors.fill: parent
            radius: 6
            color: Theme.regularMaterial
            border.width: 1
            border.color: Theme.separator
        }
    }
}
