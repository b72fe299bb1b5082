import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Discord

// The routing configuration of one Discord channel, new or edited.
Rectangle {
    id: root
    required property ChannelConfigFormModel viewModel
    Layout.fillWidth: true
    implicitHeight: column.implicitHeight + 24
    radius: 10
    color: Theme.alpha(Theme.hvPrimary, 0.04)
    border.width: 1
    border.color: Theme.alpha(Theme.hvPrimary, 0.2)

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 12
        spacing: 12
        Text {
            text: root.viewModel.isNew ? "Add Channel Config" : "Edit Channel Config"
            font: Theme.font(Theme.hvSubheadline.pixelSize, Font.DemiBold)
            color: Theme.label
        }
        DiscordFieldGroup {
            visible: root.viewModel.isNew
            label: "Channel ID *"
            hint: "Discord snowflake (e.g. 111111111111)"
            DiscordField {
                objectName: "channelIdField"
                placeholderText: "111111111111"
                text: root.viewModel.formChannelId
                onTextEdited: root.viewModel.formChannelId = text
            }
        }
        DiscordFieldGroup {
            label: "Agent"
            hint: "Routes messages to this agent"
            DiscordPicker {
                emptyLabel: "(default)"
                options: root.viewModel.agentOptions
                value: root.viewModel.agent
                onChosen: (value) => root.viewModel.agent = value
            }
        }
        DiscordFieldGroup {
            label: "System Prompt"
            hint: "Prepended to messages in this channel"
            TextArea {
                Layout.fillWidth: true
                Layout.minimumHeight: 3 * font.pixelSize * 1.4 + 16
                Layout.maximumHeight: 6 * font.pixelSize * 1.4 + 16
                font: Theme.font(13)
                color: Theme.label
                placeholderText: "Optional channel-specific system prompt…"
                placeholderTextColor: Theme.tertiaryLabel
                wrapMode: TextEdit.Wrap
                padding: 8
                text: root.viewModel.systemPrompt
                onTextChanged: if (text !== root.viewModel.systemPrompt) root.viewModel.systemPrompt = text
                background: Rectangle { radius: 8; color: Theme.alpha(Theme.label, 0.05) }
            }
        }
        RowLayout {
            spacing: 16
            Layout.fillWidth: true
            DiscordFieldGroup {
                label: "Group Policy"
                HVPopupChoice {
                    Layout.fillWidth: true
                    implicitHeight: 32
                    model: root.viewModel.groupPolicies
                    currentIndex: root.viewModel.groupPolicies.indexOf(root.viewModel.groupPolicy)
                    onActivated: (index) => root.viewModel.groupPolicy = root.viewModel.groupPolicies[index]
                }
            }
            ColumnLayout {
                spacing: 4
                HVSwitch { label: "Require Mention"; checked: root.viewModel.requireMention; onToggled: root.viewModel.requireMention = checked }
                HVSwitch { label: "Auto Thread"; checked: root.viewModel.autoThread; onToggled: root.viewModel.autoThread = checked }
            }
        }
        DiscordFieldGroup {
            label: "Allowed Users"
            hint: "Discord user IDs, comma-separated (empty = all)"
            DiscordField {
                placeholderText: "444444444444, 555555555555"
                text: root.viewModel.allowedUsers
                onTextEdited: root.viewModel.allowedUsers = text
            }
        }
        DiscordFieldGroup {
            label: "Allowed Roles"
            hint: "Discord role IDs, comma-separated (empty = all)"
            DiscordField {
                placeholderText: "900000000001, 900000000002"
                text: root.viewModel.allowedRoles
                onTextEdited: root.viewModel.allowedRoles = text
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Item { Layout.fillWidth: true }
            HVButton { title: "Cancel"; variant: "ghost"; onActivated: root.viewModel.cancel() }
            HVButton {
                objectName: "saveConfigButton"
                title: root.viewModel.isNew ? "Add" : "Save"
                variant: "primary"
                enabled: root.viewModel.canSave
                onActivated: root.viewModel.save()
            }
        }
    }
}
