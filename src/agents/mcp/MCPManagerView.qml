import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Agents.Mcp

// The MCP server manager: servers beside the selected server's detail, the
// profiles, and the registry of installable servers.
Rectangle {
    id: root
    required property var manager
    property string selectedServerId: ""
    property int selectedTab: 0 // 0 servers, 1 profiles, 2 registry

    color: Theme.hvBackground

    MCPScreenModel {
        id: screen
        manager: root.manager
    }

    readonly property var selectedServer: { root.manager.servers; return root.manager.serverItem(root.selectedServerId) }

    function openAddSheet() { addSheet.present(screen.newServerSheet()) }
    function selectProfile(id) { profileView.selectedProfileId = id }
    function selectRegistryItem(id) { screen.selectedItemId = id }
    // Opens one sheet over the screen: "edit-server", "edit-profile", "install" or "registry-item".
    function showSheet(which) {
        if (which === "edit-server")
            editSheet.present(screen.editServerSheet(root.selectedServerId))
        else if (which === "edit-profile")
            profileView.openEditSheet()
        else if (which === "install")
            registryView.beginInstall(screen.selectedItemId)
        else if (which === "registry-item")
            registryView.openDetails()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            HVSectionHeader { title: "MCP Manager"; subtitle: "Model Context Protocol servers" }
            Item { Layout.fillWidth: true }
            HVSegmentedPicker {
                objectName: "tabPicker"
                Layout.preferredWidth: 260
                Layout.rightMargin: 16
                options: [{label: "Servers", value: 0}, {label: "Profiles", value: 1}, {label: "Browse", value: 2}]
                value: root.selectedTab
                onPicked: value => root.selectedTab = value
            }
        }
        HVDivider { Layout.fillWidth: true }

        StackLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: root.selectedTab

            // ---- servers ----
            RowLayout {
                spacing: 0
                Rectangle {
                    Layout.preferredWidth: 260
                    Layout.minimumWidth: 220
                    Layout.maximumWidth: 280
                    Layout.fillHeight: true
                    color: Theme.ultraThinMaterial
                    ColumnLayout {
                        anchors.fill: parent
                        spacing: 0
                        RowLayout {
                            Layout.fillWidth: true
                            Layout.margins: 8
                            spacing: 6
                            Text { text: "Config"; font: Theme.hvCaption; color: Theme.secondaryLabel }
                            HVPopupChoice {
                                objectName: "configTargetChoice"
                                Layout.preferredWidth: 120
                                model: root.manager.configTargetNames
                                currentIndex: root.manager.selectedConfigTarget
                                onActivated: index => root.manager.selectedConfigTarget = index
                            }
                            Item { Layout.fillWidth: true }
                            HVIconButton {
                                objectName: "importButton"
                                symbol: "square.and.arrow.down"
                                toolTip: "Import from " + root.manager.selectedConfigTargetName + " config"
                                onActivated: root.manager.importFromSelectedConfig()
                            }
                            HVIconButton {
                                objectName: "addButton"
                                symbol: "plus"
                                toolTip: "Add server"
                                onActivated: root.openAddSheet()
                            }
                        }
                        HVDivider { Layout.fillWidth: true }
                        Item {
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                            ColumnLayout {
                                anchors.centerIn: parent
                                visible: root.manager.servers.length === 0
                                spacing: 10
                                HVIcon { Layout.alignment: Qt.AlignHCenter; name: "puzzlepiece.extension"; size: 32; color: Theme.tertiaryLabel }
                                Text { Layout.alignment: Qt.AlignHCenter; text: "No MCP servers yet"; font: Theme.hvBody; color: Theme.secondaryLabel }
                                HVButton {
                                    objectName: "browseRegistryButton"
                                    Layout.alignment: Qt.AlignHCenter
                                    title: "Browse Registry"
                                    variant: "secondary"
                                    onActivated: root.selectedTab = 2
                                }
                            }
                            ListView {
                                objectName: "serverList"
                                anchors.fill: parent
                                visible: root.manager.servers.length > 0
                                clip: true
                                model: root.manager.servers
                                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
                                delegate: Column {
                                    id: rowItem
                                    required property var modelData
                                    width: ListView.view.width
                                    Rectangle {
                                        width: parent.width
                                        height: 48
                                        color: root.selectedServerId === rowItem.modelData.id ? Theme.alpha(Theme.hvPrimary, 0.12) : "transparent"
                                        MouseArea {
                                            anchors.fill: parent
                                            onClicked: root.selectedServerId = rowItem.modelData.id
                                        }
                                        RowLayout {
                                            anchors.fill: parent
                                            anchors.leftMargin: 10
                                            anchors.rightMargin: 10
                                            spacing: 8
                                            HVSwitch {
                                                objectName: "serverSwitch"
                                                checked: rowItem.modelData.enabled
                                                onToggled: {
                                                    root.manager.toggleServer(rowItem.modelData.id)
                                                    checked = Qt.binding(() => rowItem.modelData.enabled)
                                                }
                                            }
                                            ColumnLayout {
                                                Layout.fillWidth: true
                                                spacing: 2
                                                Text {
                                                    Layout.fillWidth: true
                                                    text: rowItem.modelData.name
                                                    textFormat: Text.PlainText
                                                    elide: Text.ElideRight
                                                    font: Theme.hvBody
                                                    color: rowItem.modelData.enabled ? Theme.label : Theme.secondaryLabel
                                                }
                                                Text {
                                                    Layout.fillWidth: true
                                                    text: rowItem.modelData.commandLine
                                                    textFormat: Text.PlainText
                                                    elide: Text.ElideRight
                                                    font: Theme.hvCaption
                                                    color: Theme.tertiaryLabel
                                                }
                                            }
                                            HVBadge { text: rowItem.modelData.configTarget; badgeStyle: "subtle" }
                                        }
                                    }
                                    HVDivider { width: parent.width; strength: 0.06 }
                                }
                            }
                        }
                    }
                }
                HVDivider { vertical: true; Layout.fillHeight: true }
                Loader {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    sourceComponent: root.selectedServer.id !== undefined ? detailComponent : emptyComponent
                }
            }

            // ---- profiles ----
            MCPProfileView { id: profileView; manager: root.manager; screenModel: screen }

            // ---- registry ----
            MCPRegistryView { id: registryView; manager: root.manager; screenModel: screen }
        }
    }

    Component {
        id: detailComponent
        MCPServerDetailView {
            manager: root.manager
            screenModel: screen
            serverId: root.selectedServerId
            onEditRequested: editSheet.present(screen.editServerSheet(root.selectedServerId))
            onDeleteConfirmed: {
                root.manager.deleteServer(root.selectedServerId)
                root.selectedServerId = ""
            }
        }
    }
    Component {
        id: emptyComponent
        MCPEmptyDetailView { onAdd: root.openAddSheet() }
    }

    SheetPopup {
        id: addSheet
        objectName: "addServerSheet"
        screenModel: screen
        sheet: MCPServerEditSheet { sheet: addSheet.sheetModel; onDismissed: addSheet.close() }
    }
    SheetPopup {
        id: editSheet
        objectName: "editServerSheet"
        screenModel: screen
        sheet: MCPServerEditSheet { sheet: editSheet.sheetModel; onDismissed: editSheet.close() }
    }
}
