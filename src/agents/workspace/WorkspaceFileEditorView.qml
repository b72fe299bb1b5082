import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Agents

// One workspace file edited in place below its row: header with the unsaved
// mark, Preview (Markdown only) and Save, then the text, the preview or a state.
ColumnLayout {
    id: root
    property WorkspaceFileEditorViewModel viewModel
    spacing: 0

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: header.implicitHeight + 16
        color: Theme.ultraThinMaterial
        RowLayout {
            id: header
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            spacing: 6
            HVIcon {
                name: root.viewModel ? root.viewModel.iconName : ""
                size: 12
                color: Theme.label
            }
            Text {
                objectName: "editorFileName"
                text: root.viewModel ? root.viewModel.fileName : ""
                textFormat: Text.PlainText
                font: Theme.font(Theme.hvSubheadline.pixelSize, Font.Medium)
                color: Theme.label
                elide: Text.ElideMiddle
                Layout.maximumWidth: 320
            }
            Text {
                objectName: "unsavedMark"
                visible: root.viewModel && root.viewModel.isDirty
                text: "\u25CF"
                font: Theme.hvCaption
                color: Theme.hvPrimary
            }
            Item { Layout.fillWidth: true }
            Button {
                objectName: "previewToggle"
                visible: root.viewModel && root.viewModel.isMarkdown
                checkable: true
                checked: root.viewModel ? root.viewModel.showPreview : false
                onToggled: root.viewModel.showPreview = checked
                padding: 4
                leftPadding: 8
                rightPadding: 8
                contentItem: Row {
                    spacing: 4
                    HVIcon { name: "eye"; size: 10; color: Theme.label; anchors.verticalCenter: parent.verticalCenter }
                    Text { text: "Preview"; font: Theme.hvCaption; color: Theme.label; anchors.verticalCenter: parent.verticalCenter }
                }
                background: Rectangle {
                    radius: 5
                    color: parent.checked ? Theme.alpha(Theme.hvPrimary, 0.2) : Theme.overlay(0.06)
                    border.width: 0.5
                    border.color: Theme.overlay(0.15)
                }
            }
            HVButton {
                objectName: "saveButton"
                title: "Save"
                iconName: "square.and.arrow.down"
                variant: root.viewModel && root.viewModel.isSaving ? "ghost" : "primary"
                isLoading: root.viewModel ? root.viewModel.isSaving : false
                enabled: root.viewModel ? root.viewModel.canSave : false
                opacity: root.viewModel && root.viewModel.isDirty ? 1 : 0.5
                onActivated: root.viewModel.startSave()
            }
        }
    }
    HVDivider { Layout.fillWidth: true; strength: 0.15 }

    Item {
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.minimumHeight: 240

        Column {
            anchors.centerIn: parent
            spacing: 8
            visible: root.viewModel && root.viewModel.isLoading
            HVSpinner { width: 16; height: 16; anchors.horizontalCenter: parent.horizontalCenter }
            Text { text: "Loading…"; font: Theme.hvCaption; color: Theme.secondaryLabel }
        }
        HVEmptyState {
            objectName: "readError"
            anchors.centerIn: parent
            width: parent.width - 24
            visible: root.viewModel && !root.viewModel.isLoading && root.viewModel.hasLoadError
            iconName: "exclamationmark.triangle"
            title: "Could not read file"
            subtitle: root.viewModel ? root.viewModel.loadError : ""
        }
        HVEmptyState {
            objectName: "notEditable"
            anchors.centerIn: parent
            width: parent.width - 24
            visible: root.viewModel && !root.viewModel.isLoading && !root.viewModel.hasLoadError
                     && !root.viewModel.isEditable
            iconName: "doc.fill"
            title: "Cannot edit binary file"
            subtitle: "Only text, markdown, and config files can be edited here."
        }
        ScrollView {
            objectName: "preview"
            anchors.fill: parent
            visible: root.viewModel && !root.viewModel.isLoading && !root.viewModel.hasLoadError
                     && root.viewModel.isEditable && root.viewModel.isMarkdown && root.viewModel.showPreview
            ScrollBar.vertical.policy: ScrollBar.AlwaysOn
            TextEdit {
                objectName: "previewText"
                width: root.width
                padding: 16
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.Wrap
                textFormat: TextEdit.RichText
                text: root.viewModel ? root.viewModel.previewHtml : ""
                font: Theme.hvBody
                color: Theme.label
            }
        }
        ScrollView {
            objectName: "textEditor"
            anchors.fill: parent
            visible: root.viewModel && !root.viewModel.isLoading && !root.viewModel.hasLoadError
                     && root.viewModel.isEditable && !(root.viewModel.isMarkdown && root.viewModel.showPreview)
            TextArea {
                id: editor
                objectName: "editorText"
                padding: 12
                font: Theme.monoFont(Theme.hvCaption.pixelSize)
                color: Theme.label
                textFormat: TextEdit.PlainText
                wrapMode: TextEdit.Wrap
                selectByMouse: true
                background: null
                text: root.viewModel ? root.viewModel.text : ""
                onTextChanged: if (root.viewModel && text !== root.viewModel.text) root.viewModel.editText(text)
            }
        }
    }

    Text {
        objectName: "saveError"
        Layout.fillWidth: true
        Layout.leftMargin: 12
        Layout.rightMargin: 12
        Layout.bottomMargin: 8
        visible: root.viewModel && root.viewModel.saveError !== ""
        text: root.viewModel ? root.viewModel.saveError : ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Theme.hvCaption
        color: Theme.hvDanger
    }
}
