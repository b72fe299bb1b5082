import QtQuick
import QtQuick.Controls
import Pellory.Design

// The frame the builder's sheets share: a modal panel with the title, a
// close button, and the sheet's content below, 24 points from each edge.
Popup {
    id: root
    property string title
    property real minimumWidth: 400
    property real minimumHeight: 250
    // How tall the content would like to be.
    property real contentHeightHint: 0
    default property alias content: body.data

    modal: true
    anchors.centerIn: Overlay.overlay
    padding: 24
    width: Math.min(minimumWidth, parent ? parent.width - 32 : minimumWidth)
    height: Math.min(Math.max(minimumHeight, headerRow.height + 16 + contentHeightHint + 48),
                     parent ? parent.height - 32 : minimumHeight)
    background: Rectangle {
        radius: 12
        color: Theme.sheetBackground
        border.width: 0.5
        border.color: Theme.hairline
    }
    contentItem: Item {
        Item {
            id: headerRow
            width: parent.width
            height: Math.max(titleText.implicitHeight, closeButton.height)
            Text {
                id: titleText
                anchors.verticalCenter: parent.verticalCenter
                text: root.title
                font: Theme.hvHeadline
                color: Theme.label
            }
            AbstractButton {
                id: closeButton
                objectName: "sheetClose"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: 20
                height: 20
                hoverEnabled: true
                Accessible.name: "Close"
                onClicked: root.close()
                background: Item {}
                contentItem: HVIcon {
                    name: "xmark.circle.fill"
                    size: 16
                    color: closeButton.hovered ? Theme.secondaryLabel : Theme.tertiaryLabel
                }
            }
        }
        Item {
            id: body
            anchors.top: headerRow.bottom
            anchors.topMargin: 16
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
        }
    }
}
