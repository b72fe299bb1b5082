import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Linear

// The registry's issues that have an assignee: the first four as rows.
LinearCardBody {
    id: card
    property var connectionId
    readonly property var figures: Linear.myIssues
    loading: Linear.isLoadingLinear
    hasData: figures.count > 0

    LinearLoad { kind: "registry" }

    header: [
        LinearHeader { Layout.fillWidth: true; symbol: "person.circle"; title: "My Issues"; countText: String(card.figures.count) },
        LinearSampleLabel {}
    ]
    notConnected: Component { LinearNotConnected { subtitle: "Connect Linear to see your assigned issues" } }
    empty: Component {
        HVEmptyState { iconName: "person.circle"; title: "No Issues Assigned"; subtitle: "Issues assigned to you will appear here" }
    }

    Column {
        Layout.fillWidth: true
        spacing: 8
        Repeater {
            model: card.mode === "data" ? card.figures.rows : []
            LinearIssueRowView { required property var modelData; width: parent ? parent.width : 0; issue: modelData }
        }
    }
}
