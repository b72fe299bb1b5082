import QtQuick
import Pellory.Design
import Pellory.Shell

// The tile of a custom web item: its favicon or symbol, the local-server dot
// and the colour dot.
SidebarTile {
    id: root
    property SidebarViewModel viewModel
    property string itemId
    property string iconName: "globe"
    property bool isSelected: false
    property bool useFavicon: true
    property bool isLocalhost: false
    property bool hasColorDot: false
    property color colorDot: "transparent"
    property string favicon   // view state: a data address once an icon is known
    signal activated()

    highlighted: isSelected
    shadowed: isSelected
    onClicked: root.activated()

    Component.onCompleted: {
        if (useFavicon && viewModel)
            favicon = viewModel.loadFavicon(itemId)
    }
    Connections {
        target: root.viewModel
        function onFaviconLoaded(itemID, source) {
            if (itemID === root.itemId && source !== "")
                root.favicon = source
        }
    }

    Image {
        objectName: "favicon"
        anchors.centerIn: parent
        visible: root.useFavicon && root.favicon !== ""
        width: 20
        height: 20
        source: visible ? root.favicon : ""
        fillMode: Image.PreserveAspectFit
        smooth: true
        mipmap: true
        opacity: root.isSelected ? 1.0 : 0.7
    }
    HVIcon {
        objectName: "symbol"
        anchors.centerIn: parent
        visible: !(root.useFavicon && root.favicon !== "")
        width: 24
        height: 24
        name: root.iconName
        size: 20
        color: root.isSelected ? Theme.hvPrimary : Theme.secondaryLabel
    }
    Rectangle {
        objectName: "localDot"
        visible: root.isLocalhost
        width: 6
        height: 6
        radius: 3
        color: Theme.alpha(Theme.hvSuccess, 0.8)
        x: parent.width - width + 4
        y: -2
    }
    Rectangle {
        objectName: "colorDot"
        visible: root.hasColorDot
        width: 5
        height: 5
        radius: 2.5
        color: root.colorDot
        x: parent.width / 2 + 10 - width / 2
        y: parent.height / 2 - 10 - height / 2
    }
}
