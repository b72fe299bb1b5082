import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Linear

// The client's open issues due within seven days, earliest first.
LinearCardBody {
    id: card
    property var connectionId
    readonly property var figures: Linear.dueSoon
    loading: Linear.isLoading
    hasData: figures.count > 0

    LinearLoad { kind: "client"; source: "issues" }

    header: LinearHeader {
        Layout.fillWidth: true
        symbol: "clock.badge.exclamationmark"
        symbolColor: Theme.hvWarning
        title: "Due Soon"
        countText: String(card.figures.count)
        countColor: Theme.hvWarning
    }
    notConnected: Component { LinearNotConnected { subtitle: "Connect Linear to see upcoming deadlines" } }
    empty: Component {
        HVEmptyState { iconName: "checkmark.circle"; title: "Nothing Due Soon"; subtitle: "No issues due in the next 7 days" }
    }

    Column {
        Layout.fillWidth: true
        spacing: 8
        Repeater {
            model: card.mode === "data" ? card.figures.rows : []
            LinearIssueRowView {
                required property var modelData
                width: parent ? parent.width : 0
                issue: modelData
                dueLabel: modelData.dueLabel
                dueColor: modelData.dueColor
            }
        }
    }
}
