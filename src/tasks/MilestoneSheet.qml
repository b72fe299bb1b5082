import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Tasks

// Every milestone of the sprint plan: add, edit, complete and remove.
Rectangle {
    id: root
    required property var model
    property bool showAddForm: false
    property var editingMilestone: null
    signal dismissed()

    implicitWidth: 520
    implicitHeight: 480
    color: Theme.sheetBackground

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            ColumnLayout {
                spacing: 2
                Text { text: "Milestones"; font: Theme.font(20, Font.Bold); color: Theme.label }
                Text { text: root.model.projectName; textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.secondaryLabel }
            }
            Item { Layout.fillWidth: true }
            HVButton { title: "Add Milestone"; iconName: "flag.badge.plus"; variant: "primary"
                onClicked: { root.editingMilestone = null; root.showAddForm = true } }
            HVIconButton { Layout.leftMargin: 8; symbol: "xmark.circle.fill"; symbolSize: 20; symbolColor: Theme.secondaryLabel; onClicked: root.dismissed() }
        }
        Rectangle { Layout.fillWidth: true; height: 1; color: Theme.alpha(Theme.separator, 0.15) }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: root.model.rows.length === 0
            HVEmptyState { Layout.fillWidth: true; iconName: "flag"; title: "No milestones yet"; subtitle: "Add milestones to track key deliverables and deadlines" }
            HVButton { Layout.alignment: Qt.AlignHCenter; Layout.topMargin: 12; title: "Add First Milestone"; iconName: "plus"; variant: "primary"
                onClicked: { root.editingMilestone = null; root.showAddForm = true } }
            Item { Layout.fillHeight: true }
        }

        ListView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: root.model.rows.length > 0
            clip: true
            model: root.model.rows
            delegate: Item {
                id: row
                required property var modelData
                required property int index
                width: ListView.view.width
                height: 56
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 12
                    anchors.rightMargin: 12
                    spacing: 12
                    HVIconButton {
                        symbol: row.modelData.isCompleted ? "checkmark.circle.fill" : row.modelData.isOverdue ? "exclamationmark.circle.fill" : "circle"
                        symbolSize: 18
                        symbolColor: row.modelData.isCompleted ? Theme.hvSuccess : row.modelData.isOverdue ? Theme.hvDanger : Theme.secondaryLabel
                        onClicked: root.model.toggleCompleted(row.modelData.id)
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Text {
                            Layout.fillWidth: true
                            text: row.modelData.title
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.family: Theme.textFamily; font.pixelSize: 13; font.weight: Font.Medium
                            font.strikeout: row.modelData.isCompleted
                            color: row.modelData.isCompleted ? Theme.secondaryLabel : Theme.label
                        }
                        Row {
                            spacing: 8
                            HVIcon { name: "calendar"; size: 10; color: Theme.secondaryLabel; anchors.verticalCenter: parent.verticalCenter }
                            Text { text: row.modelData.dueText; font: Theme.hvCaption; color: row.modelData.isOverdue ? Theme.hvDanger : Theme.secondaryLabel }
                            Rectangle {
                                visible: row.modelData.isOverdue
                                width: overdueText.implicitWidth + 8; height: overdueText.implicitHeight + 2; radius: height / 2
                                color: Theme.alpha(Theme.hvDanger, 0.15)
                                Text { id: overdueText; anchors.centerIn: parent; text: "OVERDUE"; font: Theme.font(9, Font.Bold); color: Theme.hvDanger }
                            }
                            Text { visible: row.modelData.taskCountText !== ""; text: row.modelData.taskCountText; font: Theme.hvCaption; color: Theme.secondaryLabel }
                        }
                    }
                    HVIconButton { symbol: "pencil"; symbolColor: Theme.secondaryLabel; toolTip: "Edit milestone"
                        onClicked: { root.editingMilestone = row.modelData; root.showAddForm = true } }
                    HVIconButton { symbol: "trash"; symbolColor: Theme.secondaryLabel; toolTip: "Delete"
                        onClicked: root.model.deleteMilestones([row.index]) }
                }
            }
        }
    }

    Popup {
        id: formPopup
        modal: true
        visible: root.showAddForm
        anchors.centerIn: parent
        padding: 0
        onClosed: root.showAddForm = false
        background: Rectangle { color: Theme.sheetBackground; radius: 12; border.color: Theme.hairline }
        contentItem: ColumnLayout {
            id: form
            property string title: root.editingMilestone ? root.editingMilestone.title : ""
            property date dueDate: root.editingMilestone ? root.editingMilestone.dueDate : root.model.defaultDueDate()
            width: 380
            spacing: 16
            Text { Layout.margins: 24; Layout.bottomMargin: 0; text: root.editingMilestone ? "Edit Milestone" : "New Milestone"; font: Theme.font(20, Font.Bold); color: Theme.label }
            ColumnLayout {
                Layout.leftMargin: 24; Layout.rightMargin: 24
                spacing: 4
                Text { text: "Title"; font: Theme.hvCaption; color: Theme.secondaryLabel }
                HVTextField { id: titleField; Layout.fillWidth: true; placeholderText: "e.g. Beta release, API v2 complete"; text: form.title }
            }
            ColumnLayout {
                Layout.leftMargin: 24; Layout.rightMargin: 24
                spacing: 4
                Text { text: "Due Date"; font: Theme.hvCaption; color: Theme.secondaryLabel }
                HVDatePicker { id: datePicker; date: form.dueDate }
            }
            RowLayout {
                Layout.margins: 24; Layout.topMargin: 0
                Item { Layout.fillWidth: true }
                HVButton { title: "Cancel"; variant: "ghost"; onClicked: root.showAddForm = false }
                HVButton {
                    title: root.editingMilestone ? "Save" : "Add Milestone"
                    iconName: "flag.fill"
                    variant: "primary"
                    enabled: root.model.canSave(titleField.text)
                    onClicked: {
                        root.model.saveMilestone(root.editingMilestone ? root.editingMilestone.id : "", root.model.trimmedTitle(titleField.text),
                                                 datePicker.date, root.editingMilestone ? root.editingMilestone.issueIds : [])
                        root.showAddForm = false
                    }
                }
            }
        }
    }
}
