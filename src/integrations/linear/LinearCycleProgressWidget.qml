import QtQuick
import QtQuick.Layouts
import QtCharts
import Pellory.Design
import Pellory.Integrations.Linear
import Pellory.Charts

// The registry's current cycle: counts, progress between its dates and a
// two-bar chart of completed against remaining issues.
LinearCardBody {
    id: card
    property var connectionId
    readonly property var figures: Linear.cycleProgress
    readonly property var cycle: figures.cycle ?? ({})
    glass: false
    loading: Linear.isLoadingLinear
    hasData: figures.hasCycle
    implicitWidth: 360

    LinearLoad { kind: "registry" }

    notConnected: Component {
        HVEmptyState { iconName: "chart.line.downtrend.xyaxis"; title: "Linear not connected"; subtitle: "Connect in Integrations to view cycle progress" }
    }
    empty: Component {
        ColumnLayout {
            spacing: 12
            Text { text: "Cycle Progress"; font: Theme.font(15, Font.DemiBold); color: Theme.label }
            Text { text: "No active cycle"; font: Theme.hvBody; color: Theme.secondaryLabel }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        Text { text: "Cycle Progress"; font: Theme.font(15, Font.DemiBold); color: Theme.label }
        LinearSampleLabel {}
        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignRight
            elide: Text.ElideRight
            text: card.cycle.title ?? ""
            textFormat: Text.PlainText
            font: Theme.hvCaption
            color: Theme.secondaryLabel
        }
    }
    RowLayout {
        spacing: 16
        LinearStatColumn { value: String(card.cycle.done ?? 0); valueColor: Theme.hvSuccess; label: "Done" }
        LinearStatColumn { value: String(card.cycle.remaining ?? 0); valueColor: Theme.hvWarning; label: "Remaining" }
        LinearStatColumn { objectName: "complete"; value: card.cycle.percentText ?? ""; valueColor: Theme.hvPrimary; label: "Complete" }
        LinearStatColumn { value: String(card.figures.daysLeft ?? 0); label: "Days left" }
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 4
        LinearBar { Layout.fillWidth: true; fraction: card.cycle.fraction ?? 0; tint: Theme.hvSuccess }
        RowLayout {
            Layout.fillWidth: true
            Text { text: card.cycle.startText ?? ""; font: Theme.font(9); color: Theme.secondaryLabel }
            Item { Layout.fillWidth: true }
            Text { text: card.cycle.endText ?? ""; font: Theme.font(9); color: Theme.secondaryLabel }
        }
    }
    HVChartView {
        objectName: "progressChart"
        Layout.fillWidth: true
        Layout.preferredHeight: 100
        legendPosition: "none"
        HVBarSeries {
            axisX: BarCategoryAxis {
                categories: ["Status"]
                labelsVisible: false
                gridVisible: false
                lineVisible: false
            }
            axisY: HVValueAxis { visible: false; min: 0; max: Math.max(1, card.cycle.total ?? 1); showGrid: false }
            bars: [{label: "Completed", values: [card.cycle.done ?? 0], color: Theme.hvSuccess},
                   {label: "Remaining", values: [card.cycle.remaining ?? 0], color: Theme.alpha(Theme.hvWarning, 0.6)}]
        }
    }
}
