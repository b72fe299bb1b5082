import QtQuick
import Pellory.Design

// One chip of the issue-level filter.
Rectangle {
    id: chip
    property string label
    property color tint: Theme.secondaryLabel
    property bool isSelected
    signal activated()
    implicitWidth: text.implicitWidth + 16
    implicitHeight: text.implicitHeight + 8
    radius: height / 2
    color: isSelected ? Theme.alpha(tint, 0.18) : Theme.alpha(Theme.label, 0.06)
    border.width: 1
    border.color: isSelected ? Theme.alpha(tint, 0.4) : "transparent"
    Text {
        id: text
        anchors.centerIn: parent
        text: chip.label
        textFormat: Text.PlainText
        font: Theme.font(11, Font.Medium)
        color: chip.isSelected ? chip.tint : Theme.secondaryLabel
    }
    MouseArea { anchors.fill: parent; onClicked: chip.activated() }
}
