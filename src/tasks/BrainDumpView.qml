import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Tasks

// The brain-dump panel's content: the project picker, a capture field, the
// staged tasks with their checklists (items drag between tasks), and the
// send footer.
Rectangle {
    id: root
    required property var store
    // The task whose "Add item…" field holds the keyboard focus; "" for none.
    property string checklistFocus: ""
    readonly property color agentColor: Qt.rgba(0.67, 0.33, 0.97, 1)
    readonly property bool footerShown: root.store.justSent || (root.store.stagedTasks.length > 0 && !root.store.isFooterDismissed)
    color: Theme.hvBackground

    Component.onCompleted: captureField.forceActiveFocus()

    // Two icons, the current performer lit; the dim one switches.
    component PerformerToggle: Row {
        id: toggle
        property bool isAgent: false
        signal toggled()
        spacing: 5
        HVIconButton {
            objectName: "humanButton"
            symbol: "person.fill"; symbolSize: 11
            symbolColor: toggle.isAgent ? Theme.alpha(Theme.label, 0.2) : Theme.hvPrimary
            toolTip: "Assign to human"
            onClicked: if (toggle.isAgent) toggle.toggled()
        }
        HVIconButton {
            objectName: "agentButton"
            symbol: "sparkles"; symbolSize: 11
            symbolColor: toggle.isAgent ? root.agentColor : Theme.alpha(Theme.label, 0.2)
            toolTip: "Assign to agent"
            onClicked: if (!toggle.isAgent) toggle.toggled()
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // The header moves the panel: the window manager takes the drag.
        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: false
            Layout.leftMargin: 16; Layout.rightMargin: 16; Layout.topMargin: 16; Layout.bottomMargin: 12
            spacing: 12
            ColumnLayout {
                spacing: 2
                Text { text: "Brain Dump"; font: Theme.hvHeadline; color: Theme.label }
                Text { text: "capture now, sort later"; font: Theme.hvCaption; color: Theme.secondaryLabel }
            }
            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true
                DragHandler {
                    target: null
                    onActiveChanged: if (active && root.Window.window) root.Window.window.startSystemMove()
                }
            }
            HVPopupChoice {
                id: projectPicker
                objectName: "projectPicker"
                Layout.preferredWidth: 110
                readonly property var ids: [""].concat(root.store.projectChoices.map(p => p.id))
                model: ["Unassigned"].concat(root.store.projectChoices.map(p => p.name))
                currentIndex: Math.max(0, ids.indexOf(root.store.selectedProjectId))
                onActivated: index => root.store.selectedProjectId = ids[index]
            }
        }
        Rectangle { Layout.fillWidth: true; height: 1; color: Theme.alpha(Theme.separator, 0.15) }

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16; Layout.rightMargin: 16; Layout.topMargin: 12; Layout.bottomMargin: 12
            spacing: 8
            HVIcon { name: "plus.circle.fill"; size: 16; color: Theme.hvPrimary }
            TextField {
                id: captureField
                objectName: "captureField"
                Layout.fillWidth: true
                placeholderText: "What's on your mind?"
                placeholderTextColor: Theme.tertiaryLabel
                font: Theme.hvBody
                color: Theme.label
                background: null
                padding: 0
                // Blank text adds nothing; the field is emptied and keeps the focus either way.
                onAccepted: {
                    const typed = text
                    text = ""
                    root.store.capture(typed)
                    forceActiveFocus()
                }
            }
        }
        Rectangle { Layout.fillWidth: true; height: 1; color: Theme.alpha(Theme.separator, 0.1) }

        ListView {
            id: taskList
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: root.store.stagedTasks
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
            delegate: Item {
                id: taskRow
                required property var modelData
                readonly property string taskId: modelData.id
                width: ListView.view.width
                implicitHeight: rowColumn.implicitHeight + 1
                height: implicitHeight

                DropArea {
                    id: drop
                    objectName: "taskDrop"
                    anchors.fill: parent
                    keys: ["text/plain"]
                    onDropped: dropped => {
                        root.store.dropText(dropped.text, taskRow.taskId)
                        dropped.accept()
                    }
                }
                Rectangle {
                    anchors.fill: parent
                    color: drop.containsDrag ? Theme.alpha(Theme.hvPrimary, 0.07) : Theme.alpha(Theme.hvPrimary, 0)
                    Behavior on color { ColorAnimation { duration: 150; easing.type: Easing.OutCubic } }
                }

                ColumnLayout {
                    id: rowColumn
                    width: parent.width
                    spacing: 0

                    RowLayout {
                        Layout.fillWidth: true
                        Layout.leftMargin: 16; Layout.rightMargin: 16; Layout.topMargin: 11; Layout.bottomMargin: 11
                        spacing: 8
                        HVIconButton {
                            objectName: "expandButton"
                            Layout.preferredWidth: 12
                            symbol: taskRow.modelData.isExpanded ? "chevron.down" : "chevron.right"
                            symbolSize: 10
                            symbolColor: Theme.tertiaryLabel
                            // The store's change rebuilds this row: keep what the handler needs first.
                            onClicked: {
                                const panel = root
                                const id = taskRow.taskId
                                if (panel.store.toggleExpanded(id)) {
                                    panel.checklistFocus = ""
                                    panel.checklistFocus = id
                                }
                            }
                        }
                        Text {
                            Layout.fillWidth: true
                            text: taskRow.modelData.title
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            font: Theme.hvBody
                            color: Theme.label
                        }
                        Text { visible: taskRow.modelData.isSent; text: "Sent"; font: Theme.font(11, Font.DemiBold); color: Theme.hvSuccess }
                        Text {
                            visible: taskRow.modelData.items.length > 0
                            text: taskRow.modelData.items.length
                            font.family: Theme.hvCaption.family
                            font.pixelSize: Theme.hvCaption.pixelSize
                            color: Theme.secondaryLabel
                        }
                        PerformerToggle {
                            isAgent: taskRow.modelData.isAgent
                            onToggled: root.store.switchPerformer(taskRow.taskId)
                        }
                    }
                    Text {
                        visible: taskRow.modelData.error !== ""
                        Layout.fillWidth: true
                        Layout.leftMargin: 36; Layout.rightMargin: 16; Layout.bottomMargin: 8
                        text: taskRow.modelData.error
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Theme.hvCaption
                        color: Theme.hvDanger
                    }

                    Rectangle {
                        visible: taskRow.modelData.isExpanded
                        Layout.fillWidth: true
                        implicitHeight: checklist.implicitHeight
                        color: Theme.alpha(Theme.label, 0.04)
                        ColumnLayout {
                            id: checklist
                            width: parent.width
                            spacing: 0
                            Repeater {
                                model: taskRow.modelData.items
                                Item {
                                    id: itemRow
                                    required property var modelData
                                    Layout.fillWidth: true
                                    implicitHeight: itemLine.implicitHeight + 12
                                    // Dragging the row hands its payload to whatever row it is dropped on.
                                    Drag.active: itemDrag.active
                                    Drag.dragType: Drag.Automatic
                                    Drag.supportedActions: Qt.MoveAction
                                    Drag.mimeData: ({"text/plain": itemRow.modelData.payload})
                                    DragHandler { id: itemDrag; target: null }
                                    RowLayout {
                                        id: itemLine
                                        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; leftMargin: 16; rightMargin: 16 }
                                        spacing: 8
                                        HVIcon {
                                            Layout.preferredWidth: 12
                                            name: "line.3.horizontal"
                                            size: 9
                                            color: Theme.alpha(Theme.label, grip.hovered ? 0.5 : 0.15)
                                            HoverHandler { id: grip }
                                        }
                                        Text {
                                            Layout.fillWidth: true
                                            text: itemRow.modelData.title
                                            textFormat: Text.PlainText
                                            wrapMode: Text.Wrap
                                            maximumLineCount: 2
                                            elide: Text.ElideRight
                                            font: Theme.hvSubheadline
                                            color: Theme.label
                                        }
                                        PerformerToggle {
                                            isAgent: itemRow.modelData.isAgent
                                            onToggled: root.store.switchItemPerformer(taskRow.taskId, itemRow.modelData.id)
                                        }
                                    }
                                }
                            }
                            RowLayout {
                                Layout.fillWidth: true
                                Layout.leftMargin: 16; Layout.rightMargin: 16; Layout.topMargin: 8; Layout.bottomMargin: 8
                                spacing: 8
                                Item { Layout.preferredWidth: 12; height: 1 }
                                HVIcon { name: "plus"; size: 10; color: Theme.alpha(Theme.label, 0.25) }
                                TextField {
                                    id: draftField
                                    objectName: "itemField"
                                    Layout.fillWidth: true
                                    placeholderText: "Add item…"
                                    placeholderTextColor: Theme.tertiaryLabel
                                    text: taskRow.modelData.draft
                                    onTextEdited: root.store.setChecklistDraft(taskRow.taskId, text)
                                    font: Theme.hvSubheadline
                                    color: Theme.label
                                    background: null
                                    padding: 0
                                    function takeFocus() { if (visible && root.checklistFocus === taskRow.taskId) forceActiveFocus() }
                                    Component.onCompleted: Qt.callLater(draftField.takeFocus)
                                    // The rebuilt row's field takes the focus back for the next item.
                                    onAccepted: {
                                        const panel = root
                                        const id = taskRow.taskId
                                        const typed = text
                                        text = ""
                                        panel.store.captureItem(id, typed)
                                        panel.checklistFocus = ""
                                        panel.checklistFocus = id
                                    }
                                    Connections {
                                        target: root
                                        function onChecklistFocusChanged() { draftField.takeFocus() }
                                    }
                                }
                                Item { Layout.preferredWidth: 52; height: 1 }
                            }
                        }
                    }
                    Rectangle { Layout.fillWidth: true; Layout.leftMargin: 16; height: 1; color: Theme.alpha(Theme.separator, 0.08) }
                }
            }
        }

        // The footer rises from the bottom edge and fades in; it leaves the same way.
        Item {
            id: footerHost
            objectName: "footer"
            Layout.fillWidth: true
            Layout.preferredHeight: root.footerShown ? footer.implicitHeight : 0
            opacity: root.footerShown ? 1 : 0
            visible: root.footerShown || opacity > 0
            clip: true
            Behavior on Layout.preferredHeight { SpringAnimation { spring: 4.2; damping: 0.82; epsilon: 0.5 } }
            Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }

        ColumnLayout {
            id: footer
            width: parent.width
            spacing: 0
            Rectangle { Layout.fillWidth: true; height: 1; color: Theme.alpha(Theme.separator, 0.2) }
            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 16; Layout.rightMargin: 16; Layout.topMargin: 12
                Layout.bottomMargin: root.store.justSent ? 12 : 8
                spacing: 8
                HVIcon {
                    name: root.store.justSent ? "checkmark.circle.fill" : "bolt.fill"
                    size: 13
                    color: root.store.justSent ? Theme.hvSuccess : "#FFCC00"
                    Behavior on color { ColorAnimation { duration: 200 } }
                }
                ColumnLayout {
                    spacing: 2
                    Text {
                        readonly property int count: root.store.stagedTasks.length
                        text: root.store.justSent ? "Sent to " + root.store.selectedProjectName + "!"
                                                  : count + " task" + (count === 1 ? "" : "s") + " staged"
                        textFormat: Text.PlainText
                        font: Theme.font(12, Font.DemiBold)
                        color: root.store.justSent ? Theme.hvSuccess : Theme.label
                    }
                    Text {
                        visible: !root.store.justSent
                        text: "Ready to send → " + root.store.selectedProjectName
                        textFormat: Text.PlainText
                        font: Theme.font(10)
                        color: Theme.secondaryLabel
                    }
                }
                Item { Layout.fillWidth: true }
                HVIconButton {
                    visible: !root.store.justSent
                    symbol: "xmark"; symbolSize: 10
                    symbolColor: Theme.tertiaryLabel
                    toolTip: "Dismiss (tasks stay)"
                    onClicked: root.store.hideFooter()
                }
            }
            AbstractButton {
                id: sendButton
                objectName: "sendButton"
                visible: !root.store.justSent
                Layout.fillWidth: true
                Layout.leftMargin: 16; Layout.rightMargin: 16; Layout.bottomMargin: 12
                implicitHeight: sendLabel.implicitHeight + 18
                enabled: !root.store.isSending
                background: Rectangle {
                    radius: 8
                    color: Theme.alpha("#FFCC00", root.store.isSending ? 0.08 : 0.14)
                    border.width: 0.5
                    border.color: Theme.alpha("#FFCC00", 0.3)
                }
                contentItem: Item {
                    Row {
                        anchors.centerIn: parent
                        spacing: 8
                        HVSpinner { visible: root.store.isSending; scale: 0.65; anchors.verticalCenter: parent.verticalCenter }
                        Text {
                            id: sendLabel
                            text: root.store.isSending ? "Saving…" : root.store.sendLabel
                            textFormat: Text.PlainText
                            font: Theme.font(12, Font.DemiBold)
                            color: "#FFCC00"
                        }
                    }
                }
                onClicked: root.store.sendAll()
            }
        }
        }
    }
}
