import QtQuick
import QtQuick.Controls
import Pellory.Design

// PLACEHOLDER of the layouts subsystem: the frame its sheets share.
Popup {
    id: root
    property string title
    default property alias content: body.data
    modal: true
    anchors.centerIn: parent
    width: 420
    height: 360
    padding: 16
    background: Rectangle {
        radius: 12
        color: Theme.sheetBackground
        border.width: 0.5
        border.color: Theme.hairline
    }
    contentItem: Item {
        Text {
            id: heading
            text: root.title
            font: Theme.hvHeadline
            color: Theme.label
        }
        Item {
            id: body
            anchors.top: heading.bottom
            anchors.topMargin: 12
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: closeButton.top
            anchors.bottomMargin: 12
        }
        HVButton {
            id: closeButton
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            title: "Close"
            variant: "secondary"
            onActivated: root.close()
        }
    }
}
