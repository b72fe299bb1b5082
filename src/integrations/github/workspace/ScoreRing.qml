import QtQuick
import QtQuick.Shapes
import Pellory.Design

// A score out of 100 as a ring filled clockwise from the top, the number in
// the middle.
Item {
    id: root
    property int score: 0
    property color color: Theme.hvSuccess
    // Animated separately so a new score sweeps the arc.
    property real shownFraction: Math.max(0, Math.min(1, score / 100))
    Behavior on shownFraction { NumberAnimation { duration: 800; easing.type: Easing.OutCubic } }

    implicitWidth: 100
    implicitHeight: 100

    Shape {
        anchors.fill: parent
        antialiasing: true
        layer.enabled: true
        layer.samples: 4
        ShapePath {
            objectName: "track"
            strokeColor: Theme.alpha(root.color, 0.15)
            strokeWidth: 10
            fillColor: "transparent"
            PathAngleArc {
                centerX: root.width / 2
                centerY: root.height / 2
                radiusX: Math.min(root.width, root.height) / 2 - 5
                radiusY: radiusX
                startAngle: 0
                sweepAngle: 360
            }
        }
        ShapePath {
            objectName: "arc"
            strokeColor: root.color
            strokeWidth: 10
            capStyle: ShapePath.RoundCap
            fillColor: "transparent"
            PathAngleArc {
                centerX: root.width / 2
                centerY: root.height / 2
                radiusX: Math.min(root.width, root.height) / 2 - 5
                radiusY: radiusX
                startAngle: -90
                sweepAngle: 360 * root.shownFraction
            }
        }
    }
    Column {
        anchors.centerIn: parent
        spacing: 0
        Text {
            objectName: "scoreText"
            anchors.horizontalCenter: parent.horizontalCenter
            text: String(root.score)
            font: Theme.font(24, Font.Bold)
            color: root.color
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "/ 100"
            font: Theme.font(10)
            color: Theme.tertiaryLabel
        }
    }
}
