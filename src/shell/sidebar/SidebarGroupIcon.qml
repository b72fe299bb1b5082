import QtQuick
import QtQuick.Controls
import Pellory.Design
import Pellory.Shell

// The tile of a group; pressing it opens a fan-out of its members beside the rail.
SidebarTile {
    id: root
    property SidebarViewModel viewModel
    property string groupId
    property string iconName: "folder"
    property var members: []
    property bool isAnyChildSelected: false
    property bool hasColorDot: false
    property color colorDot: "transparent"
    property bool isExpanded: false
    signal selectEntry(string entryId)

    function toggleExpanded() { isExpanded = !isExpanded }
    function chooseEntry(entryId) {
        root.selectEntry(entryId)
        isExpanded = false
    }

    highlighted: isAnyChildSelected || isExpanded
    shadowed: isAnyChildSelected
    onClicked: toggleExpanded()

    HVIcon {
        anchors.centerIn: parent
        width: 24
        height: 24
        name: root.iconName
        size: 20
        color: root.isAnyChildSelected || root.isExpanded ? Theme.hvPrimary : Theme.secondaryLabel
    }
    Rectangle {
        visible: root.hasColorDot
        width: 5
        height: 5
        radius: 2.5
        color: root.colorDot
        x: parent.width - width + 4
        y: -2
    }

    Popup {
        id: fanOut
        objectName: "fanOut"
        visible: root.isExpanded
        x: root.width + 10
        y: (root.height - height) / 2
        padding: 0
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
        onClosed: root.isExpanded = false

        background: Item {
            // The arrow on the trailing edge of the tile.
            Rectangle {
                width: 10
                height: 10
                rotation: 45
                x: -5
                y: parent.height / 2 - 5
                color: Theme.regularMaterial
                border.width: 0.5
                border.color: Theme.overlay(0.15)
            }
            HVShadow {
                anchors.fill: parent
                radius: 10
                blur: 10
                offsetY: 3
                strength: 0.35
            }
            Rectangle {
                anchors.fill: parent
                radius: 10
                color: Theme.regularMaterial
                border.width: 0.5
                border.color: Theme.overlay(0.15)
            }
            Rectangle {
                // Covers the arrow's inner half so it joins the panel.
                width: 7
                height: 12
                x: 0.5
                y: parent.height / 2 - 6
                color: Theme.regularMaterial
            }
        }
        contentItem: Row {
            leftPadding: 8
            rightPadding: 8
            topPadding: 4
            bottomPadding: 4
            spacing: 6
            Repeater {
                model: root.members
                FanOutEntryIcon {
                    required property var modelData
                    anchors.verticalCenter: parent.verticalCenter
                    viewModel: root.viewModel
                    entry: modelData
                    onActivated: root.chooseEntry(modelData.entryId)
                }
            }
        }
    }
}
