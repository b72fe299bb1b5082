import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Vault

// One vault note: read, replace, append, archive, or open in Obsidian.
Rectangle {
    id: root
    property string notePath
    property ObsidianNoteDetailModel viewModel: ObsidianNoteDetailModel { notePath: root.notePath }
    signal dismissRequested()

    implicitWidth: 680
    implicitHeight: 600
    width: 680
    height: 600
    radius: 12
    color: Theme.sheetBackground
    border.width: 0.5
    border.color: Theme.overlay(0.12)

    Component.onCompleted: viewModel.startLoad()
    Connections {
        target: root.viewModel
        function onDismissRequested() { root.dismissRequested() }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 12
            Layout.bottomMargin: 12
            spacing: 12
            ColumnLayout {
                spacing: 2
                Layout.fillWidth: true
                Text {
                    objectName: "noteTitle"
                    text: root.viewModel.title
                    textFormat: Text.PlainText
                    font: Theme.hvHeadline
                    color: Theme.label
                    elide: Text.ElideRight
                    Layout.fillWidth: true
                }
                Text {
                    text: root.notePath
                    textFormat: Text.PlainText
                    font: Theme.monoFont(10)
                    color: Theme.tertiaryLabel
                    elide: Text.ElideMiddle
                    Layout.fillWidth: true
                }
            }
            HVButton {
                objectName: "openInObsidianButton"
                title: "Open in Obsidian"
                iconName: "arrow.up.right.square"
                variant: "ghost"
                enabled: root.viewModel.isObsidianInstalled
                onActivated: root.viewModel.openInObsidian()
            }
            AbstractButton {
                objectName: "closeButton"
                implicitWidth: closeText.implicitWidth + 8
                implicitHeight: closeText.implicitHeight + 8
                onClicked: root.dismissRequested()
                background: Item {}
                contentItem: Text {
                    id: closeText
                    text: "Close"
                    textFormat: Text.PlainText
                    font: Theme.hvBody
                    color: Theme.secondaryLabel
                    horizontalAlignment: Text.AlignHCenter
                }
            }
        }
        HVDivider { Layout.fillWidth: true; strength: 0.15 }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            HVLoadingState {
                anchors.fill: parent
                visible: root.viewModel.isLoading
                rows: 4
            }
            HVEmptyState {
                objectName: "loadFailed"
                anchors.fill: parent
                visible: !root.viewModel.isLoading && root.viewModel.loadError !== ""
                iconName: "exclamationmark.triangle"
                title: "Load Failed"
                subtitle: root.viewModel.loadError
            }
            ColumnLayout {
                anchors.fill: parent
                visible: !root.viewModel.isLoading && root.viewModel.loadError === "" && root.viewModel.hasNote
                spacing: 0

                Flickable {
                    objectName: "tagRow"
                    visible: root.viewModel.tags.length > 0
                    Layout.fillWidth: true
                    Layout.topMargin: 8
                    Layout.bottomMargin: 8
                    implicitHeight: chips.implicitHeight
                    contentWidth: chips.implicitWidth + 32
                    flickableDirection: Flickable.HorizontalFlick
                    clip: true
                    Row {
                        id: chips
                        x: 16
                        spacing: 4
                        Repeater {
                            model: root.viewModel.tags
                            TagChipView { required property string modelData; tag: modelData; count: 0 }
                        }
                    }
                }
                HVDivider { visible: root.viewModel.tags.length > 0; Layout.fillWidth: true; strength: 0.1 }

                // Reading
                MarkdownNoteView {
                    objectName: "noteContent"
                    visible: !root.viewModel.isEditing && root.viewModel.content !== ""
                    markdown: root.viewModel.content
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                }
                HVEmptyState {
                    visible: !root.viewModel.isEditing && root.viewModel.content === ""
                    iconName: "doc"
                    title: "Empty Note"
                    subtitle: "This note has no content yet."
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                }

                // Editing
                ScrollView {
                    id: editorScroll
                    visible: root.viewModel.isEditing
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.margins: 16
                    contentWidth: availableWidth
                    TextArea {
                        width: editorScroll.availableWidth
                        objectName: "editor"
                        text: root.viewModel.editContent
                        onTextChanged: if (root.viewModel.isEditing) root.viewModel.editContent = text
                        font: Theme.monoFont(11)
                        color: Theme.label
                        wrapMode: TextEdit.Wrap
                        background: Item {}
                    }
                }
                Text {
                    objectName: "saveError"
                    visible: root.viewModel.isEditing && root.viewModel.saveError !== ""
                    text: root.viewModel.saveError
                    textFormat: Text.PlainText
                    font: Theme.hvCaption
                    color: Theme.hvDanger
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                }
                Rectangle {
                    visible: root.viewModel.isEditing
                    Layout.fillWidth: true
                    implicitHeight: editBar.implicitHeight + 16
                    color: Theme.alpha(Theme.label, 0.03)
                    RowLayout {
                        id: editBar
                        anchors.fill: parent
                        anchors.leftMargin: 16
                        anchors.rightMargin: 16
                        Item { Layout.fillWidth: true }
                        HVButton { title: "Cancel"; variant: "ghost"; onActivated: root.viewModel.cancelEditing() }
                        HVSpinner { visible: root.viewModel.isSaving }
                        HVButton {
                            objectName: "saveButton"
                            visible: !root.viewModel.isSaving
                            title: "Save"
                            iconName: "checkmark"
                            variant: "primary"
                            onActivated: root.viewModel.startSave()
                        }
                    }
                }

                // Append area
                Rectangle {
                    visible: root.viewModel.showAppendField
                    Layout.fillWidth: true
                    implicitHeight: appendColumn.implicitHeight + 16
                    color: Theme.alpha(Theme.label, 0.03)
                    ColumnLayout {
                        id: appendColumn
                        anchors.fill: parent
                        anchors.topMargin: 8
                        anchors.bottomMargin: 8
                        spacing: 8
                        Rectangle {
                            Layout.fillWidth: true
                            Layout.leftMargin: 16
                            Layout.rightMargin: 16
                            implicitHeight: 80 + 16
                            radius: 6
                            color: Theme.alpha(Theme.label, 0.05)
                            TextArea {
                                objectName: "appendEditor"
                                anchors.fill: parent
                                anchors.margins: 8
                                text: root.viewModel.appendContent
                                onTextChanged: root.viewModel.appendContent = text
                                font: Theme.monoFont(11)
                                color: Theme.label
                                wrapMode: TextEdit.Wrap
                                background: Item {}
                            }
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            Layout.leftMargin: 16
                            Layout.rightMargin: 16
                            Item { Layout.fillWidth: true }
                            HVButton { title: "Cancel"; variant: "ghost"; onActivated: root.viewModel.cancelAppend() }
                            HVSpinner { visible: root.viewModel.isAppending }
                            HVButton {
                                objectName: "appendButton"
                                visible: !root.viewModel.isAppending
                                title: "Append"
                                iconName: "text.append"
                                variant: "secondary"
                                enabled: root.viewModel.canAppend
                                onActivated: root.viewModel.startAppend()
                            }
                        }
                    }
                }
                HVDivider { Layout.fillWidth: true; strength: 0.15 }

                // Action bar
                RowLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    Layout.topMargin: 8
                    Layout.bottomMargin: 8
                    spacing: 8
                    Item { visible: root.viewModel.showArchiveConfirm; Layout.fillWidth: true }
                    Text {
                        visible: root.viewModel.showArchiveConfirm
                        text: "Archive this note?"
                        textFormat: Text.PlainText
                        font: Theme.hvCaption
                        color: Theme.secondaryLabel
                    }
                    HVButton {
                        objectName: "confirmArchiveButton"
                        visible: root.viewModel.showArchiveConfirm
                        title: "Confirm Archive"
                        iconName: "archivebox"
                        variant: "destructive"
                        onActivated: root.viewModel.startArchive()
                    }
                    HVButton {
                        visible: root.viewModel.showArchiveConfirm
                        title: "Cancel"
                        variant: "ghost"
                        onActivated: root.viewModel.showArchiveConfirm = false
                    }
                    Item { visible: root.viewModel.showArchiveConfirm; Layout.fillWidth: true }

                    HVButton {
                        objectName: "archiveButton"
                        visible: !root.viewModel.showArchiveConfirm
                        title: "Archive"
                        iconName: "archivebox"
                        variant: "ghost"
                        onActivated: root.viewModel.showArchiveConfirm = true
                    }
                    Item { visible: !root.viewModel.showArchiveConfirm; Layout.fillWidth: true }
                    HVButton {
                        objectName: "appendToggle"
                        visible: !root.viewModel.showArchiveConfirm
                        title: "Append"
                        iconName: "text.append"
                        variant: "ghost"
                        onActivated: root.viewModel.showAppendField = !root.viewModel.showAppendField
                    }
                    HVButton {
                        objectName: "editButton"
                        visible: !root.viewModel.showArchiveConfirm && !root.viewModel.isEditing
                        title: "Edit"
                        iconName: "pencil"
                        variant: "secondary"
                        onActivated: root.viewModel.startEditing()
                    }
                }
            }
        }
    }
}
