import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Vercel

// One new variable of a project: key (trimmed), value as typed, type and
// environments. A creation reloads the list behind it.
Rectangle {
    id: root
    required property VercelAddEnvVarModel viewModel
    signal closeRequested()

    color: Theme.sheetBackground
    implicitWidth: 440
    implicitHeight: form.implicitHeight + 48

    Connections {
        target: root.viewModel
        function onDismissRequested() { root.closeRequested() }
    }

    ColumnLayout {
        id: form
        anchors.fill: parent
        anchors.margins: 24
        spacing: 16
        Text { text: "Add Environment Variable"; font: Theme.font(22, Font.Bold); color: Theme.label }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            Text { text: "Key"; font: Theme.hvCaption; color: Theme.secondaryLabel }
            HVTextField {
                objectName: "key"
                Layout.fillWidth: true
                placeholderText: "VARIABLE_NAME"
                font.family: Theme.monoFamily
                font.pixelSize: Theme.hvCaption.pixelSize
                text: root.viewModel.key
                onTextEdited: root.viewModel.key = text
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            Text { text: "Value"; font: Theme.hvCaption; color: Theme.secondaryLabel }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: Math.min(Math.max(valueArea.implicitHeight, 3 * 16 + 14), 6 * 16 + 14)
                radius: 8
                color: Theme.fieldBackground
                border.width: 0.5
                border.color: Theme.overlay(0.15)
                TextArea {
                    id: valueArea
                    objectName: "value"
                    anchors.fill: parent
                    placeholderText: "value"
                    placeholderTextColor: Theme.tertiaryLabel
                    color: Theme.label
                    wrapMode: TextEdit.Wrap
                    font.family: Theme.monoFamily
                    font.pixelSize: Theme.hvCaption.pixelSize
                    background: null
                    text: root.viewModel.value
                    onTextChanged: if (text !== root.viewModel.value) root.viewModel.value = text
                }
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            Text { text: "Type"; font: Theme.hvCaption; color: Theme.secondaryLabel }
            HVSegmentedPicker {
                objectName: "type"
                Layout.preferredWidth: 220
                options: [{ label: "Plain text", value: "plain" }, { label: "Secret", value: "secret" }]
                value: root.viewModel.type
                onPicked: function(value) { root.viewModel.type = value }
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            Text { text: "Environments"; font: Theme.hvCaption; color: Theme.secondaryLabel }
            RowLayout {
                spacing: 12
                HVSwitch { label: "Production"; checked: root.viewModel.targetProduction; onToggled: root.viewModel.targetProduction = checked }
                HVSwitch { label: "Preview"; checked: root.viewModel.targetPreview; onToggled: root.viewModel.targetPreview = checked }
                HVSwitch { label: "Development"; checked: root.viewModel.targetDevelopment; onToggled: root.viewModel.targetDevelopment = checked }
            }
        }
        Text {
            visible: root.viewModel.error !== ""
            Layout.fillWidth: true
            text: root.viewModel.error
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.hvCaption
            color: Theme.hvDanger
        }
        RowLayout {
            Item { Layout.fillWidth: true }
            HVButton { title: "Cancel"; variant: "ghost"; onActivated: root.closeRequested() }
            HVButton {
                objectName: "submit"
                title: "Add Variable"
                variant: "primary"
                enabled: root.viewModel.canSubmit
                onActivated: root.viewModel.submit()
            }
        }
    }
}
