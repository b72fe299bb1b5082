import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Shell

// Stands in for the start-up splash until the window frame's own arrives:
// the progress of the coordinator and its newest log lines.
Rectangle {
    id: root
    property StartupCoordinator coordinator
    signal retry()

    color: Theme.hvBackground

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 80, 420)
        spacing: 14

        Image {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 88
            Layout.preferredHeight: 88
            source: Images.source("radar-icon-128")
            sourceSize: Qt.size(176, 176)
            smooth: true
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            text: "Pellory"
            font: Theme.font(26, Font.Bold)
            color: Theme.label
        }
        Rectangle {
            objectName: "progressTrack"
            Layout.fillWidth: true
            Layout.preferredHeight: 4
            radius: 2
            color: Theme.overlay(0.08)
            Rectangle {
                width: parent.width * (root.coordinator ? root.coordinator.progress : 0)
                height: parent.height
                radius: 2
                color: Theme.hvPrimary
                Behavior on width { NumberAnimation { duration: 400; easing.type: Easing.OutCubic } }
            }
        }
        ListView {
            objectName: "log"
            Layout.fillWidth: true
            Layout.preferredHeight: 150
            interactive: false
            clip: true
            model: root.coordinator ? root.coordinator.logModel : null
            spacing: 4
            onCountChanged: positionViewAtEnd()
            delegate: RowLayout {
                required property string text
                required property string glyph
                required property int kind
                width: ListView.view.width
                spacing: 8
                Text {
                    text: glyph
                    font: Theme.hvMonoCaption
                    color: kind === 1 ? Theme.hvWarning : Theme.secondaryLabel
                }
                Text {
                    Layout.fillWidth: true
                    text: parent.text
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Theme.hvMonoCaption
                    color: kind === 1 ? Theme.hvWarning : Theme.secondaryLabel
                }
            }
        }
    }
}
