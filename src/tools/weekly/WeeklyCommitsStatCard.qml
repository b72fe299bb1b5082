import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Weekly

// This week's commit count at a glance; a click opens the GitHub section.
AbstractButton {
    id: root
    property var connectionId: null
    property var appState
    property WeeklyInsightModel model: WeeklyInsightModel { appState: root.appState ?? null }

    padding: 0
    implicitWidth: 160
    implicitHeight: column.implicitHeight + 24
    onClicked: model.openGitHub()
    Component.onCompleted: model.appear()

    background: HVGlassCard { cornerRadius: 12; shadowRadius: 8 }
    contentItem: Item {
        ColumnLayout {
            id: column
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.margins: 12
            spacing: 4
            RowLayout {
                spacing: 4
                HVIcon { name: "arrow.up.right.square"; size: 11; color: Theme.hvPrimary }
                Text { text: "Commits"; font: Theme.font(11, Font.Medium); color: Theme.secondaryLabel }
            }
            Text {
                objectName: "count"
                text: root.model.statCommitsText
                font: Theme.font(26, Font.Bold)
                color: root.model.statCommitsMuted ? Theme.secondaryLabel : Theme.label
            }
            WeeklyDeltaRow {
                visible: root.model.statCommitDelta !== undefined
                delta: root.model.statCommitDelta
                spacing: 3
                iconSize: 9
                textFont: Theme.font(11)
            }
            RowLayout {
                visible: root.model.statCommitDelta === undefined
                spacing: 3
                Rectangle { width: 5; height: 5; radius: 2.5; color: Theme.alpha(Theme.secondaryLabel, 0.4) }
                Text { text: "this week"; font: Theme.font(11); color: Theme.secondaryLabel }
            }
        }
    }
}
