import QtQuick
import QtQuick.Shapes
import Pellory.Design

// Daily active users as an area under a line, one day per even step across,
// from 0 at the bottom to `ceiling`. `marks` add grid lines with their labels on
// the trailing side; without them there is no axis at all.
Item {
    id: chart
    property var points: []           // [{label, value}], oldest first
    property real ceiling: 1
    property var marks: []            // [{value, label}]
    property color accent: Qt.rgba(0.9, 0.5, 0.1, 1)
    property real fillTopOpacity: 0.4
    property real fillBottomOpacity: 0.05

    readonly property real axisWidth: marks.length > 0 ? labelWidth + 6 : 0
    readonly property real labelWidth: {
        let widest = 0
        for (const mark of marks)
            widest = Math.max(widest, metrics.advanceWidth(mark.label))
        return widest
    }
    readonly property real plotWidth: Math.max(0, width - axisWidth)
    readonly property real plotTop: marks.length > 0 ? 6 : 1
    readonly property real plotHeight: Math.max(0, height - plotTop - (marks.length > 0 ? 6 : 1))

    function xAt(i) {
        // Categories sit in the middle of equal bands, as a chart places them.
        const band = chart.plotWidth / Math.max(1, chart.points.length)
        return band * (i + 0.5)
    }
    function yAt(value) {
        const top = chart.ceiling > 0 ? chart.ceiling : 1
        return chart.plotTop + chart.plotHeight * (1 - Math.max(0, Math.min(value, top)) / top)
    }
    readonly property var linePath: {
        const path = []
        for (let i = 0; i < points.length; ++i)
            path.push(Qt.point(xAt(i), yAt(points[i].value)))
        return path
    }
    readonly property var areaPath: {
        if (linePath.length === 0)
            return []
        const base = yAt(0)
        const path = [Qt.point(linePath[0].x, base)]
        for (const p of linePath)
            path.push(p)
        path.push(Qt.point(linePath[linePath.length - 1].x, base))
        return path
    }

    FontMetrics { id: metrics; font: Theme.hvCaption }

    Repeater {
        objectName: "gridLines"
        model: chart.marks
        delegate: Item {
            required property var modelData
            width: chart.width
            height: 1
            y: chart.yAt(modelData.value)
            Rectangle { width: chart.plotWidth; height: 1; color: Theme.alpha(Theme.label, 0.06) }
            Text {
                x: chart.plotWidth + 6
                anchors.verticalCenter: parent.verticalCenter
                text: modelData.label
                font: Theme.hvCaption
                color: Theme.secondaryLabel
            }
        }
    }

    Shape {
        objectName: "plot"
        width: chart.plotWidth
        height: chart.height
        visible: chart.points.length > 0
        ShapePath {
            strokeWidth: -1
            strokeColor: "transparent"
            fillGradient: LinearGradient {
                x1: 0; y1: chart.plotTop
                x2: 0; y2: chart.plotTop + chart.plotHeight
                GradientStop { position: 0; color: Theme.alpha(chart.accent, chart.fillTopOpacity) }
                GradientStop { position: 1; color: Theme.alpha(chart.accent, chart.fillBottomOpacity) }
            }
            PathPolyline { path: chart.areaPath }
        }
        ShapePath {
            strokeWidth: 2
            strokeColor: chart.accent
            fillColor: "transparent"
            capStyle: ShapePath.FlatCap
            joinStyle: ShapePath.MiterJoin
            miterLimit: 10
            PathPolyline { path: chart.linePath }
        }
    }
}
