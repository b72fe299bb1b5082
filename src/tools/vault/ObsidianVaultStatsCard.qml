import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Vault

// The vault's note, link and tag counts with its first tags.
Item {
    id: card
    property var connectionId
    property QtObject appState
    property ObsidianCardModel viewModel: ObsidianCardModel {}
    implicitWidth: 320
    implicitHeight: frame.implicitHeight

    component MiniStat: ColumnLayout {
        property string value
        property string label
        spacing: 1
        Text { Layout.alignment: Qt.AlignHCenter; text: parent.value; textFormat: Text.PlainText; font: Theme.font(16, Font.Bold); color: Theme.label }
        Text { Layout.alignment: Qt.AlignHCenter; text: parent.label; font: Theme.font(10); color: Theme.secondaryLabel }
    }

    ObsidianCardFrame {
        id: frame
        anchors.fill: parent
        model: card.viewModel
        loader: "stats"
        refreshSeconds: 60
        icon: "archivebox"
        size: "medium"
        content: Component {
            ColumnLayout {
                spacing: 8
                Layout.fillHeight: true
                readonly property bool showsFigures: card.viewModel.connected && card.viewModel.hasStats
                ObsidianCardHeader {
                    icon: "archivebox"
                    title: "Vault Stats"
                    connected: card.viewModel.connected
                    ObsidianRefreshButton { objectName: "statsReload"; visible: card.viewModel.connected; onClicked: card.viewModel.startLoad() }
                }
                RowLayout {
                    objectName: "figures"
                    visible: parent.showsFigures
                    spacing: 12
                    MiniStat { value: card.viewModel.noteCountText; label: "Notes" }
                    Rectangle { implicitWidth: 1; implicitHeight: 24; color: Theme.alpha(Theme.separator, 0.2) }
                    MiniStat { value: card.viewModel.linkCountText; label: "Links" }
                    Rectangle { implicitWidth: 1; implicitHeight: 24; color: Theme.alpha(Theme.separator, 0.2) }
                    MiniStat { value: card.viewModel.tagCountText; label: "Tags" }
                }
                Flickable {
                    visible: parent.showsFigures && card.viewModel.topTags.length > 0
                    Layout.fillWidth: true
                    implicitHeight: chips.implicitHeight
                    contentWidth: chips.implicitWidth
                    flickableDirection: Flickable.HorizontalFlick
                    clip: true
                    Row {
                        id: chips
                        spacing: 4
                        Repeater {
                            model: card.viewModel.connected ? card.viewModel.topTags.slice(0, 6) : []
                            TagChipView { required property var modelData; tag: modelData.tag; count: modelData.count }
                        }
                    }
                }
                HVLoadingState {
                    visible: !parent.showsFigures && card.viewModel.connected && card.viewModel.isLoadingStats
                    Layout.fillWidth: true
                    rows: 4
                }
                ColumnLayout {
                    visible: !parent.showsFigures && card.viewModel.connected && !card.viewModel.isLoadingStats
                    spacing: 4
                    Text { text: "Stats will load when Marrowby is connected."; font: Theme.hvCaption; color: Theme.secondaryLabel }
                    AbstractButton {
                        objectName: "manageButton"
                        implicitWidth: manageText.implicitWidth
                        implicitHeight: manageText.implicitHeight + 4
                        onClicked: card.viewModel.showIntegrationsHub(card.appState)
                        background: Item {}
                        contentItem: Text { id: manageText; text: "Manage"; font: Theme.font(Theme.hvCaption.pixelSize, Font.Medium); color: Theme.hvPrimary }
                    }
                }
                Item { Layout.fillHeight: true }
            }
        }
    }
}
