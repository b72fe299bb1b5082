import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Weekly

// The CI pass rate day by day over the last week, with today's rate in the header.
WeeklyWidgetFrame {
    id: root
    property var connectionId: null
    readonly property var report: model.report
    readonly property bool hasTrend: model.trend.length > 0

    // The chart (or its "No CI data yet") once a report exists or the series is filled.
    showsContent: hasTrend || model.hasReport
    emptyIcon: "chart.line.uptrend.xyaxis"
    emptyTitle: "No Trend Data"
    emptySubtitle: "Generate a report to see CI pass rate trends."
    appearTask: function() { root.model.appearWithTrend() }

    header: [
        HVIcon { name: "chart.line.uptrend.xyaxis"; color: Theme.hvPrimary },
        Text { text: "CI Pass Rate Trend"; font: Theme.font(15, Font.DemiBold); color: Theme.label },
        Item { Layout.fillWidth: true },
        Text {
            objectName: "today"
            visible: root.model.hasReport
            text: (root.report.ciPassText ?? "") + " today"
            font: Theme.hvCaption
            color: !(root.report.ciMeasured ?? false) ? Theme.secondaryLabel
                 : (root.report.ciGood ?? false) ? Theme.hvSuccess : Theme.hvWarning
        }
    ]

    WeeklyTrendChart {
        objectName: "trendChart"
        Layout.fillWidth: true
        Layout.preferredHeight: 160
        entries: root.model.trend
    }
}
