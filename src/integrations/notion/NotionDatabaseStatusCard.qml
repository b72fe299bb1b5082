import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Notion

// The first database and how its properties divide among Notion's types.
Item {
    id: card
    property var connectionId
    property QtObject appState
    property NotionCardModel viewModel: NotionCardModel {}
    implicitWidth: 320
    implicitHeight: frame.implicitHeight

    function tone(token) {
        return token === "hvPrimary" ? Theme.hvPrimary : token === "hvSuccess" ? Theme.hvSuccess
             : token === "hvWarning" ? Theme.hvWarning : token === "secondary" ? Theme.secondaryLabel : token
    }

    NotionCardFrame {
        id: frame
        anchors.fill: parent
        model: card.viewModel
        icon: "chart.bar"
        size: "medium"
        list: "databases"
        content: Component {
            ColumnLayout {
                spacing: 8
                Layout.fillHeight: true
                readonly property var first: card.viewModel.firstDatabase
                readonly property bool loading: card.viewModel.connected && card.viewModel.isLoadingDatabases && !first.present
                NotionCardHeader { icon: "chart.bar"; title: "Database Overview"; connected: card.viewModel.connected }
                HVLoadingState { visible: parent.loading; Layout.fillWidth: true; rows: 4 }
                HVEmptyState {
                    visible: card.viewModel.connected && !parent.loading && !parent.first.present
                    Layout.fillWidth: true
                    iconName: "chart.bar"
                    title: "No Databases"
                    subtitle: "Database overview will appear here."
                }
                HVButton {
                    objectName: "openIntegrations"
                    visible: card.viewModel.connected && !parent.loading && !parent.first.present
                    title: "Open Integrations"
                    iconName: "gear"
                    variant: "secondary"
                    onActivated: card.viewModel.showIntegrationsHub(card.appState)
                }
                RowLayout {
                    objectName: "summaryRow"
                    visible: card.viewModel.connected && parent.first.present
                    spacing: 8
                    Layout.fillWidth: true
                    Text { visible: (parent.parent.first.icon ?? "") !== ""; text: parent.parent.first.icon ?? ""; textFormat: Text.PlainText; font: Theme.font(14) }
                    Text { Layout.fillWidth: true; text: parent.parent.first.title ?? ""; textFormat: Text.PlainText; font: Theme.font(Theme.hvBody.pixelSize, Font.Medium); color: Theme.label; elide: Text.ElideRight }
                    Text { text: parent.parent.first.pages ?? ""; font: Theme.hvCaption; color: Theme.secondaryLabel }
                }
                Item {
                    id: bar
                    objectName: "typeBar"
                    visible: card.viewModel.connected && parent.first.present && card.viewModel.typeCounts.length > 0
                    Layout.fillWidth: true
                    implicitHeight: 8
                    clip: true
                    Row {
                        spacing: 1
                        Repeater {
                            model: bar.visible ? card.viewModel.typeCounts : []
                            Rectangle {
                                required property var modelData
                                width: Math.max(4, bar.width * modelData.count / Math.max(card.viewModel.typeTotal, 1))
                                height: 8
                                radius: 2
                                color: card.tone(modelData.color)
                            }
                        }
                    }
                }
                Row {
                    visible: bar.visible
                    spacing: 12
                    Repeater {
                        model: bar.visible ? card.viewModel.typeCounts.slice(0, 4) : []
                        Row {
                            id: legend
                            required property var modelData
                            spacing: 3
                            Rectangle { anchors.verticalCenter: parent.verticalCenter; width: 6; height: 6; radius: 3; color: card.tone(legend.modelData.color) }
                            Text { text: legend.modelData.type + " (" + legend.modelData.count + ")"; textFormat: Text.PlainText; font: Theme.font(9); color: Theme.secondaryLabel }
                        }
                    }
                }
                Item { Layout.fillHeight: true }
            }
        }
    }
}
