import QtQuick
import Pellory.Design

// One tab of the screen's tab bar: symbol and title in a capsule.
Rectangle {
    id: button
    property string icon
    property string title
    property bool isSelected
    signal activated()
    implicitWidth: label.implicitWidth + 20
    implicitHeight: label.implicitHeight + 10
    radius: height / 2
    color: isSelected ? Theme.alpha(Theme.hvPrimary, 0.15) : "transparent"
    border.width: 1
    border.color: isSelected ? Theme.alpha(Theme.hvPrimary, 0.3) : "transparent"
    Row {
        id: label
        anchors.centerIn: parent
        spacing: 4
        HVIcon { anchors.verticalCenter: parent.verticalCenter; name: button.icon; size: 11; color: button.isSelected ? Theme.hvPrimary : Theme.secondaryLabel }
        Text { text: button.title; font: Theme.font(12, Font.Medium); color: button.isSelected ? Theme.hvPrimary : Theme.secondaryLabel }
    }
    MouseArea { anchors.fill: parent; onClicked: button.activated() }
}
