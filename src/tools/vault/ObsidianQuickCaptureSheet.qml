import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Vault

// A new note into one of three vault folders.
Rectangle {
    id: root
    property ObsidianQuickCaptureModel viewModel: ObsidianQuickCaptureModel {}
    signal dismissRequested()

    implicitWidth: 480
    implicitHeight: 400
    width: 480
    height: 400
    radius: 12
    color: Theme.sheetBackground
    border.width: 0.5
    border.color: Theme.overlay(0.12)

    Connections {
        target: root.viewModel
        function onDismissRequested() { root.dismissRequested() }
    }

    component FieldLabel: Text {
        textFormat: Text.PlainText
        font: Theme.hvCaption
        color: Theme.secondaryLabel
    }
    component FieldBox: Rectangle {
        radius: 6
        color: Theme.alpha(Theme.label, 0.05)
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
            ColumnLayout {
                spacing: 2
                Text { text: "Quick Capture"; textFormat: Text.PlainText; font: Theme.font(15, Font.DemiBold); color: Theme.label }
                Text { text: "Create a new vault note"; textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.secondaryLabel }
            }
            Item { Layout.fillWidth: true }
            AbstractButton {
                objectName: "cancelButton"
                implicitWidth: cancelText.implicitWidth + 8
                implicitHeight: cancelText.implicitHeight + 8
                onClicked: root.dismissRequested()
                background: Item {}
                contentItem: Text { id: cancelText; text: "Cancel"; textFormat: Text.PlainText; font: Theme.hvBody; color: Theme.secondaryLabel }
            }
        }
        HVDivider { Layout.fillWidth: true; strength: 0.15 }

        ScrollView {
            id: form
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            ColumnLayout {
                width: form.availableWidth
                spacing: 12
                Item { implicitHeight: 4 }
                ColumnLayout {
                    spacing: 4
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    FieldLabel { text: "Destination" }
                    HVSegmentedPicker {
                        objectName: "folderPicker"
                        Layout.preferredWidth: 360
                        options: root.viewModel.availableFolders.map(folder => ({ label: folder, value: folder }))
                        value: root.viewModel.selectedFolder
                        onPicked: (value) => root.viewModel.selectedFolder = value
                    }
                }
                ColumnLayout {
                    spacing: 4
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    Layout.fillWidth: true
                    FieldLabel { text: "Title" }
                    TextField {
                        objectName: "titleField"
                        Layout.fillWidth: true
                        placeholderText: "Note title (required)"
                        placeholderTextColor: Theme.tertiaryLabel
                        font: Theme.hvBody
                        color: Theme.label
                        padding: 8
                        text: root.viewModel.title
                        onTextEdited: root.viewModel.title = text
                        background: FieldBox {}
                    }
                }
                ColumnLayout {
                    spacing: 4
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    Layout.fillWidth: true
                    FieldLabel { text: "Content" }
                    TextArea {
                        objectName: "contentField"
                        Layout.fillWidth: true
                        Layout.minimumHeight: 100
                        font: Theme.monoFont(11)
                        color: Theme.label
                        padding: 8
                        wrapMode: TextEdit.Wrap
                        text: root.viewModel.content
                        onTextChanged: root.viewModel.content = text
                        background: FieldBox {}
                    }
                }
                ColumnLayout {
                    spacing: 4
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    Layout.fillWidth: true
                    FieldLabel { text: "Tags (comma-separated)" }
                    TextField {
                        objectName: "tagsField"
                        Layout.fillWidth: true
                        placeholderText: "architecture, decisions, notes"
                        placeholderTextColor: Theme.tertiaryLabel
                        font: Theme.hvBody
                        color: Theme.label
                        padding: 8
                        text: root.viewModel.tagsText
                        onTextEdited: root.viewModel.tagsText = text
                        background: FieldBox {}
                    }
                }
                Item { implicitHeight: 4 }
            }
        }
        HVDivider { Layout.fillWidth: true; strength: 0.15 }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: footer.implicitHeight + 24
            color: Theme.alpha(Theme.hvPrimary, 0.04)
            RowLayout {
                id: footer
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                Text {
                    objectName: "captureError"
                    visible: root.viewModel.errorMessage !== ""
                    text: root.viewModel.errorMessage
                    textFormat: Text.PlainText
                    font: Theme.hvCaption
                    color: Theme.hvDanger
                    elide: Text.ElideRight
                    Layout.fillWidth: true
                }
                Item { visible: root.viewModel.errorMessage === ""; Layout.fillWidth: true }
                HVSpinner { visible: root.viewModel.isCapturing }
                HVButton {
                    objectName: "captureButton"
                    visible: !root.viewModel.isCapturing
                    title: "Capture to Vault"
                    iconName: "tray.and.arrow.down"
                    variant: "primary"
                    enabled: root.viewModel.canCapture
                    onActivated: root.viewModel.startCapture()
                }
            }
        }
    }
}
