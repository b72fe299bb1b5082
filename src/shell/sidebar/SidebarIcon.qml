import QtQuick
import Pellory.Design
import Pellory.Shell

// The tile of a built-in section, with the approvals count badge.
SidebarTile {
    id: root
    property string iconName
    property string templateImage
    property bool isSelected: false
    property int badgeCount: 0
    signal activated()

    highlighted: isSelected
    shadowed: isSelected
    onClicked: root.activated()

    readonly property color iconColor: isSelected ? Theme.hvPrimary : Theme.secondaryLabel

    Image {
        anchors.centerIn: parent
        visible: root.templateImage !== ""
        width: 20
        height: 20
        sourceSize: Qt.size(40, 40)
        source: root.templateImage !== "" ? Images.tinted(root.templateImage, root.iconColor) : ""
        fillMode: Image.PreserveAspectFit
        smooth: true
    }
    HVIcon {
        anchors.centerIn: parent
        visible: root.templateImage === ""
        width: 24
        height: 24
        name: root.iconName
        size: 20
        color: root.iconColor
        Behavior on color { ColorAnimation { duration: Theme.selectionSpringDuration } }
    }
    HVCountBadge {
        objectName: "countBadge"
        count: root.badgeCount
        badgeColor: Theme.hvDanger
        // Top-trailing corner, 6 right and 4 up.
        x: parent.width - width + 6
        y: -4
    }
}
