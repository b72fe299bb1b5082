import QtQuick
import QtQuick.Controls
import Pellory.Design

// One tab of the GitHub screen: symbol and title in a capsule that fills
// with the accent when selected; a disabled tab is drawn faint.
AbstractButton {
    id: root
    property string title
    property string symbol
    property bool isSelected: false
    property bool isDisabled: false
    signal activated()

    enabled: !isDisabled
    opacity: isDisabled ? 0.4 : 1
    hoverEnabled: true
    onClicked: activated()

    implicitWidth: row.implicitWidth + 24
    implicitHeight: row.implicitHeight + 12

    background: Rectangle {
        radius: height / 2
        color: root.isSelected ? Theme.alpha(Theme.hvPrimary, 0.15) : "transparent"
        border.width: 1
        border.color: root.isSelected ? Theme.alpha(Theme.hvPrimary, 0.4) : "transparent"
        Behavior on color { ColorAnimation { duration: Theme.selectionSpringDuration; easing.type: Easing.OutCubic } }
    }
    contentItem: Item {
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 4
            HVIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: root.symbol
                size: 11
                color: root.isSelected ? Theme.hvPrimary : Theme.secondaryLabel
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: root.title
                font: Theme.font(12, Font.Medium)
                color: root.isSelected ? Theme.hvPrimary : Theme.secondaryLabel
            }
        }
    }
    // Disabled buttons take no hover, so the help sits on a hover handler.
    HoverHandler { id: hover }
    HVToolTip {
        objectName: "tabHelp"
        visible: hover.hovered && root.isDisabled
        text: root.isDisabled ? "Select a repository" : ""
    }
}
