import QtQuick
import Pellory.Design
import Pellory.Shell

// One member tile inside a group's fan-out; it reads cached favicons only.
SidebarTile {
    id: root
    property SidebarViewModel viewModel
    property var entry: ({})
    property bool isSelected: entry.isSelected === true
    property string favicon
    signal activated()

    squareSize: 30
    cornerRadius: 8
    highlighted: isSelected
    toolTip: entry.title !== undefined ? entry.title : ""
    onClicked: root.activated()

    readonly property bool isCustom: entry.kind === "custom"
    readonly property bool showsFavicon: isCustom && entry.useFavicon === true && favicon !== ""
    readonly property color iconColor: isSelected ? Theme.hvPrimary : Theme.secondaryLabel

    Component.onCompleted: {
        if (isCustom && entry.useFavicon === true && viewModel)
            favicon = viewModel.cachedFavicon(entry.key)
    }

    Image {
        anchors.centerIn: parent
        visible: root.entry.kind === "section" && (root.entry.templateImage || "") !== ""
        width: 14
        height: 14
        sourceSize: Qt.size(28, 28)
        source: visible ? Images.tinted(root.entry.templateImage, root.iconColor) : ""
        fillMode: Image.PreserveAspectFit
    }
    Image {
        anchors.centerIn: parent
        visible: root.showsFavicon
        width: 16
        height: 16
        source: visible ? root.favicon : ""
        fillMode: Image.PreserveAspectFit
        mipmap: true
        opacity: root.isSelected ? 1.0 : 0.7
    }
    HVIcon {
        anchors.centerIn: parent
        // Unknown sections and nested groups have no icon.
        visible: root.entry.known === true && (root.entry.templateImage || "") === "" && !root.showsFavicon
                 && root.entry.kind !== "group"
        name: root.entry.iconName || ""
        size: 14
        color: root.iconColor
    }
    Rectangle {
        visible: root.isCustom && root.entry.isLocalhost === true
        width: 5
        height: 5
        radius: 2.5
        color: Theme.alpha(Theme.hvSuccess, 0.8)
        x: parent.width - width + 3
        y: -1
    }
}
