import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Vault

// The hub's first tab: the knowledge drop, top tags, recent notes, folders.
ColumnLayout {
    id: root
    property ObsidianHubViewModel viewModel

    spacing: 16

    KnowledgeDropCard {
        objectName: "knowledgeDropCard"
        Layout.fillWidth: true
    }

    ColumnLayout {
        objectName: "topTagsSection"
        visible: root.viewModel.topTags.length > 0
        spacing: 8
        Layout.fillWidth: true
        HVSectionHeader { title: "Top Tags"; Layout.fillWidth: true }
        Flickable {
            Layout.fillWidth: true
            implicitHeight: tagRow.implicitHeight
            contentWidth: tagRow.implicitWidth
            flickableDirection: Flickable.HorizontalFlick
            clip: true
            Row {
                id: tagRow
                spacing: 4
                Repeater {
                    model: root.viewModel.topTags
                    AbstractButton {
                        id: pill
                        required property var modelData
                        implicitWidth: pillRow.implicitWidth + 16
                        implicitHeight: pillRow.implicitHeight + 8
                        onClicked: root.viewModel.openTag(modelData.tag)
                        background: Rectangle { radius: height / 2; color: Theme.alpha(Theme.hvPrimary, 0.1) }
                        contentItem: Item {
                            Row {
                                id: pillRow
                                anchors.centerIn: parent
                                spacing: 4
                                Text {
                                    text: "#" + pill.modelData.tag
                                    textFormat: Text.PlainText
                                    font: Theme.font(11, Font.Medium)
                                    color: Theme.hvPrimary
                                    anchors.verticalCenter: parent.verticalCenter
                                }
                                Text {
                                    text: String(pill.modelData.count)
                                    textFormat: Text.PlainText
                                    font: Theme.font(10)
                                    color: Theme.secondaryLabel
                                    anchors.verticalCenter: parent.verticalCenter
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    ColumnLayout {
        objectName: "recentNotesSection"
        visible: root.viewModel.recentNotes.length > 0
        spacing: 8
        Layout.fillWidth: true
        HVSectionHeader {
            title: "Recent Notes"
            trailingTitle: "View All"
            trailingAction: function() { root.viewModel.showNotesTab() }
            Layout.fillWidth: true
        }
        HVGlassCard {
            Layout.fillWidth: true
            cornerRadius: 12
            shadowRadius: 8
            implicitHeight: notesColumn.implicitHeight + 8
            Column {
                id: notesColumn
                width: parent.width
                y: 4
                spacing: 2
                Repeater {
                    model: root.viewModel.recentNotes
                    OverviewNoteRow {
                        required property var modelData
                        width: notesColumn.width
                        note: modelData
                        onTapped: root.viewModel.showNote(modelData.path)
                    }
                }
            }
        }
    }

    ColumnLayout {
        objectName: "foldersSection"
        visible: root.viewModel.folders.length > 0
        spacing: 8
        Layout.fillWidth: true
        HVSectionHeader { title: "Folders"; Layout.fillWidth: true }
        GridLayout {
            columns: 3
            rowSpacing: 8
            columnSpacing: 8
            Layout.fillWidth: true
            Repeater {
                model: root.viewModel.folders
                FolderStatTile {
                    required property var modelData
                    folder: modelData
                    Layout.fillWidth: true
                    Layout.minimumWidth: 10
                    onTapped: root.viewModel.openFolder(modelData.name)
                }
            }
        }
    }
}
