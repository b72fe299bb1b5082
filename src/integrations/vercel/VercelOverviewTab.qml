import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Vercel

// The account's overview: who is signed in, four figures, the newest
// production deployments, quick actions and the connected accounts.
Rectangle {
    id: root
    color: Theme.hvBackground
    required property VercelOverviewViewModel viewModel

    function toneColor(tone) {
        return tone === "success" ? Theme.hvSuccess : tone === "danger" ? Theme.hvDanger
             : tone === "warning" ? Theme.hvWarning : tone === "primary" ? Theme.hvPrimary : Theme.secondaryLabel
    }

    ScrollView {
        anchors.fill: parent
        contentWidth: availableWidth
        ColumnLayout {
            width: parent.width
            spacing: 16

            HVGlassCard {
                Layout.fillWidth: true
                Layout.leftMargin: 12
                Layout.rightMargin: 12
                Layout.topMargin: 12
                cornerRadius: 12
                implicitHeight: header.implicitHeight + 24
                RowLayout {
                    id: header
                    anchors.fill: parent
                    anchors.margins: 12
                    spacing: 8
                    Rectangle { width: 8; height: 8; radius: 4; color: Theme.hvSuccess }
                    Text {
                        text: root.viewModel.userName === "" ? "Connected" : "Connected as "
                        font: Theme.hvBody
                        color: Theme.label
                    }
                    Text {
                        objectName: "userName"
                        visible: root.viewModel.userName !== ""
                        Layout.leftMargin: -8
                        text: root.viewModel.userName
                        textFormat: Text.PlainText
                        font: Theme.font(Theme.hvBody.pixelSize, Font.Bold)
                        color: Theme.label
                    }
                    Text {
                        visible: root.viewModel.teamText !== ""
                        text: root.viewModel.teamText
                        textFormat: Text.PlainText
                        font: Theme.hvCaption
                        color: Theme.secondaryLabel
                    }
                    Item { Layout.fillWidth: true }
                    HVIconButton {
                        objectName: "headerRefresh"
                        symbol: "arrow.clockwise"
                        symbolColor: Theme.hvPrimary
                        enabled: !root.viewModel.isLoading
                        onActivated: root.viewModel.refresh()
                    }
                }
            }

            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 12
                Layout.rightMargin: 12
                spacing: 8
                Repeater {
                    model: root.viewModel.tiles
                    delegate: HVGlassCard {
                        required property var modelData
                        objectName: "tile_" + modelData.label
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        implicitHeight: tileColumn.implicitHeight + 16
                        cornerRadius: 12
                        ColumnLayout {
                            id: tileColumn
                            anchors.centerIn: parent
                            spacing: 2
                            Text {
                                Layout.alignment: Qt.AlignHCenter
                                text: modelData.value
                                font: Theme.font(20, Font.Bold)
                                color: root.toneColor(modelData.tone)
                            }
                            Text {
                                Layout.alignment: Qt.AlignHCenter
                                text: modelData.label
                                font: Theme.hvCaption
                                color: Theme.secondaryLabel
                            }
                        }
                    }
                }
            }

            HVSectionHeader { Layout.fillWidth: true; Layout.leftMargin: 12; Layout.rightMargin: 12; title: "Recent Activity" }
            HVEmptyState {
                objectName: "noDeployments"
                visible: root.viewModel.recentDeployments.length === 0
                Layout.fillWidth: true
                iconName: "clock.arrow.circlepath"
                title: "No Deployments"
                subtitle: "Production deployments will appear here."
            }
            HVGlassCard {
                visible: root.viewModel.recentDeployments.length > 0
                Layout.fillWidth: true
                Layout.leftMargin: 12
                Layout.rightMargin: 12
                cornerRadius: 8
                implicitHeight: recentColumn.implicitHeight
                ColumnLayout {
                    id: recentColumn
                    width: parent.width
                    spacing: 0
                    Repeater {
                        objectName: "recentRows"
                        model: root.viewModel.recentDeployments
                        delegate: ColumnLayout {
                            required property var modelData
                            Layout.fillWidth: true
                            spacing: 0
                            RowLayout {
                                Layout.fillWidth: true
                                Layout.margins: 8
                                Layout.leftMargin: 12
                                Layout.rightMargin: 12
                                spacing: 8
                                HVIcon {
                                    Layout.preferredWidth: 16
                                    name: modelData.icon
                                    size: 12
                                    color: root.toneColor(modelData.tone)
                                }
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 1
                                    Text {
                                        Layout.fillWidth: true
                                        text: modelData.name
                                        textFormat: Text.PlainText
                                        elide: Text.ElideRight
                                        font: Theme.hvBody
                                        color: Theme.label
                                    }
                                    Text {
                                        visible: modelData.commitMessage !== ""
                                        Layout.fillWidth: true
                                        text: modelData.commitMessage
                                        textFormat: Text.PlainText
                                        elide: Text.ElideRight
                                        font: Theme.hvCaption
                                        color: Theme.secondaryLabel
                                    }
                                }
                                Text {
                                    visible: modelData.hasCreatedAt
                                    text: modelData.ago
                                    font: Theme.hvCaption
                                    color: Theme.tertiaryLabel
                                }
                            }
                            HVDivider { visible: modelData.divider; Layout.fillWidth: true; Layout.leftMargin: 28 }
                        }
                    }
                }
            }

            HVSectionHeader { Layout.fillWidth: true; Layout.leftMargin: 12; Layout.rightMargin: 12; title: "Quick Actions" }
            RowLayout {
                Layout.leftMargin: 12
                spacing: 8
                HVButton { title: "Refresh"; iconName: "arrow.clockwise"; variant: "secondary"; onActivated: root.viewModel.quickRefresh() }
                HVButton { title: "Open Vercel"; iconName: "arrow.up.right.square"; variant: "ghost"; onActivated: root.viewModel.openVercel() }
                HVButton {
                    title: "Deployment Radar"
                    iconName: "antenna.radiowaves.left.and.right"
                    variant: "ghost"
                    onActivated: root.viewModel.openDeploymentRadar()
                }
            }

            HVSectionHeader {
                objectName: "connectedAccounts"
                visible: root.viewModel.showAccounts
                Layout.fillWidth: true
                Layout.leftMargin: 12
                Layout.rightMargin: 12
                title: "Connected Accounts"
            }
            HVGlassCard {
                visible: root.viewModel.showAccounts
                Layout.fillWidth: true
                Layout.leftMargin: 12
                Layout.rightMargin: 12
                cornerRadius: 8
                implicitHeight: accountColumn.implicitHeight
                ColumnLayout {
                    id: accountColumn
                    width: parent.width
                    spacing: 0
                    Repeater {
                        model: root.viewModel.accounts
                        delegate: RowLayout {
                            required property var modelData
                            Layout.fillWidth: true
                            Layout.margins: 8
                            Layout.leftMargin: 12
                            Layout.rightMargin: 12
                            spacing: 8
                            Rectangle {
                                width: 6; height: 6; radius: 3
                                color: modelData.connected ? Theme.hvSuccess : Theme.secondaryLabel
                            }
                            Text { text: modelData.name; textFormat: Text.PlainText; font: Theme.hvBody; color: Theme.label }
                            Item { Layout.fillWidth: true }
                            Text {
                                visible: modelData.projects !== ""
                                text: modelData.projects
                                font: Theme.hvCaption
                                color: Theme.secondaryLabel
                            }
                            Text { text: modelData.statusText; font: Theme.hvCaption; color: root.toneColor(modelData.statusTone) }
                        }
                    }
                }
            }
            Item { Layout.preferredHeight: 16 }
        }
    }
}
