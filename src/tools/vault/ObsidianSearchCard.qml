import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Vault

// Searches the vault as the user types; a tap on a hit opens its note sheet.
Item {
    id: card
    property var connectionId
    property ObsidianCardModel viewModel: ObsidianCardModel {}
    property string selectedNote
    implicitWidth: 320
    implicitHeight: frame.implicitHeight

    ObsidianCardFrame {
        id: frame
        anchors.fill: parent
        model: card.viewModel
        icon: "magnifyingglass"
        size: "medium"
        content: Component {
            ColumnLayout {
                spacing: 8
                Layout.fillHeight: true
                ObsidianCardHeader { icon: "magnifyingglass"; title: "Vault Search"; connected: card.viewModel.connected }
                Rectangle {
                    visible: card.viewModel.connected
                    Layout.fillWidth: true
                    implicitHeight: searchRow.implicitHeight + 12
                    radius: 6
                    color: Theme.alpha(Theme.label, 0.05)
                    RowLayout {
                        id: searchRow
                        anchors.fill: parent
                        anchors.leftMargin: 8
                        anchors.rightMargin: 8
                        spacing: 4
                        HVIcon { name: "magnifyingglass"; size: 11; color: Theme.secondaryLabel }
                        TextField {
                            objectName: "searchField"
                            Layout.fillWidth: true
                            placeholderText: "Search vault..."
                            placeholderTextColor: Theme.tertiaryLabel
                            font: Theme.hvCaption
                            color: Theme.label
                            padding: 0
                            background: Item {}
                            text: card.viewModel.query
                            onTextEdited: card.viewModel.query = text
                        }
                        AbstractButton {
                            visible: card.viewModel.query !== ""
                            implicitWidth: 16
                            implicitHeight: 16
                            onClicked: card.viewModel.query = ""
                            background: Item {}
                            contentItem: Item { HVIcon { anchors.centerIn: parent; name: "xmark.circle.fill"; size: 11; color: Theme.secondaryLabel } }
                        }
                    }
                }
                HVSpinner { visible: card.viewModel.connected && card.viewModel.searchState === "searching" }
                Column {
                    visible: card.viewModel.connected && card.viewModel.searchState === "results"
                    Layout.fillWidth: true
                    Repeater {
                        model: card.viewModel.connected ? card.viewModel.searchRows : []
                        AbstractButton {
                            id: hit
                            required property var modelData
                            objectName: "searchResult"
                            width: parent.width
                            topPadding: 4
                            bottomPadding: 4
                            implicitHeight: implicitContentHeight + topPadding + bottomPadding
                            onClicked: card.selectedNote = hit.modelData.path
                            background: Item {}
                            contentItem: RowLayout {
                                id: hitRow
                                spacing: 4
                                HVIcon { name: "doc.richtext"; size: 10; color: Theme.secondaryLabel; Layout.preferredWidth: 12 }
                                ColumnLayout {
                                    spacing: 1
                                    Layout.fillWidth: true
                                    Text { Layout.fillWidth: true; text: hit.modelData.title; textFormat: Text.PlainText; font: Theme.font(Theme.hvCaption.pixelSize, Font.Medium); color: Theme.label; elide: Text.ElideRight }
                                    Text {
                                        visible: hit.modelData.excerpt !== ""
                                        Layout.fillWidth: true
                                        text: hit.modelData.excerpt
                                        textFormat: Text.PlainText
                                        font: Theme.font(10)
                                        color: Theme.tertiaryLabel
                                        elide: Text.ElideRight
                                    }
                                }
                            }
                        }
                    }
                }
                Text {
                    objectName: "noResults"
                    visible: card.viewModel.connected && card.viewModel.searchState === "none"
                    text: "No results."
                    font: Theme.hvCaption
                    color: Theme.tertiaryLabel
                    topPadding: 4
                    bottomPadding: 4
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
