import QtQuick
import Pellory.Design

// The productivity score as a ring filling clockwise from twelve o'clock,
// with the score in its centre.
Item {
    id: root
    property real fraction: 0
    property string scoreText
    property real lineWidth: 6
    property color trackColor: Theme.alpha(Theme.secondaryLabel, 0.15)
    property int numberSize: 18

    implicitWidth: 64
    implicitHeight: 64

    Canvas {
        id: canvas
        anchors.fill: parent
        property real fraction: root.fraction
        property color track: root.trackColor
        property color arc: Theme.hvPrimary
        onFractionChanged: requestPaint()
        onTrackChanged: requestPaint()
        onArcChanged: requestPaint()
        onWidthChanged: requestPaint()
        onPaint: {
            const ctx = getContext("2d");
            ctx.reset();
            const r = Math.min(width, height) / 2 - root.lineWidth / 2;
            ctx.lineWidth = root.lineWidth;
            ctx.lineCap = "butt";
            ctx.strokeStyle = track;
            ctx.beginPath();
            ctx.arc(width / 2, height / 2, r, 0, 2 * Math.PI);
            ctx.stroke();
            if (fraction > 0) {
                ctx.lineCap = "round";
                ctx.strokeStyle = arc;
                ctx.beginPath();
                ctx.arc(width / 2, height / 2, r, -Math.PI / 2, -Math.PI / 2 + 2 * Math.PI * Math.min(1, fraction));
                ctx.stroke();
            }
        }
    }
    Text {
        objectName: "scoreText"
        anchors.centerIn: parent
        text: root.scoreText
        font: Theme.font(root.numberSize, Font.Bold)
        color: Theme.label
    }
}
