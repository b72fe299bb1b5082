import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Agents

// The running-agent badge: a paw and "<n> agents", or "Idle".
Item {
    id: root
    property string connectionId
    property AgentActivityCounts counts: AgentActivityCounts {}
    readonly property color tint: counts.runningCount > 0 ? Theme.hvPrimary : Theme.secondaryLabel

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    RowLayout {
        id: row
        anchors.centerIn: parent
        spacing: 4
        HVIcon {
            objectName: "badgeSymbol"
            name: "pawprint.fill"
            size: 9
            color: root.tint
        }
        Text {
            objectName: "badgeText"
            text: root.counts.badgeText
            textFormat: Text.PlainText
            font: Theme.font(11, Font.DemiBold)
            color: root.tint
        }
    }
}
