import QtQuick
import Pellory.Design
import Pellory.Integrations.Linear

// "<n> open" of the registry's issues.
Row {
    id: badge
    property var connectionId
    readonly property int count: Linear.openIssueCount
    spacing: 4

    LinearLoad { kind: "registry" }

    HVIcon {
        anchors.verticalCenter: parent.verticalCenter
        name: "circle.dotted"
        size: 10
        color: Linear.connected ? Theme.hvPrimary : Theme.secondaryLabel
    }
    Text {
        objectName: "badgeText"
        anchors.verticalCenter: parent.verticalCenter
        text: Linear.connected ? badge.count + " open" : "Linear"
        font: Theme.font(11, Font.Medium)
        color: Linear.connected && badge.count >= 1 ? Theme.hvPrimary : Theme.secondaryLabel
    }
    LinearSampleLabel { anchors.verticalCenter: parent.verticalCenter }
}
