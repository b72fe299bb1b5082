import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Shell

// The icon rail: logo, one tile per visible top-level entry, then the engine
// dot and the Settings tile in a fixed footer, on the sidebar glass.
HVSidebarGlass {
    id: root
    objectName: "sidebarGlass"
    property SidebarViewModel viewModel

    implicitWidth: 56
    width: 56

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: 54
            Image {
                anchors.centerIn: parent
                width: 50
                height: 50
                source: Images.source("radar-icon-128")
                sourceSize: Qt.size(100, 100)
                fillMode: Image.PreserveAspectFit
                smooth: true
            }
        }
        HVDivider {
            Layout.fillWidth: true
            strength: 0.15
        }
        ListView {
            id: tiles
            objectName: "tiles"
            Layout.fillWidth: true
            Layout.fillHeight: true
            model: root.viewModel ? root.viewModel.entries : null
            spacing: 4
            topMargin: 8
            bottomMargin: 8
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            // The tiles scroll when they outgrow the rail: a fade marks each cut
            // edge (below), and a thin scroll bar shows while the pointer is over them.
            readonly property bool overflows: contentHeight + topMargin + bottomMargin > height + 1
            readonly property real tileHeight: 40
            readonly property real fadeHeight: 24
            HoverHandler { id: railHover }
            ScrollBar.vertical: ScrollBar {
                objectName: "railScrollBar"
                policy: railHover.hovered && tiles.overflows ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
                width: 5
                padding: 1
                contentItem: Rectangle {
                    implicitWidth: 3
                    radius: 1.5
                    color: Theme.overlay(0.3)
                }
            }

            // A selection made anywhere (shortcut, launcher, menu) brings its
            // tile into view, clear of the fades.
            function revealSelection() {
                const row = root.viewModel ? root.viewModel.selectedRow : -1
                if (row < 0 || row >= count || !overflows)
                    return
                const top = originY + row * (tileHeight + spacing)
                const bottom = top + tileHeight
                let y = contentY
                if (top - fadeHeight < y)
                    y = top - fadeHeight
                else if (bottom + fadeHeight > y + height)
                    y = bottom + fadeHeight - height
                contentY = Math.max(originY - topMargin, Math.min(y, originY + contentHeight + bottomMargin - height))
            }
            Component.onCompleted: Qt.callLater(revealSelection)
            onCountChanged: Qt.callLater(revealSelection)
            onHeightChanged: Qt.callLater(revealSelection)
            Connections {
                target: root.viewModel
                function onSelectedRowChanged() { Qt.callLater(tiles.revealSelection) }
            }

            delegate: Item {
                id: cell
                required property string entryId
                required property string kind
                required property string key
                required property string title
                required property string iconName
                required property var model
                width: tiles.width
                height: tiles.tileHeight
                objectName: "tile:" + entryId

                Loader {
                    anchors.horizontalCenter: parent.horizontalCenter
                    sourceComponent: cell.kind === "section" ? sectionTile
                                   : cell.kind === "custom" ? customTile : groupTile
                }
                Component {
                    id: sectionTile
                    SidebarIcon {
                        toolTip: cell.title
                        iconName: cell.iconName
                        templateImage: cell.model.templateImage || ""
                        isSelected: cell.model.isSelected === true
                        badgeCount: cell.model.badgeCount || 0
                        onActivated: root.viewModel.selectSection(cell.key)
                    }
                }
                Component {
                    id: customTile
                    CustomSidebarIcon {
                        viewModel: root.viewModel
                        itemId: cell.key
                        toolTip: cell.title
                        iconName: cell.iconName
                        isSelected: cell.model.isSelected === true
                        useFavicon: cell.model.useFavicon === true
                        isLocalhost: cell.model.isLocalhost === true
                        hasColorDot: cell.model.hasColorDot === true
                        colorDot: cell.model.colorDot || "transparent"
                        onActivated: root.viewModel.selectCustomItem(cell.key)
                    }
                }
                Component {
                    id: groupTile
                    SidebarGroupIcon {
                        viewModel: root.viewModel
                        groupId: cell.key
                        toolTip: cell.title
                        iconName: cell.iconName
                        members: cell.model.members || []
                        isAnyChildSelected: cell.model.isHighlighted === true
                        hasColorDot: cell.model.hasColorDot === true
                        colorDot: cell.model.colorDot || "transparent"
                        onSelectEntry: (entryId) => root.viewModel.selectEntry(entryId)
                    }
                }
            }
        }
        HVDivider {
            Layout.fillWidth: true
            strength: 0.15
        }
        Column {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 10
            Layout.bottomMargin: 12
            spacing: 8

            Item {
                objectName: "engineDot"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 20
                height: 16
                HVStatusDot {
                    anchors.centerIn: parent
                    size: 8
                    isConnected: root.viewModel ? root.viewModel.isEngineConnected : false
                }
                HoverHandler { id: dotHover }
                HVToolTip {
                    visible: dotHover.hovered
                    delay: 500
                    text: root.viewModel ? root.viewModel.engineTooltip : ""
                }
            }
            SidebarIcon {
                objectName: "settingsTile"
                anchors.horizontalCenter: parent.horizontalCenter
                toolTip: root.viewModel ? root.viewModel.settingsTitle : ""
                iconName: "gearshape"
                isSelected: root.viewModel ? root.viewModel.settingsSelected : false
                onActivated: root.viewModel.selectSettings()
            }
        }
    }

    // The fades over the tiles' cut edges; the layout places the list, so
    // they follow its geometry rather than anchor to it.
    Rectangle {
        objectName: "topFade"
        x: tiles.x
        y: tiles.y
        width: tiles.width
        height: tiles.fadeHeight
        visible: opacity > 0
        opacity: tiles.overflows && !tiles.atYBeginning ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: Theme.quickDuration } }
        gradient: Gradient {
            GradientStop { position: 0; color: root.surfaceColor }
            GradientStop { position: 1; color: Theme.alpha(root.surfaceColor, 0) }
        }
    }
    Rectangle {
        objectName: "bottomFade"
        x: tiles.x
        y: tiles.y + tiles.height - height
        width: tiles.width
        height: tiles.fadeHeight
        visible: opacity > 0
        opacity: tiles.overflows && !tiles.atYEnd ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: Theme.quickDuration } }
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.alpha(root.surfaceColor, 0) }
            GradientStop { position: 1; color: root.surfaceColor }
        }
    }
}
