import QtQuick
import QtQuick.Layouts
import Pellory.Design

// A task the engine is working on: how long it has waited, the tools it runs,
// and an activity bar that sweeps across once every 20 seconds.
Rectangle {
    id: root
    required property string title
    required property string projectName
    required property string status
    required property string executingTools
    required property var startedAt
    // The list the card comes from; it words the elapsed time.
    property var listModel: null
    property int tick: 0
    property date now: new Date()

    readonly property bool toolsRunning: status === "toolsRunning"
    // Read again whenever `now` moves on.
    readonly property string elapsedSuffix: listModel ? (now, listModel.elapsedSuffixFor(startedAt)) : ""
    readonly property color orange: "#ff9500"

    implicitHeight: column.implicitHeight + 24
    radius: 8
    color: Theme.alpha(Theme.hvWarning, 0.05)
    border.width: 1
    border.color: Theme.alpha(Theme.hvWarning, 0.2)

    Timer {
        interval: 1000
        repeat: true
        running: root.status === "running" || root.status === "toolsRunning"
        onTriggered: {
            root.tick += 1
            root.now = new Date()
        }
    }

    ColumnLayout {
        id: column
        x: 12
        y: 12
        width: root.width - 24
        spacing: 8
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            HVIcon {
                visible: root.toolsRunning
                name: "wrench.and.screwdriver.fill"
                size: 12
                color: root.orange
            }
            HVSpinner {
                visible: !root.toolsRunning
                implicitWidth: 14
                implicitHeight: 14
                color: Theme.hvWarning
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    Layout.fillWidth: true
                    text: root.title
                    textFormat: Text.PlainText
                    font: Theme.hvBody
                    color: Theme.label
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                Text {
                    objectName: "statusLine"
                    Layout.fillWidth: true
                    text: root.toolsRunning && root.executingTools.length > 0
                          ? "Running tools: " + root.executingTools
                          : "Awaiting batch result" + root.elapsedSuffix
                    textFormat: Text.PlainText
                    font: Theme.hvCaption
                    color: root.toolsRunning && root.executingTools.length > 0 ? root.orange : Theme.secondaryLabel
                    elide: Text.ElideRight
                }
            }
            Rectangle {
                visible: root.projectName.length > 0
                implicitWidth: projectText.implicitWidth + 10
                implicitHeight: projectText.implicitHeight + 4
                radius: 4
                color: Theme.overlay(0.06)
                Text {
                    id: projectText
                    anchors.centerIn: parent
                    text: root.projectName
                    textFormat: Text.PlainText
                    font: Theme.font(9)
                    color: Theme.tertiaryLabel
                }
            }
        }
        Rectangle {
            id: track
            Layout.fillWidth: true
            implicitHeight: 4
            radius: 2
            color: Theme.alpha(Theme.hvWarning, 0.15)
            clip: true
            Rectangle {
                width: track.width * 0.35
                height: 4
                radius: 2
                x: (root.tick % 20) * track.width / 20 * 1.5 - 0.15 * track.width
                Behavior on x { NumberAnimation { duration: 1000; easing.type: Easing.Linear } }
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: Theme.alpha(Theme.hvWarning, 0.3) }
                    GradientStop { position: 0.5; color: Theme.hvWarning }
                    GradientStop { position: 1; color: Theme.alpha(Theme.hvWarning, 0.3) }
                }
            }
        }
    }
}
