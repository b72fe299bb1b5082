import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Vault

// The vault's most-used tags: a strip of chips and a two-column list.
Item {
    id: card
    property var connectionId
    property ObsidianCardModel viewModel: ObsidianCardModel {}
    implicitWidth: 320
    implicitHeight: frame.implicitHeight

    ObsidianCardFrame {
        id: frame
        anchors.fill: parent
        model: card.viewModel
        loader: "stats"
        refreshSeconds: 120
        icon: "tag"
        size: "medium"
        content: Component {
            ColumnLayout {
                spacing: 8
                Layout.fillHeight: true
                readonly property var tags: card.viewModel.topTags
                readonly property bool showsTags: card.viewModel.connected && tags.length > 0
                ObsidianCardHeader { icon: "tag"; title: "Top Tags"; connected: card.viewModel.connected }
                Flickable {
                    visible: parent.showsTags
                    Layout.fillWidth: true
                    implicitHeight: chips.implicitHeight
                    contentWidth: chips.implicitWidth
                    flickableDirection: Flickable.HorizontalFlick
                    clip: true
                    Row {
                        id: chips
                        spacing: 4
                        Repeater {
                            model: card.viewModel.connected ? card.viewModel.topTags.slice(0, 10) : []
                            TagChipView { required property var modelData; tag: modelData.tag; count: modelData.count }
                        }
                    }
                }
                GridLayout {
                    objectName: "tagGrid"
                    visible: parent.showsTags
                    Layout.fillWidth: true
                    columns: 2
                    rowSpacing: 4
                    columnSpacing: 8
                    Repeater {
                        model: parent.visible ? card.viewModel.topTags.slice(0, 6) : []
                        Rectangle {
                            id: cell
                            required property var modelData
                            Layout.fillWidth: true
                            Layout.preferredWidth: 10
                            implicitHeight: cellRow.implicitHeight + 8
                            radius: 6
                            color: Theme.alpha(Theme.label, 0.04)
                            RowLayout {
                                id: cellRow
                                anchors.fill: parent
                                anchors.leftMargin: 8
                                anchors.rightMargin: 8
                                Text { text: "#" + cell.modelData.tag; textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.label; elide: Text.ElideRight; Layout.fillWidth: true }
                                Text { text: String(cell.modelData.count); font: Theme.hvCaption; color: Theme.secondaryLabel }
                            }
                        }
                    }
                }
                HVLoadingState {
                    visible: !parent.showsTags && card.viewModel.connected && card.viewModel.isLoadingStats
                    Layout.fillWidth: true
                    rows: 4
                }
                HVEmptyState {
                    visible: !parent.showsTags && card.viewModel.connected && !card.viewModel.isLoadingStats
                    Layout.fillWidth: true
                    Layout.topMargin: 8
                    Layout.bottomMargin: 8
                    iconName: "tag"
                    title: "No Tags"
                    subtitle: "Add tags to your vault notes."
                }
                Item { Layout.fillHeight: true }
            }
        }
    }
}
