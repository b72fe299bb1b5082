import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Linear

// The first five issues of the registry's list.
LinearCardBody {
    id: card
    property var connectionId
    readonly property var figures: Linear.recentActivity
    glass: false
    loading: Linear.isLoadingLinear
    hasData: figures.rows.length > 0

    LinearLoad { kind: "registry" }

    header: [
        LinearHeader {
            Layout.fillWidth: true
            symbol: "clock.arrow.circlepath"
            title: "Recent Activity"
            countText: card.figures.countText
            countColor: Theme.secondaryLabel
            countBold: false
        },
        LinearSampleLabel {}
    ]
    notConnected: Component { LinearOverlayNotConnected {} }
    empty: Component {
        HVEmptyState { iconName: "clock.arrow.circlepath"; title: "No Recent Issues"; subtitle: "Issue updates will appear here" }
    }

    Column {
        Layout.fillWidth: true
        spacing: 8
        Repeater {
            model: card.mode === "data" ? card.figures.rows : []
            LinearIssueRowView { required property var modelData; width: parent ? parent.width : 0; issue: modelData; plainState: true }
        }
    }
}
