import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Hub

// The engine's agent-to-agent network: status, local agents and external peers.
Item {
    id: root
    property NetworkTopologyViewModel viewModel: NetworkTopologyViewModel {}

    Component.onCompleted: viewModel.startLoad()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        HVSectionHeader {
            Layout.fillWidth: true
            title: "Network"
            subtitle: "Agent-to-Agent topology & peers"
        }
        HVDivider { Layout.fillWidth: true }
        ScrollView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            ColumnLayout {
                width: parent.width
                spacing: 16
                Item { Layout.preferredHeight: 0 }

                Item {
                    objectName: "statusCard"
                    visible: root.viewModel.hasStatus
                    Layout.leftMargin: 16
                    implicitWidth: statusRow.implicitWidth + 32
                    implicitHeight: statusRow.implicitHeight + 32
                    HVGlassCard { anchors.fill: parent; cornerRadius: 12; shadowRadius: 8 }
                    RowLayout {
                        id: statusRow
                        anchors.centerIn: parent
                        spacing: 24
                        Figure { value: root.viewModel.peersText; label: "Peers" }
                        Figure { value: root.viewModel.latencyText; label: "Latency" }
                        Figure { value: root.viewModel.connectionText; label: "Status" }
                    }
                }

                ColumnLayout {
                    objectName: "localAgents"
                    visible: root.viewModel.localAgents.length > 0
                    Layout.leftMargin: 16
                    spacing: 8
                    Text { text: "Local Agents"; font: Theme.font(Theme.hvHeadline.pixelSize, Font.DemiBold); color: Theme.label }
                    Repeater {
                        model: root.viewModel.localAgents
                        delegate: Item {
                            required property string modelData
                            implicitWidth: chip.implicitWidth + 16
                            implicitHeight: chip.implicitHeight + 16
                            HVGlassCard { anchors.fill: parent; cornerRadius: 8; shadowRadius: 8 }
                            RowLayout {
                                id: chip
                                anchors.centerIn: parent
                                HVIcon { name: "person.circle.fill"; size: 14; color: Theme.hvPrimary }
                                Text { text: modelData; textFormat: Text.PlainText; font: Theme.hvMonoCaption; color: Theme.label }
                            }
                        }
                    }
                }

                ColumnLayout {
                    objectName: "externalAgents"
                    visible: root.viewModel.externalAgents.length > 0
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    spacing: 8
                    Text { text: "External A2A Agents"; font: Theme.font(Theme.hvHeadline.pixelSize, Font.DemiBold); color: Theme.label }
                    Repeater {
                        model: root.viewModel.externalAgents
                        delegate: Item {
                            required property var modelData
                            Layout.fillWidth: true
                            implicitHeight: externalRow.implicitHeight + 24
                            HVGlassCard { anchors.fill: parent; cornerRadius: 12; shadowRadius: 8 }
                            RowLayout {
                                id: externalRow
                                anchors.fill: parent
                                anchors.margins: 12
                                spacing: 12
                                HVIcon { name: "network"; size: 16; color: Theme.hvSecondary }
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 2
                                    Text {
                                        Layout.fillWidth: true
                                        text: modelData.title
                                        textFormat: Text.PlainText
                                        font: Theme.font(Theme.hvSubheadline.pixelSize, Font.Medium)
                                        color: Theme.label
                                    }
                                    Text {
                                        Layout.fillWidth: true
                                        visible: modelData.url !== ""
                                        text: modelData.url
                                        textFormat: Text.PlainText
                                        font: Theme.hvCaption
                                        color: Theme.secondaryLabel
                                    }
                                }
                            }
                        }
                    }
                }

                ColumnLayout {
                    objectName: "emptyState"
                    visible: root.viewModel.showEmptyState
                    Layout.fillWidth: true
                    Layout.topMargin: 60
                    spacing: 12
                    HVEmptyState {
                        Layout.fillWidth: true
                        iconName: "point.3.connected.trianglepath.dotted"
                        title: "No Network Data"
                        subtitle: "Network topology shows connections between agents and external services. Create agents and configure channels to see the network map."
                    }
                    HVButton {
                        Layout.alignment: Qt.AlignHCenter
                        title: "Refresh"
                        iconName: "arrow.clockwise"
                        variant: "secondary"
                        onActivated: root.viewModel.startLoad()
                    }
                }
            }
        }
    }

    component Figure: ColumnLayout {
        id: figure
        property string value
        property string label
        spacing: 4
        Text {
            Layout.alignment: Qt.AlignHCenter
            text: figure.value
            textFormat: Text.PlainText
            font: Theme.font(Theme.hvHeadline.pixelSize, Font.DemiBold)
            color: Theme.hvPrimary
        }
        Text { Layout.alignment: Qt.AlignHCenter; text: figure.label; font: Theme.hvCaption; color: Theme.secondaryLabel }
    }
}
