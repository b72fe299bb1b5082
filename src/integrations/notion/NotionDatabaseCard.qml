import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Notion

// The first databases the integration can see, with their sizes.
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
        icon: "doc.text.fill"
        size: "medium"
        list: "databases"
        content: Component {
            ColumnLayout {
                spacing: 8
                Layout.fillHeight: true
                readonly property bool hasRows: card.viewModel.databaseCount > 0
                NotionCardHeader {
                    spacing: 4
                    icon: "tablecells"
                    title: "Databases"
                    connected: card.viewModel.connected
                    count: card.viewModel.connected && parent.hasRows ? String(card.viewModel.databaseCount) : ""
                }
                HVEmptyState {
                    visible: card.viewModel.connected && !parent.hasRows
                    Layout.fillWidth: true
                    iconName: "tablecells"
                    title: "No databases"
                    subtitle: "Shared Notion databases will appear here"
                }
                Repeater {
                    model: card.viewModel.connected ? card.viewModel.databaseRows : []
                    RowLayout {
                        id: database
                        required property var modelData
                        objectName: "databaseRow"
                        spacing: 4
                        Layout.fillWidth: true
                        Text { text: database.modelData.icon; textFormat: Text.PlainText; font: Theme.font(14) }
                        Text { Layout.fillWidth: true; text: database.modelData.title; textFormat: Text.PlainText; font: Theme.hvBody; color: Theme.label; elide: Text.ElideRight }
                        Rectangle {
                            implicitWidth: pagesText.implicitWidth + 10
                            implicitHeight: pagesText.implicitHeight + 4
                            radius: height / 2
                            color: Theme.alpha(Theme.label, 0.06)
                            Text { id: pagesText; anchors.centerIn: parent; text: database.modelData.pages; font: Theme.hvCaption; color: Theme.secondaryLabel }
                        }
                        Text { text: database.modelData.columns; font: Theme.hvCaption; color: Theme.tertiaryLabel }
                    }
                }
                Item { Layout.fillHeight: true }
            }
        }
    }
}
