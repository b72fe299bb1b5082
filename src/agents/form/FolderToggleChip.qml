import QtQuick
import QtQuick.Controls
import Pellory.Design

// A check-box chip without state of its own: shows `label`, checked while
// `isOn`, and calls `toggle` when pressed; its owner passes the new `isOn`.
AbstractButton {
    id: root
    property string label
    property bool isOn: false
    property var toggle: null
    readonly property color tint: isOn ? Theme.hvPrimary : Theme.secondaryLabel
    leftPadding: 4
    rightPadding: 4
    topPadding: 3
    bottomPadding: 3
    onClicked: if (root.toggle) root.toggle()
    background: Rectangle {
        radius: 4
        color: root.isOn ? Theme.alpha(Theme.hvPrimary, 0.1) : Theme.alpha(Theme.label, 0.04)
    }
    contentItem: Row {
        spacing: 4
        HVIcon {
            objectName: "chipIcon"
            anchors.verticalCenter: parent.verticalCenter
            name: root.isOn ? "checkmark.square.fill" : "square"
            size: 10
            color: root.tint
        }
        Text {
            objectName: "chipLabel"
            anchors.verticalCenter: parent.verticalCenter
            text: root.label
            textFormat: Text.PlainText
            maximumLineCount: 1
            wrapMode: Text.NoWrap
            font: Theme.font(10)
            color: root.tint
        }
    }
}
