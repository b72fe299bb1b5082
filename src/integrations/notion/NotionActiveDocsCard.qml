import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Notion

// How many pages were edited this week, with the first three.
Item {
    id: card
    property var connectionId
    property NotionCardModel viewModel: NotionCardModel {}
    implicitWidth: 320
    implicitHeight: frame.implicitHeight
    NotionCardFrame {
        id: frame
        anchors.fill: parent
        model: card.viewModel
        icon: "doc.text.magnifyingglass"
        size: "medium"
        list: "pages"
        content: Component {
            ColumnLayout {
                spacing: 8
                Layout.fillHeight: true
                readonly property bool loading: card.viewModel.connected && card.viewModel.isLoading && !card.viewModel.hasPages
                NotionCardHeader { icon: "doc.text.magnifyingglass"; title: "Active Docs"; connected: card.viewModel.connected }
                HVLoadingState { visible: parent.loading; Layout.fillWidth: true; rows: 4 }
                Text {
                    objectName: "weekCount"
                    visible: card.viewModel.connected && !parent.loading
                    text: String(card.viewModel.weekCount)
                    font: Theme.font(28, Font.Bold)
                    color: Theme.hvPrimary
                }
                Text {
                    visible: card.viewModel.connected && !parent.loading
                    text: "pages edited this week"
                    font: Theme.hvCaption
                    color: Theme.secondaryLabel
                }
                Repeater {
                    model: card.viewModel.connected && !parent.loading ? card.viewModel.weekRows : []
                    RowLayout {
                        id: pageRow
                        required property var modelData
                        spacing: 4
                        Layout.fillWidth: true
                        Item {
                            Layout.preferredWidth: 14
                            implicitHeight: 14
                            Text { anchors.centerIn: parent; visible: pageRow.modelData.icon !== ""; text: pageRow.modelData.icon; textFormat: Text.PlainText; font: Theme.font(11) }
                            HVIcon { anchors.centerIn: parent; visible: pageRow.modelData.icon === ""; name: "doc.text"; size: 9; color: Theme.tertiaryLabel }
                        }
                        Text { Layout.fillWidth: true; text: pageRow.modelData.title; textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.label; elide: Text.ElideRight }
                        Text { text: pageRow.modelData.when; textFormat: Text.PlainText; font: Theme.font(9); color: Theme.tertiaryLabel }
                    }
                }
                Item { Layout.fillHeight: true }
            }
        }
    }
}
