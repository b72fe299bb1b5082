import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Tasks
import Pellory.State

// One board column: coloured header, its cards, a quick add at its foot; a
// drop target for cards.
HVGlassCard {
    id: root
    required property var column
    property var viewModel: null
    property bool isTargeted: false
    readonly property color columnColor: AppStyle.initHex(column.colorHex)

    cornerRadius: 12
    width: 280
    implicitHeight: Math.max(400, body.implicitHeight)
    opacity: column.isHidden ? 0.55 : 1
    scale: isTargeted ? 1.01 : 1
    Behavior on scale { SpringAnimation { spring: 4; damping: 0.85 } }

    ColumnLayout {
        id: body
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 12
            Layout.topMargin: 8
            Layout.bottomMargin: 8
            spacing: 8
            Rectangle { width: 8; height: 8; radius: 4; color: root.columnColor }
            Text {
                Layout.fillWidth: true
                text: root.column.title
                textFormat: Text.PlainText
                font: Theme.font(14, Font.DemiBold)
                color: Theme.label
                elide: Text.ElideRight
            }
            HVCountBadge { count: root.column.issues.length; badgeColor: root.columnColor }
        }

        ListView {
            id: cards
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumHeight: 60
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            clip: true
            spacing: 8
            model: root.column.issues
            boundsBehavior: Flickable.StopAtBounds
            delegate: KanbanCardView {
                id: card
                required property var modelData
                issue: modelData
                width: ListView.view.width
                isSelected: root.viewModel && root.viewModel.selectedIssueId === modelData.id
                settings: root.viewModel.cardSettings
                viewModel: root.viewModel
                readonly property string dragPayload: modelData.id

                Drag.active: dragHandler.active
                Drag.dragType: Drag.Automatic
                Drag.supportedActions: Qt.MoveAction
                Drag.keys: ["text/plain"]
                Drag.mimeData: ({"text/plain": card.dragPayload})
                DragHandler { id: dragHandler; target: null }
                TapHandler {
                    acceptedButtons: Qt.LeftButton
                    onTapped: root.viewModel.toggleSelection(card.modelData.id)
                }
                TapHandler {
                    acceptedButtons: Qt.RightButton
                    onTapped: menu.popup()
                }
                KanbanIssueMenu { id: menu; issue: card.modelData; viewModel: root.viewModel; card: card }
            }
        }

        KanbanQuickAddView {
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            Layout.topMargin: 4
            Layout.bottomMargin: 12
            columnId: root.column.id
            viewModel: root.viewModel
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: "transparent"
        border.width: 2
        border.color: root.isTargeted ? root.columnColor : "transparent"
    }

    DropArea {
        anchors.fill: parent
        keys: ["text/plain"]
        onEntered: root.isTargeted = true
        onExited: root.isTargeted = false
        onDropped: drop => {
            root.isTargeted = false
            const id = drop.hasText ? drop.text : (drop.source && drop.source.dragPayload !== undefined ? String(drop.source.dragPayload) : "")
            if (id === "") { drop.accepted = false; return }
            root.viewModel.dropIssue(id, root.column.id) ? drop.accept(Qt.MoveAction) : (drop.accepted = false)
        }
    }
}
