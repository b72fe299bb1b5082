import QtQuick
import QtCharts
import Pellory.Charts
import Pellory.Design

// The daily CI pass rates as a smooth line over a faint area with a dot per
// day, on a fixed 0–100 % scale; "No CI data yet" while there are no entries.
Item {
    id: chart
    // [{id, day, value, x}]: value in percent, x in milliseconds since 1970, oldest first.
    property var entries: []
    readonly property var points: entries.map(entry => ({x: entry.x, y: entry.value}))
    readonly property real firstX: entries.length > 0 ? entries[0].x : 0
    readonly property real lastX: entries.length > 0 ? entries[entries.length - 1].x : 1

    function refill() {
        areaTop.clear()
        dots.clear()
        for (const point of ChartKit.sample(chart.points, "catmullRom", 12))
            areaTop.append(point.x, point.y)
        for (const point of chart.points)
            dots.append(point.x, point.y)
    }
    onPointsChanged: refill()
    Component.onCompleted: refill()

    Text {
        objectName: "noCiData"
        anchors.centerIn: parent
        visible: chart.entries.length === 0
        text: "No CI data yet"
        font: Theme.hvCaption
        color: Theme.secondaryLabel
    }

    HVChartView {
        objectName: "trendPlot"
        anchors.fill: parent
        visible: chart.entries.length > 0
        legendPosition: "none"
        DateTimeAxis {
            id: dayAxis
            min: new Date(chart.firstX)
            max: new Date(chart.lastX === chart.firstX ? chart.firstX + 1 : chart.lastX)
            format: "ddd"
            tickCount: Math.max(2, chart.entries.length)
            labelsFont: Theme.font(9)
            labelsColor: Theme.secondaryLabel
            gridVisible: false
            lineVisible: false
        }
        HVValueAxis {
            id: rateAxis
            min: 0
            max: 100
            tickCount: 5
            labelFormat: "%.0f%%"
            labelsFont: Theme.font(9)
        }
        AreaSeries {
            axisX: dayAxis
            axisY: rateAxis
            color: Theme.alpha(Theme.hvPrimary, 0.15)
            borderWidth: 0
            borderColor: "transparent"
            upperSeries: LineSeries { id: areaTop }
        }
        HVLineSeries {
            axisX: dayAxis
            axisY: rateAxis
            interpolation: "catmullRom"
            lineColor: Theme.hvPrimary
            points: chart.points
        }
        ScatterSeries {
            id: dots
            axisX: dayAxis
            axisY: rateAxis
            markerSize: 5
            color: Theme.hvPrimary
            borderColor: "transparent"
        }
    }
}
