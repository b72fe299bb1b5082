import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Tasks

// The brain-dump panel's content: a capture field, the staged tasks with
// their checklists, and the send footer.
Rectangle {
    id: root
    required property var store
    color: Theme.hvBackground

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // The header moves the panel: the window manager takes the drag.
        Text {
            Layout.fillWidth: true
            Layout.margins: 16; Layout.bottomMargin: 8
            text: "Brain Dump"; font: Theme.font(17, Font.Bold); color: Theme.label
            DragHandler {
                target: null
                onActiveChanged: if (active && root.Window.window) root.Window.window.startSystemMove()
            }
        }
        HVTextField {
            Layout.fillWidth: true
            Layout.leftMargin: 16; Layout.rightMargin: 16
            placeholderText: "What's on your mind? Press Return to capture"
            onAccepted: { root.store.capture(text); text = "" }
        }

        ListView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.topMargin: 12
            clip: true
            spacing: 8
            model: root.store.stagedTasks
            delegate: HVGlassCard {
                id: taskCard
                required property var modelData
                x: 16
                width: ListView.view.width - 32
                cornerRadius: 10
                implicitHeight: taskColumn.implicitHeight + 20
                ColumnLayout {
                    id: taskColumn
                    anchors { left: parent.left; right: parent.right; top: parent.top; margins: 10 }
                    spacing: 6
                    RowLayout {
                        spacing: 8
                        HVIconButton { symbol: taskCard.modelData.isAgent ? "cpu" : "person"; symbolColor: Theme.secondaryLabel
                            onClicked: root.store.switchPerformer(taskCard.modelData.id) }
                        Text { Layout.fillWidth: true; text: taskCard.modelData.title; textFormat: Text.PlainText; wrapMode: Text.Wrap; font: Theme.hvBody; color: Theme.label }
                        Text { visible: taskCard.modelData.isSent; text: "Sent"; font: Theme.font(11, Font.DemiBold); color: Theme.hvSuccess }
                    }
                    Text { visible: taskCard.modelData.error !== ""; Layout.fillWidth: true; text: taskCard.modelData.error; textFormat: Text.PlainText
                           wrapMode: Text.Wrap; font: Theme.hvCaption; color: Theme.hvDanger }
                    Repeater {
                        model: taskCard.modelData.items
                        Row {
                            required property var modelData
                            leftPadding: 28
                            spacing: 6
                            HVIcon { name: "circle"; size: 10; color: Theme.secondaryLabel; anchors.verticalCenter: parent.verticalCenter }
                            Text { text: parent.modelData.title; textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.label }
                        }
                    }
                    HVTextField {
                        Layout.fillWidth: true
                        Layout.leftMargin: 28
                        placeholderText: "Add checklist item…"
                        font: Theme.hvCaption
                        onAccepted: { root.store.captureItem(taskCard.modelData.id, text); text = "" }
                    }
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            visible: root.store.justSent || (root.store.stagedTasks.length > 0 && !root.store.isFooterDismissed)
            HVIcon { visible: root.store.justSent; name: "checkmark.circle.fill"; size: 14; color: Theme.hvSuccess }
            Text { text: root.store.justSent ? "Sent to " + root.store.selectedProjectName + "!" : root.store.selectedProjectName
                   textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.secondaryLabel }
            Item { Layout.fillWidth: true }
            HVIconButton { visible: !root.store.justSent; symbol: "xmark"; symbolColor: Theme.secondaryLabel
                onClicked: root.store.hideFooter() }
            HVButton {
                visible: !root.store.justSent
                title: root.store.isSending ? "Saving…" : root.store.sendLabel
                variant: "primary"
                isLoading: root.store.isSending
                enabled: root.store.stagedTasks.length > 0 && !root.store.isSending
                onClicked: root.store.sendAll()
            }
        }
    }
}
