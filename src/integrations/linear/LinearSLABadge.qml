import QtQuick
import Pellory.Design
import Pellory.Integrations.Linear

// The client's overdue count as an SLA badge on glass.
Item {
    id: badge
    property var connectionId
    readonly property int count: Linear.overdueCount
    readonly property color slaColor: !Linear.connected ? Theme.secondaryLabel : count > 0 ? Theme.hvDanger : Theme.hvSuccess
    implicitWidth: row.implicitWidth + 16
    implicitHeight: row.implicitHeight + 8

    LinearLoad { kind: "client"; source: "issues" }

    HVGlassCard { anchors.fill: parent; cornerRadius: 8 }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 4
        HVIcon { anchors.verticalCenter: parent.verticalCenter; name: "shield.checkered"; size: 10; color: badge.slaColor }
        Text {
            objectName: "badgeText"
            anchors.verticalCenter: parent.verticalCenter
            text: Linear.connected ? (badge.count !== 0 ? badge.count + " SLA" : "SLA") : "SLA"
            font: Theme.font(11, Font.Medium)
            color: badge.slaColor
        }
    }
}
