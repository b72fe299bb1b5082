import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Dashboard

// The dashboard's header row: the title with the layout menu and today's
// date, then the connection pills and "Edit".
RowLayout {
    id: root
    property var screenModel: null
    // The layout menu and its submenu are built the first time the menu opens.
    readonly property var layoutMenu: menuLoader.item
    readonly property var newDashboardMenu: menuLoader.item ? menuLoader.item.newDashboardMenu : null

    function openLayoutMenu() {
        menuLoader.active = true
        menuLoader.item.open()
    }

    spacing: 0

    ColumnLayout {
        Layout.alignment: Qt.AlignBottom
        spacing: 2
        RowLayout {
            spacing: 8
            Text {
                text: "Dashboard"
                font: Theme.font(22, Font.Bold)
                color: Theme.label
            }
            AbstractButton {
                id: menuButton
                objectName: "layoutMenuButton"
                implicitWidth: menuLabel.implicitWidth + 16
                implicitHeight: menuLabel.implicitHeight + 6
                Accessible.name: "Layouts"
                onClicked: root.layoutMenu && root.layoutMenu.opened ? root.layoutMenu.close() : root.openLayoutMenu()
                background: Rectangle {
                    radius: height / 2
                    color: Theme.alpha(Theme.secondaryLabel, 0.08)
                    border.width: 0.5
                    border.color: Theme.alpha("white", 0.06)
                }
                contentItem: Item {
                    Row {
                        id: menuLabel
                        anchors.centerIn: parent
                        spacing: 3
                        Text {
                            objectName: "layoutName"
                            text: root.screenModel ? root.screenModel.displayedLayoutName : ""
                            textFormat: Text.PlainText
                            font: Theme.font(11, Font.Medium)
                            color: Theme.secondaryLabel
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        HVIcon {
                            name: "chevron.down"
                            size: 8
                            font.weight: Font.DemiBold
                            color: Theme.secondaryLabel
                            anchors.verticalCenter: parent.verticalCenter
                        }
                    }
                }

                Loader {
                    id: menuLoader
                    active: false
                    sourceComponent: MenuPanel {
                        id: menu
                        objectName: "layoutMenu"
                        readonly property alias newDashboardMenu: newMenu
                        parent: menuButton
                        y: menuButton.height + 4
                        onClosed: newMenu.close()

                        MenuRow { title: "Presets"; isHeader: true }
                        Repeater {
                            model: root.screenModel ? root.screenModel.presetMenuItems : []
                            MenuRow {
                                required property var modelData
                                objectName: "preset_" + modelData.id
                                title: modelData.name
                                checkmark: modelData.isActive
                                onClicked: {
                                    menu.close()
                                    root.screenModel.selectLayout(modelData.id)
                                }
                            }
                        }
                        MenuRow {
                            title: "My Dashboards"
                            isHeader: true
                            visible: root.screenModel !== null && root.screenModel.savedMenuItems.length > 0
                            height: visible ? implicitHeight : 0
                        }
                        Repeater {
                            model: root.screenModel ? root.screenModel.savedMenuItems : []
                            MenuRow {
                                required property var modelData
                                objectName: "saved_" + modelData.id
                                title: modelData.name
                                checkmark: modelData.isActive
                                onClicked: {
                                    menu.close()
                                    root.screenModel.selectLayout(modelData.id)
                                }
                            }
                        }
                        HVDivider {
                            width: 200
                            height: 9
                            color: "transparent"
                            Rectangle {
                                anchors.centerIn: parent
                                width: parent.width - 12
                                height: 1
                                color: Theme.separator
                            }
                        }
                        MenuRow {
                            id: newRow
                            objectName: "newDashboardRow"
                            title: "New Dashboard"
                            submenu: true
                            onClicked: newMenu.opened ? newMenu.close() : newMenu.open()
                            onHoveredChanged: if (hovered && !newMenu.opened) newMenu.open()

                            MenuPanel {
                                id: newMenu
                                objectName: "newDashboardMenu"
                                x: newRow.width + 4
                                y: -5
                                Repeater {
                                    model: root.screenModel ? root.screenModel.presetMenuItems : []
                                    MenuRow {
                                        required property var modelData
                                        objectName: "from_" + modelData.id
                                        title: "From " + modelData.name
                                        onClicked: {
                                            menu.close()
                                            root.screenModel.startDashboard(modelData.id)
                                        }
                                    }
                                }
                                MenuRow {
                                    objectName: "blankDashboard"
                                    title: "Blank"
                                    onClicked: {
                                        menu.close()
                                        root.screenModel.startBlankDashboard()
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
        Text {
            objectName: "todayText"
            text: root.screenModel ? root.screenModel.todayText : ""
            textFormat: Text.PlainText
            font: Theme.hvCaption
            color: Theme.secondaryLabel
        }
    }

    Item { Layout.fillWidth: true }

    RowLayout {
        Layout.alignment: Qt.AlignBottom
        spacing: 8
        Repeater {
            model: root.screenModel ? root.screenModel.connectionPills : []
            ConnectionPill {
                required property var modelData
                label: modelData.label
                isConnected: modelData.isConnected
                icon: modelData.icon
            }
        }
        AbstractButton {
            id: editButton
            objectName: "editButton"
            implicitWidth: editLabel.implicitWidth + 16
            implicitHeight: editLabel.implicitHeight + 6
            Accessible.name: "Edit"
            onClicked: if (root.screenModel) root.screenModel.enterEditMode()
            background: Rectangle {
                radius: height / 2
                color: Theme.alpha(Theme.hvPrimary, 0.1)
                border.width: 0.5
                border.color: Theme.alpha(Theme.hvPrimary, 0.2)
            }
            contentItem: Item {
                Row {
                    id: editLabel
                    anchors.centerIn: parent
                    spacing: 4
                    HVIcon {
                        name: "pencil.and.outline"
                        size: 10
                        color: Theme.hvPrimary
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    Text {
                        text: "Edit"
                        font: Theme.font(10, Font.Medium)
                        color: Theme.hvPrimary
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
            }
        }
    }
}
