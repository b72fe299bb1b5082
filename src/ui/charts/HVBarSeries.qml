import QtQuick
import QtCharts
import Pellory.Charts

// Grouped bars: one bar set per entry of `bars` ({label, values, color}),
// each with its own colour, side by side in every category.
BarSeries {
    id: series

    property var bars: []

    function rebuild() {
        series.clear()
        for (let i = 0; i < bars.length; ++i) {
            const entry = bars[i]
            const set = series.append(entry.label, entry.values)
            set.color = entry.color
            set.borderColor = entry.color
            set.borderWidth = 0
            set.labelColor = ChartTheme.labelColor
        }
    }

    barWidth: 0.6
    labelsVisible: false
    onBarsChanged: rebuild()
    Component.onCompleted: rebuild()
}
