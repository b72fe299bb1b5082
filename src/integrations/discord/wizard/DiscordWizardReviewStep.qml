import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Discord

// Step 6: the summary and "Activate", then the run's progress, success or
// failure, as the wizard state calls for; the run belongs to the model.
ColumnLayout {
    id: root
    property DiscordSetupWizardModel viewModel
    readonly property DiscordWizardState wizard: viewModel ? viewModel.state : null
    readonly property string form: !wizard ? "summary"
        : wizard.isActivating ? "progress"
        : wizard.hasActivationError ? "failure"
        : wizard.activationStepList.length > 0 ? "progress" : "summary"
    spacing: 12

    component Card: RowLayout {
        property string symbol
        property string title
        default property alias content: body.data
        Layout.fillWidth: true
        spacing: 12
        Item {
            Layout.alignment: Qt.AlignTop
            implicitWidth: 22; implicitHeight: 16
            HVIcon { anchors.centerIn: parent; name: parent.parent.symbol; size: 13; color: Theme.hvPrimary }
        }
        ColumnLayout {
            id: body
            Layout.fillWidth: true
            spacing: 4
            Text { text: parent.parent.title; font.pixelSize: Theme.hvCaption.pixelSize; font.weight: Font.DemiBold; color: Theme.label }
        }
    }

    // ---- Summary --------------------------------------------------------
    ColumnLayout {
        objectName: "reviewSummary"
        visible: root.form === "summary"
        Layout.fillWidth: true
        spacing: 12
        Card {
            symbol: "server.rack"; title: "Server"
            RowLayout {
                spacing: 8
                Text { text: root.wizard ? root.wizard.guildId : ""; textFormat: Text.PlainText; font.family: Theme.hvMonoCaption.family; font.pixelSize: 12; color: Theme.secondaryLabel }
                Text { visible: serverName.text.length > 0; text: "·"; color: Theme.tertiaryLabel }
                Text { id: serverName; text: root.wizard ? root.wizard.botServerName : ""; textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.hvPrimary }
            }
        }
        Card {
            symbol: "cpu"; title: "Bot"
            RowLayout {
                spacing: 8
                HVIcon { name: "checkmark.circle.fill"; size: 12; color: Theme.hvSuccess }
                Text {
                    textFormat: Text.PlainText
                    text: root.wizard && root.wizard.hasBotInfo ? "Connected as " + root.wizard.botUsername : "Token saved and validated"
                    font: Theme.hvCaption; color: Theme.secondaryLabel
                }
            }
        }
        Card {
            objectName: "channelsCard"
            symbol: "bubble.left"
            title: "Channels (" + (root.wizard ? root.wizard.channelsWithIdsList.length : 0) + ")"
            Text {
                visible: root.wizard && root.wizard.channelsWithIdsList.length === 0
                text: "None configured"; font: Theme.hvCaption; color: Theme.tertiaryLabel
            }
            Repeater {
                model: root.wizard ? root.wizard.channelsWithIdsList : []
                RowLayout {
                    required property var modelData
                    spacing: 6
                    Text {
                        text: "#" + (modelData.name.length > 0 ? modelData.name : modelData.channelId)
                        textFormat: Text.PlainText
                        font.pixelSize: 11; font.weight: Font.Medium; color: Theme.label
                    }
                    Text { text: "→"; font: Theme.hvCaption; color: Theme.tertiaryLabel }
                    Text {
                        text: modelData.hasAgent ? modelData.agentId : "no agent"
                        textFormat: Text.PlainText
                        font: Theme.hvCaption
                        color: modelData.hasAgent ? Theme.hvPrimary : Theme.tertiaryLabel
                    }
                    Rectangle {
                        implicitWidth: policy.implicitWidth + 10; implicitHeight: policy.implicitHeight + 4
                        radius: height / 2
                        color: Theme.alpha(Theme.hvSecondary, 0.1)
                        Text { id: policy; anchors.centerIn: parent; text: modelData.groupPolicy; textFormat: Text.PlainText; font.pixelSize: 9; color: Theme.secondaryLabel }
                    }
                }
            }
        }
        Card {
            symbol: "link"; title: "Auto-Link"
            RowLayout {
                spacing: 8
                readonly property bool on: root.wizard && root.wizard.autoLinkEnabled
                HVIcon { name: parent.on ? "checkmark.circle.fill" : "minus.circle"; size: 12; color: parent.on ? Theme.hvSuccess : Theme.secondaryLabel }
                Text {
                    textFormat: Text.PlainText
                    text: parent.on ? "Enabled — pattern: " + root.wizard.autoLinkNamingPattern : "Disabled"
                    font: Theme.hvCaption; color: Theme.secondaryLabel
                }
            }
        }
        HVDivider { Layout.fillWidth: true; strength: 0.1 }
        RowLayout {
            Layout.fillWidth: true
            ColumnLayout {
                spacing: 2
                Text { text: "Ready to activate"; font: Theme.hvSubheadline; color: Theme.label }
                Text { text: "This will save your configuration and bind agents to channels."; font: Theme.hvCaption; color: Theme.secondaryLabel }
            }
            Item { Layout.fillWidth: true }
            HVButton {
                objectName: "activate"
                title: "Activate"
                iconName: "bolt.fill"
                onActivated: root.viewModel.activate()
            }
        }
    }

    // ---- Progress -------------------------------------------------------
    ColumnLayout {
        objectName: "activationProgress"
        visible: root.form === "progress"
        Layout.fillWidth: true
        spacing: 12
        Text { text: "Activating…"; font: Theme.hvHeadline; color: Theme.label }
        Repeater {
            model: root.wizard ? root.wizard.activationStepList : []
            RowLayout {
                required property var modelData
                spacing: 8
                Item {
                    implicitWidth: 14; implicitHeight: 14
                    HVSpinner { anchors.fill: parent; visible: modelData.state === "running" }
                    HVIcon {
                        anchors.centerIn: parent
                        visible: modelData.state !== "running"
                        size: 13
                        name: modelData.state === "done" ? "checkmark.circle.fill" : modelData.state === "failed" ? "xmark.circle.fill" : "circle"
                        color: modelData.state === "done" ? Theme.hvSuccess : modelData.state === "failed" ? Theme.hvDanger : Theme.tertiaryLabel
                    }
                }
                Text {
                    text: modelData.label
                    font: Theme.hvCaption
                    color: modelData.state === "failed" ? Theme.hvDanger : Theme.label
                }
            }
        }
        RowLayout {
            objectName: "activationSuccess"
            visible: root.wizard && !root.wizard.isActivating && root.wizard.activationStepList.length > 0
                     && root.wizard.activationStepList.every(step => step.state === "done")
            Layout.topMargin: 12
            spacing: 8
            HVIcon { name: "checkmark.circle.fill"; size: 24; color: Theme.hvSuccess }
            ColumnLayout {
                spacing: 2
                Text { text: "Discord is ready!"; font: Theme.hvHeadline; color: Theme.label }
                Text { text: "Your channels are configured and agents are bound."; font: Theme.hvCaption; color: Theme.secondaryLabel }
            }
        }
    }

    // ---- Failure --------------------------------------------------------
    ColumnLayout {
        objectName: "activationFailure"
        visible: root.form === "failure"
        Layout.fillWidth: true
        spacing: 12
        Row {
            Layout.fillWidth: true
            spacing: 8
            HVIcon { id: failIcon; anchors.verticalCenter: parent.verticalCenter; name: "xmark.circle.fill"; size: 24; color: Theme.hvDanger }
            Column {
                width: parent.width - failIcon.width - 8
                spacing: 2
                Text { text: "Activation failed"; font: Theme.hvHeadline; color: Theme.label }
                Text {
                    objectName: "activationErrorText"
                    width: parent.width
                    wrapMode: Text.WordWrap
                    textFormat: Text.PlainText
                    text: root.wizard ? root.wizard.activationError : ""
                    font: Theme.hvCaption; color: Theme.secondaryLabel
                }
            }
        }
        HVButton {
            objectName: "tryAgain"
            title: "Try Again"
            iconName: "arrow.clockwise"
            variant: "secondary"
            onActivated: root.viewModel.tryAgain()
        }
    }
}
