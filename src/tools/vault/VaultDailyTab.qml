import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Vault

// The hub's daily tab: today's note, or a way to create it.
Item {
    id: root
    property ObsidianHubViewModel viewModel
    readonly property var note: viewModel.dailyNote

    HVLoadingState {
        objectName: "dailyLoading"
        anchors.fill: parent
        visible: root.viewModel.dailyState === "loading"
        rows: 4
    }

    ColumnLayout {
        objectName: "dailyNote"
        anchors.fill: parent
        visible: root.viewModel.dailyState === "note"
        spacing: 0

        ColumnLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            spacing: 12
            RowLayout {
                Layout.fillWidth: true
                ColumnLayout {
                    spacing: 2
                    Text {
                        objectName: "dailyDate"
                        text: root.note.date ?? ""
                        textFormat: Text.PlainText
                        font: Theme.font(22, Font.Bold)
                        color: Theme.label
                    }
                    Row {
                        visible: root.note.created === true
                        spacing: 4
                        HVIcon { name: "sparkles"; size: 11; color: Theme.hvSuccess }
                        Text {
                            objectName: "createdToday"
                            text: "Created today"
                            textFormat: Text.PlainText
                            font: Theme.hvCaption
                            color: Theme.hvSuccess
                        }
                    }
                }
                Item { Layout.fillWidth: true }
                HVButton {
                    title: "Open in Obsidian"
                    iconName: "arrow.up.right.square"
                    variant: "ghost"
                    onActivated: root.viewModel.openDailyNoteInObsidian()
                }
                HVButton {
                    objectName: "editDailyButton"
                    title: "Edit"
                    iconName: "pencil"
                    variant: "secondary"
                    onActivated: root.viewModel.showNote(root.note.path)
                }
            }
            HVDivider { Layout.fillWidth: true; strength: 0.15 }
        }
        MarkdownNoteView {
            objectName: "dailyContent"
            visible: (root.note.content ?? "") !== ""
            markdown: root.note.content ?? ""
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
        HVEmptyState {
            visible: (root.note.content ?? "") === ""
            iconName: "doc.badge.plus"
            title: "No Content Yet"
            subtitle: "Open in Obsidian to start writing today's note."
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }

    ColumnLayout {
        objectName: "noDailyNote"
        anchors.centerIn: parent
        visible: root.viewModel.dailyState === "none"
        spacing: 12
        HVEmptyState {
            iconName: "calendar.badge.plus"
            title: "No Daily Note Yet"
            subtitle: "Today's daily note hasn't been created. Create it via Marrowby or open it directly in Obsidian."
            Layout.preferredWidth: Math.min(root.width - 32, 460)
        }
        HVButton {
            objectName: "createDailyButton"
            title: "Create Today's Note"
            iconName: "plus"
            variant: "primary"
            Layout.alignment: Qt.AlignHCenter
            onActivated: root.viewModel.createDailyNote()
        }
    }
}
