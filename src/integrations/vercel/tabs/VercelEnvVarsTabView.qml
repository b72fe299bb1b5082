import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Vercel

// One project's environment variables under a target filter, with the add
// and edit forms and a confirmed delete.
Rectangle {
    id: root
    color: Theme.hvBackground
    required property string connectionId
    required property VercelService service
    property VercelEnvVarsTabModel viewModel: VercelEnvVarsTabModel {
        connectionId: root.connectionId
        service: root.service
    }

    Component.onCompleted: viewModel.appear()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 12
            spacing: 8
            HVPopupChoice {
                objectName: "projectPicker"
                Layout.preferredWidth: 200
                model: ["Select Project"].concat(root.viewModel.projects.map(p => p.name))
                currentIndex: {
                    const list = root.viewModel.projects
                    for (let i = 0; i < list.length; ++i)
                        if (list[i].id === root.viewModel.selectedProjectId)
                            return i + 1
                    return 0
                }
                onActivated: function(index) {
                    root.viewModel.selectedProjectId = index === 0 ? "" : root.viewModel.projects[index - 1].id
                }
            }
            Flickable {
                Layout.fillWidth: true
                Layout.preferredHeight: chips.implicitHeight
                contentWidth: chips.implicitWidth
                flickableDirection: Flickable.HorizontalFlick
                clip: true
                Row {
                    id: chips
                    spacing: 4
                    Repeater {
                        model: root.viewModel.envFilters
                        delegate: VercelFilterChip {
                            required property string modelData
                            objectName: "filter_" + modelData
                            label: modelData
                            selected: root.viewModel.envFilter === modelData
                            onClicked: root.viewModel.envFilter = modelData
                        }
                    }
                }
            }
            HVButton {
                objectName: "addVariable"
                visible: root.viewModel.selectedProjectId !== ""
                title: "Add Variable"; iconName: "plus"; variant: "primary"
                onActivated: root.viewModel.showAddSheet = true
            }
        }

        HVLoadingState {
            visible: root.viewModel.showSkeleton
            Layout.fillWidth: true
            Layout.margins: 12
            rows: 4
        }
        HVEmptyState {
            objectName: "selectProject"
            visible: !root.viewModel.showSkeleton && root.viewModel.selectedProjectId === ""
            Layout.fillWidth: true
            Layout.fillHeight: true
            iconName: "key"
            title: "Select a Project"
            subtitle: "Choose a project to manage environment variables."
        }
        ColumnLayout {
            visible: !root.viewModel.showSkeleton && root.viewModel.selectedProjectId !== "" && list.count === 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            HVEmptyState {
                objectName: "noEnvVars"
                Layout.fillWidth: true
                Layout.fillHeight: true
                iconName: "key"
                title: "No Env Vars"
                subtitle: "Add environment variables for this project."
            }
            HVButton {
                Layout.alignment: Qt.AlignHCenter
                Layout.bottomMargin: 16
                title: "Add Variable"; iconName: "plus"; variant: "primary"
                onActivated: root.viewModel.showAddSheet = true
            }
        }
        ListView {
            id: list
            objectName: "envList"
            visible: !root.viewModel.showSkeleton && root.viewModel.selectedProjectId !== "" && count > 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            leftMargin: 12
            rightMargin: 12
            bottomMargin: 12
            spacing: 4
            clip: true
            model: root.viewModel.rows
            ScrollBar.vertical: ScrollBar {}
            delegate: HVGlassCard {
                id: card
                required property var modelData
                width: ListView.view.width - 24
                cornerRadius: 8
                implicitHeight: envRow.implicitHeight + 24
                RowLayout {
                    id: envRow
                    anchors.fill: parent
                    anchors.margins: 12
                    spacing: 12
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 3
                        Text {
                            Layout.fillWidth: true
                            text: card.modelData.key
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.family: Theme.monoFamily
                            font.pixelSize: Theme.hvMonoBody.pixelSize
                            font.weight: Font.DemiBold
                            color: Theme.label
                        }
                        Row {
                            spacing: 4
                            Repeater {
                                model: card.modelData.badges
                                delegate: Rectangle {
                                    required property string modelData
                                    radius: height / 2
                                    color: Theme.alpha(Theme.hvPrimary, 0.1)
                                    implicitWidth: badgeText.implicitWidth + 10
                                    implicitHeight: badgeText.implicitHeight + 4
                                    Text {
                                        id: badgeText
                                        anchors.centerIn: parent
                                        text: parent.modelData
                                        textFormat: Text.PlainText
                                        font: Theme.font(9, Font.Medium)
                                        color: Theme.hvPrimary
                                    }
                                }
                            }
                        }
                    }
                    Text {
                        Layout.preferredWidth: 100
                        Layout.maximumWidth: 100
                        horizontalAlignment: Text.AlignRight
                        text: card.modelData.value
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font.family: Theme.monoFamily
                        font.pixelSize: Theme.hvCaption.pixelSize
                        color: Theme.secondaryLabel
                    }
                    HVIconButton {
                        objectName: "edit_" + card.modelData.id
                        symbol: "pencil"; symbolSize: 12; symbolColor: Theme.secondaryLabel
                        onActivated: root.viewModel.startEdit(card.modelData.id)
                    }
                    HVIconButton {
                        objectName: "delete_" + card.modelData.id
                        symbol: "trash"; symbolSize: 12; symbolColor: Theme.hvDanger
                        onActivated: root.viewModel.requestDelete(card.modelData.id)
                    }
                }
            }
        }
    }

    HVConfirmDialog {
        id: deleteDialog
        objectName: "deleteDialog"
        title: "Delete Environment Variable?"
        message: root.viewModel.deleteMessage
        confirmTitle: root.viewModel.deleteButtonTitle
        onConfirmed: root.viewModel.confirmDelete()
        onCancelled: root.viewModel.cancelDelete()
    }
    Popup {
        id: addPopup
        objectName: "addSheet"
        modal: true
        anchors.centerIn: Overlay.overlay
        padding: 0
        closePolicy: Popup.CloseOnEscape
        onClosed: root.viewModel.showAddSheet = false
        contentItem: VercelEnvAddForm {
            viewModel: root.viewModel
            onCloseRequested: addPopup.close()
        }
    }
    Popup {
        id: editPopup
        objectName: "editSheet"
        modal: true
        anchors.centerIn: Overlay.overlay
        padding: 0
        closePolicy: Popup.CloseOnEscape
        onClosed: root.viewModel.cancelEdit()
        contentItem: VercelEnvEditForm { viewModel: root.viewModel }
    }

    // Sheets and the dialog follow the model once the tab has a window.
    readonly property var hostWindow: Window.window
    onHostWindowChanged: Qt.callLater(syncPopups)
    function syncPopups() {
        if (!hostWindow)
            return
        if (viewModel.showAddSheet !== addPopup.opened)
            viewModel.showAddSheet ? addPopup.open() : addPopup.close()
        if (viewModel.hasEditTarget !== editPopup.opened)
            viewModel.hasEditTarget ? editPopup.open() : editPopup.close()
        if (viewModel.hasDeleteTarget && !deleteDialog.opened)
            deleteDialog.open()
    }
    Connections {
        target: root.viewModel
        function onStateChanged() { root.syncPopups() }
    }
}
