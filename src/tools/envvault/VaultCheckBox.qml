import QtQuick
import QtQuick.Controls
import Pellory.Design

// A check box in the theme's colours; `content` replaces the plain text label.
CheckBox {
    id: root
    property Component content: null
    spacing: 8
    font: Theme.hvCaption

    indicator: Rectangle {
        x: root.leftPadding
        y: root.topPadding + (root.availableHeight - height) / 2
        implicitWidth: 16
        implicitHeight: 16
        radius: 4
        color: root.checked ? Theme.hvPrimary : "transparent"
        border.width: root.checked ? 0 : 1
        border.color: Theme.overlay(0.3)
        HVIcon {
            anchors.centerIn: parent
            visible: root.checked
            name: "checkmark"
            size: 11
            color: "white"
        }
    }
    contentItem: Item {
        implicitWidth: loader.implicitWidth + root.indicator.width + root.spacing
        implicitHeight: Math.max(loader.implicitHeight, root.indicator.height)
        Loader {
            id: loader
            x: root.indicator.width + root.spacing
            width: parent.width - x
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: root.content ? root.content : plain
        }
        Component {
            id: plain
            Text {
                text: root.text
                textFormat: Text.PlainText
                font: root.font
                color: Theme.label
                verticalAlignment: Text.AlignVCenter
            }
        }
    }
}
