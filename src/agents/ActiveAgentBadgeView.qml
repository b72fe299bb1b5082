import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Agents

// The running-agent badge: a paw and "<n> agents", or "Idle". Drawn on a card
// like the badges beside it in a dashboard row, the row centred in its cell.
HVGlassCard {
    id: root
    property string connectionId
    property AgentActivityCounts counts: AgentActivityCounts {}
    readonly property color tint: counts.runningCount > 0 ? Theme.hvPrimary : Theme.secondaryLabel

    implicitWidth: row.implicitWidth + 32
    implicitHeight: 64

    RowLayout {
        id: row
        objectName: "agentBadgeRow"
        anchors.centerIn: parent
        spacing: 4
        HVIcon {
            objectName: "badgeSymbol"
            Layout.alignment: Qt.AlignVCenter
            name: "pawprint.fill"
            size: 9
            color: root.tint
        }
        Text {
            objectName: "badgeText"
            Layout.alignment: Qt.AlignVCenter
            text: root.counts.badgeText
            textFormat: Text.PlainText
            font: Theme.font(11, Font.DemiBold)
            color: root.tint
        }
    }
}
