import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Tasks
import Pellory.State

// The side panel that edits the selected item: a local task in full, a
// remote item read-only except its column.
Rectangle {
    id: root
    required property var model
    property var viewModel: null
    signal dismissed()
    property bool isEditingBody: false

    readonly property var issue: model.issue
    readonly property var priorityLabels: ["Low", "Medium", "High", "Critical"]
    readonly property var priorityIcons: ["arrow.down", "minus", "arrow.up", "exclamationmark.2"]
    readonly property var priorityColors: [Theme.secondaryLabel, Theme.hvWarning, "#FF9500", Theme.hvDanger]

    color: Theme.ultraThinMaterial
    implicitWidth: 360

    component Caption: Text { font: Theme.hvCaption; color: Theme.secondaryLabel }
    // A menu entry led by a symbol, with an optional second line.
    component SymbolMenuItem: HVMenuItem {
        id: entry
        property string symbol
        property color symbolColor: Theme.label
        property string detail
        implicitHeight: detail !== "" ? 36 : 26
        contentItem: Row {
            spacing: 6
            HVIcon { anchors.verticalCenter: parent.verticalCenter; name: entry.symbol; size: 12
                     color: entry.highlighted ? "white" : entry.symbolColor }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                Text { text: entry.text; textFormat: Text.PlainText; font: entry.font; color: entry.foreground }
                Text { visible: entry.detail !== ""; text: entry.detail; textFormat: Text.PlainText; font: Theme.hvCaption2
                       color: entry.highlighted ? Qt.rgba(1, 1, 1, 0.8) : Theme.secondaryLabel }
            }
        }
    }
    component Pill: AbstractButton {
        id: pill
        property string iconName
        property color tint: Theme.secondaryLabel
        property string label
        implicitHeight: 24
        implicitWidth: pillRow.implicitWidth + 16
        background: Rectangle { radius: height / 2; color: Theme.alpha(pill.tint, 0.12) }
        contentItem: Item {
            Row {
                id: pillRow
                anchors.centerIn: parent
                spacing: 4
                HVIcon { name: pill.iconName; size: 12; color: pill.tint; anchors.verticalCenter: parent.verticalCenter }
                Text { text: pill.label; font: Theme.hvCaption; color: pill.tint; anchors.verticalCenter: parent.verticalCenter }
                HVIcon { visible: pill.enabled; name: "chevron.up.chevron.down"; size: 9; color: Theme.secondaryLabel; anchors.verticalCenter: parent.verticalCenter }
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4
                Row {
                    spacing: 8
                    HVSourceBadge { source: root.issue.source }
                    Text { visible: root.issue.number !== undefined && root.issue.number !== null; text: "#" + root.issue.number
                           font: Theme.monoFont(11); color: Theme.secondaryLabel; anchors.verticalCenter: parent.verticalCenter }
                }
                TextArea {
                    id: titleField
                    Layout.fillWidth: true
                    visible: root.model.isLocal
                    placeholderText: "Task title"
                    text: root.model.currentTitle
                    wrapMode: TextEdit.Wrap
                    font: Theme.font(20, Font.Bold)
                    color: Theme.label
                    background: null
                    padding: 0
                    onTextChanged: root.model.currentTitle = text
                    Keys.onReturnPressed: root.model.saveTitleNow()
                }
                Text {
                    Layout.fillWidth: true
                    visible: !root.model.isLocal
                    text: root.issue.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.font(20, Font.Bold)
                    color: Theme.label
                }
            }
            HVIconButton { Layout.alignment: Qt.AlignTop; symbol: "xmark.circle.fill"; symbolSize: 18; symbolColor: Theme.secondaryLabel; onClicked: root.dismissed() }
        }
        Rectangle { Layout.fillWidth: true; height: 1; color: Theme.separator }

        Flickable {
            objectName: "detailScroll"
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: sections.implicitHeight + 32
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ColumnLayout {
                id: sections
                x: 16; y: 16
                width: parent.width - 32
                spacing: 16

                RowLayout {
                    spacing: 12
                    Pill {
                        enabled: root.model.isLocal
                        iconName: root.priorityIcons[root.model.currentPriority]
                        tint: root.priorityColors[root.model.currentPriority]
                        label: root.priorityLabels[root.model.currentPriority]
                        onClicked: priorityMenu.popup()
                        HVMenu {
                            id: priorityMenu
                            Repeater {
                                model: 4
                                SymbolMenuItem { required property int index; text: root.priorityLabels[index]; checkable: true
                                    symbol: root.priorityIcons[index]; symbolColor: root.priorityColors[index]
                                    checked: root.model.currentPriority === index; onTriggered: root.model.selectPriority(index) }
                            }
                        }
                    }
                    Pill {
                        readonly property var config: root.model.columnOptions.find(c => c.id === root.model.currentColumn)
                        iconName: "circle.fill"
                        tint: config ? AppStyle.initHex(config.colorHex) : Theme.hvPrimary
                        label: config ? config.title : root.model.currentColumn
                        onClicked: columnMenu.popup()
                        HVMenu {
                            id: columnMenu
                            Repeater {
                                model: root.model.columnOptions
                                HVMenuItem { required property var modelData; text: modelData.title; checkable: true
                                    checked: root.model.currentColumn === modelData.id; onTriggered: root.model.selectColumn(modelData.id) }
                            }
                        }
                    }
                    Item { Layout.fillWidth: true }
                }

                RowLayout {
                    visible: root.model.isLocal
                    spacing: 12
                    Pill {
                        readonly property bool hasValue: root.model.currentProjectId !== ""
                        iconName: hasValue ? "folder.fill" : "folder"
                        tint: hasValue ? Theme.hvPrimary : Theme.secondaryLabel
                        label: root.model.currentProjectName
                        onClicked: projectMenu.popup()
                        HVMenu {
                            id: projectMenu
                            HVMenuItem { text: "None"; checkable: true; checked: root.model.currentProjectId === ""; onTriggered: root.model.clearProject() }
                            HVMenuSeparator { visible: root.model.projectOptions.length > 0 }
                            Repeater {
                                model: root.model.projectOptions
                                HVMenuItem { required property var modelData; text: modelData.name; checkable: true
                                    checked: root.model.currentProjectId === modelData.id; onTriggered: root.model.selectProject(modelData.id) }
                            }
                        }
                    }
                    Pill {
                        readonly property bool hasValue: root.model.assigneeDisplayName !== "None"
                        iconName: hasValue ? "person.circle.fill" : "person.circle"
                        tint: hasValue ? Theme.hvPrimary : Theme.secondaryLabel
                        label: root.model.assigneeDisplayName
                        onClicked: assigneeMenu.popup()
                        HVMenu {
                            id: assigneeMenu
                            HVMenuItem { text: "None"; checkable: true; checked: root.model.currentAssignee === ""; onTriggered: root.model.selectAssignee("") }
                            HVMenuItem { text: "Myself"; checkable: true; checked: root.model.currentAssignee === "self"; onTriggered: root.model.selectAssignee("self") }
                            HVMenuSeparator { visible: root.model.agentOptions.length > 0 }
                            Repeater {
                                model: root.model.agentOptions
                                SymbolMenuItem { required property var modelData; text: modelData.name; checkable: true; symbol: "cpu"
                                    checked: root.model.currentAssignee === modelData.id; onTriggered: root.model.selectAssignee(modelData.id) }
                            }
                        }
                    }
                    Pill {
                        readonly property bool hasValue: root.model.currentEffort !== ""
                        iconName: "gauge.medium"
                        tint: hasValue ? Theme.hvPrimary : Theme.secondaryLabel
                        label: hasValue ? root.model.currentEffort.toUpperCase() : "None"
                        onClicked: effortMenu.popup()
                        HVMenu {
                            id: effortMenu
                            HVMenuItem { text: "None"; checkable: true; checked: root.model.currentEffort === ""; onTriggered: root.model.selectEffort("") }
                            HVMenuSeparator {}
                            Repeater {
                                model: ["xs", "s", "m", "l", "xl"]
                                HVMenuItem { required property string modelData; text: modelData.toUpperCase(); checkable: true
                                    checked: root.model.currentEffort === modelData; onTriggered: root.model.selectEffort(modelData) }
                            }
                        }
                    }
                    Item { Layout.fillWidth: true }
                }

                RowLayout {
                    visible: root.model.isLocal
                    spacing: 8
                    Caption { text: "Due Date" }
                    HVSwitch {
                        id: dueSwitch
                        checked: root.model.hasDueDate
                        onToggled: root.model.hasDueDate = checked
                    }
                    HVDatePicker {
                        visible: root.model.hasDueDate
                        date: root.model.dueDateShown
                        onEdited: value => root.model.pickDueDate(value)
                    }
                    Item { Layout.fillWidth: true }
                }

                ColumnLayout {
                    visible: root.model.isLocal
                    spacing: 4
                    Caption { text: "Milestone" }
                    Pill {
                        readonly property bool hasValue: root.model.currentMilestoneId !== ""
                        iconName: "flag"
                        tint: hasValue ? Theme.hvPrimary : Theme.secondaryLabel
                        label: root.model.milestoneTitle
                        onClicked: milestoneMenu.popup()
                        HVMenu {
                            id: milestoneMenu
                            objectName: "milestoneMenu"
                            HVMenuItem { text: "None"; checkable: true; checked: root.model.currentMilestoneId === ""; onTriggered: root.model.clearMilestone() }
                            HVMenuSeparator { visible: root.model.milestoneOptions.length > 0 }
                            Repeater {
                                model: root.model.milestoneOptions
                                SymbolMenuItem {
                                    required property var modelData
                                    text: modelData.title
                                    detail: modelData.dueText
                                    symbol: modelData.status === "completed" ? "checkmark.circle.fill"
                                          : modelData.status === "overdue" ? "exclamationmark.circle" : "flag"
                                    symbolColor: modelData.status === "overdue" ? Theme.hvDanger : Theme.hvPrimary
                                    checkable: true
                                    checked: root.model.currentMilestoneId === modelData.id
                                    onTriggered: root.model.selectMilestone(modelData.id)
                                }
                            }
                        }
                    }
                }

                ColumnLayout {
                    visible: root.model.isLocal
                    spacing: 4
                    Caption { text: "Tags" }
                    FlowLayout {
                        Layout.fillWidth: true
                        Layout.preferredHeight: implicitHeight
                        visible: root.model.currentTags.length > 0
                        spacing: 4
                        Repeater {
                            model: root.model.currentTags
                            Rectangle {
                                id: tagChip
                                required property string modelData
                                implicitWidth: tagRow.implicitWidth + 14; implicitHeight: tagRow.implicitHeight + 6; radius: height / 2
                                color: Theme.alpha(Theme.hvPrimary, 0.12)
                                Row {
                                    id: tagRow
                                    anchors.centerIn: parent
                                    spacing: 3
                                    Text { text: tagChip.modelData; textFormat: Text.PlainText; font: Theme.font(11); color: Theme.label; anchors.verticalCenter: parent.verticalCenter }
                                    HVIconButton { symbol: "xmark"; symbolSize: 7; onClicked: root.model.removeTag(tagChip.modelData) }
                                }
                            }
                        }
                    }
                    RowLayout {
                        spacing: 4
                        HVTextField {
                            id: tagField
                            Layout.maximumWidth: 150
                            font: Theme.hvCaption
                            placeholderText: "Add tag…"
                            onAccepted: if (root.model.addTag(text)) text = ""
                        }
                        HVIconButton {
                            symbol: "plus.circle.fill"; symbolSize: 14; symbolColor: Theme.hvPrimary
                            enabled: tagField.text.replace(/^[ \t]+|[ \t]+$/g, "") !== ""
                            opacity: enabled ? 1 : 0.4
                            onClicked: if (root.model.addTag(tagField.text)) tagField.text = ""
                        }
                    }
                }

                RowLayout {
                    visible: root.issue.repoName !== "" && root.issue.repoName !== "Local"
                    spacing: 6
                    Rectangle { width: 10; height: 10; radius: 2; color: root.issue.repoColor }
                    Text { text: root.issue.source === "github" ? root.issue.repoOwner + "/" + root.issue.repoName : root.issue.repoName
                           textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.secondaryLabel }
                }

                ColumnLayout {
                    visible: root.issue.labels.length > 0
                    spacing: 4
                    Caption { text: "Labels" }
                    Flow {
                        Layout.fillWidth: true
                        spacing: 4
                        Repeater {
                            model: root.issue.labels
                            HVBadge { required property var modelData; text: modelData.name; badgeColor: AppStyle.initHex(modelData.color); badgeStyle: "subtle" }
                        }
                    }
                }

                ColumnLayout {
                    visible: root.issue.assignees.length > 0
                    spacing: 4
                    Caption { text: "Assignees" }
                    Row {
                        spacing: 8
                        Repeater {
                            model: root.issue.assignees
                            Row {
                                id: person
                                required property var modelData
                                spacing: 4
                                HVAvatar { url: person.modelData.avatarURL; name: person.modelData.login; size: 20 }
                                Text { text: person.modelData.login; textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.label
                                       anchors.verticalCenter: parent.verticalCenter }
                            }
                        }
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    visible: root.model.isLocal || root.issue.body !== ""
                    spacing: 4
                    Caption { text: "Description" }
                    Text {
                        Layout.fillWidth: true
                        visible: !root.model.isLocal
                        text: root.issue.body
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Theme.hvBody
                        color: Theme.label
                    }
                    Text {
                        id: bodyText
                        objectName: "bodyText"
                        Layout.fillWidth: true
                        visible: root.model.isLocal && !root.isEditingBody
                        text: root.model.currentBody !== "" ? root.model.currentBody : "No description"
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Theme.hvBody
                        color: root.model.currentBody !== "" ? Theme.label : Theme.tertiaryLabel
                        TapHandler { onTapped: root.isEditingBody = true }
                    }
                    Rectangle {
                        Layout.fillWidth: true
                        Layout.preferredHeight: Math.max(60, Math.min(160, bodyEditor.implicitHeight + 4))
                        visible: root.model.isLocal && root.isEditingBody
                        radius: 4
                        color: Theme.alpha(Theme.secondaryLabel, 0.1)
                        TextArea {
                            id: bodyEditor
                            anchors.fill: parent
                            padding: 2
                            text: root.model.currentBody
                            wrapMode: TextEdit.Wrap
                            font: Theme.hvBody
                            color: Theme.label
                            background: null
                            onTextChanged: root.model.currentBody = text
                        }
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        visible: root.model.isLocal && root.isEditingBody
                        Item { Layout.fillWidth: true }
                        HVButton {
                            objectName: "bodyDone"
                            title: "Done"
                            variant: "ghost"
                            onClicked: {
                                root.isEditingBody = false
                                root.model.saveBody()
                            }
                        }
                    }
                }

                Loader {
                    Layout.fillWidth: true
                    active: root.model.checklist !== null
                    visible: active
                    sourceComponent: ChecklistSectionView { section: root.model.checklist }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    visible: root.model.isLocal
                    spacing: 4
                    AbstractButton {
                        id: aiNotesToggle
                        checkable: true
                        implicitWidth: aiNotesHeader.implicitWidth
                        implicitHeight: aiNotesHeader.implicitHeight
                        contentItem: Item {}
                        background: Row {
                            id: aiNotesHeader
                            spacing: 4
                            HVIcon { name: aiNotesToggle.checked ? "chevron.down" : "chevron.right"; size: 9; color: Theme.secondaryLabel; anchors.verticalCenter: parent.verticalCenter }
                            Caption { text: "AI Notes" }
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        visible: aiNotesToggle.checked
                        spacing: 4
                        Rectangle {
                            Layout.fillWidth: true
                            Layout.preferredHeight: Math.max(40, Math.min(100, aiNotes.implicitHeight + 4))
                            radius: 4
                            color: Theme.alpha(Theme.secondaryLabel, 0.1)
                            TextArea {
                                id: aiNotes
                                anchors.fill: parent
                                padding: 2
                                background: null
                                wrapMode: TextEdit.Wrap
                                font: Theme.hvBody
                                color: Theme.label
                                text: root.model.currentAIContext
                                onTextChanged: root.model.currentAIContext = text
                            }
                        }
                        RowLayout {
                            Item { Layout.fillWidth: true }
                            HVButton { title: "Save"; variant: "ghost"; onClicked: root.model.saveAIContext() }
                        }
                    }
                }

                Loader {
                    Layout.fillWidth: true
                    active: root.model.comments !== null
                    visible: active
                    sourceComponent: CommentsSectionView { section: root.model.comments }
                }

                Loader {
                    Layout.fillWidth: true
                    active: root.model.customFields !== null
                    // No fields defined: the section takes no room.
                    visible: active && root.model.customFields !== null && root.model.customFields.fields.length > 0
                    sourceComponent: CustomFieldsSectionView { section: root.model.customFields }
                }

                ColumnLayout {
                    visible: root.model.isLocal && root.model.currentColumn === "in-review"
                    spacing: 4
                    Caption { text: "Review" }
                    RowLayout {
                        spacing: 8
                        Repeater {
                            model: [{status: "approved", title: "Approve", icon: "checkmark.circle.fill", tint: "#34C759"},
                                    {status: "rejected", title: "Reject", icon: "xmark.circle.fill", tint: "#FF3B30"}]
                            AbstractButton {
                                id: reviewButton
                                required property var modelData
                                readonly property bool isOn: root.model.currentReviewStatus === modelData.status
                                implicitWidth: reviewRow.implicitWidth + 16
                                implicitHeight: reviewRow.implicitHeight + 8
                                background: Rectangle { radius: height / 2
                                    color: reviewButton.isOn ? Theme.alpha(reviewButton.modelData.tint, 0.2) : Theme.alpha(Theme.secondaryLabel, 0.08) }
                                contentItem: Item {
                                    Row {
                                        id: reviewRow
                                        anchors.centerIn: parent
                                        spacing: 4
                                        HVIcon { name: reviewButton.modelData.icon; size: 11; color: Theme.label; anchors.verticalCenter: parent.verticalCenter }
                                        Text { text: reviewButton.modelData.title; font: Theme.hvCaption; color: Theme.label }
                                    }
                                }
                                onClicked: root.model.toggleReview(modelData.status)
                            }
                        }
                    }
                }

                ColumnLayout {
                    spacing: 4
                    RowLayout { Caption { text: "Created"; Layout.preferredWidth: 60 } HVTimestamp { date: root.issue.createdAt; style: "absolute" } }
                    RowLayout { Caption { text: "Updated"; Layout.preferredWidth: 60 } HVTimestamp { date: root.issue.updatedAt; style: "absolute" } }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    HVButton {
                        Layout.fillWidth: true
                        visible: root.issue.url !== ""
                        title: root.issue.source === "github" ? "Open on GitHub" : "Open on Bitbucket"
                        iconName: "arrow.up.right.square"
                        variant: "secondary"
                        onClicked: root.viewModel.openInBrowser(root.issue.id)
                    }
                    HVButton {
                        objectName: "promoteButton"
                        Layout.fillWidth: true
                        visible: root.model.promotion !== ""
                        enabled: !root.model.isPromoting
                        opacity: root.model.promotion !== "enabled" ? 0.5 : root.model.isPromoting ? 0.3 : 1
                        title: "Promote to GitHub Issue"
                        iconName: "arrow.up.forward.circle"
                        variant: "ghost"
                        onClicked: {
                            if (root.model.promotion === "enabled")
                                root.model.promote()
                            else
                                ToastManager.post(root.model.promotion === "noToken" ? "Connect GitHub in Settings first"
                                                                                     : "This project has no GitHub remote URL", "info")
                        }
                        HVSpinner { anchors.centerIn: parent; visible: root.model.isPromoting; scale: 0.6 }
                    }
                    Item {
                        Layout.fillWidth: true
                        visible: root.issue.source === "local"
                        implicitHeight: batchButton.implicitHeight + (root.model.showBatchConfirmation ? 14 : 0)
                        HVButton {
                            id: batchButton
                            width: parent.width
                            title: "Send to Batch Dispatcher"
                            iconName: "square.stack.3d.up"
                            variant: "ghost"
                            onClicked: root.model.sendToBatchDispatcher()
                        }
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            y: batchButton.height + 2
                            visible: root.model.showBatchConfirmation
                            text: "Added to Batch Dispatcher"
                            font: Theme.font(10, Font.Medium)
                            color: Theme.hvSuccess
                        }
                    }
                    HVButton {
                        Layout.fillWidth: true
                        visible: root.issue.source === "local"
                        objectName: "deleteButton"
                        title: "Delete Task"
                        iconName: "trash"
                        variant: "destructive"
                        onClicked: deleteConfirm.open()
                    }
                }
            }
        }
    }

    HVConfirmDialog {
        id: deleteConfirm
        title: "Delete Task"
        message: "This task will be permanently deleted."
        confirmTitle: "Delete"
        onConfirmed: {
            root.viewModel.deleteTask(root.issue.id)
            root.dismissed()
        }
    }
}
