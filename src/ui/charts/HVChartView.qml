import QtQuick
import QtCharts
import Pellory.Charts

// A chart surface in the design system's look: no background of its own, the
// legend where `legendPosition` says ("top", "bottom", "leading",
// "trailing" or "none"), texts in the theme's label colour.
ChartView {
    id: chart

    property string legendPosition: "bottom"
    property int legendHorizontalAlignment: Qt.AlignLeft
    property font legendFont: ChartTheme.valueLabelFont

    antialiasing: true
    backgroundColor: "transparent"
    plotAreaColor: ChartTheme.plotBackground
    backgroundRoundness: 0
    dropShadowEnabled: false
    margins { top: 2; bottom: 2; left: 2; right: 2 }
    animationOptions: ChartView.NoAnimation

    legend.visible: legendPosition !== "none"
    legend.alignment: {
        switch (legendPosition) {
        case "top": return Qt.AlignTop
        case "leading": return Qt.AlignLeft
        case "trailing": return Qt.AlignRight
        default: return Qt.AlignBottom
        }
    }
    legend.labelColor: ChartTheme.legendColor
    legend.font: legendFont
    legend.markerShape: Legend.MarkerShapeCircle
    legend.backgroundVisible: false
    legend.borderColor: "transparent"
}
