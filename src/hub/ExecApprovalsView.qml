import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Hub

// Tool-approval requests the engine pushes while this screen is shown, each
// with Allow and Deny.
Item {
    id: root
    property var appState
    property ExecApprovalsViewModel viewModel: ExecApprovalsViewModel { state: root.appState ?? null }

    Component.onCompleted: viewModel.startListening()
    Component.onDestruction: viewModel.stopListening()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        HVSectionHeader {
            Layout.fillWidth: true
            title: "Exec Approvals"
        }
        HVEmptyState {
            objectName: "emptyState"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: root.viewModel.count === 0
            iconName: "checkmark.shield"
            title: "No pending approvals"
            subtitle: "Approval requests will appear here."
        }
        ListView {
            id: list
            objectName: "approvals"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: root.viewModel.count > 0
            clip: true
            model: root.viewModel
            topMargin: 8
            bottomMargin: 8
            delegate: Item {
                id: row
                required property string approvalId
                required property string toolName
                required property string actionSummary
                required property string reason
                required property string riskLevel
                required property string riskText
                required property bool riskIsHigh
                width: ListView.view.width
                implicitHeight: card.implicitHeight + 4

                HVGlassCard {
                    id: card
                    x: 16
                    y: 2
                    width: parent.width - 32
                    implicitHeight: rowColumn.implicitHeight + 24
                    height: implicitHeight
                    cornerRadius: 12
                    shadowRadius: 8
                    ColumnLayout {
                        id: rowColumn
                        anchors.fill: parent
                        anchors.margins: 12
                        spacing: 8
                        HVCodeBlock {
                            Layout.fillWidth: true
                            code: row.toolName
                            language: "shell"
                        }
                        Text {
                            Layout.fillWidth: true
                            visible: row.actionSummary !== ""
                            text: row.actionSummary
                            textFormat: Text.PlainText
                            wrapMode: Text.WordWrap
                            font: Theme.hvCaption
                            color: Theme.secondaryLabel
                        }
                        Text {
                            Layout.fillWidth: true
                            visible: row.reason !== ""
                            text: row.reason
                            textFormat: Text.PlainText
                            wrapMode: Text.WordWrap
                            font: Theme.hvCaption
                            color: Theme.secondaryLabel
                        }
                        RowLayout {
                            visible: row.riskLevel !== ""
                            spacing: 4
                            HVIcon {
                                name: "exclamationmark.triangle"
                                size: 11
                                color: row.riskIsHigh ? Theme.hvDanger : Theme.hvWarning
                            }
                            Text {
                                objectName: "risk"
                                text: row.riskText
                                textFormat: Text.PlainText
                                font: Theme.hvCaption
                                color: row.riskIsHigh ? Theme.hvDanger : Theme.hvWarning
                            }
                        }
                        RowLayout {
                            spacing: 8
                            HVButton {
                                objectName: "allow_" + row.approvalId
                                title: "Allow"
                                variant: "primary"
                                onActivated: root.viewModel.startApprove(row.approvalId)
                            }
                            HVButton {
                                objectName: "deny_" + row.approvalId
                                title: "Deny"
                                variant: "destructive"
                                onActivated: root.viewModel.startReject(row.approvalId)
                            }
                        }
                    }
                }
            }
        }
    }
}
