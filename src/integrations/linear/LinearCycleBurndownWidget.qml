import QtQuick
import QtQuick.Layouts
import QtCharts
import Pellory.Design
import Pellory.Integrations.Linear
import Pellory.Charts

// The client's current cycle: percent, dates, counts and the ideal against
// the actual burndown.
LinearCardBody {
    id: card
    property var connectionId
    readonly property var figures: Linear.burndown
    readonly property var cycle: figures.cycle ?? ({})
    loading: Linear.isLoading
    hasData: figures.hasCycle
    implicitWidth: 420

    LinearLoad { kind: "client"; source: "cycles" }

    notConnected: Component {
        HVEmptyState { iconName: "chart.line.downtrend.xyaxis"; title: "Linear Not Connected"; subtitle: "Connect Linear to view cycle burndown" }
    }
    empty: Component {
        HVEmptyState { iconName: "chart.line.downtrend.xyaxis"; title: "No Active Cycle"; subtitle: "Start a cycle in Linear to see burndown" }
    }

    RowLayout {
        Layout.fillWidth: true
        ColumnLayout {
            spacing: 2
            Text { text: "Cycle Burndown"; font: Theme.font(15, Font.DemiBold); color: Theme.label }
            Text { text: card.cycle.title ?? ""; textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.secondaryLabel }
        }
        Item { Layout.fillWidth: true }
        ColumnLayout {
            spacing: 2
            Text { objectName: "percent"; Layout.alignment: Qt.AlignRight; text: card.cycle.percentText ?? ""; font: Theme.font(18, Font.Bold); color: Theme.hvPrimary }
            Text {
                Layout.alignment: Qt.AlignRight
                text: (card.cycle.startText ?? "") + " \u2013 " + (card.cycle.endText ?? "")
                font: Theme.font(9)
                color: Theme.tertiaryLabel
            }
        }
    }
    RowLayout {
        spacing: 16
        LinearStatColumn { value: String(card.cycle.total ?? 0); label: "Total" }
        LinearStatColumn { value: String(card.cycle.done ?? 0); valueColor: Theme.hvSuccess; label: "Done" }
        LinearStatColumn { value: String(card.cycle.remaining ?? 0); valueColor: Theme.hvWarning; label: "Remaining" }
        LinearStatColumn { value: String(card.figures.daysLeft ?? 0); label: "Days left" }
    }
    HVChartView {
        objectName: "burndownChart"
        Layout.fillWidth: true
        Layout.preferredHeight: 140
        legendPosition: "bottom"
        HVValueAxis { id: dayAxis; min: 0; max: card.figures.days ?? 1; showGrid: false; labelFormat: "%d"; tickCount: 5 }
        HVValueAxis { id: issueAxis; min: 0; max: card.figures.maxValue ?? 1; gridDash: [2, 2]; gridWidth: 0.5; labelFormat: "%d"; tickCount: 4 }
        HVLineSeries {
            name: "Ideal"
            axisX: dayAxis
            axisY: issueAxis
            lineWidth: 1
            dashPattern: [4, 3]
            lineColor: Theme.alpha(Theme.secondaryLabel, 0.5)
            points: card.figures.ideal ?? []
        }
        HVLineSeries {
            name: "Actual"
            axisX: dayAxis
            axisY: issueAxis
            lineWidth: 2
            interpolation: "monotone"
            lineColor: Theme.hvPrimary
            points: card.figures.actual ?? []
        }
    }
}
