import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.State
import Pellory.Tasks.Pm

// "New Task": one local task with its column, priority, project, effort,
// due date, tags, checklist and description. The presenter closes the sheet
// on `closeRequested`.
Rectangle {
    id: root
    property NewTaskSheetModel model: NewTaskSheetModel {}
    signal closeRequested()

    readonly property var priorities: [
        {symbol: "arrow.down", label: "Low", color: Theme.secondaryLabel},
        {symbol: "minus", label: "Medium", color: Theme.hvWarning},
        {symbol: "arrow.up", label: "High", color: Theme.dark ? "#FF9F0A" : "#FF9500"},
        {symbol: "exclamationmark.2", label: "Critical", color: Theme.hvDanger}
    ]
    readonly property var currentColumn: {
        for (const c of model.columns)
            if (c.id === model.selectedColumn)
                return c
        return null
    }

    implicitWidth: 480
    implicitHeight: Math.min(720, header.implicitHeight + form.implicitHeight + footer.implicitHeight + 34)
    color: Theme.sheetBackground

    Connections {
        target: root.model
        function onCloseRequested() { root.closeRequested() }
    }
    Component.onCompleted: titleField.forceActiveFocus()

    component Label_: Text { font: Theme.hvCaption; color: Theme.secondaryLabel }
    component MenuLabel: Rectangle {
        id: menuLabel
        property string symbol
        property string text
        property bool active: false
        property color tint: Theme.hvPrimary
        implicitWidth: labelRow.implicitWidth + 16
        implicitHeight: labelRow.implicitHeight + 8
        radius: height / 2
        color: active ? Theme.alpha(tint, 0.08) : "transparent"
        border.width: 0.5
        border.color: active ? Theme.alpha(tint, 0.3) : Qt.rgba(1, 1, 1, 0.1)
        RowLayout {
            id: labelRow
            anchors.centerIn: parent
            spacing: 4
            HVIcon { name: menuLabel.symbol; size: 11; color: menuLabel.active ? menuLabel.tint : Theme.secondaryLabel }
            Text { text: menuLabel.text; font: Theme.hvCaption; color: menuLabel.active ? Theme.label : Theme.secondaryLabel }
            HVIcon { name: "chevron.up.chevron.down"; size: 9; color: Theme.secondaryLabel }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            id: header
            Layout.fillWidth: true
            Layout.margins: 16
            HVIcon { name: "text.badge.plus"; size: 16; color: Theme.hvWarning }
            Text { text: "New Task"; font: Theme.hvHeadline; color: Theme.label }
            Item { Layout.fillWidth: true }
            HVIconButton {
                objectName: "closeButton"
                symbol: "xmark.circle.fill"
                symbolSize: 18
                symbolColor: Theme.secondaryLabel
                implicitWidth: 24
                implicitHeight: 24
                onClicked: root.closeRequested()
            }
        }
        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.separator }

        ScrollView {
            id: scroller
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: availableWidth
            ScrollBar.vertical.policy: ScrollBar.AlwaysOff

            ColumnLayout {
                id: form
                x: 16
                y: 16
                width: scroller.availableWidth - 32
                spacing: 16

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    Label_ { text: "Title" }
                    TextArea {
                        id: titleField
                        objectName: "titleField"
                        Layout.fillWidth: true
                        Layout.maximumHeight: 3 * font.pixelSize * 1.4 + topPadding + bottomPadding
                        placeholderText: "What needs to be done?"
                        placeholderTextColor: Theme.tertiaryLabel
                        font: Theme.hvTitle
                        color: Theme.label
                        wrapMode: TextEdit.Wrap
                        background: null
                        leftPadding: 0
                        text: root.model.title
                        onTextChanged: if (text !== root.model.title) root.model.title = text
                    }
                }

                RowLayout {
                    spacing: 12
                    ColumnLayout {
                        spacing: 4
                        Label_ { text: "Column" }
                        AbstractButton {
                            objectName: "columnMenuButton"
                            implicitWidth: columnLabel.implicitWidth
                            implicitHeight: columnLabel.implicitHeight
                            onClicked: columnMenu.open()
                            contentItem: Rectangle {
                                id: columnLabel
                                implicitWidth: columnRow.implicitWidth + 16
                                implicitHeight: columnRow.implicitHeight + 8
                                radius: height / 2
                                color: Theme.ultraThinMaterial
                                border.width: 0.5
                                border.color: Qt.rgba(1, 1, 1, 0.1)
                                RowLayout {
                                    id: columnRow
                                    anchors.centerIn: parent
                                    spacing: 4
                                    Rectangle {
                                        width: 8; height: 8; radius: 4
                                        color: root.currentColumn ? AppStyle.initHex(root.currentColumn.colorHex) : Theme.hvPrimary
                                    }
                                    Text {
                                        objectName: "columnLabel"
                                        text: root.currentColumn ? root.currentColumn.title : root.model.selectedColumn
                                        font: Theme.hvCaption
                                        color: Theme.label
                                    }
                                    HVIcon { name: "chevron.up.chevron.down"; size: 9; color: Theme.secondaryLabel }
                                }
                            }
                            Menu {
                                id: columnMenu
                                y: parent.height
                                Repeater {
                                    model: root.model.columns
                                    MenuItem {
                                        required property var modelData
                                        text: modelData.title
                                        checkable: true
                                        checked: modelData.id === root.model.selectedColumn
                                        onTriggered: root.model.selectedColumn = modelData.id
                                    }
                                }
                            }
                        }
                    }
                    ColumnLayout {
                        spacing: 4
                        Label_ { text: "Priority" }
                        AbstractButton {
                            objectName: "priorityMenuButton"
                            implicitWidth: priorityLabel.implicitWidth
                            implicitHeight: priorityLabel.implicitHeight
                            onClicked: priorityMenu.open()
                            contentItem: MenuLabel {
                                id: priorityLabel
                                active: true
                                tint: root.priorities[root.model.selectedPriority].color
                                symbol: root.priorities[root.model.selectedPriority].symbol
                                text: root.priorities[root.model.selectedPriority].label
                            }
                            Menu {
                                id: priorityMenu
                                y: parent.height
                                Repeater {
                                    model: root.priorities
                                    MenuItem {
                                        required property var modelData
                                        required property int index
                                        text: modelData.label
                                        checkable: true
                                        checked: index === root.model.selectedPriority
                                        onTriggered: root.model.selectedPriority = index
                                    }
                                }
                            }
                        }
                    }
                }

                ColumnLayout {
                    objectName: "projectSection"
                    visible: root.model.projects.length > 0
                    spacing: 4
                    Label_ { text: "Project" }
                    AbstractButton {
                        objectName: "projectMenuButton"
                        implicitWidth: projectLabel.implicitWidth
                        implicitHeight: projectLabel.implicitHeight
                        onClicked: projectMenu.open()
                        contentItem: MenuLabel {
                            id: projectLabel
                            active: root.model.selectedProjectId !== ""
                            symbol: active ? "folder.fill" : "folder"
                            text: root.model.selectedProjectName
                        }
                        Menu {
                            id: projectMenu
                            y: parent.height
                            MenuItem {
                                text: "None"
                                checkable: true
                                checked: root.model.selectedProjectId === ""
                                onTriggered: root.model.selectedProjectId = ""
                            }
                            MenuSeparator {}
                            Repeater {
                                model: root.model.projects
                                MenuItem {
                                    required property var modelData
                                    text: modelData.name
                                    checkable: true
                                    checked: modelData.id === root.model.selectedProjectId
                                    onTriggered: root.model.selectedProjectId = modelData.id
                                }
                            }
                        }
                    }
                }

                ColumnLayout {
                    spacing: 4
                    Label_ { text: "Effort" }
                    AbstractButton {
                        objectName: "effortMenuButton"
                        implicitWidth: effortLabel.implicitWidth
                        implicitHeight: effortLabel.implicitHeight
                        onClicked: effortMenu.open()
                        contentItem: MenuLabel {
                            id: effortLabel
                            active: root.model.selectedEffort !== ""
                            symbol: "gauge.medium"
                            text: active ? root.model.selectedEffort.toUpperCase() : "None"
                        }
                        Menu {
                            id: effortMenu
                            y: parent.height
                            MenuItem {
                                text: "None"
                                checkable: true
                                checked: root.model.selectedEffort === ""
                                onTriggered: root.model.selectedEffort = ""
                            }
                            MenuSeparator {}
                            Repeater {
                                model: ["xs", "s", "m", "l", "xl"]
                                MenuItem {
                                    required property string modelData
                                    text: modelData.toUpperCase()
                                    checkable: true
                                    checked: modelData === root.model.selectedEffort
                                    onTriggered: root.model.selectedEffort = modelData
                                }
                            }
                        }
                    }
                }

                ColumnLayout {
                    spacing: 4
                    RowLayout {
                        Label_ { text: "Due Date" }
                        HVSwitch {
                            objectName: "dueDateSwitch"
                            scale: 0.7
                            checked: root.model.hasDueDate
                            onToggled: root.model.hasDueDate = checked
                        }
                    }
                    HVDatePicker {
                        objectName: "dueDatePicker"
                        visible: root.model.hasDueDate
                        date: root.model.dueDate
                        onEdited: (picked) => root.model.dueDate = picked
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    Label_ { text: "Tags" }
                    FlowLayout {
                        objectName: "tagChips"
                        visible: root.model.tags.length > 0
                        Layout.fillWidth: true
                        spacing: 4
                        Repeater {
                            model: root.model.tags
                            Rectangle {
                                required property string modelData
                                implicitWidth: chipRow.implicitWidth + 14
                                implicitHeight: chipRow.implicitHeight + 6
                                radius: height / 2
                                color: Theme.alpha(Theme.hvPrimary, 0.12)
                                RowLayout {
                                    id: chipRow
                                    anchors.centerIn: parent
                                    spacing: 3
                                    Text { text: modelData; textFormat: Text.PlainText; font: Theme.font(11); color: Theme.label }
                                    HVIconButton {
                                        symbol: "xmark"
                                        symbolSize: 7
                                        implicitWidth: 12
                                        implicitHeight: 12
                                        onClicked: root.model.removeTag(modelData)
                                    }
                                }
                            }
                        }
                    }
                    RowLayout {
                        spacing: 4
                        HVTextField {
                            objectName: "tagField"
                            Layout.maximumWidth: 150
                            font: Theme.hvCaption
                            placeholderText: "Add tag\u2026"
                            text: root.model.newTag
                            onTextEdited: root.model.newTag = text
                            onSubmitted: root.model.addTag()
                        }
                        HVIconButton {
                            objectName: "addTagButton"
                            symbol: "plus.circle.fill"
                            symbolSize: 14
                            symbolColor: Theme.hvPrimary
                            enabled: root.model.canAddTag
                            onClicked: root.model.addTag()
                        }
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    RowLayout {
                        Layout.fillWidth: true
                        HVIcon { name: "checklist"; size: Theme.hvCaption.pixelSize; color: Theme.secondaryLabel }
                        Label_ { text: "Checklist" }
                        Item { Layout.fillWidth: true }
                        Text {
                            objectName: "checklistCount"
                            visible: text !== ""
                            text: root.model.checklistCountText
                            font: Theme.font(10)
                            color: Theme.tertiaryLabel
                        }
                    }
                    Repeater {
                        model: root.model.checklistItems
                        RowLayout {
                            required property string modelData
                            Layout.fillWidth: true
                            spacing: 8
                            HVIcon { name: "square"; size: 13; color: Theme.secondaryLabel }
                            Text { Layout.fillWidth: true; text: modelData; textFormat: Text.PlainText; font: Theme.hvBody; color: Theme.label }
                            HVIconButton {
                                symbol: "xmark"
                                symbolSize: Theme.hvCaption2.pixelSize
                                symbolColor: Theme.secondaryLabel
                                onClicked: root.model.removeChecklistItem(modelData)
                            }
                        }
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 8
                        HVTextField {
                            objectName: "checklistField"
                            Layout.fillWidth: true
                            placeholderText: "Add checklist item\u2026"
                            text: root.model.newChecklistItem
                            onTextEdited: root.model.newChecklistItem = text
                            onSubmitted: root.model.addChecklistItem()
                        }
                        HVIconButton {
                            objectName: "addChecklistButton"
                            symbol: "plus.circle.fill"
                            symbolSize: 14
                            symbolColor: Theme.hvPrimary
                            enabled: root.model.canAddChecklistItem
                            onClicked: root.model.addChecklistItem()
                        }
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    Label_ { text: "Description" }
                    Rectangle {
                        Layout.fillWidth: true
                        Layout.preferredHeight: Math.max(60, Math.min(120, descriptionField.implicitHeight + 8))
                        radius: 6
                        color: Theme.alpha(Theme.secondaryLabel, 0.08)
                        TextArea {
                            id: descriptionField
                            objectName: "descriptionField"
                            anchors.fill: parent
                            anchors.margins: 4
                            font: Theme.hvBody
                            color: Theme.label
                            wrapMode: TextEdit.Wrap
                            background: null
                            text: root.model.taskDescription
                            onTextChanged: if (text !== root.model.taskDescription) root.model.taskDescription = text
                        }
                    }
                }
                Item { implicitHeight: 1 }
            }
        }

        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.separator }
        RowLayout {
            id: footer
            Layout.fillWidth: true
            Layout.margins: 16
            spacing: 8
            Item { Layout.fillWidth: true }
            HVButton { objectName: "cancelButton"; title: "Cancel"; variant: "ghost"; onActivated: root.closeRequested() }
            HVButton {
                objectName: "createButton"
                title: "Create Task"
                iconName: "plus.circle.fill"
                variant: "primary"
                enabled: root.model.canCreate
                onActivated: root.model.createTask()
            }
        }
    }
}
