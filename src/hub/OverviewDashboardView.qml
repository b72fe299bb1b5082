import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Hub

// The hub's overview: four figures, quick actions with uptime and version,
// the agents with their live state, and the ten newest audit entries.
Item {
    id: root
    property OverviewDashboardViewModel viewModel: OverviewDashboardViewModel {}

    Component.onCompleted: viewModel.start()

    function toneColor(tone) {
        return tone === "success" ? Theme.hvSuccess : tone === "danger" ? Theme.hvDanger
             : tone === "warning" ? Theme.hvWarning : Theme.secondaryLabel
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        HVSectionHeader {
            Layout.fillWidth: true
            title: "Overview"
            subtitle: "Agent Hub Dashboard"
        }
        HVDivider { Layout.fillWidth: true }
        ScrollView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            ColumnLayout {
                width: parent.width
                spacing: 24
                Item { Layout.preferredHeight: 0 }

                RowLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    spacing: 12
                    StatCard { icon: "person.2.fill"; tint: Theme.hvPrimary; value: root.viewModel.agentsValue; label: "Agents" }
                    StatCard { icon: "bubble.left.and.bubble.right.fill"; tint: Theme.hvSecondary; value: root.viewModel.sessionsValue; label: "Sessions" }
                    StatCard { icon: "dollarsign.circle.fill"; tint: Theme.hvWarning; value: root.viewModel.spendValue; label: "Total Spend" }
                    StatCard {
                        objectName: "statusCard"
                        icon: root.viewModel.statusOk ? "checkmark.circle.fill" : "exclamationmark.triangle.fill"
                        tint: root.viewModel.statusOk ? Theme.hvSuccess : Theme.hvDanger
                        value: root.viewModel.statusValue
                        label: "Status"
                    }
                }

                ColumnLayout {
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    spacing: 8
                    Text { text: "Quick Actions"; font: Theme.font(Theme.hvHeadline.pixelSize, Font.DemiBold); color: Theme.label }
                    RowLayout {
                        spacing: 12
                        Chip { icon: "plus.circle.fill"; tint: Theme.hvPrimary; label: "New Agent" }
                        Chip { icon: "list.bullet.rectangle.fill"; tint: Theme.hvSecondary; label: "View Logs" }
                        Chip { icon: "chart.bar.fill"; tint: Theme.hvWarning; label: "Cost Report" }
                        RowLayout {
                            objectName: "uptime"
                            visible: root.viewModel.hasHealth
                            Layout.leftMargin: 12
                            spacing: 4
                            HVIcon { name: "clock"; size: 10; color: Theme.tertiaryLabel }
                            Text { text: root.viewModel.uptimeText; font: Theme.hvCaption; color: Theme.secondaryLabel }
                            Text {
                                visible: root.viewModel.versionText !== ""
                                text: root.viewModel.versionText
                                font: Theme.monoFont(9)
                                color: Theme.tertiaryLabel
                            }
                        }
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    spacing: 8
                    RowLayout {
                        Layout.fillWidth: true
                        Text { text: "Agent Status"; font: Theme.font(Theme.hvHeadline.pixelSize, Font.DemiBold); color: Theme.label }
                        Item { Layout.fillWidth: true }
                        RowLayout {
                            objectName: "liveMarker"
                            visible: root.viewModel.isLive
                            spacing: 4
                            Rectangle { width: 6; height: 6; radius: 3; color: Theme.hvSuccess }
                            Text { text: "Live"; font: Theme.font(9, Font.Medium); color: Theme.hvSuccess }
                        }
                    }
                    Text {
                        visible: root.viewModel.agentCards.length === 0
                        Layout.margins: 12
                        text: "No agents running"
                        font: Theme.hvCaption
                        color: Theme.secondaryLabel
                    }
                    Flow {
                        Layout.fillWidth: true
                        visible: root.viewModel.agentCards.length > 0
                        spacing: 8
                        Repeater {
                            model: root.viewModel.agentCards
                            delegate: Item {
                                required property var modelData
                                width: Math.max(200, Math.min(280, (parent.width - 16) / 3))
                                height: agentRow.implicitHeight + 16
                                HVGlassCard { anchors.fill: parent; cornerRadius: 8; shadowRadius: 8 }
                                RowLayout {
                                    id: agentRow
                                    anchors.fill: parent
                                    anchors.margins: 8
                                    spacing: 8
                                    Rectangle { width: 8; height: 8; radius: 4; color: root.toneColor(modelData.tone) }
                                    Text {
                                        Layout.fillWidth: true
                                        text: modelData.name
                                        textFormat: Text.PlainText
                                        elide: Text.ElideRight
                                        maximumLineCount: 1
                                        font: Theme.font(Theme.hvSubheadline.pixelSize, Font.Medium)
                                        color: Theme.label
                                    }
                                    Rectangle {
                                        radius: height / 2
                                        color: Theme.alpha(root.toneColor(modelData.tone), 0.1)
                                        implicitWidth: stateLabel.implicitWidth + 12
                                        implicitHeight: stateLabel.implicitHeight + 4
                                        Text {
                                            id: stateLabel
                                            anchors.centerIn: parent
                                            text: modelData.state
                                            textFormat: Text.PlainText
                                            font: Theme.font(9, Font.Medium)
                                            color: root.toneColor(modelData.tone)
                                        }
                                    }
                                }
                            }
                        }
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    spacing: 8
                    Text { text: "Recent Activity"; font: Theme.font(Theme.hvHeadline.pixelSize, Font.DemiBold); color: Theme.label }
                    HVSpinner { visible: root.viewModel.isLoadingAudit; width: 14; height: 14 }
                    Text {
                        visible: !root.viewModel.isLoadingAudit && root.viewModel.auditRows.length === 0
                        Layout.margins: 12
                        text: "No recent activity"
                        font: Theme.hvCaption
                        color: Theme.secondaryLabel
                    }
                    Repeater {
                        model: root.viewModel.isLoadingAudit ? [] : root.viewModel.auditRows
                        delegate: RowLayout {
                            required property var modelData
                            Layout.fillWidth: true
                            Layout.topMargin: 4
                            Layout.bottomMargin: 4
                            spacing: 8
                            HVIcon { Layout.preferredWidth: 20; name: modelData.icon; size: 11; color: Theme.secondaryLabel }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 1
                                Text {
                                    text: modelData.action
                                    textFormat: Text.PlainText
                                    font: Theme.font(Theme.hvSubheadline.pixelSize, Font.Medium)
                                    color: Theme.label
                                }
                                Text {
                                    Layout.fillWidth: true
                                    visible: modelData.detail !== ""
                                    text: modelData.detail
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    font: Theme.hvCaption
                                    color: Theme.secondaryLabel
                                }
                            }
                            Text {
                                visible: modelData.timestamp !== ""
                                text: modelData.timestamp
                                textFormat: Text.PlainText
                                font: Theme.monoFont(9)
                                color: Theme.tertiaryLabel
                            }
                            Rectangle {
                                visible: modelData.outcome !== ""
                                radius: height / 2
                                readonly property color tone: modelData.outcomeSuccess ? Theme.hvSuccess : Theme.hvDanger
                                color: Theme.alpha(tone, 0.1)
                                implicitWidth: outcomeLabel.implicitWidth + 10
                                implicitHeight: outcomeLabel.implicitHeight + 4
                                Text {
                                    id: outcomeLabel
                                    anchors.centerIn: parent
                                    text: modelData.outcome
                                    textFormat: Text.PlainText
                                    font: Theme.font(9, Font.Medium)
                                    color: parent.tone
                                }
                            }
                        }
                    }
                }
                Item { Layout.preferredHeight: 8 }
            }
        }
    }

    // One figure card.
    component StatCard: Item {
        id: stat
        property string icon
        property color tint
        property string value
        property string label
        Layout.fillWidth: true
        implicitHeight: statColumn.implicitHeight + 24
        HVGlassCard { anchors.fill: parent; cornerRadius: 10; shadowRadius: 8 }
        ColumnLayout {
            id: statColumn
            anchors.fill: parent
            anchors.margins: 12
            spacing: 8
            HVIcon { name: stat.icon; size: 14; color: stat.tint }
            Text { text: stat.value; textFormat: Text.PlainText; font: Theme.font(20, Font.Bold); color: Theme.label }
            Text { text: stat.label; font: Theme.hvCaption; color: Theme.secondaryLabel }
        }
    }

    // A label-only chip (it takes no clicks).
    component Chip: Rectangle {
        id: chip
        property string icon
        property color tint
        property string label
        radius: 8
        color: Theme.alpha(tint, 0.08)
        implicitWidth: chipRow.implicitWidth + 16
        implicitHeight: chipRow.implicitHeight + 8
        RowLayout {
            id: chipRow
            anchors.centerIn: parent
            spacing: 4
            HVIcon { name: chip.icon; size: 12; color: chip.tint }
            Text { text: chip.label; font: Theme.font(Theme.hvCaption.pixelSize, Font.Medium); color: Theme.label }
        }
    }
}
