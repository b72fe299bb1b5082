import QtQuick
import QtQuick.Controls
import Pellory.Design

// A small switch with an optional label after it.
AbstractButton {
    id: root
    property string label
    checkable: true
    hoverEnabled: true
    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight
    Accessible.role: Accessible.CheckBox
    Accessible.name: label

    contentItem: Item {}
    background: Row {
        id: row
        spacing: 8
        Rectangle {
            id: track
            width: 30
            height: 17
            radius: height / 2
            anchors.verticalCenter: parent.verticalCenter
            color: root.checked ? Theme.hvPrimary : Theme.overlay(0.18)
            Behavior on color { ColorAnimation { duration: Theme.quickDuration } }
            Rectangle {
                width: 13
                height: 13
                radius: 6.5
                y: 2
                x: root.checked ? track.width - width - 2 : 2
                color: "white"
                Behavior on x { NumberAnimation { duration: Theme.quickDuration; easing.type: Easing.InOutQuad } }
            }
        }
        Text {
            visible: root.label !== ""
            text: root.label
            font: Theme.hvCallout
            color: Theme.label
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
