import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Linear

// The current registry cycle's completed issues, percent and progress.
LinearCardBody {
    id: card
    property var connectionId
    readonly property var figures: Linear.velocity
    glass: false
    loading: Linear.isLoadingLinear
    hasData: figures.hasCycle

    LinearLoad { kind: "registry" }

    header: [
        LinearHeader { Layout.fillWidth: true; symbol: "gauge.with.dots.needle.percent"; title: "Team Velocity"; showCount: false },
        LinearSampleLabel {}
    ]
    notConnected: Component { LinearOverlayNotConnected {} }
    empty: Component { Text { text: "No active cycle"; font: Theme.hvCaption; color: Theme.secondaryLabel } }

    RowLayout {
        Layout.fillWidth: true
        spacing: 12
        ColumnLayout {
            spacing: 2
            Text { objectName: "completed"; text: card.figures.countText ?? ""; font: Theme.font(15, Font.Bold); color: Theme.hvPrimary }
            Text { text: "Completed"; font: Theme.hvCaption; color: Theme.secondaryLabel }
        }
        Item { Layout.fillWidth: true }
        ColumnLayout {
            spacing: 2
            Text {
                objectName: "percent"
                Layout.alignment: Qt.AlignRight
                text: card.figures.percentText ?? ""
                font: Theme.font(15, Font.Bold)
                color: card.figures.color ?? Theme.hvWarning
            }
            Text { Layout.alignment: Qt.AlignRight; text: "Progress"; font: Theme.hvCaption; color: Theme.secondaryLabel }
        }
    }
    LinearBar { Layout.fillWidth: true; fraction: card.figures.fraction ?? 0; tint: card.figures.color ?? Theme.hvWarning }
}
