import QtQuick
import QtCharts
import Pellory.Charts
import Pellory.Design

// Error events per day: a smooth danger-coloured line over a faint area,
// with dates every four days and no value axis.
HVChartView {
    id: chart
    property var points: []
    legendPosition: "none"
    margins { top: 2; bottom: 0; left: 0; right: 0 }

    function refill() {
        areaTop.clear()
        for (const point of ChartKit.sample(points, "catmullRom", 12))
            areaTop.append(point.x, point.y)
    }
    onPointsChanged: refill()
    Component.onCompleted: refill()

    readonly property real maxCount: {
        let most = 0
        for (const point of points)
            most = Math.max(most, point.y)
        return most > 0 ? most * 1.1 : 1
    }

    DateTimeAxis {
        id: days
        min: new Date(chart.points.length > 0 ? chart.points[0].x : 0)
        max: new Date(chart.points.length > 1 ? chart.points[chart.points.length - 1].x : 86400000)
        format: "MMM d"
        tickCount: Math.max(2, Math.floor((chart.points.length - 1) / 4) + 1)
        labelsFont: Theme.font(9)
        labelsColor: Theme.secondaryLabel
        gridVisible: false
        lineVisible: false
    }
    ValueAxis { id: counts; min: 0; max: chart.maxCount; visible: false; gridVisible: false }
    AreaSeries {
        axisX: days
        axisY: counts
        borderWidth: 0
        borderColor: "transparent"
        color: Theme.alpha(Theme.hvDanger, 0.15)
        upperSeries: LineSeries { id: areaTop }
    }
    HVLineSeries {
        axisX: days
        axisY: counts
        interpolation: "catmullRom"
        lineColor: Theme.hvDanger
        lineWidth: 1.5
        points: chart.points
    }
}
