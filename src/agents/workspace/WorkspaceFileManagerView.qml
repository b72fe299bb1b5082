import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Agents

// The agent's workspace folder: header actions, breadcrumbs below the root,
// then the listing with the selected file's editor under its row. The panel
// does not scroll itself; the agent screen's scroll view holds it.
ColumnLayout {
    id: root
    property url workspaceUrl
    property WorkspaceFileManagerViewModel viewModel: WorkspaceFileManagerViewModel {
        workspaceUrl: root.workspaceUrl
    }
    spacing: 0

    Component.onCompleted: viewModel.startLoad()

    Connections {
        target: root.viewModel
        function onStateChanged() {
            if (root.viewModel.discardPrompt !== "" && !discardDialog.opened)
                discardDialog.open()
            if (root.viewModel.showNewFileAlert && !newFileDialog.opened)
                newFileDialog.open()
        }
    }

    RowLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 12
        Layout.rightMargin: 12
        Layout.topMargin: 8
        Layout.bottomMargin: 8
        Text {
            text: "Workspace Files"
            font: Theme.font(Theme.hvSubheadline.pixelSize, Font.Medium)
            color: Theme.secondaryLabel
        }
        Item { Layout.fillWidth: true }
        HVIconButton {
            objectName: "newFileButton"
            symbol: "plus"
            symbolColor: Theme.secondaryLabel
            toolTip: "New markdown file"
            onActivated: root.viewModel.showNewFileAlert = true
        }
        HVIconButton {
            objectName: "refreshButton"
            symbol: "arrow.clockwise"
            symbolColor: Theme.secondaryLabel
            toolTip: "Refresh"
            onActivated: root.viewModel.refresh()
        }
        HVIconButton {
            objectName: "revealButton"
            symbol: "arrow.up.forward.square"
            symbolColor: Theme.secondaryLabel
            toolTip: "Reveal in File Manager"
            onActivated: root.viewModel.revealCurrentDir()
        }
    }

    Rectangle {
        objectName: "breadcrumbBar"
        visible: root.viewModel.hasCrumbs
        Layout.fillWidth: true
        implicitHeight: crumbRow.implicitHeight + 8
        color: Theme.alpha(Theme.label, 0.02)
        RowLayout {
            id: crumbRow
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            spacing: 4
            HVIconButton {
                objectName: "homeCrumb"
                symbol: "house"
                symbolSize: 10
                symbolColor: Theme.hvPrimary
                onActivated: root.viewModel.goHome()
            }
            Repeater {
                model: root.viewModel.crumbs
                delegate: Row {
                    required property var modelData
                    spacing: 4
                    HVIcon { name: "chevron.right"; size: 8; color: Theme.tertiaryLabel; anchors.verticalCenter: parent.verticalCenter }
                    Text {
                        objectName: "crumb" + modelData.index
                        anchors.verticalCenter: parent.verticalCenter
                        text: modelData.name
                        textFormat: Text.PlainText
                        font: Theme.font(11, Font.Medium)
                        color: modelData.isLast ? Theme.label : Theme.hvPrimary
                        TapHandler { onTapped: root.viewModel.goToCrumb(modelData.index) }
                    }
                }
            }
            Item { Layout.fillWidth: true }
        }
    }

    HVDivider { Layout.fillWidth: true; strength: 0.15 }

    HVSpinner {
        objectName: "listingSpinner"
        visible: root.viewModel.isLoading
        Layout.alignment: Qt.AlignHCenter
        Layout.margins: 16
        width: 16
        height: 16
    }
    HVEmptyState {
        objectName: "listingError"
        visible: !root.viewModel.isLoading && root.viewModel.hasError
        Layout.fillWidth: true
        Layout.margins: 16
        iconName: "exclamationmark.triangle"
        title: "Error"
        subtitle: root.viewModel.errorMessage
    }
    ColumnLayout {
        objectName: "fileRows"
        visible: !root.viewModel.isLoading && !root.viewModel.hasError && root.viewModel.fileList.length > 0
        Layout.fillWidth: true
        spacing: 0
        Repeater {
            model: root.viewModel.fileList
            delegate: ColumnLayout {
                id: rowItem
                required property var modelData
                required property int index
                Layout.fillWidth: true
                spacing: 0
                AbstractButton {
                    objectName: "fileRow_" + rowItem.modelData.name
                    Layout.fillWidth: true
                    implicitHeight: rowContent.implicitHeight + 16
                    hoverEnabled: true
                    onClicked: rowItem.modelData.isDirectory ? root.viewModel.openFolder(rowItem.index)
                                                             : root.viewModel.toggleSelection(rowItem.index)
                    background: Rectangle {
                        color: rowItem.modelData.isSelected ? Theme.alpha(Theme.hvPrimary, 0.08)
                                                            : parent.hovered ? Theme.overlay(0.03) : "transparent"
                    }
                    contentItem: Item {
                        RowLayout {
                            id: rowContent
                            anchors.fill: parent
                            anchors.leftMargin: 12
                            anchors.rightMargin: 12
                            spacing: 8
                            HVIcon {
                                Layout.preferredWidth: 16
                                name: rowItem.modelData.iconName
                                size: 12
                                color: rowItem.modelData.isDirectory ? Theme.hvPrimary : Theme.secondaryLabel
                            }
                            Text {
                                Layout.fillWidth: true
                                text: rowItem.modelData.name
                                textFormat: Text.PlainText
                                font: rowItem.modelData.isDirectory ? Theme.font(Theme.hvBody.pixelSize, Font.Medium) : Theme.hvBody
                                color: Theme.label
                                elide: Text.ElideMiddle
                                maximumLineCount: 1
                            }
                            HVIcon {
                                visible: rowItem.modelData.isDirectory || rowItem.modelData.isSelected
                                name: rowItem.modelData.isDirectory ? "chevron.right" : "chevron.down"
                                size: 9
                                color: Theme.tertiaryLabel
                            }
                        }
                    }
                }
                // Only the selected row holds an editor.
                Loader {
                    active: rowItem.modelData.isSelected && root.viewModel.editor !== null
                    visible: active
                    Layout.fillWidth: true
                    Layout.preferredHeight: active ? 320 : 0
                    sourceComponent: Rectangle {
                        color: Theme.alpha(Theme.label, 0.03)
                        WorkspaceFileEditorView {
                            objectName: "fileEditor"
                            anchors.fill: parent
                            viewModel: root.viewModel.editor
                        }
                    }
                }
                HVDivider { visible: rowItem.modelData.isSelected; Layout.fillWidth: true; strength: 0.10 }
                HVDivider { Layout.fillWidth: true; strength: 0.08 }
            }
        }
    }
    ColumnLayout {
        objectName: "emptyWorkspace"
        visible: !root.viewModel.isLoading && !root.viewModel.hasError && root.viewModel.fileList.length === 0
        Layout.fillWidth: true
        Layout.margins: 16
        spacing: 8
        HVEmptyState {
            Layout.fillWidth: true
            iconName: "folder"
            title: "Empty Workspace"
            subtitle: root.viewModel.currentPath
        }
        HVButton {
            Layout.alignment: Qt.AlignHCenter
            title: "New File"
            iconName: "plus"
            variant: "secondary"
            onActivated: root.viewModel.showNewFileAlert = true
        }
        HVButton {
            Layout.alignment: Qt.AlignHCenter
            title: "Open in File Manager"
            iconName: "arrow.up.forward.square"
            variant: "ghost"
            onActivated: root.viewModel.openCurrentDir()
        }
    }

    Popup {
        id: newFileDialog
        objectName: "newFileDialog"
        modal: true
        focus: true
        anchors.centerIn: Overlay.overlay
        width: 340
        padding: 20
        onClosed: root.viewModel.showNewFileAlert = false
        background: Rectangle { radius: 12; color: Theme.sheetBackground; border.width: 0.5; border.color: Theme.hairline }
        contentItem: ColumnLayout {
            spacing: 12
            Text { text: "New File"; font: Theme.hvHeadline; color: Theme.label }
            Text {
                Layout.fillWidth: true
                text: "Enter a name for the new file (e.g. notes.md)"
                wrapMode: Text.Wrap
                font: Theme.hvCaption
                color: Theme.secondaryLabel
            }
            HVTextField {
                objectName: "newFileName"
                Layout.fillWidth: true
                placeholderText: "filename.md"
                text: root.viewModel.newFileName
                onTextEdited: root.viewModel.newFileName = text
                onSubmitted: { root.viewModel.createFile(); newFileDialog.close() }
            }
            RowLayout {
                Layout.alignment: Qt.AlignRight
                HVButton {
                    title: "Cancel"
                    variant: "ghost"
                    onActivated: { root.viewModel.cancelNewFile(); newFileDialog.close() }
                }
                HVButton {
                    objectName: "createButton"
                    title: "Create"
                    onActivated: { root.viewModel.createFile(); newFileDialog.close() }
                }
            }
        }
    }

    HVConfirmDialog {
        id: discardDialog
        objectName: "discardDialog"
        title: "Unsaved Changes"
        message: root.viewModel.discardPrompt
        confirmTitle: "Discard"
        onConfirmed: root.viewModel.confirmDiscard()
        onCancelled: root.viewModel.cancelDiscard()
    }
}
