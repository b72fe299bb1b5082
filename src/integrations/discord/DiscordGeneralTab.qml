import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Discord

// The engine-described settings of the Discord channel, its test and save.
ColumnLayout {
    id: root
    required property DiscordGeneralTabModel viewModel
    spacing: 0

    ScrollView {
        id: scroll
        Layout.fillWidth: true
        Layout.fillHeight: true
        clip: true
        ScrollBar.vertical.policy: ScrollBar.AsNeeded
        ColumnLayout {
            x: 16
            width: scroll.availableWidth - 32
            spacing: 12
            Item { implicitHeight: 4 }
            Repeater {
                model: root.viewModel.fieldRows
                ColumnLayout {
                    id: fieldRow
                    required property var modelData
                    objectName: "field:" + modelData.key
                    spacing: 4
                    Layout.fillWidth: true
                    RowLayout {
                        spacing: 4
                        Text { text: fieldRow.modelData.label; textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.secondaryLabel }
                        Text { visible: fieldRow.modelData.required; text: "*"; font: Theme.hvCaption; color: Theme.hvDanger }
                        Rectangle {
                            visible: (root.viewModel.fieldValues, root.viewModel.showSetBadge(fieldRow.modelData.key))
                            implicitWidth: setText.implicitWidth + 8
                            implicitHeight: setText.implicitHeight + 2
                            radius: height / 2
                            color: Theme.alpha(Theme.hvSuccess, 0.12)
                            Text { id: setText; anchors.centerIn: parent; text: "(set)"; font: Theme.font(9, Font.Medium); color: Theme.hvSuccess }
                        }
                    }
                    DiscordField {
                        visible: fieldRow.modelData.control !== "agent"
                        echoMode: fieldRow.modelData.control === "secret" ? TextInput.Password : TextInput.Normal
                        placeholderText: fieldRow.modelData.prompt
                        text: root.viewModel.fieldValues[fieldRow.modelData.key] ?? ""
                        onTextEdited: root.viewModel.setFieldValue(fieldRow.modelData.key, text)
                    }
                    DiscordPicker {
                        visible: fieldRow.modelData.control === "agent"
                        emptyLabel: "(none)"
                        options: root.viewModel.agentOptions
                        value: root.viewModel.fieldValues[fieldRow.modelData.key] ?? ""
                        onChosen: (value) => root.viewModel.setFieldValue(fieldRow.modelData.key, value)
                    }
                }
            }
            AbstractButton {
                objectName: "advancedToggle"
                visible: root.viewModel.hasAdvancedFields
                implicitWidth: toggleText.implicitWidth + 20
                implicitHeight: toggleText.implicitHeight + 10
                onClicked: root.viewModel.showAdvanced = !root.viewModel.showAdvanced
                background: Rectangle { radius: 6; color: Theme.alpha(Theme.label, 0.05) }
                contentItem: Text {
                    id: toggleText
                    text: root.viewModel.showAdvanced ? "Hide advanced" : "Show advanced"
                    font: Theme.font(11, Font.Medium)
                    color: Theme.secondaryLabel
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
            }
            Rectangle {
                objectName: "saveStatus"
                visible: root.viewModel.hasSaveStatus
                Layout.fillWidth: true
                implicitHeight: statusRow.implicitHeight + 16
                radius: 8
                color: Theme.alpha(root.viewModel.saveSucceeded ? Theme.hvSuccess : Theme.hvDanger, 0.08)
                RowLayout {
                    id: statusRow
                    anchors.fill: parent
                    anchors.margins: 8
                    spacing: 8
                    HVIcon {
                        name: root.viewModel.saveSucceeded ? "checkmark.circle.fill" : "xmark.circle.fill"
                        size: 13
                        color: root.viewModel.saveSucceeded ? Theme.hvSuccess : Theme.hvDanger
                    }
                    Text {
                        objectName: "saveMessage"
                        Layout.fillWidth: true
                        text: root.viewModel.saveMessage
                        textFormat: Text.PlainText
                        font: Theme.hvCaption
                        color: Theme.secondaryLabel
                        wrapMode: Text.Wrap
                    }
                }
            }
            Item { implicitHeight: 4 }
        }
    }
    HVDivider { Layout.fillWidth: true; strength: 0.1 }
    RowLayout {
        Layout.fillWidth: true
        Layout.margins: 16
        Item { Layout.fillWidth: true }
        HVSpinner { visible: root.viewModel.isSaving }
        HVButton {
            objectName: "testButton"
            visible: !root.viewModel.isSaving
            title: "Test"
            iconName: "bolt"
            variant: "secondary"
            onActivated: root.viewModel.startTest()
        }
        HVButton {
            objectName: "saveButton"
            visible: !root.viewModel.isSaving
            title: "Save"
            variant: "primary"
            onActivated: root.viewModel.startSave()
        }
    }
}
