import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Discord

// Step 3: the channels the bot manages, picked from the server's list when
// the engine gives one, typed as IDs otherwise.
ColumnLayout {
    id: root
    property DiscordSetupWizardModel viewModel
    readonly property DiscordWizardState wizard: viewModel ? viewModel.state : null
    property bool showChannelIdTip: false
    // Made afresh with the view: each visit fetches again.
    readonly property DiscordChannelsStepModel step: DiscordChannelsStepModel {
        state: root.wizard
        onStateChanged: if (state) fetch()
    }
    spacing: 16

    RowLayout {
        objectName: "fetchingRow"
        visible: root.step.isLoadingGuildChannels
        spacing: 8
        HVSpinner { implicitWidth: 14; implicitHeight: 14 }
        Text { text: "Fetching channels from your server…"; font: Theme.hvCaption; color: Theme.secondaryLabel }
    }

    Rectangle {
        objectName: "pickingBox"
        visible: !root.step.isLoadingGuildChannels && root.step.pickingMode
        Layout.fillWidth: true
        implicitHeight: pickColumn.implicitHeight + 24
        radius: 10
        color: Theme.alpha(Theme.hvSuccess, 0.04)
        border.width: 1
        border.color: Theme.alpha(Theme.hvSuccess, 0.2)
        ColumnLayout {
            id: pickColumn
            x: 12; y: 12
            width: parent.width - 24
            spacing: 8
            RowLayout {
                Layout.fillWidth: true
                spacing: 6
                HVIcon { name: "checkmark.circle.fill"; size: 13; color: Theme.hvSuccess }
                Text {
                    objectName: "foundText"
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    text: root.step.foundText
                    font: Theme.hvCaption
                    color: Theme.secondaryLabel
                }
            }
            Flickable {
                Layout.fillWidth: true
                implicitHeight: chipRow.implicitHeight
                contentWidth: chipRow.implicitWidth
                flickableDirection: Flickable.HorizontalFlick
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                Row {
                    id: chipRow
                    spacing: 8
                    Repeater {
                        model: root.step.chips
                        AbstractButton {
                            id: chip
                            required property var modelData
                            objectName: "chip-" + modelData.id
                            readonly property color tone: modelData.selected ? Theme.hvPrimary : Theme.secondaryLabel
                            implicitWidth: chipContent.implicitWidth + 16
                            implicitHeight: chipContent.implicitHeight + 8
                            onClicked: root.step.toggleGuildChannel(modelData.id)
                            contentItem: Item {
                                Row {
                                    id: chipContent
                                    anchors.centerIn: parent
                                    spacing: 4
                                    HVIcon { anchors.verticalCenter: parent.verticalCenter; name: chip.modelData.selected ? "checkmark" : "hash"; size: 10; color: chip.tone }
                                    Text { text: chip.modelData.name; textFormat: Text.PlainText; font.pixelSize: 12; color: chip.tone }
                                }
                            }
                            background: Rectangle {
                                radius: 6
                                color: Theme.alpha(chip.tone, chip.modelData.selected ? 0.15 : 0.08)
                                border.width: 1
                                border.color: Theme.alpha(chip.tone, chip.modelData.selected ? 0.4 : 0.2)
                            }
                        }
                    }
                }
            }
        }
    }

    Rectangle {
        objectName: "manualBanner"
        visible: !root.step.isLoadingGuildChannels && !root.step.pickingMode
        Layout.fillWidth: true
        implicitHeight: manualRow.implicitHeight + 24
        radius: 10
        color: Theme.alpha(Theme.hvPrimary, 0.05)
        border.width: 1
        border.color: Theme.alpha(Theme.hvPrimary, 0.15)
        Row {
            id: manualRow
            x: 12; y: 12
            width: parent.width - 24
            spacing: 8
            HVIcon { id: manualIcon; name: "info.circle"; size: 13; color: Theme.hvPrimary }
            HVMarkdownText {
                width: parent.width - manualIcon.width - 8
                markdown: "Enter the Discord **Channel ID** for each channel you want the bot to manage. Right-click a channel in Discord → Copy Channel ID."
                baseFontSize: 11
            }
        }
    }

    HVDivider { Layout.fillWidth: true; strength: 0.1 }

    Repeater {
        model: root.step.rowIds
        Rectangle {
            id: row
            required property string modelData
            objectName: "channelRow"
            readonly property var values: root.step.rows[modelData] || ({ name: "", channelId: "", idLabel: "–" })
            Layout.fillWidth: true
            implicitHeight: rowLayout.implicitHeight + 16
            radius: 8
            color: Theme.alpha(Theme.label, 0.03)
            border.width: 1
            border.color: Theme.alpha(Theme.secondaryLabel, 0.08)
            RowLayout {
                id: rowLayout
                x: 8; y: 8
                width: parent.width - 16
                spacing: 8
                Text {
                    Layout.preferredWidth: 16
                    text: "#"
                    font.family: Theme.hvMonoCaption.family; font.pixelSize: 14; font.weight: Font.DemiBold
                    color: Theme.secondaryLabel
                }
                TextField {
                    objectName: "channelNameField"
                    Layout.preferredWidth: 130
                    text: row.values.name
                    onTextEdited: root.step.setChannelName(row.modelData, text)
                    placeholderText: "channel-name"
                    placeholderTextColor: Theme.tertiaryLabel
                    font.pixelSize: 13
                    color: Theme.label
                    leftPadding: 8; rightPadding: 8; topPadding: 6; bottomPadding: 6
                    background: Rectangle { radius: 6; color: Theme.alpha(Theme.label, 0.05) }
                }
                Text {
                    objectName: "channelIdLabel"
                    visible: root.step.pickingMode
                    Layout.fillWidth: true
                    text: row.values.idLabel
                    textFormat: Text.PlainText
                    font.family: Theme.hvMonoCaption.family; font.pixelSize: 11
                    color: Theme.tertiaryLabel
                }
                TextField {
                    objectName: "channelIdField"
                    visible: !root.step.pickingMode
                    Layout.fillWidth: true
                    text: row.values.channelId
                    onTextEdited: root.step.setChannelId(row.modelData, text)
                    placeholderText: "channel snowflake ID"
                    placeholderTextColor: Theme.tertiaryLabel
                    font.family: Theme.hvMonoCaption.family; font.pixelSize: 12
                    color: Theme.label
                    leftPadding: 8; rightPadding: 8; topPadding: 6; bottomPadding: 6
                    background: Rectangle {
                        radius: 6
                        color: Theme.alpha(Theme.label, 0.05)
                        border.width: 1
                        border.color: row.values.channelId.length > 0 ? Theme.alpha(Theme.hvSuccess, 0.3) : Theme.alpha(Theme.secondaryLabel, 0.2)
                    }
                }
                HVIconButton {
                    objectName: "removeChannel"
                    symbol: "minus.circle.fill"
                    symbolSize: 16
                    symbolColor: Theme.alpha(Theme.hvDanger, 0.6)
                    onActivated: root.step.removeChannel(row.modelData)
                }
            }
        }
    }

    HVButton {
        objectName: "addChannel"
        title: "Add Channel"
        iconName: "plus"
        variant: "ghost"
        onActivated: root.step.addChannel()
    }

    HVDisclosureGroup {
        objectName: "channelIdTip"
        visible: !root.step.isLoadingGuildChannels && !root.step.pickingMode
        Layout.fillWidth: true
        title: "How do I find a Channel ID?"
        titleColor: Theme.hvPrimary
        expanded: root.showChannelIdTip
        onToggled: open => root.showChannelIdTip = open
        Repeater {
            model: ["Open Discord → **User Settings → Advanced** → enable **Developer Mode**",
                    "Right-click any channel in Discord",
                    "Click **Copy Channel ID**"]
            RowLayout {
                required property int index
                required property string modelData
                Layout.fillWidth: true
                Layout.topMargin: index === 0 ? 8 : 0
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

    RowLayout {
        objectName: "channelWarning"
        visible: root.step.showWarning
        spacing: 8
        HVIcon { name: "exclamationmark.circle"; size: 13; color: Theme.hvWarning }
        Text { text: "Enter at least one Channel ID to continue."; font: Theme.hvCaption; color: Theme.hvWarning }
    }
}
