import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Discord

// Adds one binding: an agent and the optional parts of its match rule.
Rectangle {
    id: root
    required property BindingFormModel viewModel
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
        Text { text: "Add Binding"; font: Theme.font(Theme.hvSubheadline.pixelSize, Font.DemiBold); color: Theme.label }
        ColumnLayout {
            spacing: 4
            Layout.fillWidth: true
            Text { text: "Agent *"; font: Theme.hvCaption; color: Theme.secondaryLabel }
            DiscordPicker {
                objectName: "bindingAgent"
                emptyLabel: "Select agent…"
                options: root.viewModel.agentOptions
                value: root.viewModel.agent
                onChosen: (value) => root.viewModel.agent = value
            }
        }
        RowLayout {
            spacing: 12
            Layout.fillWidth: true
            DiscordFieldGroup {
                label: "Guild ID"; hint: "Discord server snowflake"; hintBelow: true
                DiscordField { pixelSize: 12; placeholderText: "optional"; text: root.viewModel.guildId; onTextEdited: root.viewModel.guildId = text }
            }
            DiscordFieldGroup {
                label: "Channel ID"; hint: "Platform channel snowflake"; hintBelow: true
                DiscordField { pixelSize: 12; placeholderText: "optional"; text: root.viewModel.platformChannelId; onTextEdited: root.viewModel.platformChannelId = text }
            }
        }
        RowLayout {
            spacing: 12
            Layout.fillWidth: true
            DiscordFieldGroup {
                label: "Peer / User ID"; hint: "For DM routing"; hintBelow: true
                DiscordField { pixelSize: 12; placeholderText: "optional"; text: root.viewModel.peerId; onTextEdited: root.viewModel.peerId = text }
            }
            DiscordFieldGroup {
                label: "Roles"; hint: "Comma-separated role IDs"; hintBelow: true
                DiscordField { pixelSize: 12; placeholderText: "optional"; text: root.viewModel.roles; onTextEdited: root.viewModel.roles = text }
            }
        }
        Text {
            Layout.fillWidth: true
            text: "Leave fields blank to match broadly. The more fields specified, the higher the specificity score."
            font: Theme.font(10)
            color: Theme.tertiaryLabel
            wrapMode: Text.Wrap
        }
        RowLayout {
            Layout.fillWidth: true
            Item { Layout.fillWidth: true }
            HVButton { title: "Cancel"; variant: "ghost"; onActivated: root.viewModel.cancel() }
            HVButton {
                objectName: "addBindingButton"
                title: "Add Binding"
                variant: "primary"
                enabled: root.viewModel.canSave
                onActivated: root.viewModel.save()
            }
        }
    }
}
