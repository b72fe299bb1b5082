import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Vault

// The vault's five most recent notes; a click opens the note sheet.
Item {
    id: card
    property var connectionId
    property ObsidianCardModel viewModel: ObsidianCardModel {}
    property string selectedNote
    implicitWidth: 360
    implicitHeight: Math.max(240, frame.implicitHeight)

    ObsidianCardFrame {
        id: frame
        anchors.fill: parent
        model: card.viewModel
        loader: "stats"
        refreshSeconds: 30
        icon: "doc.richtext"
        size: "large"
        content: Component {
            ColumnLayout {
                spacing: 12
                Layout.fillHeight: true
                readonly property var notes: card.viewModel.recentNotes
                ObsidianCardHeader {
                    icon: "doc.richtext"
                    title: "Recent Notes"
                    headline: true
                    connected: card.viewModel.connected
                    ObsidianRefreshButton { visible: card.viewModel.connected; onClicked: card.viewModel.startLoad() }
                }
                HVLoadingState {
                    visible: card.viewModel.connected && card.viewModel.isLoadingStats && parent.notes.length === 0
                    Layout.fillWidth: true
                    rows: 4
                }
                Rectangle {
                    objectName: "recentNotesList"
                    visible: card.viewModel.connected && parent.notes.length > 0
                    Layout.fillWidth: true
                    implicitHeight: list.implicitHeight
                    radius: 8
                    color: Theme.alpha(Theme.label, 0.03)
                    Column {
                        id: list
                        width: parent.width
                        Repeater {
                            model: card.viewModel.connected ? card.viewModel.recentNotes : []
                            Column {
                                id: entry
                                required property var modelData
                                width: list.width
                                AbstractButton {
                                    objectName: "recentNote"
                                    width: parent.width
                                    leftPadding: 12
                                    rightPadding: 12
                                    topPadding: 6
                                    bottomPadding: 6
                                    implicitHeight: implicitContentHeight + topPadding + bottomPadding
                                    onClicked: card.selectedNote = entry.modelData.path
                                    background: Item {}
                                    contentItem: RowLayout {
                                        id: noteRow
                                        spacing: 8
                                        HVIcon { name: "doc.richtext"; size: 11; color: Theme.alpha(Theme.hvPrimary, 0.6); Layout.preferredWidth: 14 }
                                        ColumnLayout {
                                            spacing: 2
                                            Layout.fillWidth: true
                                            Text {
                                                Layout.fillWidth: true
                                                text: entry.modelData.title
                                                textFormat: Text.PlainText
                                                font: Theme.font(Theme.hvCaption.pixelSize, Font.Medium)
                                                color: Theme.label
                                                elide: Text.ElideRight
                                            }
                                            Text {
                                                visible: entry.modelData.relativeTime !== ""
                                                text: entry.modelData.relativeTime
                                                textFormat: Text.PlainText
                                                font: Theme.font(10)
                                                color: Theme.tertiaryLabel
                                            }
                                        }
                                        Text {
                                            visible: entry.modelData.firstTag !== ""
                                            text: entry.modelData.firstTag
                                            textFormat: Text.PlainText
                                            font: Theme.font(10)
                                            color: Theme.tertiaryLabel
                                        }
                                    }
                                }
                                HVDivider { visible: entry.modelData.showDivider; width: parent.width; strength: 0.08 }
                            }
                        }
                    }
                }
                HVEmptyState {
                    visible: card.viewModel.connected && !(card.viewModel.isLoadingStats && parent.notes.length === 0) && parent.notes.length === 0
                    Layout.fillWidth: true
                    iconName: "doc.richtext"
                    title: "No Recent Notes"
                    subtitle: "Notes you edit in Obsidian will appear here."
                }
                HVButton {
                    visible: card.viewModel.connected && !card.viewModel.isLoadingStats && parent.notes.length === 0
                    title: "Open Obsidian"
                    iconName: "arrow.up.right.square"
                    variant: "secondary"
                    onActivated: card.viewModel.openVault()
                }
                Item { Layout.fillHeight: true }
            }
        }
    }

    VaultSheet {
        open: card.selectedNote !== ""
        onClosed: card.selectedNote = ""
        sheet: Component { ObsidianNoteDetailSheet { notePath: card.selectedNote } }
    }
}
