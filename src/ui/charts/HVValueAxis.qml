import QtQuick
import QtCharts
import Pellory.Charts

// A value axis whose grid lines are optional and styled by width, dash
// (on/off lengths in points) and colour; value labels use `labelsFont`.
ValueAxis {
    id: axis

    property bool showGrid: true
    property real gridWidth: 0.5
    property var gridDash: []
    property color gridLineColour: ChartTheme.gridColor

    function restyleGrid() {
        ChartKit.applyGridPen(axis, gridLineColour, gridWidth, gridDash)
    }

    gridVisible: showGrid
    minorGridVisible: false
    lineVisible: false
    labelsFont: ChartTheme.valueLabelFont
    labelsColor: ChartTheme.labelColor
    color: ChartTheme.axisLineColor
    labelFormat: "%g"

    onGridWidthChanged: restyleGrid()
    onGridDashChanged: restyleGrid()
    onGridLineColourChanged: restyleGrid()
    Component.onCompleted: restyleGrid()
}
