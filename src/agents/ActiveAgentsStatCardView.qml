import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Agents

// The active-agents tile: how many sessions run now and how many ran today;
// a click opens the agent hub.
AbstractButton {
    id: root
    property string connectionId
    property AgentActivityCounts counts: AgentActivityCounts {}
    readonly property bool running: counts.runningCount > 0

    hoverEnabled: true
    padding: 12
    onClicked: counts.openAgentHub()

    background: HVGlassCard { cornerRadius: 12; shadowRadius: 8 }

    contentItem: ColumnLayout {
        spacing: 4
        RowLayout {
            spacing: 4
            HVIcon {
                objectName: "statSymbol"
                name: "pawprint.fill"
                size: 11
                color: root.running ? Theme.hvSuccess : Theme.hvSecondary
            }
            Text {
                text: "Active Agents"
                textFormat: Text.PlainText
                font: Theme.font(11, Font.Medium)
                color: Theme.secondaryLabel
            }
        }
        Text {
            objectName: "statValue"
            text: root.counts.runningCount
            textFormat: Text.PlainText
            font: Theme.font(26, Font.Bold)
            color: root.running ? Theme.hvSuccess : Theme.secondaryLabel
        }
        RowLayout {
            spacing: 3
            Rectangle {
                objectName: "runsDot"
                implicitWidth: 5
                implicitHeight: 5
                radius: 2.5
                color: root.counts.runsToday >= 1 ? Theme.hvPrimary : Theme.alpha(Theme.secondaryLabel, 0.4)
            }
            Text {
                objectName: "runsToday"
                text: root.counts.runsTodayText
                textFormat: Text.PlainText
                font: Theme.font(11)
                color: Theme.secondaryLabel
            }
        }
        Item { Layout.fillHeight: true }
    }
}
