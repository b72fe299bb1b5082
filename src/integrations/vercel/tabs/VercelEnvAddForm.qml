import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Vercel

// The add form of the Env Vars tab: key, value (masked when secret) and the
// environments. Its fields belong to the tab, so Cancel keeps them.
Rectangle {
    id: root
    required property VercelEnvVarsTabModel viewModel
    signal closeRequested()

    color: Theme.sheetBackground
    implicitWidth: Math.max(440, form.implicitWidth + 48)
    implicitHeight: form.implicitHeight + 48

    ColumnLayout {
        id: form
        anchors.fill: parent
        anchors.margins: 24
        spacing: 16
        Text {
            text: "Add Environment Variable"
            font: Theme.font(22, Font.Bold)
            color: Theme.label
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            Text { text: "Key"; font: Theme.hvCaption; color: Theme.secondaryLabel }
            HVTextField {
                objectName: "newKey"
                Layout.fillWidth: true
                placeholderText: "VARIABLE_NAME"
                font: Theme.hvMonoBody
                text: root.viewModel.newKey
                onTextEdited: root.viewModel.newKey = text
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            Text { text: "Value"; font: Theme.hvCaption; color: Theme.secondaryLabel }
            HVTextField {
                objectName: "newValue"
                Layout.fillWidth: true
                placeholderText: root.viewModel.newIsSecret ? "secret value" : "value"
                echoMode: root.viewModel.newIsSecret ? TextInput.Password : TextInput.Normal
                text: root.viewModel.newValue
                onTextEdited: root.viewModel.newValue = text
            }
            HVSwitch {
                objectName: "secretToggle"
                label: "Mark as secret"
                checked: root.viewModel.newIsSecret
                onToggled: root.viewModel.newIsSecret = checked
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            Text { text: "Environments"; font: Theme.hvCaption; color: Theme.secondaryLabel }
            RowLayout {
                Repeater {
                    model: ["production", "preview", "development"]
                    delegate: AbstractButton {
                        id: box
                        required property string modelData
                        objectName: "target_" + modelData
                        checkable: true
                        checked: root.viewModel.newTargets.indexOf(modelData) >= 0
                        onToggled: root.viewModel.setTarget(modelData, checked)
                        implicitWidth: boxRow.implicitWidth + 8
                        implicitHeight: boxRow.implicitHeight + 4
                        contentItem: Item {}
                        background: Row {
                            id: boxRow
                            spacing: 6
                            Rectangle {
                                width: 16; height: 16; radius: 4
                                anchors.verticalCenter: parent.verticalCenter
                                color: box.checked ? Theme.hvPrimary : "transparent"
                                border.width: box.checked ? 0 : 1
                                border.color: Theme.overlay(0.3)
                                HVIcon {
                                    anchors.centerIn: parent
                                    visible: box.checked
                                    name: "checkmark"
                                    size: 12
                                    color: "white"
                                }
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: box.modelData.charAt(0).toUpperCase() + box.modelData.slice(1)
                                font: Theme.hvBody
                                color: Theme.label
                            }
                        }
                    }
                }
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
                onActivated: root.closeRequested()
            }
            HVButton {
                objectName: "addButton"
                title: root.viewModel.addInProgress ? "Adding…" : "Add Variable"
                iconName: "plus.circle"
                variant: "primary"
                enabled: root.viewModel.canAdd
                onActivated: root.viewModel.addVariable()
            }
        }
    }
}
