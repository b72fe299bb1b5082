import QtQuick
import QtQuick.Controls
import Pellory.Design

// A small chip without state of its own: shows `label`, selected while `isOn`,
// and calls `toggle` when pressed.
AbstractButton {
    id: root
    property string label
    property bool isOn: false
    property var toggle: null
    padding: 0
    implicitWidth: chipText.implicitWidth + 16
    implicitHeight: chipText.implicitHeight + 8
    onClicked: if (root.toggle) root.toggle()
    background: Rectangle {
        radius: height / 2
        color: root.isOn ? Theme.alpha(Theme.hvPrimary, 0.15) : Theme.alpha(Theme.label, 0.05)
        border.width: 1
        border.color: root.isOn ? Theme.alpha(Theme.hvPrimary, 0.5) : "transparent"
    }
    contentItem: Text {
        id: chipText
        text: root.label
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font: Theme.hvCaption
        color: root.isOn ? Theme.hvPrimary : Theme.secondaryLabel
    }
}
