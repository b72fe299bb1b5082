import QtQuick
import QtCharts
import Pellory.Charts
import Pellory.Design

// Error events per day as one smooth curve over a fading area, with compact
// value marks on the leading side and a date every third day. The marks are
// drawn here over the plot area, so each sits exactly on its value.
HVChartView {
    id: chart
    property var points: []
    property var valueMarks: []
    property var dayMarks: []
    readonly property real minX: points.length > 0 ? points[0].x : 0
    readonly property real maxX: points.length > 1 ? points[points.length - 1].x : minX + 86400000
    readonly property real maxY: valueMarks.length > 0 ? valueMarks[valueMarks.length - 1].value : 1
    legendPosition: "none"
    margins { top: 6; bottom: 16; left: 30; right: 4 }

    function refill() {
        areaTop.clear()
        for (const point of ChartKit.sample(points, "catmullRom", 12))
            areaTop.append(point.x, point.y)
    }
    onPointsChanged: refill()
    Component.onCompleted: refill()

    ValueAxis { id: days; min: chart.minX; max: chart.maxX; visible: false; gridVisible: false }
    ValueAxis { id: counts; min: 0; max: chart.maxY; visible: false; gridVisible: false }
    AreaSeries {
        axisX: days
        axisY: counts
        borderWidth: 0
        borderColor: "transparent"
        color: Theme.alpha(Theme.hvDanger, 0.2)
        upperSeries: LineSeries { id: areaTop }
    }
    HVLineSeries {
        objectName: "line"
        axisX: days
        axisY: counts
        interpolation: "catmullRom"
        lineColor: Theme.hvDanger
        lineWidth: 1.5
        points: chart.points
    }

    Repeater {
        model: chart.valueMarks
        delegate: Item {
            required property var modelData
            readonly property real at: chart.plotArea.y + chart.plotArea.height * (1 - modelData.value / chart.maxY)
            Rectangle {
                x: chart.plotArea.x
                y: parent.at
                width: chart.plotArea.width
                height: 1
                color: Theme.alpha(Theme.label, 0.06)
            }
            Text {
                objectName: "valueMark"
                x: chart.plotArea.x - width - 4
                y: parent.at - height / 2
                text: parent.modelData.label
                font: Theme.font(9)
                color: Theme.secondaryLabel
            }
        }
    }
    Repeater {
        model: chart.dayMarks
        delegate: Item {
            required property var modelData
            readonly property real at: chart.plotArea.x
                                       + chart.plotArea.width * (modelData.value - chart.minX) / Math.max(1, chart.maxX - chart.minX)
            Rectangle {
                x: parent.at
                y: chart.plotArea.y
                width: 1
                height: chart.plotArea.height
                color: Theme.alpha(Theme.label, 0.06)
            }
            Text {
                objectName: "dayMark"
                x: parent.at - width / 2
                y: chart.plotArea.y + chart.plotArea.height + 3
                text: parent.modelData.label
                font: Theme.font(9)
                color: Theme.secondaryLabel
            }
        }
    }
}
