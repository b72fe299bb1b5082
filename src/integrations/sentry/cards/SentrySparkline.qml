import QtQuick
import QtQuick.Shapes

// A series as one line of straight segments through the given points.
Shape {
    id: line
    property var points: []
    property color color
    ShapePath {
        strokeColor: line.color
        strokeWidth: 1.2
        fillColor: "transparent"
        capStyle: ShapePath.FlatCap
        joinStyle: ShapePath.MiterJoin
        miterLimit: 10
        PathPolyline { path: line.points }
    }
}
