import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Agents

// An agent's saved chat sessions: new, compact, switch and delete.
Item {
    id: root
    property string agentId
    property AgentSessionsViewModel viewModel: AgentSessionsViewModel {}

    Component.onCompleted: viewModel.startLoad(agentId)

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 12
            Text {
                text: "Sessions"
                textFormat: Text.PlainText
                font: Theme.font(Theme.hvHeadline.pixelSize, Font.DemiBold)
                color: Theme.label
            }
            Item { Layout.fillWidth: true }
            HVIconButton {
                objectName: "newSessionButton"
                symbol: "plus"
                toolTip: "New session"
                onActivated: root.viewModel.startCreate()
            }
            HVButton {
                objectName: "compactButton"
                title: "Compact"
                iconName: "arrow.up.backward.and.arrow.down.forward"
                variant: "secondary"
                onActivated: root.viewModel.startCompact()
            }
        }
        HVDivider { Layout.fillWidth: true }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            HVLoadingState {
                objectName: "sessionsLoading"
                anchors.centerIn: parent
                width: Math.min(parent.width - 32, 420)
                visible: root.viewModel.isLoading
                rows: 4
            }
            HVEmptyState {
                objectName: "sessionsEmpty"
                anchors.fill: parent
                visible: !root.viewModel.isLoading && root.viewModel.count === 0
                iconName: "bubble.left.and.bubble.right"
                title: "No Sessions"
                subtitle: "This agent has no saved sessions."
            }
            ListView {
                id: list
                objectName: "sessionsList"
                anchors.fill: parent
                visible: !root.viewModel.isLoading && root.viewModel.count > 0
                clip: true
                model: root.viewModel
                ScrollBar.vertical: ScrollBar {}
                delegate: Rectangle {
                    id: row
                    required property int index
                    required property string sessionId
                    required property string title
                    required property bool isActive
                    required property var counts
                    objectName: "session_" + sessionId
                    width: ListView.view.width
                    implicitHeight: rowLayout.implicitHeight + 16
                    color: isActive ? Theme.alpha(Theme.hvSuccess, 0.07) : "transparent"

                    RowLayout {
                        id: rowLayout
                        anchors.fill: parent
                        anchors.leftMargin: 12
                        anchors.rightMargin: 12
                        anchors.topMargin: 8
                        anchors.bottomMargin: 8
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            RowLayout {
                                spacing: 4
                                Rectangle {
                                    objectName: "activeDot"
                                    visible: row.isActive
                                    implicitWidth: 7
                                    implicitHeight: 7
                                    radius: 3.5
                                    color: Theme.hvSuccess
                                }
                                Text {
                                    objectName: "sessionTitle"
                                    Layout.fillWidth: true
                                    text: row.title
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    font: Theme.font(Theme.hvSubheadline.pixelSize, Font.Medium)
                                    color: Theme.label
                                }
                            }
                            RowLayout {
                                spacing: 8
                                Text {
                                    objectName: "messageCount"
                                    visible: row.counts[0] !== ""
                                    text: row.counts[0]
                                    textFormat: Text.PlainText
                                    font: Theme.hvCaption
                                    color: Theme.secondaryLabel
                                }
                                Text {
                                    objectName: "inputTokens"
                                    visible: row.counts[1] !== ""
                                    text: row.counts[1]
                                    textFormat: Text.PlainText
                                    font: Theme.hvCaption
                                    color: Theme.secondaryLabel
                                }
                            }
                        }
                        HVButton {
                            objectName: "switchButton"
                            visible: !row.isActive
                            title: "Switch"
                            variant: "secondary"
                            onActivated: root.viewModel.startSwitch(row.sessionId)
                        }
                        HVIconButton {
                            objectName: "deleteButton"
                            symbol: "trash"
                            symbolColor: Theme.hvDanger
                            toolTip: "Delete session"
                            onActivated: root.viewModel.startDelete(row.index)
                        }
                    }
                }
            }
        }
    }
}
