import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design

// The "Milestones & Timeline" card: the active sprint, when there is one,
// and up to six milestones with their state. Toggle and delete go to the
// sprint service through the actions the dashboard binds; the header, the
// empty state and the overflow line all call the add action.
HVGlassCard {
    id: root
    // { id, title, dueDate, isCompleted }, shown in the order given
    property var milestones: []
    // { daysRemaining, velocityPoints (optional), completedPoints } or null
    property var activeSprint: null
    property var onAddMilestone: null
    // Held for the dashboard; no control of the card calls it.
    property var onDrillDown: null
    property var onToggleMilestone: null
    property var onDeleteMilestone: null
    // Stands in for the current time in tests and screenshots.
    property date now: new Date()

    readonly property real sprintFraction: {
        if (!activeSprint)
            return 0
        const planned = activeSprint.velocityPoints
        return planned !== undefined && planned !== null && planned >= 1 ? activeSprint.completedPoints / planned : 0
    }

    function stateOf(m) {
        if (m.isCompleted)
            return "completed"
        return new Date(m.dueDate).getTime() < now.getTime() ? "overdue" : "open"
    }
    function add() { if (typeof root.onAddMilestone === "function") root.onAddMilestone() }

    cornerRadius: 12
    shadowRadius: 8
    implicitWidth: 320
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
                title: "Milestones & Timeline"
                subtitle: root.milestones.length + " milestones"
            }
            HVIconButton {
                objectName: "addButton"
                symbol: "flag.badge.plus"
                symbolSize: Theme.hvCaption.pixelSize
                symbolColor: Theme.hvPrimary
                toolTip: "Manage milestones"
                onClicked: root.add()
            }
        }

        Rectangle {
            objectName: "sprintBox"
            visible: root.activeSprint !== null && root.activeSprint !== undefined
            Layout.fillWidth: true
            implicitHeight: sprintColumn.implicitHeight + 16
            radius: 6
            color: Theme.alpha(Theme.hvPrimary, 0.08)
            ColumnLayout {
                id: sprintColumn
                anchors.fill: parent
                anchors.margins: 8
                spacing: 4
                RowLayout {
                    Layout.fillWidth: true
                    HVIcon { name: "bolt.circle.fill"; size: Theme.hvCaption.pixelSize; color: Theme.hvPrimary }
                    Text { text: "Active Sprint"; font: Theme.hvCaption; color: Theme.hvPrimary }
                    Item { Layout.fillWidth: true }
                    Text {
                        objectName: "daysLeft"
                        text: (root.activeSprint ? root.activeSprint.daysRemaining : 0) + "d left"
                        font: Theme.hvCaption
                        color: Theme.secondaryLabel
                    }
                }
                PMLinearBar {
                    objectName: "sprintBar"
                    Layout.fillWidth: true
                    value: root.sprintFraction
                    tint: Theme.hvPrimary
                }
            }
        }

        AbstractButton {
            objectName: "emptyState"
            visible: root.milestones.length === 0
            Layout.fillWidth: true
            implicitHeight: empty.implicitHeight
            onClicked: root.add()
            background: Item {}
            contentItem: HVEmptyState {
                id: empty
                iconName: "flag"
                title: "No milestones"
                subtitle: "Tap to add your first milestone"
            }
        }

        ColumnLayout {
            visible: root.milestones.length > 0
            Layout.fillWidth: true
            spacing: 8
            Repeater {
                model: root.milestones.slice(0, 6)
                delegate: RowLayout {
                    id: row
                    required property var modelData
                    readonly property string phase: root.stateOf(modelData)
                    objectName: "milestone_" + modelData.id
                    Layout.fillWidth: true
                    spacing: 8
                    HVIconButton {
                        objectName: "toggle"
                        symbol: row.phase === "completed" ? "checkmark.circle.fill"
                              : row.phase === "overdue" ? "exclamationmark.circle.fill" : "circle"
                        symbolSize: Theme.hvBody.pixelSize
                        symbolColor: row.phase === "completed" ? Theme.hvSuccess
                                   : row.phase === "overdue" ? Theme.hvDanger : Theme.secondaryLabel
                        toolTip: row.modelData.isCompleted ? "Mark incomplete" : "Mark complete"
                        onClicked: if (typeof root.onToggleMilestone === "function") root.onToggleMilestone(row.modelData.id)
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 1
                        Text {
                            objectName: "title"
                            Layout.fillWidth: true
                            text: row.modelData.title
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font.family: Theme.hvCaption.family
                            font.pixelSize: Theme.hvCaption.pixelSize
                            font.strikeout: row.phase === "completed"
                            color: row.phase === "completed" ? Theme.secondaryLabel : Theme.label
                        }
                        Text {
                            objectName: "dueDate"
                            text: new Date(row.modelData.dueDate).toLocaleDateString(Qt.locale(), "MMM d, yyyy")
                            font: Theme.font(10)
                            color: row.phase === "overdue" ? Theme.hvDanger : Theme.secondaryLabel
                        }
                    }
                    Rectangle {
                        objectName: "overdueBadge"
                        visible: row.phase === "overdue"
                        implicitWidth: badgeText.implicitWidth + 10
                        implicitHeight: badgeText.implicitHeight + 4
                        radius: height / 2
                        color: Theme.alpha(Theme.hvDanger, 0.15)
                        Text {
                            id: badgeText
                            anchors.centerIn: parent
                            text: "OVERDUE"
                            font: Theme.font(9, Font.Bold)
                            color: Theme.hvDanger
                        }
                    }
                    HVIconButton {
                        objectName: "delete"
                        opacity: 0.6
                        symbol: "trash"
                        symbolSize: Theme.hvCaption2.pixelSize
                        symbolColor: Theme.secondaryLabel
                        toolTip: "Delete milestone"
                        onClicked: if (typeof root.onDeleteMilestone === "function") root.onDeleteMilestone(row.modelData.id)
                    }
                }
            }
            AbstractButton {
                objectName: "overflow"
                visible: root.milestones.length >= 7
                implicitWidth: overflowText.implicitWidth
                implicitHeight: overflowText.implicitHeight
                onClicked: root.add()
                background: Item {}
                contentItem: Text {
                    id: overflowText
                    text: "+ " + (root.milestones.length - 6) + " more \u2014 tap to manage"
                    font: Theme.hvCaption
                    color: Theme.hvPrimary
                }
            }
        }
    }
}
