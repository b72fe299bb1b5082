import QtQuick
import Pellory.Design

// One tab of the Render detail screen's tab bar.
Rectangle {
    id: button
    property string icon
    property string title
    property bool isSelected
    property color tealColor: "teal"
    signal activated()
    implicitWidth: label.implicitWidth + 20
    implicitHeight: label.implicitHeight + 10
    radius: 6
    color: isSelected ? Theme.alpha(tealColor, 0.12) : "transparent"
    Row {
        id: label
        anchors.centerIn: parent
        spacing: 4
        HVIcon { anchors.verticalCenter: parent.verticalCenter; name: button.icon; size: 11; color: button.isSelected ? button.tealColor : Theme.secondaryLabel }
        Text { text: button.title; font: Theme.font(12, Font.Medium); color: button.isSelected ? button.tealColor : Theme.secondaryLabel }
    }
    MouseArea { anchors.fill: parent; onClicked: button.activated() }
}
