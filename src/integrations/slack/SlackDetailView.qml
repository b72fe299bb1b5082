import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Slack

// The Slack workspace: its channels with a notification switch each, and
// the fixed table of what gets sent to the chosen channels.
Item {
    id: root
    property SlackViewModel viewModel: SlackViewModel {}
    implicitWidth: 560
    implicitHeight: 520
    Component.onCompleted: root.viewModel.appearDetail()

    component SectionTitle: Text {
        Layout.fillWidth: true
        leftPadding: 16; rightPadding: 16; topPadding: 12; bottomPadding: 4
        font: Theme.font(10, Font.DemiBold)
        color: Theme.secondaryLabel
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16; Layout.rightMargin: 16; Layout.topMargin: 8; Layout.bottomMargin: 8
            HVIcon { name: "building.2.crop.circle"; size: 18; color: Qt.rgba(0.7, 0.2, 0.6, 1) }
            Text { objectName: "slackTitle"; text: root.viewModel.title; textFormat: Text.PlainText; font: Theme.hvHeadline; color: Theme.label }
            SlackSampleLabel { shown: root.viewModel.isSample && root.viewModel.channelCount > 0 }
            Item { Layout.fillWidth: true }
            HVSpinner { visible: root.viewModel.isLoading; implicitWidth: 14; implicitHeight: 14 }
            HVIconButton {
                objectName: "reloadButton"
                visible: !root.viewModel.isLoading
                symbol: "arrow.clockwise"
                symbolColor: Theme.secondaryLabel
                onActivated: root.viewModel.reload()
            }
        }
        HVDivider { Layout.fillWidth: true; strength: 0.15 }

        ScrollView {
            id: scroll
            objectName: "channelList"
            visible: root.viewModel.showList
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            clip: true
            ColumnLayout {
                width: scroll.availableWidth
                spacing: 0
                SectionTitle { text: "Notification Routing" }
                Text {
                    Layout.fillWidth: true
                    leftPadding: 16; rightPadding: 16; bottomPadding: 8
                    wrapMode: Text.WordWrap
                    text: "Select channels where Tollan should send notifications:"
                    font: Theme.hvCaption
                    color: Theme.secondaryLabel
                }
                Repeater {
                    model: root.viewModel.channels
                    ColumnLayout {
                        id: channelRow
                        required property var modelData
                        objectName: "channelRow"
                        Layout.fillWidth: true
                        spacing: 0
                        RowLayout {
                            Layout.fillWidth: true
                            Layout.leftMargin: 16; Layout.rightMargin: 16; Layout.topMargin: 8; Layout.bottomMargin: 8
                            spacing: 12
                            HVSwitch {
                                objectName: "notifySwitch"
                                checked: channelRow.modelData.selected
                                // Sample channels are shown, not acted on.
                                enabled: !root.viewModel.isSample
                                opacity: enabled ? 1 : 0.45
                                onToggled: root.viewModel.toggle(channelRow.modelData.id)
                            }
                            Row {
                                spacing: 4
                                Text { objectName: "channelMarker"; text: channelRow.modelData.marker; font: Theme.hvBody; color: Theme.tertiaryLabel }
                                Text { text: channelRow.modelData.name; textFormat: Text.PlainText; font: Theme.hvBody; color: Theme.label }
                            }
                            Item { Layout.fillWidth: true }
                            Text { text: channelRow.modelData.membersText; font: Theme.hvCaption; color: Theme.tertiaryLabel }
                        }
                        HVDivider { Layout.fillWidth: true; strength: 0.08 }
                    }
                }
                SectionTitle { text: "What Gets Sent" }
                Repeater {
                    model: root.viewModel.mappings
                    ColumnLayout {
                        id: mappingRow
                        required property var modelData
                        objectName: "mappingRow"
                        Layout.fillWidth: true
                        spacing: 0
                        RowLayout {
                            Layout.fillWidth: true
                            Layout.leftMargin: 16; Layout.rightMargin: 16; Layout.topMargin: 8; Layout.bottomMargin: 8
                            spacing: 12
                            Text { text: mappingRow.modelData.label; font: Theme.hvBody; color: Theme.label }
                            Item { Layout.fillWidth: true }
                            Text {
                                Layout.maximumWidth: 200
                                horizontalAlignment: Text.AlignRight
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                text: mappingRow.modelData.description
                                font: Theme.hvCaption
                                color: Theme.tertiaryLabel
                            }
                        }
                        HVDivider { Layout.fillWidth: true; strength: 0.08 }
                    }
                }
                Item { implicitHeight: 16 }
            }
        }

        Item {
            objectName: "emptyState"
            visible: !root.viewModel.showList
            Layout.fillWidth: true
            Layout.fillHeight: true
            Column {
                anchors.centerIn: parent
                spacing: 12
                HVIcon { anchors.horizontalCenter: parent.horizontalCenter; name: "message.badge.filled.fill"; size: 32; color: Theme.tertiaryLabel }
                Text { anchors.horizontalCenter: parent.horizontalCenter; text: "No channels found"; font: Theme.hvBody; color: Theme.secondaryLabel }
            }
        }
    }
}
