import QtQuick
import QtCharts
import Pellory.Charts

// A donut: one slice per entry of `slices` ({label, value, color}) around a
// hole of `holeRatio` of the radius.
PieSeries {
    id: series

    property var slices: []
    property real holeRatio: 0.6

    function rebuild() {
        series.clear()
        for (let i = 0; i < slices.length; ++i) {
            const entry = slices[i]
            const slice = series.append(entry.label, entry.value)
            slice.color = entry.color
            slice.borderColor = ChartTheme.sliceBorder
            slice.borderWidth = 1
            slice.labelVisible = false
        }
    }

    holeSize: holeRatio
    size: 0.95
    onSlicesChanged: rebuild()
    Component.onCompleted: rebuild()
}
