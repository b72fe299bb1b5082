import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Hub

// The engine's state, health, network and security, a restart, and its
// configuration text with save and reload.
Item {
    id: root
    property EngineStatusViewModel viewModel: EngineStatusViewModel {}

    Component.onCompleted: viewModel.startRefresh()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        HVSectionHeader {
            Layout.fillWidth: true
            title: "Engine Status"
            subtitle: "Marrowby runtime health and controls"
            trailingTitle: "Refresh"
            trailingAction: function() { root.viewModel.startRefresh() }
        }
        HVDivider { Layout.fillWidth: true }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            Layout.topMargin: 4
            Layout.bottomMargin: 4
            spacing: 4
            Repeater {
                model: [{ tab: "status", title: "Status" }, { tab: "config", title: "Config" }]
                delegate: AbstractButton {
                    required property var modelData
                    readonly property bool active: root.viewModel.activeTab === modelData.tab
                    objectName: "tab_" + modelData.tab
                    padding: 0
                    implicitWidth: tabLabel.implicitWidth + 20
                    implicitHeight: tabLabel.implicitHeight + 12
                    onClicked: root.viewModel.activeTab = modelData.tab
                    background: Rectangle {
                        radius: 8
                        color: parent.active ? Theme.alpha(Theme.hvPrimary, 0.15) : "transparent"
                        Behavior on color { ColorAnimation { duration: 150 } }
                    }
                    contentItem: Text {
                        id: tabLabel
                        text: modelData.title
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font: Theme.font(Theme.hvCaption.pixelSize, parent.active ? Font.DemiBold : Font.Normal)
                        color: parent.active ? Theme.hvPrimary : Theme.secondaryLabel
                    }
                }
            }
            Item { Layout.fillWidth: true }
        }
        HVDivider { Layout.fillWidth: true }
        Loader {
            Layout.fillWidth: true
            Layout.fillHeight: true
            sourceComponent: root.viewModel.activeTab === "config" ? configTab : statusTab
        }
    }

    Component {
        id: statusTab
        Item {
            HVLoadingState {
                anchors.centerIn: parent
                width: Math.min(parent.width - 32, 420)
                visible: root.viewModel.isLoading
                rows: 4
            }
            ScrollView {
                anchors.fill: parent
                visible: !root.viewModel.isLoading
                contentWidth: availableWidth
                ColumnLayout {
                    width: parent.width
                    spacing: 12
                    Item { Layout.preferredHeight: 4 }

                    StatusCard {
                        objectName: "stateCard"
                        Layout.fillWidth: true
                        Layout.leftMargin: 16
                        Layout.rightMargin: 16
                        content: Component {
                            RowLayout {
                                spacing: 12
                                Rectangle {
                                    width: 10
                                    height: 10
                                    radius: 5
                                    color: root.viewModel.stateTone === "success" ? Theme.hvSuccess
                                         : root.viewModel.stateTone === "warning" ? Theme.hvWarning
                                         : root.viewModel.stateTone === "danger" ? "red" : Theme.secondaryLabel
                                }
                                Text {
                                    objectName: "stateText"
                                    Layout.fillWidth: true
                                    text: root.viewModel.stateText
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    font: Theme.font(Theme.hvSubheadline.pixelSize, Font.Medium)
                                    color: Theme.label
                                }
                                Text {
                                    visible: root.viewModel.versionText !== ""
                                    text: root.viewModel.versionText
                                    font: Theme.hvMonoCaption
                                    color: Theme.secondaryLabel
                                }
                            }
                        }
                    }
                    StatusCard {
                        objectName: "healthCard"
                        Layout.alignment: Qt.AlignHCenter
                        visible: root.viewModel.hasHealth
                        heading: "Health"
                        content: Component {
                            RowLayout {
                                spacing: 16
                                Figure { value: root.viewModel.healthVersion; label: "Version" }
                                Figure { value: root.viewModel.healthStatus; label: "Status" }
                                Figure { value: root.viewModel.healthAgents; label: "Agents" }
                            }
                        }
                    }
                    StatusCard {
                        objectName: "networkCard"
                        Layout.alignment: Qt.AlignHCenter
                        visible: root.viewModel.hasNetwork
                        heading: "Network"
                        content: Component {
                            RowLayout {
                                spacing: 16
                                Figure { value: root.viewModel.networkConnected; label: "Connected" }
                                Figure { value: root.viewModel.networkPeers; label: "Peers" }
                                Figure { visible: root.viewModel.hasLatency; value: root.viewModel.networkLatency; label: "Latency" }
                            }
                        }
                    }
                    StatusCard {
                        objectName: "securityCard"
                        Layout.alignment: Qt.AlignHCenter
                        visible: root.viewModel.hasSecurity
                        heading: "Security"
                        content: Component {
                            RowLayout {
                                spacing: 16
                                Figure { value: "0"; label: "Vulnerabilities"; tint: Theme.hvSuccess }
                                ColumnLayout {
                                    visible: root.viewModel.securityFlags !== ""
                                    spacing: 2
                                    Text { text: "Flags"; font: Theme.hvCaption; color: Theme.secondaryLabel }
                                    Text {
                                        Layout.maximumWidth: 420
                                        text: root.viewModel.securityFlags
                                        wrapMode: Text.WordWrap
                                        font: Theme.hvMonoCaption
                                        color: Theme.label
                                    }
                                }
                            }
                        }
                    }
                    StatusCard {
                        objectName: "controlsCard"
                        Layout.alignment: Qt.AlignHCenter
                        content: Component {
                            HVButton {
                                objectName: "restartButton"
                                title: "Restart Engine"
                                iconName: "arrow.counterclockwise"
                                variant: "secondary"
                                onActivated: root.viewModel.restartEngine()
                            }
                        }
                    }
                    Item { Layout.preferredHeight: 8 }
                }
            }
        }
    }

    Component {
        id: configTab
        Item {
            Component.onCompleted: root.viewModel.startLoadConfig()
            HVLoadingState {
                anchors.centerIn: parent
                width: Math.min(parent.width - 32, 420)
                visible: root.viewModel.isLoadingConfig
                rows: 4
            }
            ColumnLayout {
                anchors.fill: parent
                spacing: 0
                visible: !root.viewModel.isLoadingConfig
                RowLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: 12
                    Layout.rightMargin: 12
                    Layout.topMargin: 4
                    Layout.bottomMargin: 4
                    spacing: 8
                    Text {
                        objectName: "configMessage"
                        text: root.viewModel.configMessage
                        textFormat: Text.PlainText
                        font: Theme.hvCaption
                        color: Theme.secondaryLabel
                        opacity: text === "" ? 0 : 1
                        Behavior on opacity { NumberAnimation { duration: 200 } }
                    }
                    Item { Layout.fillWidth: true }
                    AbstractButton {
                        objectName: "reloadButton"
                        padding: 0
                        implicitWidth: reloadRow.implicitWidth
                        implicitHeight: reloadRow.implicitHeight + 8
                        onClicked: root.viewModel.startLoadConfig()
                        contentItem: RowLayout {
                            id: reloadRow
                            spacing: 4
                            HVIcon { name: "arrow.clockwise"; size: 11; color: Theme.secondaryLabel }
                            Text { text: "Reload from Disk"; font: Theme.hvCaption; color: Theme.secondaryLabel }
                        }
                        background: null
                    }
                    HVSpinner {
                        visible: root.viewModel.isSavingConfig
                        width: 14
                        height: 14
                    }
                    HVButton {
                        objectName: "saveButton"
                        visible: !root.viewModel.isSavingConfig
                        title: "Save"
                        iconName: "checkmark"
                        variant: "primary"
                        onActivated: root.viewModel.startSaveConfig()
                    }
                }
                HVDivider { Layout.fillWidth: true; strength: 0.10 }
                ScrollView {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    TextArea {
                        objectName: "configEditor"
                        text: root.viewModel.configToml
                        onTextChanged: if (text !== root.viewModel.configToml) root.viewModel.configToml = text
                        font: Theme.hvMonoBody
                        color: Theme.label
                        padding: 8
                        wrapMode: TextEdit.NoWrap
                        background: null
                    }
                }
            }
        }
    }

    // A card of the status tab with an optional heading over its content.
    component StatusCard: Item {
        id: card
        property string heading
        property Component content
        implicitWidth: cardColumn.implicitWidth + 24
        implicitHeight: cardColumn.implicitHeight + 24
        HVGlassCard {
            anchors.fill: parent
            cornerRadius: 12
            shadowRadius: 8
        }
        ColumnLayout {
            id: cardColumn
            anchors.fill: parent
            anchors.margins: 12
            spacing: 8
            Text {
                visible: card.heading !== ""
                text: card.heading
                font: Theme.font(Theme.hvSubheadline.pixelSize, Font.Medium)
                color: Theme.secondaryLabel
            }
            Loader {
                Layout.fillWidth: true
                sourceComponent: card.content
            }
        }
    }

    // A value over its label.
    component Figure: ColumnLayout {
        id: figure
        property string value
        property string label
        property color tint: Theme.label
        spacing: 2
        Text {
            Layout.alignment: Qt.AlignHCenter
            text: figure.value
            textFormat: Text.PlainText
            font: Theme.font(Theme.hvTitle.pixelSize, Font.Bold)
            color: figure.tint
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            text: figure.label
            font: Theme.hvCaption
            color: figure.tint === Theme.label ? Theme.secondaryLabel : Theme.alpha(figure.tint, 0.7)
        }
    }
}
