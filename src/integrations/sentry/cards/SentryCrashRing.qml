import QtQuick
import QtQuick.Shapes
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Sentry.Cards

// One crash-free rate as a ring from the top, clockwise, with its figure and label.
ColumnLayout {
    id: ring
    property string label
    property string icon
    // {valueText, tone, fraction}
    property var value: ({ valueText: "\u2014", tone: "secondary", fraction: 0 })
    readonly property color tone: palette_.of(value.tone)
    property real shownFraction: value.fraction
    spacing: 4

    Behavior on shownFraction { NumberAnimation { duration: 600; easing.type: Easing.OutCubic } }
    SentryCardTone { id: palette_ }

    Item {
        Layout.alignment: Qt.AlignHCenter
        implicitWidth: 44
        implicitHeight: 44
        Shape {
            anchors.fill: parent
            antialiasing: true
            layer.enabled: true
            layer.samples: 4
            ShapePath {
                strokeColor: Theme.alpha(Theme.label, 0.08)
                strokeWidth: 5
                fillColor: "transparent"
                capStyle: ShapePath.FlatCap
                PathAngleArc { centerX: 22; centerY: 22; radiusX: 19.5; radiusY: 19.5; startAngle: 0; sweepAngle: 360 }
            }
            ShapePath {
                objectName: "arc"
                strokeColor: ring.shownFraction > 0 ? ring.tone : "transparent"
                strokeWidth: 5
                fillColor: "transparent"
                capStyle: ShapePath.RoundCap
                PathAngleArc {
                    centerX: 22; centerY: 22; radiusX: 19.5; radiusY: 19.5
                    startAngle: -90
                    sweepAngle: 360 * ring.shownFraction
                }
            }
        }
        HVIcon { anchors.centerIn: parent; name: ring.icon; size: 10; color: ring.tone }
    }
    Text {
        objectName: "rate"
        Layout.alignment: Qt.AlignHCenter
        text: ring.value.valueText
        font: Theme.font(11, Font.Bold)
        color: ring.tone
    }
    Text {
        Layout.alignment: Qt.AlignHCenter
        text: ring.label
        font: Theme.font(10)
        color: Theme.secondaryLabel
    }
}
