import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Vault

// The vault section: the vault's name and health, the stats strip, five tabs,
// quick capture and the note sheet; or the way to connect the vault.
Rectangle {
    id: root
    property var appState
    property ObsidianHubViewModel viewModel: ObsidianHubViewModel { appState: root.appState ?? null }

    function toneColor(tone) {
        switch (tone) {
        case "success": return Theme.hvSuccess
        case "danger": return Theme.hvDanger
        default: return Theme.hvWarning
        }
    }

    color: Theme.hvBackground

    VaultNotConnectedView {
        objectName: "notConnectedView"
        anchors.fill: parent
        visible: !root.viewModel.isIntegrationConnected
        viewModel: root.viewModel
    }

    Loader {
        id: connected
        anchors.fill: parent
        active: root.viewModel.isIntegrationConnected
        sourceComponent: connectedHub
    }

    Component {
        id: connectedHub
        Item {
            objectName: "connectedHub"
            Component.onCompleted: root.viewModel.appear()
            Component.onDestruction: root.viewModel.disappear()

            ColumnLayout {
                anchors.fill: parent
                spacing: 0

                // Header
                RowLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    Layout.topMargin: 12
                    Layout.bottomMargin: 12
                    spacing: 12
                    Row {
                        spacing: 8
                        HVIcon {
                            name: "book.closed.fill"
                            size: 16
                            color: Qt.rgba(0.5, 0.3, 0.8, 1)
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        Column {
                            spacing: 1
                            anchors.verticalCenter: parent.verticalCenter
                            Text {
                                objectName: "vaultName"
                                text: root.viewModel.vaultDisplayName
                                textFormat: Text.PlainText
                                font: Theme.hvHeadline
                                color: Theme.label
                            }
                            Text {
                                objectName: "vaultPath"
                                visible: root.viewModel.integrationVaultPath !== ""
                                text: root.viewModel.integrationVaultPath
                                textFormat: Text.PlainText
                                font: Theme.hvCaption
                                color: Theme.tertiaryLabel
                                elide: Text.ElideMiddle
                                width: Math.min(implicitWidth, 360)
                            }
                        }
                    }
                    Item { Layout.fillWidth: true }
                    Row {
                        spacing: 4
                        HVIcon {
                            name: root.viewModel.status.icon
                            size: 9
                            color: root.toneColor(root.viewModel.status.tone)
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        Text {
                            objectName: "statusLabel"
                            text: root.viewModel.status.title
                            textFormat: Text.PlainText
                            font: Theme.font(11, Font.Medium)
                            color: root.toneColor(root.viewModel.status.tone)
                            anchors.verticalCenter: parent.verticalCenter
                        }
                    }
                    HVButton {
                        objectName: "openInObsidianButton"
                        visible: root.viewModel.isObsidianInstalled
                        title: "Open in Obsidian"
                        iconName: "arrow.up.right.square"
                        variant: "ghost"
                        onActivated: root.viewModel.openInObsidian()
                    }
                }

                // Banner
                Rectangle {
                    objectName: "inactiveBanner"
                    visible: root.viewModel.banner === "inactive"
                    Layout.fillWidth: true
                    implicitHeight: inactiveRow.implicitHeight + 16
                    color: Theme.alpha(Theme.hvWarning, 0.07)
                    RowLayout {
                        id: inactiveRow
                        anchors.fill: parent
                        anchors.leftMargin: 16
                        anchors.rightMargin: 16
                        spacing: 12
                        HVIcon { name: "exclamationmark.triangle.fill"; size: 13; color: Theme.hvWarning }
                        ColumnLayout {
                            spacing: 2
                            Layout.fillWidth: true
                            Text { text: "Vault not active in Marrowby"; textFormat: Text.PlainText; font: Theme.font(11, Font.DemiBold); color: Theme.label }
                            Text {
                                text: "The engine is running but hasn't indexed this vault yet. Reconnecting will fix this automatically."
                                textFormat: Text.PlainText
                                font: Theme.hvCaption
                                color: Theme.secondaryLabel
                                wrapMode: Text.Wrap
                                Layout.fillWidth: true
                            }
                        }
                        HVButton {
                            objectName: "reconnectButton"
                            title: "Reconnect"
                            iconName: "arrow.clockwise"
                            variant: "secondary"
                            onActivated: root.viewModel.goToIntegrations()
                        }
                    }
                    HVDivider { anchors.bottom: parent.bottom; width: parent.width; strength: 0.12 }
                }
                Rectangle {
                    objectName: "engineStoppedBanner"
                    visible: root.viewModel.banner === "engineStopped"
                    Layout.fillWidth: true
                    implicitHeight: stoppedRow.implicitHeight + 16
                    color: Theme.alpha(Theme.hvDanger, 0.05)
                    RowLayout {
                        id: stoppedRow
                        anchors.fill: parent
                        anchors.leftMargin: 16
                        anchors.rightMargin: 16
                        spacing: 8
                        HVIcon { name: "circle.fill"; size: 8; color: Theme.hvDanger }
                        Text {
                            text: "Marrowby engine is not running — start it to enable vault features. Note: Obsidian itself never needs to be open."
                            textFormat: Text.PlainText
                            font: Theme.hvCaption
                            color: Theme.secondaryLabel
                            wrapMode: Text.Wrap
                            Layout.fillWidth: true
                        }
                    }
                    HVDivider { anchors.bottom: parent.bottom; width: parent.width; strength: 0.1 }
                }

                VaultStatsStrip {
                    objectName: "statsStrip"
                    Layout.fillWidth: true
                    viewModel: root.viewModel
                }
                HVDivider { Layout.fillWidth: true; strength: 0.12 }

                // Tab bar
                RowLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    Layout.topMargin: 4
                    Layout.bottomMargin: 4
                    spacing: 4
                    Repeater {
                        model: root.viewModel.tabs
                        AbstractButton {
                            id: tabButton
                            required property var modelData
                            readonly property bool selected: root.viewModel.selectedTab === modelData.name
                            objectName: "tab_" + modelData.name
                            implicitWidth: tabRow.implicitWidth + 24
                            implicitHeight: tabRow.implicitHeight + 12
                            onClicked: root.viewModel.selectedTab = modelData.name
                            background: Rectangle { radius: 8; color: tabButton.selected ? Theme.alpha(Theme.hvPrimary, 0.12) : "transparent" }
                            contentItem: Item {
                                Row {
                                    id: tabRow
                                    anchors.centerIn: parent
                                    spacing: 5
                                    HVIcon {
                                        name: tabButton.modelData.icon
                                        size: 12
                                        color: tabButton.selected ? Theme.hvPrimary : Theme.secondaryLabel
                                        anchors.verticalCenter: parent.verticalCenter
                                    }
                                    Text {
                                        text: tabButton.modelData.title
                                        textFormat: Text.PlainText
                                        font: Theme.font(11, tabButton.selected ? Font.DemiBold : Font.Normal)
                                        color: tabButton.selected ? Theme.hvPrimary : Theme.secondaryLabel
                                        anchors.verticalCenter: parent.verticalCenter
                                    }
                                }
                            }
                        }
                    }
                    Item { Layout.fillWidth: true }
                    HVButton {
                        objectName: "captureButton"
                        title: "Capture"
                        iconName: "plus.bubble"
                        variant: "ghost"
                        onActivated: captureSheet.open = true
                    }
                }
                HVDivider { Layout.fillWidth: true; strength: 0.12 }

                // Tab content
                Item {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Loader {
                        anchors.fill: parent
                        sourceComponent: {
                            switch (root.viewModel.selectedTab) {
                            case "notes": return notesTab
                            case "search": return searchTab
                            case "graph": return graphTab
                            case "daily": return dailyTab
                            default: return overviewTab
                            }
                        }
                    }
                }
            }

            HVButton {
                objectName: "floatingCaptureButton"
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: 16
                title: ""
                iconName: "plus"
                variant: "primary"
                onActivated: captureSheet.open = true
            }

            VaultSheet {
                id: captureSheet
                onClosed: open = false
                sheet: Component { ObsidianQuickCaptureSheet {} }
            }
            VaultSheet {
                open: root.viewModel.noteDetailPath !== ""
                onClosed: root.viewModel.closeNote()
                sheet: Component { ObsidianNoteDetailSheet { notePath: root.viewModel.noteDetailPath } }
            }
        }
    }

    Component {
        id: overviewTab
        ScrollView {
            id: overviewScroll
            clip: true
            contentWidth: availableWidth
            contentHeight: overview.implicitHeight + 32
            VaultOverviewTab {
                id: overview
                objectName: "overviewTab"
                x: 16
                y: 16
                width: overviewScroll.availableWidth - 32
                viewModel: root.viewModel
            }
        }
    }
    Component {
        id: notesTab
        ObsidianNoteBrowserView {}
    }
    Component {
        id: searchTab
        VaultSearchTab { viewModel: root.viewModel }
    }
    Component {
        id: graphTab
        ObsidianGraphView { objectName: "graphView" }
    }
    Component {
        id: dailyTab
        VaultDailyTab { viewModel: root.viewModel }
    }
}
