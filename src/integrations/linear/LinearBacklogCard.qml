import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Linear

// The backlog of the registry's issues, one row per priority with issues.
LinearCardBody {
    id: card
    property var connectionId
    readonly property var figures: Linear.backlog
    glass: false
    loading: Linear.isLoadingLinear
    hasData: figures.count > 0

    LinearLoad { kind: "registry" }

    header: [
        LinearHeader { Layout.fillWidth: true; symbol: "tray.full"; title: "Backlog"; countText: String(card.figures.count) },
        LinearSampleLabel {}
    ]
    notConnected: Component { LinearOverlayNotConnected {} }
    empty: Component { HVEmptyState { iconName: "tray"; title: "Backlog is Empty"; subtitle: "No pending issues in backlog" } }

    Column {
        Layout.fillWidth: true
        spacing: 8
        Repeater {
            model: card.mode === "data" ? card.figures.rows : []
            RowLayout {
                required property var modelData
                width: parent ? parent.width : 0
                spacing: 4
                Rectangle { implicitWidth: 6; implicitHeight: 6; radius: 3; color: modelData.color }
                Text { text: modelData.label; font: Theme.hvCaption; color: Theme.label }
                Item { Layout.fillWidth: true }
                Text { text: String(modelData.count); font: Theme.font(11, Font.DemiBold); color: modelData.color }
            }
        }
    }
}
