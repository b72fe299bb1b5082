import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design

// Edits a project's name and description for the board. The project screens
// bring the full editor; the board only needs these two and the save.
Popup {
    id: root
    // {id, name, description}
    property var project: ({id: "", name: "", description: ""})
    signal saved(string projectId, string name, string description)

    readonly property bool canSave: nameField.text.replace(/^[ \t]+|[ \t]+$/g, "") !== ""

    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    anchors.centerIn: Overlay.overlay
    width: 420
    padding: 0

    onAboutToShow: {
        nameField.text = root.project.name
        descriptionField.text = root.project.description || ""
    }

    background: Rectangle { radius: 12; color: Theme.sheetBackground; border.width: 0.5; border.color: Theme.hairline }

    contentItem: ColumnLayout {
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            HVIcon { name: "folder.fill"; size: 18; color: Theme.hvPrimary }
            Text { text: "Edit Project"; font: Theme.hvHeadline; color: Theme.label }
            Item { Layout.fillWidth: true }
        }
        Rectangle { Layout.fillWidth: true; height: 1; color: Theme.separator }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            spacing: 6
            Text { text: "Name"; font: Theme.hvCaption; color: Theme.secondaryLabel }
            HVTextField { id: nameField; objectName: "projectName"; Layout.fillWidth: true; placeholderText: "Project name" }
            Text { text: "Description"; font: Theme.hvCaption; color: Theme.secondaryLabel; Layout.topMargin: 6 }
            HVTextField { id: descriptionField; objectName: "projectDescription"; Layout.fillWidth: true; placeholderText: "Description" }
        }
        Rectangle { Layout.fillWidth: true; height: 1; color: Theme.separator }
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            spacing: 8
            Item { Layout.fillWidth: true }
            HVButton { title: "Cancel"; variant: "ghost"; onClicked: root.close() }
            HVButton {
                objectName: "saveButton"
                title: "Save Changes"
                iconName: "checkmark"
                enabled: root.canSave
                onClicked: {
                    root.saved(root.project.id, nameField.text, descriptionField.text)
                    root.close()
                }
            }
        }
    }
}
