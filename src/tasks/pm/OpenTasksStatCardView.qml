import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Tasks.Pm

// Open local tasks and how many are in progress, read each time the card is
// shown; a click anywhere opens project management.
AbstractButton {
    id: root
    property var connectionId: null
    property var appState
    property OpenTasksStatModel model: OpenTasksStatModel { appState: root.appState ?? null }

    padding: 0
    implicitWidth: 160
    implicitHeight: column.implicitHeight + 24
    onClicked: model.openProjectManagement()
    onVisibleChanged: if (visible) model.loadCounts()
    Component.onCompleted: if (visible) model.loadCounts()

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
                HVIcon { name: "checklist"; size: 11; color: Theme.hvWarning }
                Text { text: "Open Tasks"; font: Theme.font(11, Font.Medium); color: Theme.secondaryLabel }
            }
            Text {
                objectName: "count"
                text: root.model.openCount
                font: Theme.font(26, Font.Bold)
                color: root.model.openCount === 0 ? Theme.secondaryLabel : Theme.label
            }
            RowLayout {
                spacing: 3
                Rectangle { width: 5; height: 5; radius: 2.5; color: Theme.hvPrimary }
                Text {
                    objectName: "inProgress"
                    text: root.model.inProgressCount + " in progress"
                    font: Theme.font(11)
                    color: Theme.secondaryLabel
                }
            }
        }
    }
}
