import QtQuick
import QtCharts
import Pellory.Charts
import Pellory.Design

// A line through `points` ({x, y} objects), drawn with `lineWidth`, `lineColor`
// and an optional dash pattern of on/off lengths in points (`dashPattern`:
// [4, 3] draws 4 on, 3 off). `interpolation` is "linear", "monotone" or
// "catmullRom"; curves are sampled into the series.
LineSeries {
    id: series

    property var points: []
    property string interpolation: "linear"
    property int samplesPerSegment: 12
    property color lineColor: Theme.hvPrimary
    property real lineWidth: 2
    property var dashPattern: []

    function restyle() {
        ChartKit.applyLinePen(series, lineColor, lineWidth, dashPattern)
    }
    function reshape() {
        ChartKit.replacePoints(series, ChartKit.sample(points, interpolation, samplesPerSegment))
    }

    onLineColorChanged: restyle()
    onLineWidthChanged: restyle()
    onDashPatternChanged: restyle()
    onPointsChanged: reshape()
    onInterpolationChanged: reshape()
    onSamplesPerSegmentChanged: reshape()
    Component.onCompleted: {
        restyle()
        reshape()
    }
}
