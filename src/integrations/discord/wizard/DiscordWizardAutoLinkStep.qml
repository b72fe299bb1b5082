import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Discord

// Step 5: whether new projects get a Discord channel, and its defaults.
// Turning the switch off hides the defaults and keeps them.
ColumnLayout {
    id: root
    property DiscordSetupWizardModel viewModel
    readonly property DiscordWizardState wizard: viewModel ? viewModel.state : null
    readonly property var namingPatterns: ["{project-name}", "{project-name}-dev", "{project-name}-ai"]
    readonly property var policies: [{ value: "all", label: "All messages" }, { value: "mention_only", label: "Mention only" },
                                     { value: "commands_only", label: "Commands only" }, { value: "ignore", label: "Ignore channel" }]
    readonly property var agentNames: viewModel ? viewModel.agentNames : []
    spacing: 16

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: explain.implicitHeight + 24
        radius: 10
        color: Theme.alpha(Theme.hvPrimary, 0.05)
        Row {
            id: explain
            x: 12; y: 12
            width: parent.width - 24
            spacing: 8
            HVIcon { id: explainIcon; anchors.verticalCenter: parent.verticalCenter; name: "link"; color: Theme.hvPrimary }
            Text {
                width: parent.width - explainIcon.width - 8
                wrapMode: Text.WordWrap
                text: "When enabled, creating a new Kanban project automatically spins up a matching Discord channel with your chosen agent — no manual wiring needed."
                font: Theme.hvCaption; color: Theme.secondaryLabel
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text { text: "Create a Discord channel when a new project is created"; font: Theme.hvSubheadline; color: Theme.label }
            Text { text: "The Discord section will appear in the new project form whenever this is on."; font: Theme.hvCaption; color: Theme.secondaryLabel }
        }
        HVSwitch {
            objectName: "autoLinkSwitch"
            checked: root.wizard && root.wizard.autoLinkEnabled
            onToggled: root.wizard.autoLinkEnabled = checked
        }
    }

    HVDivider { visible: root.wizard && root.wizard.autoLinkEnabled; Layout.fillWidth: true; strength: 0.1 }

    ColumnLayout {
        objectName: "autoLinkDefaults"
        visible: root.wizard && root.wizard.autoLinkEnabled
        Layout.fillWidth: true
        spacing: 12

        ColumnLayout {
            spacing: 4
            Text { text: "Channel Naming Pattern"; font: Theme.hvCaption; color: Theme.secondaryLabel }
            HVMarkdownText { markdown: "The project name is substituted for `{project-name}`."; baseFontSize: 10 }
            HVPopupChoice {
                objectName: "namingPatternPicker"
                Layout.preferredWidth: 240
                model: root.namingPatterns
                currentIndex: root.wizard ? root.namingPatterns.indexOf(root.wizard.autoLinkNamingPattern) : 0
                onActivated: index => root.wizard.autoLinkNamingPattern = root.namingPatterns[index]
            }
        }
        ColumnLayout {
            spacing: 4
            Text { text: "Default Agent"; font: Theme.hvCaption; color: Theme.secondaryLabel }
            HVPopupChoice {
                objectName: "autoLinkAgentPicker"
                visible: root.agentNames.length > 0
                Layout.preferredWidth: 240
                model: ["None"].concat(root.agentNames)
                currentIndex: root.wizard && root.wizard.hasAutoLinkAgent ? root.agentNames.indexOf(root.wizard.autoLinkAgentId) + 1 : 0
                onActivated: index => root.wizard.chooseAutoLinkAgent(index === 0 ? "" : root.agentNames[index - 1])
            }
            Text {
                objectName: "noAgentsText"
                visible: root.agentNames.length === 0
                text: "No agents — create one in Agent Hub first."
                font: Theme.hvCaption; color: Theme.tertiaryLabel
            }
        }
        ColumnLayout {
            spacing: 4
            Text { text: "Group Policy"; font: Theme.hvCaption; color: Theme.secondaryLabel }
            HVPopupChoice {
                objectName: "autoLinkPolicyPicker"
                Layout.preferredWidth: 240
                model: root.policies.map(p => p.label)
                currentIndex: root.wizard ? root.policies.findIndex(p => p.value === root.wizard.autoLinkGroupPolicy) : 0
                onActivated: index => root.wizard.autoLinkGroupPolicy = root.policies[index].value
            }
        }
        Row {
            Layout.fillWidth: true
            spacing: 8
            HVIcon { id: clockIcon; anchors.verticalCenter: parent.verticalCenter; name: "clock"; color: Theme.hvWarning }
            Column {
                width: parent.width - clockIcon.width - 8
                spacing: 2
                Text { text: "Automatic channel creation requires a new Marrowby API endpoint."; font.pixelSize: 11; font.weight: Font.Medium; color: Theme.hvWarning }
                HVMarkdownText {
                    width: parent.width
                    markdown: "The toggle and defaults are saved now. Channel creation will activate once `POST /api/discord/guild/{id}/channels` is deployed on the backend."
                    baseFontSize: 10
                }
            }
        }
    }
}
