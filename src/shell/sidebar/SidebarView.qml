import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Shell

// The icon rail: logo, one tile per visible top-level entry, then the engine
// dot and the Settings tile in a fixed footer.
Rectangle {
    id: root
    property SidebarViewModel viewModel

    implicitWidth: 56
    width: 56
    color: Theme.railBackground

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
            delegate: Item {
                id: cell
                required property string entryId
                required property string kind
                required property string key
                required property string title
                required property string iconName
                required property var model
                width: tiles.width
                height: 40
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
                ToolTip.visible: dotHover.hovered
                ToolTip.delay: 500
                ToolTip.text: root.viewModel ? root.viewModel.engineTooltip : ""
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
}
