import QtQuick
import Pellory.Design
import Pellory.Integrations.Linear

// The number of the client's overdue issues.
LinearStatCard {
    id: card
    property var connectionId
    readonly property int count: Linear.overdueCount
    symbol: count !== 0 ? "clock.badge.exclamationmark" : "checkmark.circle"
    symbolColor: count !== 0 ? Theme.hvDanger : Theme.hvSuccess
    title: "Overdue"
    figure: String(count)
    figureColor: count !== 0 ? Theme.hvDanger : Theme.hvSuccess
    dotColor: count !== 0 ? Theme.hvDanger : Theme.hvSuccess
    status: count !== 0 ? "past due" : "on schedule"

    LinearLoad { kind: "client"; source: "issues" }
}
