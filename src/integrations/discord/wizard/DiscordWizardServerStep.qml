import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Discord

// Step 1: an existing or a new server, and the server ID checked as typed.
ColumnLayout {
    id: root
    property DiscordSetupWizardModel viewModel
    readonly property DiscordWizardState wizard: viewModel ? viewModel.state : null
    property bool showHowToFind: false
    property bool showNewServerGuide: false
    spacing: 16

    component GuideRow: RowLayout {
        property int number
        property string title
        property string detail
        spacing: 8
        Layout.fillWidth: true
        Rectangle {
            Layout.alignment: Qt.AlignTop
            implicitWidth: 18; implicitHeight: 18; radius: 9
            color: Theme.alpha(Theme.hvPrimary, 0.15)
            Text { anchors.centerIn: parent; text: parent.parent.number; font.pixelSize: 10; font.bold: true; color: Theme.hvPrimary }
        }
        ColumnLayout {
            spacing: 2
            Layout.fillWidth: true
            Text { text: parent.parent.title; font.pixelSize: 12; font.weight: Font.DemiBold; color: Theme.label }
            HVMarkdownText { Layout.fillWidth: true; markdown: parent.parent.detail; baseFontSize: 11 }
        }
    }

    HVSegmentedPicker {
        objectName: "serverModePicker"
        Layout.fillWidth: true
        options: [{ label: "Existing Server", value: DiscordWizardState.Existing },
                  { label: "New Server", value: DiscordWizardState.New }]
        value: root.wizard ? root.wizard.serverMode : DiscordWizardState.Existing
        onPicked: value => root.wizard.serverMode = value
    }

    HVDisclosureGroup {
        visible: root.wizard && root.wizard.serverMode === DiscordWizardState.New
        Layout.fillWidth: true
        title: "How to create a Discord server"
        expanded: root.showNewServerGuide
        onToggled: open => root.showNewServerGuide = open
        GuideRow { number: 1; title: "Open Discord"; detail: "Click the **+** button in the server list" }
        GuideRow { number: 2; title: "Choose template"; detail: "Select **Create My Own** → **For me and my friends**" }
        GuideRow { number: 3; title: "Name your server"; detail: "Give your server a name, then click **Create**" }
        GuideRow { number: 4; title: "Add your bot"; detail: "Follow Step 2 to add your bot to this new server" }
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 8
        RowLayout {
            spacing: 4
            Text { text: "Server ID"; font: Theme.hvCaption; color: Theme.secondaryLabel }
            Text { text: "*"; font: Theme.hvCaption; color: Theme.hvDanger }
        }
        TextField {
            id: field
            objectName: "guildIdField"
            Layout.fillWidth: true
            text: root.wizard ? root.wizard.guildId : ""
            onTextEdited: root.wizard.guildId = text
            placeholderText: "123456789012345678"
            placeholderTextColor: Theme.tertiaryLabel
            font.family: Theme.hvMonoCaption.family
            font.pixelSize: 14
            color: Theme.label
            padding: 12
            readonly property bool invalid: root.wizard && root.wizard.guildId.length > 0 && !root.wizard.isGuildIdValid
            background: Rectangle {
                radius: 8
                color: Theme.alpha(Theme.label, 0.05)
                border.width: 1
                border.color: field.invalid ? Theme.alpha(Theme.hvDanger, 0.5)
                            : (root.wizard && root.wizard.isGuildIdValid ? Theme.alpha(Theme.hvSuccess, 0.5)
                                                                           : Theme.alpha(Theme.hvSecondary, 0.2))
            }
        }
        RowLayout {
            objectName: "guildIdValidation"
            visible: root.wizard && root.wizard.guildId.length > 0
            Layout.fillWidth: true
            spacing: 4
            readonly property bool valid: root.wizard && root.wizard.isGuildIdValid
            HVIcon {
                Layout.alignment: Qt.AlignTop
                name: parent.valid ? "checkmark.circle.fill" : "xmark.circle.fill"
                size: 11
                color: parent.valid ? Theme.hvSuccess : Theme.hvDanger
            }
            Text {
                objectName: "guildIdMessage"
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                text: parent.valid ? "Valid server ID"
                                   : "Server IDs are 17–19 digits. Enable Developer Mode and right-click your server to copy it."
                font: Theme.hvCaption
                color: parent.valid ? Theme.hvSuccess : Theme.hvDanger
            }
        }
        HVDisclosureGroup {
            Layout.fillWidth: true
            title: "How do I find my Server ID?"
            titleColor: Theme.hvPrimary
            expanded: root.showHowToFind
            onToggled: open => root.showHowToFind = open
            GuideRow { number: 1; title: "Open Settings"; detail: "Open Discord → click your **avatar** → **Settings**" }
            GuideRow { number: 2; title: "Enable Developer Mode"; detail: "Go to **App Settings → Advanced** → enable **Developer Mode**" }
            GuideRow { number: 3; title: "Right-click server"; detail: "Close Settings → **right-click your server name** in the sidebar" }
            GuideRow { number: 4; title: "Copy ID"; detail: "Click **Copy Server ID**" }
        }
    }
}
