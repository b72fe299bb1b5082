import QtQuick
import QtCharts
import Pellory.Charts
import Pellory.Design

// One metric series as a smooth line over a faint area, or "No data
// available" without points. `series` holds {x: milliseconds since 1970, y}.
Item {
    id: chart
    property var series: []
    property color color: Theme.hvPrimary
    property string yLabel
    readonly property alias axisMin: timeAxis.min

    readonly property real minX: series.length > 0 ? series[0].x : 0
    readonly property real maxX: series.length > 0 ? series[series.length - 1].x : 1
    readonly property real maxY: {
        let top = 0
        for (const point of series)
            top = Math.max(top, point.y)
        return top > 0 ? top * 1.15 : 1
    }

    // An axis refuses a minimum past its current maximum (and the reverse), so
    // a later series moves the far end first.
    function applyRange() {
        const lo = new Date(chart.minX)
        const hi = new Date(chart.maxX === chart.minX ? chart.minX + 1 : chart.maxX)
        if (lo > timeAxis.max) {
            timeAxis.max = hi
            timeAxis.min = lo
        } else {
            timeAxis.min = lo
            timeAxis.max = hi
        }
    }

    // The area follows the same smooth curve as the line.
    function refill() {
        applyRange()
        areaTop.clear()
        for (const point of ChartKit.sample(chart.series, "catmullRom", 12))
            areaTop.append(point.x, point.y)
    }
    onSeriesChanged: refill()
    Component.onCompleted: refill()

    Text {
        objectName: "noData"
        visible: chart.series.length === 0
        anchors.centerIn: parent
        text: "No data available"
        font: Theme.hvCaption
        color: Theme.secondaryLabel
    }
    HVChartView {
        visible: chart.series.length > 0
        anchors.fill: parent
        legendPosition: "none"
        DateTimeAxis {
            id: timeAxis
            format: "h:mm AP"
            tickCount: 4
            labelsFont: Theme.font(9)
            labelsColor: Theme.secondaryLabel
            gridLineColor: Theme.alpha(Theme.secondaryLabel, 0.15)
            lineVisible: false
        }
        HVValueAxis { id: valueAxis; min: 0; max: chart.maxY; tickCount: 3; labelFormat: "%.0f"; titleText: chart.yLabel }
        AreaSeries {
            axisX: timeAxis
            axisY: valueAxis
            color: Theme.alpha(chart.color, 0.1)
            borderWidth: 0
            borderColor: "transparent"
            upperSeries: LineSeries { id: areaTop }
        }
        HVLineSeries {
            axisX: timeAxis
            axisY: valueAxis
            interpolation: "catmullRom"
            lineColor: chart.color
            lineWidth: 1.5
            points: chart.series
        }
    }
}
