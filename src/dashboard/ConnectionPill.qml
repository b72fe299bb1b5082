import QtQuick
import Pellory.Design

// A small capsule that tells whether one connection is up: a dot, the
// service's symbol and its label.
Rectangle {
    id: root
    property string label
    property bool isConnected: false
    property string icon

    implicitWidth: row.implicitWidth + 16
    implicitHeight: row.implicitHeight + 6
    radius: height / 2
    color: Theme.ultraThinMaterial
    border.width: 0.5
    border.color: Theme.alpha("white", 0.07)
    Accessible.name: label

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 4
        Rectangle {
            objectName: "pillDot"
            width: 5
            height: 5
            radius: 2.5
            anchors.verticalCenter: parent.verticalCenter
            color: root.isConnected ? Theme.hvSuccess : Theme.alpha(Theme.secondaryLabel, 0.4)
        }
        HVIcon {
            name: root.icon
            size: 10
            color: Theme.secondaryLabel
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            text: root.label
            textFormat: Text.PlainText
            font: Theme.font(10)
            color: Theme.secondaryLabel
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
