import QtQuick
import QtQuick.Controls
import Pellory.Design

// A borderless text button ("Cancel", "Activate").
AbstractButton {
    id: root
    property color tint: Theme.secondaryLabel
    property font textFont: Theme.hvBody
    hoverEnabled: true
    implicitWidth: label.implicitWidth + 12
    implicitHeight: label.implicitHeight + 8
    contentItem: Item {}
    background: Rectangle {
        radius: 5
        color: root.hovered ? Theme.overlay(0.06) : "transparent"
        Text {
            id: label
            anchors.centerIn: parent
            text: root.text
            font: root.textFont
            color: root.tint
        }
    }
}
