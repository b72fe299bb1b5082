import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Discord

// The engine's per-channel routing of Discord messages to agents.
Item {
    id: root
    required property DiscordChannelRoutingTabModel viewModel
    Component.onCompleted: viewModel.appear()

    HVLoadingState {
        visible: root.viewModel.isLoading
        anchors.centerIn: parent
        width: parent.width - 32
        rows: 4
    }
    ScrollView {
        id: scroll
        visible: !root.viewModel.isLoading
        anchors.fill: parent
        clip: true
        ColumnLayout {
            x: 16
            width: scroll.availableWidth - 32
            spacing: 8
            Item { implicitHeight: 8 }
            readonly property bool empty: root.viewModel.rows.length === 0 && !root.viewModel.showAddForm
            HVEmptyState {
                visible: parent.empty
                Layout.fillWidth: true
                iconName: "arrow.triangle.branch"
                title: "No channel routing configured"
                subtitle: "Route specific Discord channels to different agents."
            }
            HVButton {
                visible: parent.empty
                Layout.alignment: Qt.AlignHCenter
                title: "Add Channel Config"
                iconName: "plus"
                variant: "primary"
                onActivated: root.viewModel.showAddForm = true
            }
            Repeater {
                model: parent.empty ? [] : root.viewModel.rows
                ColumnLayout {
                    id: entry
                    required property var modelData
                    Layout.fillWidth: true
                    spacing: 0
                    ChannelConfigRow {
                        visible: !entry.modelData.isEditing
                        row: entry.modelData
                        deleteEnabled: !root.viewModel.isMutating
                        onEditRequested: root.viewModel.edit(entry.modelData.id)
                        onDeleteRequested: root.viewModel.startDelete(entry.modelData.id)
                    }
                    Loader {
                        Layout.fillWidth: true
                        active: entry.modelData.isEditing && root.viewModel.editForm !== null
                        sourceComponent: ChannelConfigForm { viewModel: root.viewModel.editForm }
                    }
                }
            }
            Loader {
                Layout.fillWidth: true
                active: root.viewModel.showAddForm && root.viewModel.addForm !== null
                sourceComponent: ChannelConfigForm { viewModel: root.viewModel.addForm }
            }
            HVButton {
                visible: !parent.empty && !root.viewModel.showAddForm
                title: "Add Channel Config"
                iconName: "plus"
                variant: "ghost"
                onActivated: root.viewModel.showAddForm = true
            }
            Item { implicitHeight: 8 }
        }
    }
}
