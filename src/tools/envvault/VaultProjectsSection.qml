import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.EnvVault

// The projects a variable is linked to, the suggestions waiting for a
// decision, and in edit mode the grid of every project to link or unlink.
ColumnLayout {
    id: root
    property EnvVaultEntryDetailModel model
    signal unlinkRequested(var link)

    spacing: 8

    HVSectionHeader {
        Layout.fillWidth: true
        title: "Projects"
        subtitle: root.model.isEditing ? "Tap to link or unlink" : root.model.confirmedLinks.length + " linked"
    }
    Text {
        visible: root.model.isEditing && root.model.projectChoices.length === 0
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        text: "No projects found. Add projects in the Projects section first."
        font: Theme.hvCaption
        color: Theme.secondaryLabel
    }
    Text {
        visible: !root.model.isEditing && root.model.confirmedLinks.length === 0 && root.model.suggestedLinks.length === 0
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        text: "No projects linked. Click Edit to link this variable to a project."
        font: Theme.hvCaption
        color: Theme.secondaryLabel
    }
    Item {
        id: gridBox
        Layout.fillWidth: true
        implicitHeight: grid.implicitHeight
        visible: root.model.isEditing || root.model.confirmedLinks.length > 0
    Grid {
        id: grid
        width: gridBox.width
        columns: 3
        columnSpacing: 8
        rowSpacing: 8
        Repeater {
            model: root.model.isEditing ? root.model.projectChoices : root.model.confirmedLinks
            VaultProjectCard {
                required property var modelData
                width: (gridBox.width - 16) / 3
                name: modelData.name
                folderPath: modelData.folderPath
                isLinked: root.model.isEditing ? modelData.linked : true
                removable: !root.model.isEditing
                onTapped: if (root.model.isEditing) root.model.toggleProject(modelData.id)
                onRemoveRequested: root.unlinkRequested(modelData)
            }
        }
    }
    }
    Text {
        visible: !root.model.isEditing && root.model.suggestedLinks.length > 0
        Layout.topMargin: 4
        text: "SUGGESTED BY AUTO-SCAN"
        font: Theme.font(9, Font.DemiBold)
        color: Theme.secondaryLabel
    }
    Repeater {
        model: root.model.isEditing ? [] : root.model.suggestedLinks
        Rectangle {
            required property var modelData
            Layout.fillWidth: true
            implicitHeight: suggestionRow.implicitHeight + 16
            radius: 8
            color: Theme.alpha(Theme.hvSecondary, 0.05)
            RowLayout {
                id: suggestionRow
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 12
                spacing: 8
                HVIcon { name: "questionmark.circle"; size: 13; color: Theme.hvWarning; Layout.preferredWidth: 16 }
                Text { text: modelData.name; textFormat: Text.PlainText; font: Theme.hvBody; color: Theme.label }
                Item { Layout.fillWidth: true }
                HVButton { title: "Confirm"; variant: "secondary"; onActivated: root.model.confirmSuggestion(modelData.id) }
                HVButton { title: "Dismiss"; variant: "ghost"; onActivated: root.model.removeLink(modelData.id) }
            }
        }
    }
}
