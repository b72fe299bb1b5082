import QtQuick
import Pellory.Design
import Pellory.Integrations.Railway

// Whether Railway is connected: a dot and the name. Loads nothing.
Item {
    id: badge
    property var connectionId
    implicitWidth: Railway.connected ? line.implicitWidth : overlay.implicitWidth
    implicitHeight: Railway.connected ? line.implicitHeight : overlay.implicitHeight

    Component {
        id: summary
        Row {
            spacing: 4
            Rectangle {
                objectName: "dot"
                anchors.verticalCenter: parent.verticalCenter
                width: 6; height: 6; radius: 3
                color: Railway.connected ? Theme.hvSuccess : Theme.alpha(Theme.secondaryLabel, 0.4)
            }
            Text {
                objectName: "statusText"
                text: "Railway"
                textFormat: Text.PlainText
                font: Theme.font(11, Font.Medium)
                color: Railway.connected ? Theme.label : Theme.secondaryLabel
            }
        }
    }
    Loader { id: line; visible: Railway.connected; active: Railway.connected; sourceComponent: summary; anchors.centerIn: parent }
    NotConnectedOverlay {
        id: overlay
        objectName: "overlay"
        visible: !Railway.connected
        anchors.centerIn: parent
        width: implicitWidth + 12
        integrationName: "Railway"
        icon: "train.side.front.car"
        size: "small"
        placeholder: Item {
            implicitWidth: inner.implicitWidth + 12
            implicitHeight: inner.implicitHeight + 8
            Loader { id: inner; anchors.centerIn: parent; sourceComponent: summary }
        }
    }
}
