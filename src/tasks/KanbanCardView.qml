import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Tasks
import Pellory.State

// One task on the board: title, labels, tags, details, checklist progress,
// priority, counts and when it last changed. The display settings decide
// which optional rows show.
Rectangle {
    id: root
    required property var issue
    property bool isSelected: false
    property var settings: ({showEffort: true, showDueDate: true, showChecklistProgress: true, showCommentCount: true,
                             showAssigneeType: true, showReviewStatus: true, showProjectBadge: true, showTags: false})
    property var viewModel: null
    property bool isHovered: hover.hovered
    property bool showBatchToast: false

    readonly property bool hasDetails: (settings.showEffort && issue.effort !== "") || (settings.showDueDate && !!issue.dueDate)
                                       || (settings.showAssigneeType && issue.assignedTo !== "") || (settings.showReviewStatus && issue.reviewStatus !== "")
    readonly property var effortColors: ({xs: Theme.secondaryLabel, s: "#34C759", m: "#007AFF", l: "#FF9500", xl: "#FF3B30"})
    readonly property var priorityIcons: ["arrow.down", "minus", "arrow.up", "exclamationmark.2"]
    readonly property var priorityColors: [Theme.secondaryLabel, Theme.hvWarning, "#FF9500", Theme.hvDanger]
    readonly property var assigneeIcons: ({human: "person", ai: "cpu", both: "person.2"})

    implicitHeight: content.implicitHeight + 24
    radius: 10
    color: Theme.ultraThinMaterial
    border.width: isSelected ? 1.5 : 0.5
    border.color: isSelected ? Theme.alpha(Theme.hvPrimary, 0.5) : Qt.rgba(1, 1, 1, isHovered ? 0.15 : 0.06)
    scale: isHovered ? 1.01 : 1
    Behavior on scale { SpringAnimation { spring: 4; damping: 0.85 } }
    HoverHandler { id: hover }
    Component.onCompleted: if (root.viewModel && root.issue.source === "local") root.viewModel.loadCardBadges(root.issue.id)

    component Chip: Rectangle {
        property alias text: chipText.text
        property alias textColor: chipText.color
        property alias textFont: chipText.font
        readonly property real implicitTextWidth: chipText.implicitWidth
        implicitWidth: chipText.implicitWidth + 10
        implicitHeight: chipText.implicitHeight + 4
        radius: height / 2
        Text { id: chipText; anchors.centerIn: parent; textFormat: Text.PlainText; font: Theme.font(9) }
    }

    ColumnLayout {
        id: content
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 12 }
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            spacing: 4
            Rectangle {
                Layout.alignment: Qt.AlignTop
                width: 3; height: 36; radius: 2
                color: root.settings.showProjectBadge && root.issue.projectColor !== "" ? AppStyle.initHex(root.issue.projectColor) : root.issue.repoColor
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 4
                spacing: 2
                Text {
                    Layout.fillWidth: true
                    text: root.issue.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font: Theme.font(13, Font.Medium)
                    color: Theme.label
                }
                Text { text: root.issue.repoName; textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.tertiaryLabel }
            }
            HVSourceBadge { Layout.alignment: Qt.AlignTop; source: root.issue.source }
        }

        Flow {
            Layout.fillWidth: true
            spacing: 4
            visible: root.issue.labels.length > 0
            Repeater {
                model: root.issue.labels
                HVBadge { required property var modelData; text: modelData.name; badgeColor: AppStyle.initHex(modelData.color); badgeStyle: "subtle" }
            }
        }

        Flow {
            Layout.fillWidth: true
            spacing: 4
            visible: root.settings.showTags && root.issue.tags.length > 0
            Repeater {
                model: root.issue.tags
                Chip { required property var modelData; text: modelData; color: Theme.alpha(Theme.hvPrimary, 0.12); textColor: Theme.label }
            }
        }

        RowLayout {
            visible: root.hasDetails
            spacing: 6
            Chip {
                visible: root.settings.showEffort && root.issue.effort !== ""
                text: root.issue.effort.toUpperCase()
                textFont: Theme.monoFont(9, Font.DemiBold)
                color: Theme.alpha(root.effortColors[root.issue.effort] || Theme.secondaryLabel, 0.15)
                textColor: root.effortColors[root.issue.effort] || Theme.secondaryLabel
            }
            Text {
                visible: root.settings.showDueDate && !!root.issue.dueDate
                readonly property string tone: root.issue.dueDate ? TaskCardText.dueTone(root.issue.dueDate) : ""
                text: root.issue.dueDate ? TaskCardText.dueText(root.issue.dueDate) : ""
                font: Theme.font(9)
                color: tone === "overdue" ? "#FF3B30" : tone === "today" ? "#FF9500" : Theme.secondaryLabel
            }
            HVIcon { visible: root.settings.showAssigneeType && root.issue.assignedTo !== ""; name: root.assigneeIcons[root.issue.assignedTo] || "person"; size: 10; color: Theme.secondaryLabel }
            HVIcon {
                visible: root.settings.showReviewStatus && root.issue.reviewStatus !== ""
                name: root.issue.reviewStatus === "approved" ? "checkmark.circle.fill" : "xmark.circle.fill"
                size: 11
                color: root.issue.reviewStatus === "approved" ? "#34C759" : "#FF3B30"
            }
        }

        Flow {
            readonly property var badges: root.viewModel && root.viewModel.cardBadges[root.issue.id] ? root.viewModel.cardBadges[root.issue.id] : []
            Layout.fillWidth: true
            visible: badges.length > 0
            spacing: 4
            Repeater {
                model: parent.badges
                Chip {
                    required property var modelData
                    text: modelData.name + ": " + modelData.value
                    textColor: Theme.label
                    implicitWidth: implicitTextWidth + 12
                    color: Theme.alpha(Theme.hvSecondary, 0.12)
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            visible: root.settings.showChecklistProgress && root.issue.checklistTotal > 0
            spacing: 4
            Rectangle {
                Layout.fillWidth: true
                height: 3
                radius: 1.5
                color: Theme.alpha(Theme.secondaryLabel, 0.2)
                Rectangle {
                    height: parent.height
                    radius: 1.5
                    width: parent.width * root.issue.checklistDone / Math.max(root.issue.checklistTotal, 1)
                    color: Theme.hvSuccess
                }
            }
            Text { text: root.issue.checklistDone + "/" + root.issue.checklistTotal; font: Theme.font(8); color: Theme.secondaryLabel }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 6
            HVIcon { name: root.priorityIcons[root.issue.priority]; size: 10; color: root.priorityColors[root.issue.priority] }
            HVAvatar { visible: root.issue.firstAssignee !== ""; name: root.issue.firstAssignee; size: 16 }
            Row {
                spacing: 2
                visible: root.settings.showCommentCount && root.issue.commentCount > 0
                HVIcon { name: "text.bubble"; size: 9; color: Theme.secondaryLabel; anchors.verticalCenter: parent.verticalCenter }
                Text { text: root.issue.commentCount; font: Theme.font(9); color: Theme.secondaryLabel }
            }
            Item { Layout.fillWidth: true }
            HVTimestamp { date: root.issue.updatedAt; style: "relative" }
        }
    }

    Rectangle {
        visible: root.showBatchToast
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 6
        width: toastText.implicitWidth + 20
        height: toastText.implicitHeight + 10
        radius: height / 2
        color: Theme.hvPrimary
        Text { id: toastText; anchors.centerIn: parent; text: "Added to Batch Dispatcher"; font: Theme.font(11, Font.Medium); color: "white" }
    }
    Timer { id: toastTimer; interval: 2000; onTriggered: root.showBatchToast = false }

    // Queues the task on the batch dispatcher and confirms it for 2 s.
    function sendToBatch() {
        viewModel.sendToBatch(issue.id)
        showBatchToast = true
        toastTimer.restart()
    }
}
