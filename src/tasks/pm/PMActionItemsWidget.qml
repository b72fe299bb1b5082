import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Pellory.Design

// The "Action Items" card: up to eight tiles of what needs attention now,
// a count of the rest, and a shortcut to the approvals when any wait.
HVGlassCard {
    id: root
    // { id, title, kind ("overdueTask", "blockedTask", "pendingApproval", "overdueGoal"), dueDate (optional) }
    property var actionItems: []
    property var onSelectItem: null
    property var onViewApprovals: null

    readonly property var kinds: ({
        overdueTask: { symbol: "clock.badge.exclamationmark", color: Theme.hvDanger, label: "Overdue" },
        blockedTask: { symbol: "exclamationmark.triangle", color: Theme.hvWarning, label: "Blocked" },
        pendingApproval: { symbol: "hand.raised.fill", color: Theme.hvPrimary, label: "Awaiting approval" },
        overdueGoal: { symbol: "flag.fill", color: Theme.hvDanger, label: "Goal missed" }
    })
    readonly property int count: actionItems.length
    readonly property bool anyApproval: actionItems.some(item => item.kind === "pendingApproval")

    cornerRadius: 12
    shadowRadius: 8
    implicitWidth: 420
    implicitHeight: column.implicitHeight + 24

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 12
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            HVSectionHeader {
                objectName: "header"
                Layout.fillWidth: true
                title: "Action Items"
                subtitle: root.count === 0 ? "All clear"
                    : root.count + " item" + (root.count === 1 ? "" : "s") + " need attention"
            }
            HVButton {
                objectName: "viewApprovals"
                visible: root.anyApproval
                title: "View Approvals"
                iconName: "hand.raised"
                variant: "ghost"
                onActivated: if (typeof root.onViewApprovals === "function") root.onViewApprovals()
            }
        }
        RowLayout {
            objectName: "allClear"
            visible: root.count === 0
            spacing: 8
            HVIcon { name: "checkmark.circle.fill"; color: Theme.hvSuccess }
            Text { text: "No urgent items — great work!"; font: Theme.hvCaption; color: Theme.secondaryLabel }
        }
        GridLayout {
            visible: root.count > 0
            Layout.fillWidth: true
            columns: 2
            rowSpacing: 8
            columnSpacing: 8
            Repeater {
                model: root.actionItems.slice(0, 8)
                delegate: AbstractButton {
                    id: tile
                    required property var modelData
                    readonly property var look: root.kinds[modelData.kind] ?? root.kinds.overdueTask
                    objectName: "item_" + modelData.id
                    Layout.fillWidth: true
                    Layout.preferredWidth: 10
                    Layout.minimumWidth: 10
                    Layout.alignment: Qt.AlignTop
                    padding: 8
                    onClicked: if (typeof root.onSelectItem === "function") root.onSelectItem(modelData)
                    background: Rectangle {
                        radius: 6
                        color: Theme.alpha(tile.look.color, 0.06)
                        border.width: 1
                        border.color: Theme.alpha(tile.look.color, 0.15)
                    }
                    contentItem: RowLayout {
                        spacing: 8
                        Item {
                            implicitWidth: 20
                            implicitHeight: 16
                            HVIcon { anchors.centerIn: parent; name: tile.look.symbol; size: 12; color: tile.look.color }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Text {
                                Layout.fillWidth: true
                                text: tile.modelData.title
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                                font: Theme.hvCaption
                                color: Theme.label
                            }
                            Text {
                                objectName: "itemDetail"
                                readonly property bool hasDue: !!tile.modelData.dueDate
                                text: hasDue ? new Date(tile.modelData.dueDate).toLocaleDateString(Qt.locale(), "MMM d, yyyy")
                                             : tile.look.label
                                font: Theme.font(10)
                                color: hasDue ? Theme.hvDanger : Theme.secondaryLabel
                            }
                        }
                    }
                }
            }
        }
        Text {
            objectName: "overflow"
            visible: root.count >= 9
            text: "+ " + (root.count - 8) + " more items"
            font: Theme.hvCaption
            color: Theme.secondaryLabel
        }
    }
}
