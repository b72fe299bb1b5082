import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Agents

// The engine's tamper-evident audit log: filters, the chain badge, refresh and
// a table of the recent entries.
Item {
    id: root
    property AuditLogViewModel viewModel: AuditLogViewModel {}
    property bool loadOnShow: true
    Component.onCompleted: if (loadOnShow) viewModel.startLoad()

    function toneColor(tone) {
        return tone === "hvSuccess" ? Theme.hvSuccess : tone === "hvDanger" ? Theme.hvDanger : Theme.secondaryLabel
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        HVSectionHeader {
            Layout.fillWidth: true
            title: "Audit Log"
            subtitle: "Tamper-evident Merkle-chained log"
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 8
            Layout.bottomMargin: 8
            spacing: 12
            HVTextField {
                objectName: "filterAgent"
                Layout.maximumWidth: 140
                Layout.preferredWidth: 140
                placeholderText: "Filter agent"
                text: root.viewModel.filterAgent
                onTextEdited: root.viewModel.filterAgent = text
            }
            HVTextField {
                objectName: "filterAction"
                Layout.maximumWidth: 140
                Layout.preferredWidth: 140
                placeholderText: "Filter action"
                text: root.viewModel.filterAction
                onTextEdited: root.viewModel.filterAction = text
            }
            Item { Layout.fillWidth: true }
            Row {
                objectName: "chainBadge"
                visible: root.viewModel.chainState !== ""
                spacing: 4
                readonly property bool valid: root.viewModel.chainState === "valid"
                readonly property color tint: valid ? Theme.hvSuccess : Theme.hvDanger
                HVIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: parent.valid ? "lock.fill" : "lock.open.fill"
                    size: 11
                    color: parent.tint
                }
                Text {
                    objectName: "chainBadgeText"
                    text: parent.valid ? "Chain OK" : "Chain INVALID"
                    textFormat: Text.PlainText
                    font: Theme.hvCaption
                    color: parent.tint
                }
            }
            HVIconButton {
                objectName: "refreshButton"
                symbol: "arrow.clockwise"
                onActivated: root.viewModel.startLoad()
            }
        }
        HVDivider { Layout.fillWidth: true; strength: 0.15 }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            HVLoadingState {
                objectName: "auditLoading"
                anchors.centerIn: parent
                width: Math.min(parent.width, 480)
                visible: root.viewModel.isLoading
                rows: 4
            }
            HVEmptyState {
                objectName: "auditEmpty"
                anchors.fill: parent
                visible: !root.viewModel.isLoading && root.viewModel.filteredEntryList.length === 0
                iconName: "lock.doc"
                title: "No Audit Entries"
                subtitle: "Audit events will appear here."
            }
            ColumnLayout {
                objectName: "auditTable"
                anchors.fill: parent
                spacing: 0
                visible: !root.viewModel.isLoading && root.viewModel.filteredEntryList.length > 0

                component Cell: Text {
                    property real columnWidth: -1
                    Layout.preferredWidth: columnWidth
                    Layout.fillWidth: columnWidth < 0
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font: Theme.hvCaption
                    color: Theme.label
                }
                RowLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    Layout.topMargin: 6
                    Layout.bottomMargin: 6
                    spacing: 8
                    Cell { columnWidth: 55; text: "Seq"; color: Theme.secondaryLabel; font: Theme.font(Theme.hvCaption.pixelSize, Font.DemiBold) }
                    Cell { columnWidth: 160; text: "Timestamp"; color: Theme.secondaryLabel; font: Theme.font(Theme.hvCaption.pixelSize, Font.DemiBold) }
                    Cell { columnWidth: 120; text: "Agent"; color: Theme.secondaryLabel; font: Theme.font(Theme.hvCaption.pixelSize, Font.DemiBold) }
                    Cell { text: "Action"; color: Theme.secondaryLabel; font: Theme.font(Theme.hvCaption.pixelSize, Font.DemiBold) }
                    Cell { columnWidth: 80; text: "Outcome"; color: Theme.secondaryLabel; font: Theme.font(Theme.hvCaption.pixelSize, Font.DemiBold) }
                }
                HVDivider { Layout.fillWidth: true; strength: 0.08 }
                ListView {
                    objectName: "auditRows"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    model: root.viewModel.filteredEntryList
                    ScrollBar.vertical: ScrollBar {}
                    delegate: Rectangle {
                        required property var modelData
                        required property int index
                        width: ListView.view.width
                        height: 28
                        color: index % 2 === 1 ? Theme.overlay(0.03) : "transparent"
                        RowLayout {
                            anchors.fill: parent
                            anchors.leftMargin: 16
                            anchors.rightMargin: 16
                            spacing: 8
                            Cell { columnWidth: 55; text: modelData.seq; font: Theme.monoFont(Theme.hvCaption.pixelSize); color: Theme.secondaryLabel }
                            Cell { columnWidth: 160; text: modelData.timestamp }
                            Cell { columnWidth: 120; text: modelData.agent; font: Theme.monoFont(Theme.hvCaption.pixelSize) }
                            Cell { objectName: "actionCell"; text: modelData.action; font: Theme.hvBody }
                            Cell {
                                objectName: "outcomeCell"
                                columnWidth: 80
                                text: modelData.outcome
                                color: root.toneColor(modelData.outcomeTone)
                            }
                        }
                    }
                }
            }
        }
    }
}
