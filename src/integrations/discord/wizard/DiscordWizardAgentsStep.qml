import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Discord

// Step 4: an agent, a reply policy and an optional prompt per channel with
// an ID, one by one or one agent for every channel still without one.
ColumnLayout {
    id: root
    property DiscordSetupWizardModel viewModel
    readonly property DiscordWizardState wizard: viewModel ? viewModel.state : null
    readonly property var agentNames: viewModel ? viewModel.agentNames : []
    readonly property var policies: [{ value: "all", label: "All" }, { value: "mention_only", label: "Mention Only" },
                                     { value: "commands_only", label: "Commands Only" }, { value: "ignore", label: "Ignore" }]
    readonly property var prompts: ({ "deployments": "You are a deployment monitor. Summarise deployment events clearly and alert on failures.",
                                      "ai-updates": "You are a concise agent activity reporter. Summarise completed tasks and flag blockers." })
    property var openEditors: ({})
    readonly property var withIds: root.wizard ? root.wizard.channelList.filter(c => c.channelId.length > 0) : []
    readonly property var cardIds: root.withIds.map(c => c.id)
    readonly property var rowsById: {
        const rows = {}
        for (const c of root.withIds)
            rows[c.id] = c
        return rows
    }
    spacing: 16

    HVEmptyState {
        objectName: "noAgentsState"
        visible: root.agentNames.length === 0
        Layout.fillWidth: true
        iconName: "person.fill.xmark"
        title: "No agents found"
        subtitle: "Create an agent in Agent Hub first, then come back to assign it here."
    }

    ColumnLayout {
        visible: root.agentNames.length > 0
        Layout.fillWidth: true
        spacing: 16

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: banner.implicitHeight + 24
            radius: 10
            color: Theme.alpha(Theme.hvPrimary, 0.05)
            Row {
                id: banner
                x: 12; y: 12
                width: parent.width - 24
                spacing: 8
                HVIcon { id: infoIcon; anchors.verticalCenter: parent.verticalCenter; name: "info.circle"; color: Theme.hvPrimary }
                HVMarkdownText {
                    width: parent.width - infoIcon.width - 8
                    markdown: "Each channel is bound to one agent. Messages arrive → Marrowby routes to the agent. No `@mention` needed — the channel is the trigger."
                    baseFontSize: 11
                }
            }
        }

        RowLayout {
            objectName: "unassignedRow"
            readonly property int count: root.wizard ? root.wizard.unassignedCount : 0
            visible: count >= 2
            Layout.fillWidth: true
            Text { objectName: "unassignedText"; text: parent.count + " channels without an agent."; font: Theme.hvCaption; color: Theme.secondaryLabel }
            Item { Layout.fillWidth: true }
            HVPopupChoice {
                objectName: "applyToAll"
                Layout.preferredWidth: 180
                displayText: "Apply agent to all…"
                model: root.agentNames
                onActivated: index => root.wizard.applyAgentToAll(root.agentNames[index])
            }
        }

        HVDivider { Layout.fillWidth: true; strength: 0.08 }

        Text {
            visible: root.wizard && root.wizard.channelsWithIdsCount === 0
            text: "No channels with IDs configured — go back to Step 3."
            font: Theme.hvCaption; color: Theme.secondaryLabel
        }

        Repeater {
            // Row ids only: an edit (a prompt being typed) keeps every card in place.
            model: root.cardIds
            Rectangle {
                id: card
                required property string modelData
                readonly property var row: root.rowsById[modelData] || ({ id: modelData, name: "", channelId: "", agentId: "", hasAgent: false, groupPolicy: "all", systemPrompt: "" })
                readonly property bool editorOpen: root.openEditors[modelData] === true
                Layout.fillWidth: true
                implicitHeight: cardColumn.implicitHeight + 24
                radius: 10
                color: Theme.alpha(Theme.label, 0.03)
                border.width: 1
                border.color: Theme.alpha(Theme.hvSecondary, 0.15)
                ColumnLayout {
                    id: cardColumn
                    x: 12; y: 12
                    width: parent.width - 24
                    spacing: 10
                    RowLayout {
                        spacing: 8
                        Text { text: "#"; font.family: Theme.hvMonoCaption.family; font.pixelSize: 14; font.bold: true; color: Theme.hvPrimary }
                        Text { text: card.row.name.length > 0 ? card.row.name : card.row.channelId; textFormat: Text.PlainText; font: Theme.hvSubheadline; color: Theme.label }
                        Text { text: card.row.channelId; textFormat: Text.PlainText; font.family: Theme.hvMonoCaption.family; font.pixelSize: 10; color: Theme.tertiaryLabel }
                    }
                    ColumnLayout {
                        spacing: 4
                        Text { text: "Agent"; font: Theme.hvCaption; color: Theme.secondaryLabel }
                        HVPopupChoice {
                            objectName: "channelAgentPicker"
                            Layout.preferredWidth: 260
                            model: ["None (bot listens, doesn't respond)"].concat(root.agentNames)
                            currentIndex: card.row.hasAgent ? root.agentNames.indexOf(card.row.agentId) + 1 : 0
                            onActivated: index => root.wizard.setChannelAgent(card.row.id, index === 0 ? "" : root.agentNames[index - 1])
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 4
                        Text { text: "Group Policy"; font: Theme.hvCaption; color: Theme.secondaryLabel }
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 8
                            Repeater {
                                model: root.policies
                                AbstractButton {
                                    required property var modelData
                                    readonly property bool selected: card.row.groupPolicy === modelData.value
                                    Layout.fillWidth: true
                                    Layout.preferredWidth: 1
                                    implicitHeight: 28
                                    onClicked: root.wizard.setChannelPolicy(card.row.id, modelData.value)
                                    contentItem: Text {
                                        text: parent.modelData.label
                                        horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                                        font.pixelSize: 11; font.weight: parent.selected ? Font.DemiBold : Font.Normal
                                        color: parent.selected ? Theme.hvPrimary : Theme.secondaryLabel
                                    }
                                    background: Rectangle {
                                        radius: 6
                                        color: parent.selected ? Theme.alpha(Theme.hvPrimary, 0.12) : Theme.alpha(Theme.label, 0.04)
                                        border.width: parent.selected ? 1 : 0
                                        border.color: Theme.alpha(Theme.hvPrimary, 0.4)
                                    }
                                }
                            }
                        }
                    }
                    AbstractButton {
                        Layout.fillWidth: true
                        implicitHeight: promptRow.implicitHeight
                        onClicked: {
                            const open = Object.assign({}, root.openEditors)
                            open[card.row.id] = !card.editorOpen
                            root.openEditors = open
                        }
                        contentItem: RowLayout {
                            id: promptRow
                            spacing: 4
                            HVIcon { name: card.editorOpen ? "chevron.down" : "chevron.right"; size: 9; color: Theme.tertiaryLabel }
                            Text { text: card.row.systemPrompt.length === 0 ? "Add system prompt (optional)" : "System prompt"; font.pixelSize: 12; color: Theme.secondaryLabel }
                            Item { Layout.fillWidth: true }
                            Text {
                                objectName: "promptCount"
                                visible: card.row.systemPrompt.length > 0
                                text: card.row.systemPrompt.length + " chars"
                                font.pixelSize: 10; color: Theme.tertiaryLabel
                            }
                        }
                        background: Item {}
                    }
                    TextArea {
                        objectName: "promptEditor"
                        visible: card.editorOpen
                        Layout.fillWidth: true
                        wrapMode: TextEdit.Wrap
                        text: card.row.systemPrompt
                        onTextChanged: if (text !== card.row.systemPrompt) root.wizard.setChannelPrompt(card.row.id, text)
                        placeholderText: root.prompts[card.row.name] || "Optional: channel-specific instructions prepended to every message."
                        font.pixelSize: 12
                        color: Theme.label
                        padding: 8
                        background: Rectangle { radius: 8; color: Theme.alpha(Theme.label, 0.04) }
                    }
                }
            }
        }
    }
}
