import QtQuick
import QtQuick.Layouts
import QtQuick.Shapes
import Pellory.Design
import Pellory.Focus

// The timer card: the dial with the time and the phase, and the buttons of
// the current phase.
HVGlassCard {
    id: root
    required property FocusModeViewModel viewModel
    readonly property string state_: viewModel.timerState
    readonly property string phase: state_ === "running" ? "Focus"
                                  : state_ === "paused" ? "Paused"
                                  : state_ === "onBreak" ? "Break" : "Ready"
    readonly property color dialColor: state_ === "paused" ? Theme.hvWarning
                                     : state_ === "onBreak" ? Theme.hvSuccess : Theme.hvPrimary
    property real shownProgress: viewModel.progress
    Behavior on shownProgress { NumberAnimation { duration: 1000; easing.type: Easing.Linear } }

    cornerRadius: 12
    shadowRadius: 8
    implicitWidth: column.implicitWidth + 64
    implicitHeight: column.implicitHeight + 64

    ColumnLayout {
        id: column
        anchors.centerIn: parent
        spacing: 16

        Item {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 200
            implicitHeight: 200
            Shape {
                anchors.fill: parent
                antialiasing: true
                layer.enabled: true
                layer.samples: 4
                ShapePath {
                    strokeColor: Theme.alpha("white", 0.08)
                    strokeWidth: 10
                    fillColor: "transparent"
                    PathAngleArc {
                        centerX: 100; centerY: 100
                        radiusX: 95; radiusY: 95
                        startAngle: 0
                        sweepAngle: 360
                    }
                }
                ShapePath {
                    objectName: "progressArc"
                    strokeColor: root.shownProgress > 0 ? root.dialColor : "transparent"
                    strokeWidth: 10
                    capStyle: ShapePath.RoundCap
                    fillColor: "transparent"
                    PathAngleArc {
                        centerX: 100; centerY: 100
                        radiusX: 95; radiusY: 95
                        startAngle: -90
                        sweepAngle: 360 * Math.max(0, Math.min(1, root.shownProgress))
                    }
                }
            }
            Column {
                anchors.centerIn: parent
                spacing: 4
                Text {
                    objectName: "timeText"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: root.viewModel.timeString
                    font.pixelSize: 46
                    font.weight: Font.Light
                    color: Theme.label
                }
                Text {
                    objectName: "phaseText"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: root.phase.toUpperCase()
                    font.pixelSize: Theme.hvCaption.pixelSize > 0 ? Theme.hvCaption.pixelSize : 11
                    font.family: Theme.hvCaption.family
                    font.letterSpacing: 1.5
                    color: Theme.secondaryLabel
                }
            }
        }

        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: 12
            HVButton {
                objectName: "startButton"
                visible: root.state_ === "idle"
                title: "Start Focus"
                iconName: "play.fill"
                variant: "primary"
                onClicked: root.viewModel.start()
            }
            HVButton {
                objectName: "pauseButton"
                visible: root.state_ === "running"
                title: "Pause"
                iconName: "pause.fill"
                variant: "secondary"
                onClicked: root.viewModel.pause()
            }
            HVButton {
                objectName: "resumeButton"
                visible: root.state_ === "paused"
                title: "Resume"
                iconName: "play.fill"
                variant: "primary"
                onClicked: root.viewModel.resume()
            }
            HVButton {
                objectName: "skipButton"
                visible: root.state_ === "onBreak"
                title: "Skip Break"
                iconName: "forward.fill"
                variant: "secondary"
                onClicked: root.viewModel.skipBreak()
            }
            HVButton {
                objectName: "stopButton"
                visible: root.state_ !== "idle"
                title: "Stop"
                iconName: "stop.fill"
                variant: "ghost"
                onClicked: root.viewModel.stop()
            }
        }
    }
}
