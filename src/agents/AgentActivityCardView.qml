import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Agents

// The agent activity card: the number of running sessions, or an empty state.
HVGlassCard {
    id: root
    property string connectionId
    property AgentActivityCounts counts: AgentActivityCounts {}
    readonly property bool running: counts.runningCount > 0

    cornerRadius: 12
    shadowRadius: 8
    implicitWidth: 240
    implicitHeight: column.implicitHeight + 24

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8
        HVSectionHeader {
            Layout.fillWidth: true
            Layout.leftMargin: -16
            Layout.rightMargin: -16
            Layout.topMargin: -12
            title: "Agent Activity"
        }
        RowLayout {
            objectName: "runningRow"
            visible: root.running
            spacing: 12
            HVIcon {
                name: "pawprint"
                size: 24
                color: Theme.hvPrimary
            }
            ColumnLayout {
                spacing: 4
                Text {
                    objectName: "runningCount"
                    text: root.counts.runningCount
                    textFormat: Text.PlainText
                    font: Theme.font(Theme.hvTitle.pixelSize, Font.Bold)
                    color: Theme.hvPrimary
                }
                Text {
                    objectName: "runningLabel"
                    text: root.counts.runningLabel
                    textFormat: Text.PlainText
                    font: Theme.hvCaption
                    color: Theme.secondaryLabel
                }
            }
            Item { Layout.fillWidth: true }
        }
        HVEmptyState {
            objectName: "activityEmpty"
            visible: !root.running
            Layout.fillWidth: true
            Layout.fillHeight: true
            iconName: "pawprint"
            title: "No Active Agents"
            subtitle: "All agents are idle"
        }
        Item { Layout.fillHeight: root.running }
    }
}
