import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.ClaudePanel

// The memory tab of one project: its memory files, the selected one shown,
// and editing it in place.
Rectangle {
    id: root
    property ClaudePanelService service: null
    property string folderName
    readonly property alias memory: memory

    color: Theme.hvBackground

    Rectangle {
        anchors.fill: parent
        color: Theme.ultraThinMaterial
    }

    ClaudeMemoryModel {
        id: memory
        service: root.service
        folderName: root.folderName
    }
    Component.onCompleted: if (memory.hasMemory) memory.loadFiles()
    Connections {
        target: memory
        function onFolderNameChanged() { if (memory.hasMemory) memory.loadFiles() }
    }

    component HeaderButton: AbstractButton {
        id: button
        property string symbol
        property color tint: Theme.secondaryLabel
        hoverEnabled: true
        opacity: enabled ? 1 : 0.4
        contentItem: Row {
            spacing: 4
            HVIcon { name: button.symbol; size: 11; color: button.tint; anchors.verticalCenter: parent.verticalCenter }
            Text { text: button.text; font: Theme.hvCaption; color: button.tint; anchors.verticalCenter: parent.verticalCenter }
        }
        background: Item {}
    }

    HVEmptyState {
        objectName: "noMemory"
        anchors.fill: parent
        visible: !memory.hasMemory
        iconName: "brain.head.profile"
        title: "No Memory"
        subtitle: "This project has no Claude Code memory files"
    }

    SplitView {
        anchors.fill: parent
        visible: memory.hasMemory
        orientation: Qt.Horizontal
        handle: Rectangle {
            implicitWidth: 1
            color: Theme.separator
        }

        ColumnLayout {
            SplitView.minimumWidth: 180
            SplitView.preferredWidth: 220
            SplitView.maximumWidth: 280
            spacing: 0
            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 12
                Layout.rightMargin: 12
                Layout.topMargin: 8
                Layout.bottomMargin: 8
                Text { text: "Memory Files"; font: Theme.font(13, Font.DemiBold); color: Theme.label }
                Item { Layout.fillWidth: true }
                Text { objectName: "fileCount"; text: memory.fileCount; font: Theme.hvCaption; color: Theme.tertiaryLabel }
            }
            HVDivider { Layout.fillWidth: true; strength: 0.08 }
            ListView {
                objectName: "fileList"
                Layout.fillWidth: true
                Layout.fillHeight: true
                topMargin: 4
                bottomMargin: 4
                spacing: 1
                clip: true
                model: memory.memoryFiles
                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
                delegate: AbstractButton {
                    id: row
                    required property var modelData
                    width: ListView.view.width
                    implicitHeight: rowContent.implicitHeight + 8
                    onClicked: memory.selectFile(modelData.name)
                    background: Rectangle {
                        anchors.fill: parent
                        anchors.leftMargin: 4
                        anchors.rightMargin: 4
                        radius: 4
                        color: memory.selectedFile === row.modelData.name ? Theme.alpha(Theme.hvPrimary, 0.12) : "transparent"
                    }
                    contentItem: RowLayout {
                        id: rowContent
                        spacing: 4
                        HVIcon {
                            Layout.leftMargin: 12
                            Layout.preferredWidth: 16
                            name: row.modelData.icon
                            size: 12
                            color: row.modelData.isMain ? Theme.hvPrimary : Theme.secondaryLabel
                        }
                        Text {
                            Layout.fillWidth: true
                            Layout.rightMargin: 12
                            text: row.modelData.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: Theme.hvCaption
                            color: Theme.label
                        }
                    }
                }
            }
        }

        ColumnLayout {
            SplitView.fillWidth: true
            spacing: 0

            RowLayout {
                objectName: "contentHeader"
                visible: memory.selectedFile !== ""
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.topMargin: 8
                Layout.bottomMargin: 8
                spacing: 8
                HVIcon { name: memory.fileIcon(memory.selectedFile); size: 14; color: Theme.hvPrimary }
                Text {
                    text: memory.selectedFile
                    textFormat: Text.PlainText
                    font: Theme.hvHeadline
                    color: Theme.label
                }
                Item { Layout.fillWidth: true }
                Text {
                    objectName: "saveError"
                    visible: memory.saveError !== ""
                    text: memory.saveError
                    textFormat: Text.PlainText
                    font: Theme.hvCaption
                    color: Theme.hvDanger
                    elide: Text.ElideRight
                    Layout.maximumWidth: 320
                }
                HeaderButton {
                    objectName: "saveButton"
                    visible: memory.isEditing
                    enabled: !memory.isSaving
                    text: "Save"; symbol: "square.and.arrow.down"; tint: Theme.hvSuccess
                    onClicked: memory.saveEdit()
                }
                HeaderButton {
                    objectName: "cancelButton"
                    visible: memory.isEditing
                    text: "Cancel"; symbol: "xmark"
                    onClicked: memory.cancelEditing()
                }
                HeaderButton {
                    objectName: "editButton"
                    visible: !memory.isEditing
                    enabled: memory.canEdit
                    text: "Edit"; symbol: "pencil"; tint: Theme.hvPrimary
                    onClicked: memory.startEditing()
                }
                HeaderButton {
                    objectName: "copyButton"
                    visible: !memory.isEditing
                    enabled: memory.hasContent
                    text: "Copy"; symbol: "doc.on.doc"
                    onClicked: memory.copyContent()
                }
            }
            HVDivider { visible: memory.selectedFile !== ""; Layout.fillWidth: true; strength: 0.08 }

            ScrollView {
                id: editorScroll
                objectName: "editor"
                visible: memory.isEditing
                Layout.fillWidth: true
                Layout.fillHeight: true
                contentWidth: availableWidth
                TextArea {
                    id: editor
                    objectName: "editorText"
                    text: memory.editContent
                    onTextChanged: if (memory.isEditing) memory.editContent = text
                    textFormat: TextEdit.PlainText
                    wrapMode: TextEdit.Wrap
                    font: Theme.monoFont(13)
                    color: Theme.label
                    selectByMouse: true
                    background: Rectangle { color: Theme.fieldBackground }
                    CodeHighlighter {
                        document: editor.textDocument
                        language: "markdown"
                    }
                }
            }

            ScrollView {
                id: rendered
                objectName: "rendered"
                visible: !memory.isEditing && memory.hasContent
                Layout.fillWidth: true
                Layout.fillHeight: true
                contentWidth: availableWidth
                ClaudeMemoryContent {
                    width: rendered.availableWidth
                    text: memory.selectedFileContent
                }
            }

            Item {
                visible: !memory.isEditing && !memory.hasContent
                Layout.fillWidth: true
                Layout.fillHeight: true
                Text {
                    objectName: "prompt"
                    anchors.centerIn: parent
                    text: "Select a memory file to view its contents"
                    font: Theme.hvCaption
                    color: Theme.secondaryLabel
                }
            }
        }
    }
}
