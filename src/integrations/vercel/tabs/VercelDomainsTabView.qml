import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Vercel

// One project's domains: verification state and redirect, add in a sheet,
// verify, and remove after a confirmation.
Rectangle {
    id: root
    color: Theme.hvBackground
    required property string connectionId
    required property VercelService service
    property VercelDomainsTabModel viewModel: VercelDomainsTabModel {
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
            Item { Layout.fillWidth: true }
            HVButton {
                objectName: "addDomain"
                visible: root.viewModel.selectedProjectId !== ""
                title: "Add Domain"; iconName: "plus"; variant: "primary"
                onActivated: root.viewModel.showAddDomain = true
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
            iconName: "globe"
            title: "Select a Project"
            subtitle: "Choose a project above to manage its domains."
        }
        ColumnLayout {
            visible: !root.viewModel.showSkeleton && root.viewModel.selectedProjectId !== "" && list.count === 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            HVEmptyState {
                objectName: "noDomains"
                Layout.fillWidth: true
                Layout.fillHeight: true
                iconName: "globe"
                title: "No Domains"
                subtitle: "Add a custom domain to this project."
            }
            HVButton {
                Layout.alignment: Qt.AlignHCenter
                Layout.bottomMargin: 16
                title: "Add Domain"; iconName: "plus"; variant: "primary"
                onActivated: root.viewModel.showAddDomain = true
            }
        }
        ListView {
            id: list
            objectName: "domainList"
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
                implicitHeight: domainRow.implicitHeight + 24
                RowLayout {
                    id: domainRow
                    anchors.fill: parent
                    anchors.margins: 12
                    spacing: 12
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 3
                        Text {
                            Layout.fillWidth: true
                            text: card.modelData.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: Theme.font(Theme.hvSubheadline.pixelSize, Font.DemiBold)
                            color: Theme.label
                        }
                        RowLayout {
                            spacing: 4
                            Rectangle {
                                width: 6; height: 6; radius: 3
                                color: card.modelData.verified ? Theme.hvSuccess : Theme.hvWarning
                            }
                            Text {
                                text: card.modelData.status
                                font: Theme.hvCaption
                                color: card.modelData.verified ? Theme.hvSuccess : Theme.hvWarning
                            }
                            Text {
                                visible: card.modelData.redirect !== ""
                                text: card.modelData.redirect
                                textFormat: Text.PlainText
                                font: Theme.hvCaption
                                color: Theme.tertiaryLabel
                            }
                        }
                    }
                    HVButton {
                        objectName: "verify_" + card.modelData.name
                        visible: !card.modelData.verified
                        title: "Verify"; iconName: "checkmark.shield"; variant: "ghost"
                        onActivated: root.viewModel.verify(card.modelData.name)
                    }
                    HVIconButton {
                        objectName: "remove_" + card.modelData.name
                        symbol: "trash"; symbolSize: 12; symbolColor: Theme.hvDanger
                        onActivated: root.viewModel.requestRemove(card.modelData.name)
                    }
                }
            }
        }
    }

    HVConfirmDialog {
        id: removeDialog
        objectName: "removeDialog"
        title: "Remove Domain?"
        message: root.viewModel.removeMessage
        confirmTitle: root.viewModel.removeButtonTitle
        onConfirmed: root.viewModel.confirmRemove()
        onCancelled: root.viewModel.cancelRemove()
    }
    Popup {
        id: addPopup
        objectName: "addSheet"
        modal: true
        anchors.centerIn: Overlay.overlay
        padding: 0
        closePolicy: Popup.CloseOnEscape
        onClosed: root.viewModel.showAddDomain = false
        contentItem: VercelDomainAddSheet {
            viewModel: root.viewModel
            onCloseRequested: addPopup.close()
        }
    }

    // The sheet and the dialog follow the model once the tab has a window.
    readonly property var hostWindow: Window.window
    onHostWindowChanged: Qt.callLater(syncPopups)
    function syncPopups() {
        if (!hostWindow)
            return
        if (viewModel.showAddDomain !== addPopup.opened)
            viewModel.showAddDomain ? addPopup.open() : addPopup.close()
        if (viewModel.hasRemoveTarget && !removeDialog.opened)
            removeDialog.open()
    }
    Connections {
        target: root.viewModel
        function onStateChanged() { root.syncPopups() }
    }
}
