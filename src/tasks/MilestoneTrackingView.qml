import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Tasks

// The milestones tab: upcoming milestones, an add form, completed ones.
Rectangle {
    id: root
    required property var model
    property bool showAddMilestone: false
    color: Theme.hvBackground

    component MilestoneCard: HVGlassCard {
        id: card
        required property var milestone
        cornerRadius: 12
        implicitHeight: cardRow.implicitHeight + 24
        Rectangle { visible: card.milestone.isOverdue; width: 3; height: parent.height; radius: 12; color: Theme.hvDanger }
        RowLayout {
            id: cardRow
            anchors.fill: parent
            anchors.margins: 12
            spacing: 12
            HVIconButton {
                symbol: card.milestone.isCompleted ? "flag.checkered" : "flag"
                symbolSize: 20
                symbolColor: card.milestone.isCompleted ? Theme.hvSuccess : card.milestone.isOverdue ? Theme.hvDanger : Theme.hvPrimary
                onClicked: root.model.toggle(card.milestone.id)
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4
                Text {
                    Layout.fillWidth: true
                    text: card.milestone.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.family: Theme.textFamily; font.pixelSize: 13; font.strikeout: card.milestone.isCompleted
                    color: card.milestone.isCompleted ? Theme.secondaryLabel : Theme.label
                }
                Row {
                    spacing: 8
                    HVIcon { name: "calendar"; size: 10; color: Theme.tertiaryLabel; anchors.verticalCenter: parent.verticalCenter }
                    Text { text: card.milestone.dueText; font: Theme.hvCaption; color: Theme.tertiaryLabel }
                    Row {
                        visible: card.milestone.isOverdue
                        spacing: 3
                        HVIcon { name: "exclamationmark.circle.fill"; size: 10; color: Theme.hvDanger; anchors.verticalCenter: parent.verticalCenter }
                        Text { text: "Overdue"; font: Theme.hvCaption; color: Theme.hvDanger }
                    }
                    Text { visible: card.milestone.awayText !== ""; text: card.milestone.awayText; font: Theme.hvCaption; color: Theme.hvWarning }
                }
            }
            Text { visible: card.milestone.issueCountText !== ""; text: card.milestone.issueCountText; font: Theme.hvCaption; color: Theme.tertiaryLabel }
            HVIconButton { symbol: "trash"; symbolColor: Theme.tertiaryLabel; onClicked: root.model.remove(card.milestone.id) }
        }
    }

    Flickable {
    anchors.fill: parent
    contentHeight: page.implicitHeight + 32
    clip: true
    ColumnLayout {
        id: page
        y: 16
        width: root.width
        spacing: 16

        RowLayout {
            Layout.leftMargin: 16; Layout.rightMargin: 16
            Item { Layout.fillWidth: true }
            HVButton { title: "Add Milestone"; variant: "secondary"; onClicked: root.showAddMilestone = true }
        }

        ColumnLayout {
            Layout.leftMargin: 16; Layout.rightMargin: 16
            spacing: 12
            Text { text: "Upcoming"; font: Theme.font(15, Font.DemiBold); color: Theme.label }
            Repeater {
                model: root.model.upcoming
                MilestoneCard { required property var modelData; milestone: modelData; Layout.fillWidth: true }
            }
            Text { visible: root.model.upcoming.length === 0; text: "No upcoming milestones. Add one to track major deliverables."; font: Theme.hvCaption; color: Theme.tertiaryLabel }
        }

        HVGlassCard {
            visible: root.showAddMilestone
            Layout.fillWidth: true
            Layout.leftMargin: 16; Layout.rightMargin: 16
            cornerRadius: 12
            implicitHeight: form.implicitHeight + 32
            ColumnLayout {
                id: form
                property date dueDate: root.model.defaultDueDate()
                anchors.fill: parent
                anchors.margins: 16
                spacing: 12
                Text { text: "New Milestone"; font: Theme.font(15, Font.DemiBold); color: Theme.label }
                RowLayout {
                    Text { text: "Title"; Layout.preferredWidth: 60; horizontalAlignment: Text.AlignRight; font: Theme.hvCaption; color: Theme.secondaryLabel }
                    HVTextField { id: newTitle; Layout.fillWidth: true; placeholderText: "e.g. v1.0 Beta Release" }
                }
                RowLayout {
                    Text { text: "Due"; Layout.preferredWidth: 60; horizontalAlignment: Text.AlignRight; font: Theme.hvCaption; color: Theme.secondaryLabel }
                    HVDatePicker { id: newDue; date: form.dueDate }
                    Item { Layout.fillWidth: true }
                }
                RowLayout {
                    spacing: 8
                    Item { Layout.fillWidth: true }
                    HVButton { title: "Cancel"; variant: "ghost"; onClicked: { root.showAddMilestone = false; newTitle.text = "" } }
                    HVButton {
                        title: "Create"; variant: "primary"; enabled: newTitle.text !== ""
                        onClicked: if (root.model.createMilestone(newTitle.text, newDue.date)) { newTitle.text = ""; root.showAddMilestone = false }
                    }
                }
            }
        }

        ColumnLayout {
            visible: root.model.completed.length > 0
            Layout.leftMargin: 16; Layout.rightMargin: 16
            spacing: 12
            Text { text: "Completed (" + root.model.completed.length + ")"; font: Theme.font(15, Font.DemiBold); color: Theme.label }
            Repeater {
                model: root.model.completed
                MilestoneCard { required property var modelData; milestone: modelData; Layout.fillWidth: true; opacity: 0.6 }
            }
        }
    }
}
}
