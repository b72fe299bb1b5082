import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Discord

// Step 2: the bot token, saved to the engine and tested; the check itself
// runs in the wizard's model, so it outlives this view.
ColumnLayout {
    id: root
    property DiscordSetupWizardModel viewModel
    readonly property DiscordWizardState wizard: viewModel ? viewModel.state : null
    property bool showSetupGuide: false
    spacing: 16

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: guide.implicitHeight + 24
        radius: 10
        color: Theme.alpha(Theme.hvPrimary, 0.05)
        border.width: 1
        border.color: Theme.alpha(Theme.hvPrimary, 0.15)
        HVDisclosureGroup {
            id: guide
            x: 12; y: 12
            width: parent.width - 24
            title: "How to create a Discord bot"
            expanded: root.showSetupGuide
            onToggled: open => root.showSetupGuide = open
            Repeater {
                model: ["Go to **discord.com/developers/applications**",
                        "Click **New Application** → give it a name (e.g. \"Pellory Bot\")",
                        "In the sidebar, click **Bot** → click **Reset Token** → copy the token",
                        "Under **Privileged Gateway Intents** enable **Message Content Intent** *(required)*",
                        "Go to **OAuth2 → URL Generator**",
                        "Scope: `bot` · Permissions: **Send Messages**, **Read Message History**",
                        "Copy the generated URL → open it in your browser → add bot to your server"]
                RowLayout {
                    required property int index
                    required property string modelData
                    Layout.fillWidth: true
                    spacing: 10
                    Text {
                        Layout.alignment: Qt.AlignTop
                        Layout.preferredWidth: 16
                        horizontalAlignment: Text.AlignRight
                        text: (parent.index + 1) + "."
                        font.pixelSize: 11; font.weight: Font.DemiBold
                        color: Theme.secondaryLabel
                    }
                    HVMarkdownText { Layout.fillWidth: true; markdown: parent.modelData; baseFontSize: 11 }
                }
            }
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 8
        RowLayout {
            Layout.fillWidth: true
            spacing: 4
            Text { text: "Bot Token"; font: Theme.hvCaption; color: Theme.secondaryLabel }
            Text { text: "*"; font: Theme.hvCaption; color: Theme.hvDanger }
            Item { Layout.fillWidth: true }
            Text { text: "Bot tokens usually start with MT or OD"; font.pixelSize: 10; color: Theme.tertiaryLabel }
        }
        TextField {
            objectName: "botTokenField"
            Layout.fillWidth: true
            echoMode: TextInput.Password
            text: root.wizard ? root.wizard.botToken : ""
            onTextEdited: root.wizard.botToken = text
            placeholderText: "MTA1Mj…"
            placeholderTextColor: Theme.tertiaryLabel
            font.family: Theme.hvMonoCaption.family
            font.pixelSize: 13
            color: Theme.label
            padding: 12
            background: Rectangle {
                radius: 8
                color: Theme.alpha(Theme.label, 0.05)
                border.width: 1
                border.color: Theme.alpha(Theme.secondaryLabel, 0.2)
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Item { Layout.fillWidth: true }
            RowLayout {
                visible: root.wizard && root.wizard.isTesting
                spacing: 8
                HVSpinner {}
                Text { text: "Verifying…"; font: Theme.hvCaption; color: Theme.secondaryLabel }
            }
            HVButton {
                objectName: "saveAndVerify"
                visible: !(root.wizard && root.wizard.isTesting)
                title: "Save & Verify"
                iconName: "bolt"
                enabled: root.wizard && root.wizard.hasBotToken
                onActivated: root.viewModel.saveAndVerify()
            }
        }
    }

    Rectangle {
        objectName: "botTestBanner"
        visible: root.wizard && root.wizard.hasBotTestResult
        readonly property bool ok: root.wizard && root.wizard.botTestSucceeded
        Layout.fillWidth: true
        implicitHeight: bannerRow.implicitHeight + 24
        radius: 8
        color: Theme.alpha(ok ? Theme.hvSuccess : Theme.hvDanger, 0.08)
        Row {
            id: bannerRow
            x: 12; y: 12
            width: parent.width - 24
            spacing: 8
            readonly property bool ok: parent.ok
            HVIcon {
                id: bannerIcon
                anchors.verticalCenter: bannerRow.ok ? parent.verticalCenter : undefined
                name: bannerRow.ok ? "checkmark.circle.fill" : "xmark.circle.fill"
                color: bannerRow.ok ? Theme.hvSuccess : Theme.hvDanger
            }
            Column {
                width: bannerRow.width - bannerIcon.width - 8
                spacing: 4
                Text {
                    visible: !bannerRow.ok
                    text: "Verification failed"
                    font.pixelSize: Theme.hvCaption.pixelSize; font.weight: Font.DemiBold
                    color: Theme.hvDanger
                }
                Text {
                    objectName: "botTestMessage"
                    width: parent.width
                    wrapMode: Text.WordWrap
                    textFormat: Text.PlainText
                    text: root.wizard ? root.wizard.botTestMessage : ""
                    font: Theme.hvCaption
                    color: bannerRow.ok ? Theme.label : Theme.secondaryLabel
                }
                Text {
                    visible: !bannerRow.ok
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: "Check your token and ensure the bot has been added to your server."
                    font.pixelSize: 10
                    color: Theme.tertiaryLabel
                }
            }
        }
    }

    Rectangle {
        objectName: "botCard"
        visible: root.wizard && root.wizard.hasBotInfo
        Layout.fillWidth: true
        implicitHeight: cardRow.implicitHeight + 24
        radius: 10
        color: Theme.alpha(Theme.hvSuccess, 0.05)
        border.width: 1
        border.color: Theme.alpha(Theme.hvSuccess, 0.2)
        RowLayout {
            id: cardRow
            x: 12; y: 12
            width: parent.width - 24
            spacing: 12
            Rectangle {
                implicitWidth: 40; implicitHeight: 40; radius: 20
                color: Theme.alpha(Theme.hvPrimary, 0.15)
                HVIcon { anchors.centerIn: parent; name: "cpu"; color: Theme.hvPrimary }
            }
            ColumnLayout {
                spacing: 2
                Text {
                    objectName: "botNameLine"
                    text: root.wizard ? root.wizard.botNameLine : ""
                    textFormat: Text.PlainText
                    font: Theme.hvSubheadline
                    color: Theme.label
                }
                Text {
                    text: "Bot ID: " + (root.wizard ? root.wizard.botUserId : "")
                    textFormat: Text.PlainText
                    font.family: Theme.hvMonoCaption.family; font.pixelSize: 10
                    color: Theme.tertiaryLabel
                }
                Text {
                    objectName: "botServerLine"
                    visible: text.length > 0
                    text: root.wizard ? root.wizard.botServerLine : ""
                    font: Theme.hvCaption
                    color: Theme.secondaryLabel
                }
            }
            Item { Layout.fillWidth: true }
            HVIcon { name: "checkmark.circle.fill"; color: Theme.hvSuccess }
        }
    }
}
