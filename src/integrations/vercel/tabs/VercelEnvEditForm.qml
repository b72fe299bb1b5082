import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Vercel

// The edit form of the Env Vars tab: a new value for one variable. A masked
// variable starts empty, since the list never holds its value.
Rectangle {
    id: root
    required property VercelEnvVarsTabModel viewModel

    color: Theme.sheetBackground
    implicitWidth: Math.max(400, form.implicitWidth + 48)
    implicitHeight: form.implicitHeight + 48

    ColumnLayout {
        id: form
        anchors.fill: parent
        anchors.margins: 24
        spacing: 16
        Text {
            Layout.fillWidth: true
            text: root.viewModel.editTitle
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: Theme.font(22, Font.Bold)
            color: Theme.label
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            Text { text: "New Value"; font: Theme.hvCaption; color: Theme.secondaryLabel }
            HVTextField {
                objectName: "editValue"
                Layout.fillWidth: true
                placeholderText: root.viewModel.editIsSecure ? "new value" : "value"
                echoMode: root.viewModel.editIsSecure ? TextInput.Password : TextInput.Normal
                text: root.viewModel.editValue
                onTextEdited: root.viewModel.editValue = text
            }
        }
        Text {
            objectName: "actionResult"
            visible: root.viewModel.actionResult !== ""
            Layout.fillWidth: true
            text: root.viewModel.actionResult
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.hvCaption
            color: root.viewModel.actionTone === "danger" ? Theme.hvDanger : Theme.hvSuccess
        }
        RowLayout {
            Item { Layout.fillWidth: true }
            HVButton {
                title: "Cancel"; iconName: "xmark"; variant: "ghost"
                onActivated: root.viewModel.cancelEdit()
            }
            HVButton {
                objectName: "saveButton"
                title: root.viewModel.editInProgress ? "Saving…" : "Save"
                iconName: "checkmark.circle"
                variant: "primary"
                enabled: root.viewModel.canSave
                onActivated: root.viewModel.saveValue()
            }
        }
    }
}
