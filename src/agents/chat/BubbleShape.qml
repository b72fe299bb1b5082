import QtQuick
import QtQuick.Shapes

// A chat bubble's outline: round corners of 16, with the corner on the
// speaker's side pulled in by 4 (the user's bottom-right raised, the agent's
// bottom-left moved in).
Shape {
    id: root
    property bool isUser: false
    property color fillColor: "transparent"
    readonly property real r: Math.min(16, width / 2, height / 2)

    antialiasing: true

    ShapePath {
        fillColor: root.fillColor
        strokeWidth: -1
        startX: root.r
        startY: 0
        PathLine { x: root.width - root.r; y: 0 }
        PathArc { x: root.width; y: root.r; radiusX: root.r; radiusY: root.r }
        // Right edge and bottom-right corner.
        PathLine { x: root.width; y: root.height - (root.isUser ? root.r + 4 : root.r) }
        PathArc {
            x: root.width - root.r
            y: root.isUser ? root.height - 4 : root.height
            radiusX: root.r; radiusY: root.r
        }
        // Bottom edge and bottom-left corner.
        PathLine { x: root.isUser ? root.r : root.r + 4; y: root.height }
        PathArc {
            x: root.isUser ? 0 : 4
            y: root.height - root.r
            radiusX: root.r; radiusY: root.r
        }
        PathLine { x: 0; y: root.r }
        PathArc { x: root.r; y: 0; radiusX: root.r; radiusY: root.r }
    }
}
