import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Vault

// The Obsidian connection's detail panel: the vault, whether the engine
// serves it, its counts, and the ways to open and rescan it.
Rectangle {
    id: root
    property var connection: ({})
    property QtObject appState
    property ObsidianDetailModel viewModel: ObsidianDetailModel {
        vaultPath: root.connection && root.connection.config ? (root.connection.config.vaultPath ?? "") : ""
    }
    signal dismissRequested()

    implicitWidth: 510
    implicitHeight: 340
    color: Theme.sheetBackground
    radius: 12
    Component.onCompleted: viewModel.appear()
    Connections {
        target: root.viewModel
        function onDismissRequested() { root.dismissRequested() }
    }

    component StatCell: ColumnLayout {
        property string value
        property string label
        spacing: 2
        Text { Layout.alignment: Qt.AlignHCenter; text: parent.value; textFormat: Text.PlainText; font: Theme.font(Theme.hvHeadline.pixelSize, Font.DemiBold); color: Theme.label }
        Text { Layout.alignment: Qt.AlignHCenter; text: parent.label; font: Theme.hvCaption; color: Theme.secondaryLabel }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 16
        ColumnLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: 4
            HVIcon { Layout.alignment: Qt.AlignHCenter; name: "book.closed.fill"; size: 32; color: Theme.hvPrimary }
            Text { objectName: "vaultName"; Layout.alignment: Qt.AlignHCenter; text: root.viewModel.vaultName; textFormat: Text.PlainText; font: Theme.font(22, Font.Bold); color: Theme.label }
            Text {
                objectName: "vaultPath"
                Layout.alignment: Qt.AlignHCenter
                Layout.maximumWidth: 460
                text: root.viewModel.displayedPath
                textFormat: Text.PlainText
                font: Theme.hvCaption
                color: Theme.secondaryLabel
                elide: Text.ElideMiddle
            }
        }
        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            readonly property color tone: root.viewModel.marrowbyConnected ? Theme.hvSuccess : Theme.hvWarning
            implicitWidth: pill.implicitWidth + 24
            implicitHeight: pill.implicitHeight + 8
            radius: height / 2
            color: Theme.alpha(tone, 0.12)
            Row {
                id: pill
                anchors.centerIn: parent
                spacing: 4
                Rectangle { anchors.verticalCenter: parent.verticalCenter; width: 8; height: 8; radius: 4; color: parent.parent.tone }
                Text {
                    objectName: "statusText"
                    text: root.viewModel.marrowbyConnected ? "Connected via Marrowby" : "Vault not configured in Marrowby"
                    font: Theme.font(Theme.hvSubheadline.pixelSize, Font.Medium)
                    color: parent.parent.tone
                }
            }
        }
        Item {
            id: statsRow
            visible: root.viewModel.statsState !== "loading"
            Layout.fillWidth: true
            implicitHeight: cells.implicitHeight
            readonly property real cellWidth: (width - 24 - 2) / 3
            Row {
                id: cells
                x: 12
                StatCell { objectName: "notesCell"; width: statsRow.cellWidth; value: root.viewModel.noteCount; label: "Notes" }
                Rectangle { width: 1; height: 32; anchors.verticalCenter: parent.verticalCenter; color: Theme.separator }
                StatCell { width: statsRow.cellWidth; value: root.viewModel.linkCount; label: "Links" }
                Rectangle { width: 1; height: 32; anchors.verticalCenter: parent.verticalCenter; color: Theme.separator }
                StatCell { width: statsRow.cellWidth; value: root.viewModel.tagCount; label: "Tags" }
            }
        }
        HVLoadingState {
            visible: root.viewModel.statsState === "loading"
            Layout.fillWidth: true
            Layout.preferredHeight: 48
            rows: 4
        }
        ColumnLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: 8
            HVButton {
                Layout.alignment: Qt.AlignHCenter
                objectName: "openVaultDashboard"
                title: "Open Vault Dashboard"
                iconName: "arrow.right.circle.fill"
                variant: "primary"
                onActivated: root.viewModel.openVaultDashboard(root.appState)
            }
            HVButton {
                Layout.alignment: Qt.AlignHCenter
                objectName: "openInObsidian"
                visible: root.viewModel.isObsidianInstalled
                title: "Open in Obsidian"
                iconName: "arrow.up.right.square"
                variant: "secondary"
                onActivated: root.viewModel.openInObsidian()
            }
            HVButton {
                Layout.alignment: Qt.AlignHCenter
                objectName: "rescanVault"
                title: "Rescan Vault"
                iconName: "arrow.clockwise"
                variant: "ghost"
                onActivated: root.viewModel.startRescan()
            }
        }
        Item { Layout.fillHeight: true }
    }
}
