import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Vercel

// The account's settings: its details with a reconnect, the auto refresh,
// every Vercel account and the way to disconnect this one.
Rectangle {
    id: root
    color: Theme.hvBackground
    required property VercelSettingsViewModel viewModel

    function toneColor(tone) {
        return tone === "success" ? Theme.hvSuccess : tone === "danger" ? Theme.hvDanger
             : tone === "warning" ? Theme.hvWarning : tone === "primary" ? Theme.hvPrimary : Theme.secondaryLabel
    }

    ScrollView {
        anchors.fill: parent
        contentWidth: availableWidth
        ColumnLayout {
            x: 16
            width: parent.width - 32
            spacing: 16

            Item { Layout.preferredHeight: 0 }
            HVSectionHeader { Layout.fillWidth: true; title: "Connection" }
            HVGlassCard {
                Layout.fillWidth: true
                cornerRadius: 8
                implicitHeight: details.implicitHeight + 8
                ColumnLayout {
                    id: details
                    anchors.fill: parent
                    anchors.margins: 4
                    spacing: 0
                    Repeater {
                        model: [
                            { label: "API Token", value: root.viewModel.maskedToken, tone: "label", shown: true },
                            { label: "User", value: root.viewModel.userName, tone: "label", shown: true },
                            { label: "Team", value: root.viewModel.teamText, tone: "label", shown: true },
                            { label: "Status", value: root.viewModel.statusText, tone: root.viewModel.statusTone, shown: true },
                            { label: "Connected", value: root.viewModel.connectedText, tone: "label",
                              shown: root.viewModel.connectedText !== "" }
                        ]
                        delegate: ColumnLayout {
                            required property var modelData
                            required property int index
                            visible: modelData.shown
                            Layout.fillWidth: true
                            spacing: 0
                            HVDivider { visible: index > 0; Layout.fillWidth: true }
                            RowLayout {
                                Layout.fillWidth: true
                                Layout.margins: 8
                                Text { text: modelData.label; font: Theme.hvBody; color: Theme.secondaryLabel }
                                Item { Layout.fillWidth: true }
                                Text {
                                    objectName: "value_" + modelData.label
                                    text: modelData.value
                                    textFormat: Text.PlainText
                                    font: Theme.hvBody
                                    color: modelData.tone === "label" ? Theme.label : root.toneColor(modelData.tone)
                                }
                            }
                        }
                    }
                }
            }
            Text {
                objectName: "reconnectResult"
                visible: root.viewModel.reconnectResult !== ""
                text: root.viewModel.reconnectResult
                textFormat: Text.PlainText
                font: Theme.hvCaption
                color: root.toneColor(root.viewModel.reconnectTone)
            }
            HVButton {
                objectName: "reconnect"
                title: root.viewModel.isReconnecting ? "Reconnecting…" : "Reconnect"
                iconName: "arrow.clockwise"
                variant: "secondary"
                enabled: !root.viewModel.isReconnecting
                onActivated: root.viewModel.reconnect()
            }

            HVSectionHeader { Layout.fillWidth: true; title: "Auto Refresh"; subtitle: "How often to refresh Vercel data" }
            HVSegmentedPicker {
                objectName: "pollingPicker"
                Accessible.name: "Polling Interval"
                options: root.viewModel.pollingChoices.map(function(c) { return { label: c, value: c } })
                value: root.viewModel.pollingInterval
                onPicked: function(choice) { root.viewModel.choosePollingInterval(choice) }
            }

            HVSectionHeader { Layout.fillWidth: true; title: "Connected Accounts" }
            HVGlassCard {
                Layout.fillWidth: true
                cornerRadius: 8
                implicitHeight: accountColumn.implicitHeight + 8
                ColumnLayout {
                    id: accountColumn
                    anchors.fill: parent
                    anchors.margins: 4
                    spacing: 0
                    Repeater {
                        model: root.viewModel.accounts
                        delegate: ColumnLayout {
                            required property var modelData
                            Layout.fillWidth: true
                            spacing: 0
                            RowLayout {
                                Layout.fillWidth: true
                                Layout.margins: 8
                                spacing: 8
                                Rectangle {
                                    width: 8; height: 8; radius: 4
                                    color: modelData.connected ? Theme.hvSuccess : Theme.secondaryLabel
                                }
                                ColumnLayout {
                                    spacing: 1
                                    Text { text: modelData.name; textFormat: Text.PlainText; font: Theme.hvBody; color: Theme.label }
                                    Text { text: modelData.statusText; font: Theme.hvCaption; color: Theme.secondaryLabel }
                                }
                                Item { Layout.fillWidth: true }
                                Rectangle {
                                    visible: modelData.isCurrent
                                    radius: height / 2
                                    color: Theme.alpha(Theme.hvPrimary, 0.15)
                                    implicitWidth: currentLabel.implicitWidth + 12
                                    implicitHeight: currentLabel.implicitHeight + 4
                                    Text {
                                        id: currentLabel
                                        anchors.centerIn: parent
                                        text: "Current"
                                        font: Theme.font(Theme.hvCaption2.pixelSize, Font.DemiBold)
                                        color: Theme.hvPrimary
                                    }
                                }
                            }
                            HVDivider { visible: modelData.divider; Layout.fillWidth: true; Layout.leftMargin: 24 }
                        }
                    }
                }
            }

            HVSectionHeader { Layout.fillWidth: true; title: "Danger Zone" }
            HVButton {
                objectName: "disconnect"
                title: "Disconnect Vercel"
                iconName: "trash"
                variant: "secondary"
                onActivated: confirm.open()
            }
            Text {
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                text: "This removes your API token and disconnects all Vercel dashboard components."
                font: Theme.hvCaption
                color: Theme.secondaryLabel
            }
            Item { Layout.preferredHeight: 16 }
        }
    }

    HVConfirmDialog {
        id: confirm
        title: "Disconnect Vercel?"
        message: "This will remove your Vercel API token and disconnect all Vercel dashboard components."
        confirmTitle: "Disconnect"
        onConfirmed: root.viewModel.disconnectAccount()
    }
}
