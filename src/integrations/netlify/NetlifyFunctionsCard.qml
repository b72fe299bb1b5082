import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Netlify

// The account's functions, the scheduled ones marked, five at most.
Item {
    id: card
    property var connectionId
    property NetlifyCardModel model: NetlifyCardModel { component: "netlify-functions-card" }
    implicitWidth: 320
    implicitHeight: frame.implicitHeight

    IntegrationCardFrame {
        id: frame
        anchors.fill: parent
        connected: card.model.connected
        loaded: card.model.loaded
        integrationName: "Netlify"
        icon: "network"
        size: "medium"
        onLoad: card.model.appear()
        placeholder: ColumnLayout {
            Layout.fillHeight: true
            NetlifyHeader { Layout.margins: 8; symbol: "bolt.horizontal"; title: "Functions"; connected: false }
            Item { Layout.fillHeight: true }
        }
        card: ColumnLayout {
            spacing: 8
            NetlifyHeader { symbol: "bolt.horizontal"; title: "Functions" }
            Text {
                objectName: "emptyText"
                visible: card.model.functionRows.length === 0
                text: "No functions deployed"
                font: Theme.hvCaption
                color: Theme.tertiaryLabel
            }
            Repeater {
                model: card.model.functionRows
                RowLayout {
                    id: functionRow
                    objectName: "functionRow"
                    required property var modelData
                    Layout.fillWidth: true
                    spacing: 8
                    HVIcon { name: "bolt"; size: 10; color: Theme.hvPrimary }
                    Text {
                        Layout.fillWidth: true
                        text: functionRow.modelData.name
                        textFormat: Text.PlainText
                        font: Theme.monoFont(Theme.hvCaption.pixelSize)
                        color: Theme.label
                        elide: Text.ElideRight
                    }
                    Rectangle {
                        objectName: "scheduleBadge"
                        visible: functionRow.modelData.scheduled
                        implicitWidth: badgeRow.implicitWidth + 12
                        implicitHeight: badgeRow.implicitHeight + 2
                        radius: height / 2
                        color: Theme.alpha(Theme.hvWarning, 0.1)
                        Row {
                            id: badgeRow
                            anchors.centerIn: parent
                            spacing: 3
                            HVIcon { name: "clock"; size: 9; color: Theme.hvWarning; anchors.verticalCenter: parent.verticalCenter }
                            Text {
                                objectName: "scheduleText"
                                text: functionRow.modelData.badge
                                textFormat: Text.PlainText
                                font: functionRow.modelData.hasCron ? Theme.monoFont(Theme.hvCaption.pixelSize) : Theme.hvCaption
                                color: Theme.hvWarning
                            }
                        }
                    }
                }
            }
            Text {
                objectName: "moreText"
                visible: card.model.functionsMore.length > 0
                text: card.model.functionsMore
                font: Theme.hvCaption
                color: Theme.tertiaryLabel
            }
            Item { Layout.fillHeight: true }
        }
    }
}
