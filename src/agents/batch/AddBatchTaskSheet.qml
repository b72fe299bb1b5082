import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Agents.Batch

// One batch task written by hand; it is filed on the board before it is queued.
Rectangle {
    id: root
    property AddBatchTaskModel model: AddBatchTaskModel {}
    signal dismissed()

    implicitWidth: 520
    implicitHeight: 620
    radius: 12
    color: Theme.sheetBackground
    border.width: 0.5
    border.color: Theme.overlay(0.12)

    Connections {
        target: root.model
        function onAdded() { root.dismissed() }
    }

    component FieldLabel: Text { font: Theme.hvCaption; color: Theme.secondaryLabel; textFormat: Text.PlainText }
    component Field: TextArea {
        Layout.fillWidth: true
        font: Theme.hvBody
        color: Theme.label
        placeholderTextColor: Theme.tertiaryLabel
        wrapMode: TextEdit.Wrap
        padding: 8
        selectByMouse: true
        background: Rectangle { radius: 8; color: Theme.overlay(0.05) }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            spacing: 12
            ColumnLayout {
                spacing: 2
                Text { text: "Add Batch Task"; font: Theme.font(15, Font.DemiBold); color: Theme.label }
                Text { text: "Task will be saved to your project board"; font: Theme.hvCaption; color: Theme.secondaryLabel }
            }
            Item { Layout.fillWidth: true }
            AbstractButton {
                objectName: "cancelButton"
                contentItem: Text { text: "Cancel"; font: Theme.hvBody; color: Theme.secondaryLabel }
                background: Item {}
                onClicked: root.dismissed()
            }
            HVButton {
                objectName: "saveButton"
                title: root.model.saveTitle
                variant: "primary"
                enabled: root.model.canSave
                onActivated: root.model.save()
            }
        }
        HVDivider { Layout.fillWidth: true; strength: 0.15 }
        Text {
            objectName: "saveError"
            visible: root.model.saveError.length > 0
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 8
            text: root.model.saveError
            textFormat: Text.PlainText
            font: Theme.hvCaption
            color: Theme.hvDanger
            wrapMode: Text.Wrap
        }
        Flickable {
            id: scroller
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: form.implicitHeight + 32
            clip: true
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn }
            ColumnLayout {
                id: form
                x: 16
                y: 16
                width: scroller.width - 32
                spacing: 16
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    FieldLabel { text: "Task Title" }
                    TextField {
                        objectName: "titleField"
                        Layout.fillWidth: true
                        font: Theme.hvBody
                        color: Theme.label
                        placeholderText: "e.g. Write unit tests for AuthService"
                        placeholderTextColor: Theme.tertiaryLabel
                        padding: 8
                        text: root.model.title
                        onTextEdited: root.model.title = text
                        onAccepted: if (root.model.title.length > 0) root.model.save()
                        background: Rectangle { radius: 8; color: Theme.overlay(0.05) }
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    FieldLabel { text: "Details / Task Description (optional)" }
                    Field {
                        objectName: "descriptionField"
                        placeholderText: "Context, requirements, background…"
                        Layout.minimumHeight: 3 * font.pixelSize * 1.4 + 16
                        onTextChanged: root.model.taskDescription = text
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    FieldLabel { text: "Acceptance Criteria — What does \"done\" look like?" }
                    Field {
                        objectName: "criteriaField"
                        placeholderText: "Must include error handling. Output is a Swift file, not pseudocode."
                        Layout.minimumHeight: 2 * font.pixelSize * 1.4 + 16
                        onTextChanged: root.model.acceptanceCriteria = text
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    FieldLabel { text: "Constraints (optional) — What should the agent avoid?" }
                    Field {
                        objectName: "constraintsField"
                        placeholderText: "Do not modify /api directory. Use Swift stdlib only."
                        Layout.minimumHeight: 2 * font.pixelSize * 1.4 + 16
                        onTextChanged: root.model.constraints = text
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 16
                    ColumnLayout {
                        spacing: 4
                        FieldLabel { text: "Output Format" }
                        HVPopupChoice {
                            objectName: "formatChoice"
                            implicitWidth: 160
                            model: root.model.outputFormatNames
                            currentIndex: root.model.outputFormatIndex
                            onActivated: index => root.model.outputFormatIndex = index
                        }
                    }
                    ColumnLayout {
                        spacing: 4
                        FieldLabel { text: "Complexity" }
                        HVPopupChoice {
                            objectName: "complexityChoice"
                            implicitWidth: 160
                            model: root.model.complexityNames
                            currentIndex: root.model.complexityIndex
                            onActivated: index => root.model.complexityIndex = index
                        }
                    }
                    Item { Layout.fillWidth: true }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    FieldLabel { text: "Focus Paths (optional) — Directories/files to prioritise" }
                    TextField {
                        objectName: "focusField"
                        Layout.fillWidth: true
                        font: Theme.monoFont(12)
                        color: Theme.label
                        placeholderText: "src/auth/, tests/auth/AuthServiceTests.swift"
                        placeholderTextColor: Theme.tertiaryLabel
                        padding: 8
                        onTextEdited: root.model.focusPaths = text
                        background: Rectangle { radius: 8; color: Theme.overlay(0.05) }
                    }
                }
                ColumnLayout {
                    visible: root.model.projects.length > 0
                    spacing: 4
                    FieldLabel { text: "Project" }
                    HVPopupChoice {
                        objectName: "projectChoice"
                        implicitWidth: 240
                        model: ["None"].concat(root.model.projects.map(p => p.name))
                        onActivated: index => root.model.selectedProjectId = index === 0 ? "" : root.model.projects[index - 1].id
                    }
                }
                ColumnLayout {
                    visible: root.model.agents.length > 0
                    spacing: 4
                    FieldLabel { text: "Assign Agent (optional)" }
                    HVPopupChoice {
                        objectName: "agentChoice"
                        implicitWidth: 240
                        model: ["Any available"].concat(root.model.agents.map(a => a.name.length > 0 ? a.name : a.id))
                        onActivated: index => root.model.selectedAgentId = index === 0 ? "" : root.model.agents[index - 1].id
                    }
                }
            }
        }
    }
}
