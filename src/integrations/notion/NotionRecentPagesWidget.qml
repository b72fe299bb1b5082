import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Notion

// The most recently edited pages, with the workspace's page total.
Item {
    id: card
    property var connectionId
    property NotionCardModel viewModel: NotionCardModel {}
    implicitWidth: 380
    implicitHeight: Math.max(240, frame.implicitHeight)
    NotionCardFrame {
        id: frame
        anchors.fill: parent
        model: card.viewModel
        icon: "doc.text.fill"
        size: "large"
        list: "pages"
        content: Component {
            ColumnLayout {
                spacing: 8
                Layout.fillHeight: true
                readonly property bool hasRows: card.viewModel.recentRows.length > 0
                NotionCardHeader {
                    spacing: 4
                    icon: "doc.text"
                    title: "Recent Pages"
                    connected: card.viewModel.connected
                    count: card.viewModel.connected && parent.hasRows ? card.viewModel.totalPageCount : ""
                }
                HVEmptyState {
                    visible: card.viewModel.connected && !parent.hasRows
                    Layout.fillWidth: true
                    iconName: "doc.text"
                    title: "No pages"
                    subtitle: "Recently edited Notion pages will appear here"
                }
                ScrollView {
                    id: scroll
                    visible: card.viewModel.connected && parent.hasRows
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    Column {
                        width: scroll.availableWidth
                        spacing: 4
                        Repeater {
                            model: card.viewModel.connected ? card.viewModel.recentRows : []
                            RowLayout {
                                id: recent
                                required property var modelData
                                width: parent.width
                                spacing: 8
                                Text { text: recent.modelData.icon; textFormat: Text.PlainText; font: Theme.font(14) }
                                ColumnLayout {
                                    spacing: 1
                                    Layout.fillWidth: true
                                    Text { Layout.fillWidth: true; text: recent.modelData.title; textFormat: Text.PlainText; font: Theme.hvBody; color: Theme.label; elide: Text.ElideRight }
                                    Text { visible: recent.modelData.parentName !== ""; text: recent.modelData.parentName; textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.tertiaryLabel }
                                }
                                ColumnLayout {
                                    spacing: 1
                                    Text { Layout.alignment: Qt.AlignRight; text: recent.modelData.when; textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.tertiaryLabel }
                                    Text { Layout.alignment: Qt.AlignRight; visible: recent.modelData.editor !== ""; text: recent.modelData.editor; textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.alpha(Theme.secondaryLabel, 0.55) }
                                }
                            }
                        }
                    }
                }
                Item { Layout.fillHeight: !scroll.visible }
            }
        }
    }
}
