import QtQuick
import Pellory.Design
import Pellory.Integrations.Linear

// "<cycle title> <percent>%" of the registry's current cycle.
Row {
    id: badge
    property var connectionId
    readonly property var figures: Linear.cycleProgress
    readonly property bool showCycle: Linear.connected && figures.hasCycle
    spacing: 4

    LinearLoad { kind: "registry" }

    HVIcon {
        anchors.verticalCenter: parent.verticalCenter
        name: "arrow.triangle.2.circlepath"
        size: 10
        color: Linear.connected ? Theme.hvPrimary : Theme.secondaryLabel
    }
    Text {
        objectName: "badgeText"
        anchors.verticalCenter: parent.verticalCenter
        text: badge.showCycle ? badge.figures.cycle.title + " " + badge.figures.cycle.percentText : "Cycle"
        textFormat: Text.PlainText
        font: Theme.font(11, Font.Medium)
        color: badge.showCycle ? Theme.hvPrimary : Theme.secondaryLabel
    }
    LinearSampleLabel { anchors.verticalCenter: parent.verticalCenter }
}
