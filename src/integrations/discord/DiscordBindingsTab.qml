import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Discord

// The engine's bindings that concern Discord, with add and delete.
Item {
    id: root
    required property DiscordBindingsTabModel viewModel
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
                iconName: "link"
                title: "No bindings configured"
                subtitle: "Bindings route messages from specific guilds, channels, or users to a target agent."
            }
            HVButton {
                visible: parent.empty
                Layout.alignment: Qt.AlignHCenter
                title: "Add Binding"
                iconName: "plus"
                variant: "primary"
                onActivated: root.viewModel.showAddForm = true
            }
            Repeater {
                model: parent.empty ? [] : root.viewModel.rows
                BindingRow {
                    required property var modelData
                    item: modelData
                    deleteEnabled: !root.viewModel.isMutating
                    onDeleteRequested: root.viewModel.startDelete(modelData.index)
                }
            }
            Loader {
                Layout.fillWidth: true
                active: root.viewModel.showAddForm && root.viewModel.form !== null
                sourceComponent: BindingForm { viewModel: root.viewModel.form }
            }
            HVButton {
                visible: !parent.empty && !root.viewModel.showAddForm
                title: "Add Binding"
                iconName: "plus"
                variant: "ghost"
                onActivated: root.viewModel.showAddForm = true
            }
            Item { implicitHeight: 8 }
        }
    }
}
