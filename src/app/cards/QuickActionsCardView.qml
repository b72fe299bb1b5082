import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.App

// Four shortcuts: three sections and a new local task.
Item {
    id: root
    property string connectionId
    property var appState
    property bool showNewTask: false
    property QuickActionsModel model: QuickActionsModel { appState: root.appState ?? null }

    implicitWidth: 360
    implicitHeight: column.implicitHeight + 24

    HVGlassCard { anchors.fill: parent; cornerRadius: 12; shadowRadius: 8 }
    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 12
        spacing: 8
        HVSectionHeader {
            Layout.fillWidth: true
            Layout.leftMargin: -16
            Layout.rightMargin: -16
            Layout.topMargin: -12
            title: "Quick Actions"
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            ActionButton { title: "Deploy"; symbol: "arrow.up.circle"; tint: Theme.hvSuccess; onActivated: root.model.selectSection("deploymentRadar") }
            ActionButton { title: "Issue"; symbol: "plus.circle"; tint: Theme.hvPrimary; onActivated: root.model.selectSection("github") }
            ActionButton { objectName: "taskButton"; title: "Task"; symbol: "text.badge.plus"; tint: Theme.hvWarning; onActivated: root.showNewTask = true }
            ActionButton { title: "Agent"; symbol: "terminal"; tint: Theme.hvSecondary; onActivated: root.model.selectSection("vuvuzeriHub") }
        }
    }

    // The new-task sheet: made afresh each time it opens.
    Popup {
        objectName: "newTaskSheet"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        visible: root.showNewTask
        onClosed: root.showNewTask = false
        padding: 0
        background: Rectangle { radius: 12; color: Theme.sheetBackground; border.width: 0.5; border.color: Theme.hairline }
        contentItem: Loader {
            active: root.showNewTask
            source: "qrc:/Pellory/Tasks/Pm/NewTaskSheet.qml"
            onLoaded: item.closeRequested.connect(function() { root.showNewTask = false })
        }
    }

    component ActionButton: AbstractButton {
        id: action
        property string title
        property string symbol
        property color tint
        signal activated()
        Layout.fillWidth: true
        padding: 0
        implicitHeight: actionColumn.implicitHeight + 16
        onClicked: activated()
        background: Rectangle { radius: 8; color: Theme.alpha(action.tint, 0.08) }
        contentItem: Item {
            ColumnLayout {
                id: actionColumn
                anchors.centerIn: parent
                spacing: 4
                HVIcon { Layout.alignment: Qt.AlignHCenter; name: action.symbol; size: 18; color: action.tint }
                Text { Layout.alignment: Qt.AlignHCenter; text: action.title; textFormat: Text.PlainText; font: Theme.font(10, Font.Medium); color: Theme.secondaryLabel }
            }
        }
    }
}
