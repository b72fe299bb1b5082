import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Tasks.Pm

// The Settings window's project-management page: board columns, card
// display, new-task defaults, custom fields and the engine's task watcher.
// Every change but the watcher's is stored at once.
ScrollView {
    id: root
    property ProjectManagerSettingsModel model: ProjectManagerSettingsModel {}
    property bool loadOnShow: true

    clip: true
    contentWidth: availableWidth
    contentHeight: page.implicitHeight + 48
    Component.onCompleted: if (root.loadOnShow) root.model.startLoad()

    component SectionTitle: Text { font: Theme.hvHeadline; color: Theme.label }
    component Note: Text {
        Layout.fillWidth: true
        font: Theme.hvCaption
        color: Theme.secondaryLabel
        wrapMode: Text.Wrap
    }
    component Divider: Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.overlay(0.15) }
    component ToggleCell: Rectangle {
        id: cell
        property string title
        property string symbol
        property string flag
        readonly property bool on: root.model.cardDisplay[flag] === true
        implicitWidth: 160
        implicitHeight: cellRow.implicitHeight + 16
        radius: 8
        color: Theme.ultraThinMaterial
        RowLayout {
            id: cellRow
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            spacing: 6
            HVIcon { objectName: "icon"; name: cell.symbol; size: 12; color: cell.on ? Theme.hvPrimary : Theme.secondaryLabel }
            Text {
                Layout.fillWidth: true
                text: cell.title
                font: Theme.hvBody
                color: Theme.label
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            HVSwitch { objectName: "switch_" + cell.flag; checked: cell.on; onToggled: root.model.setCardFlag(cell.flag, checked) }
        }
    }
    component Picker: ColumnLayout {
        property string caption
        default property alias control: pickerHolder.data
        spacing: 4
        Text { text: parent.caption; font: Theme.hvCaption; color: Theme.secondaryLabel }
        Item { id: pickerHolder; implicitWidth: childrenRect.width; implicitHeight: childrenRect.height }
    }

    ColumnLayout {
        id: page
        x: 24
        y: 24
        width: root.availableWidth - 48
        spacing: 24

        ColumnLayout {
            spacing: 8
            Text { text: "Project Manager"; font: Theme.hvTitle; color: Theme.label }
            Note { text: "Configure your Kanban board columns, card display, and task defaults." }
        }
        Divider {}

        ColumnLayout {
            objectName: "columnsSection"
            Layout.fillWidth: true
            spacing: 12
            RowLayout {
                Layout.fillWidth: true
                SectionTitle { text: "Board Columns" }
                Item { Layout.fillWidth: true }
                HVButton { objectName: "addColumnButton"; title: "Add Column"; variant: "secondary"; onActivated: root.model.addColumn() }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 8
                Repeater {
                    model: root.model.columns
                    PMColumnRow {
                        required property var modelData
                        objectName: "column_" + modelData.id
                        Layout.fillWidth: true
                        column: modelData
                        presetColors: root.model.columnPresetColors
                        onColumnEdited: (edited) => root.model.writeColumn(modelData.id, edited)
                        onVisibilityToggled: root.model.columnVisibilityChanged()
                        onDeleteRequested: root.model.deleteColumn(modelData.id)
                    }
                }
            }
            Note { text: "When you move a GitHub issue, the mapped label (e.g. \"kanban:in-progress\") is applied automatically." }
        }
        Divider {}

        ColumnLayout {
            objectName: "cardDisplaySection"
            Layout.fillWidth: true
            spacing: 12
            SectionTitle { text: "Card Display" }
            Note { text: "Choose which fields are visible on task cards." }
            GridLayout {
                Layout.fillWidth: true
                columns: Math.max(1, Math.floor((page.width + 8) / 168))
                columnSpacing: 8
                rowSpacing: 8
                Repeater {
                    model: [
                        {title: "Effort Badge", symbol: "gauge.medium", flag: "showEffort"},
                        {title: "Due Date", symbol: "calendar", flag: "showDueDate"},
                        {title: "Checklist", symbol: "checklist", flag: "showChecklistProgress"},
                        {title: "Comments", symbol: "text.bubble", flag: "showCommentCount"},
                        {title: "Assignee", symbol: "person", flag: "showAssigneeType"},
                        {title: "Review Status", symbol: "checkmark.circle", flag: "showReviewStatus"},
                        {title: "Project Badge", symbol: "folder", flag: "showProjectBadge"},
                        {title: "Tags", symbol: "tag", flag: "showTags"}
                    ]
                    ToggleCell {
                        required property var modelData
                        Layout.fillWidth: true
                        title: modelData.title
                        symbol: modelData.symbol
                        flag: modelData.flag
                    }
                }
            }
        }
        Divider {}

        ColumnLayout {
            objectName: "defaultsSection"
            Layout.fillWidth: true
            spacing: 12
            SectionTitle { text: "New Task Defaults" }
            Note { text: "Default values applied when creating a new local task." }
            RowLayout {
                spacing: 16
                Picker {
                    caption: "Priority"
                    HVPopupChoice {
                        objectName: "priorityPicker"
                        width: 140
                        model: ["Low", "Medium", "High", "Critical"]
                        currentIndex: root.model.cardDisplay.defaultPriority
                        onActivated: (index) => root.model.setDefaultPriority(index)
                    }
                }
                Picker {
                    caption: "Effort"
                    HVPopupChoice {
                        objectName: "effortPicker"
                        width: 100
                        readonly property var values: ["", "xs", "s", "m", "l", "xl"]
                        model: ["None", "XS", "S", "M", "L", "XL"]
                        currentIndex: values.indexOf(root.model.cardDisplay.defaultEffort)
                        onActivated: (index) => root.model.setDefaultEffort(values[index])
                    }
                }
                Picker {
                    caption: "Assignee Type"
                    HVPopupChoice {
                        objectName: "assigneePicker"
                        width: 120
                        readonly property var values: ["", "human", "ai", "both"]
                        model: ["None", "Human", "AI", "Both"]
                        currentIndex: values.indexOf(root.model.cardDisplay.defaultAssignedTo)
                        onActivated: (index) => root.model.setDefaultAssignedTo(values[index])
                    }
                }
            }
        }
        Divider {}

        ColumnLayout {
            objectName: "customFieldsSection"
            Layout.fillWidth: true
            spacing: 12
            RowLayout {
                Layout.fillWidth: true
                SectionTitle { text: "Custom Fields" }
                Item { Layout.fillWidth: true }
                HVButton { objectName: "addFieldButton"; title: "Add Field"; variant: "secondary"; onActivated: root.model.showAddField = true }
            }
            Note { text: "Define your own fields that appear on every local task. Fields are shown in the task detail panel and optionally on cards." }
            Text {
                objectName: "noFields"
                visible: root.model.customFields.length === 0
                Layout.topMargin: 8
                Layout.bottomMargin: 8
                text: "No custom fields yet. Add one to get started."
                font: Theme.hvCaption
                color: Theme.tertiaryLabel
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 8
                Repeater {
                    model: root.model.customFields
                    CustomFieldRow {
                        required property var modelData
                        objectName: "field_" + modelData.id
                        Layout.fillWidth: true
                        field: modelData
                        onNameEdited: (name) => root.model.editCustomFieldName(modelData.id, name)
                        onShowOnCardEdited: (value) => root.model.editCustomFieldShowOnCard(modelData.id, value)
                        onSaveRequested: root.model.saveCustomField(modelData.id)
                        onDeleteRequested: root.model.deleteCustomField(modelData.id)
                    }
                }
            }
        }
        Divider {}

        TaskWatcherSection {
            objectName: "watcherSection"
            Layout.fillWidth: true
            status: root.model.hasWatcherStatus ? root.model.watcherStatus : null
            watcherOn: root.model.watcherEnabled
            interval: root.model.watcherInterval
            budgetPause: root.model.watcherBudgetPause
            maxDispatch: root.model.watcherMaxDispatch
            isLoading: root.model.watcherIsLoading
            error: root.model.watcherError
            onEnabledEdited: (value) => root.model.watcherEnabled = value
            onIntervalStepped: (direction) => root.model.stepWatcherInterval(direction)
            onBudgetPauseEdited: (value) => root.model.watcherBudgetPause = value
            onMaxDispatchStepped: (direction) => root.model.stepWatcherMaxDispatch(direction)
            onConfigure: root.model.startApply()
        }
    }

    Popup {
        objectName: "addFieldPopup"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        padding: 0
        visible: root.model.showAddField
        onClosed: root.model.showAddField = false
        contentItem: Loader {
            active: root.model.showAddField
            sourceComponent: AddCustomFieldSheet {
                model: root.model
                onCloseRequested: root.model.showAddField = false
            }
        }
    }
}
