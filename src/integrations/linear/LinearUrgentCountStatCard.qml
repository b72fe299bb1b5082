import QtQuick
import Pellory.Design
import Pellory.Integrations.Linear

// The number of the client's open urgent and high-priority issues.
LinearStatCard {
    id: card
    property var connectionId
    readonly property int count: Linear.urgentCount
    symbol: "exclamationmark.triangle.fill"
    symbolColor: count !== 0 ? Theme.hvDanger : Theme.hvWarning
    title: "Urgent/High"
    figure: String(count)
    figureColor: count !== 0 ? Theme.hvDanger : Theme.secondaryLabel
    dotColor: count !== 0 ? Theme.hvDanger : Theme.hvSuccess
    status: count !== 0 ? "needs attention" : "all clear"

    LinearLoad { kind: "client"; source: "issues" }
}
