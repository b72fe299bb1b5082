import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Netlify

// The account's forms with their submission counts, five at most.
Item {
    id: card
    property var connectionId
    property NetlifyCardModel model: NetlifyCardModel { component: "netlify-forms-card" }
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
            NetlifyHeader { Layout.margins: 8; symbol: "tray.full"; title: "Forms"; connected: false }
            Item { Layout.fillHeight: true }
        }
        card: ColumnLayout {
            spacing: 8
            NetlifyHeader { symbol: "tray.full"; title: "Forms" }
            Text {
                objectName: "emptyText"
                visible: card.model.formRows.length === 0
                text: "No forms configured"
                font: Theme.hvCaption
                color: Theme.tertiaryLabel
            }
            Repeater {
                model: card.model.formRows
                RowLayout {
                    objectName: "formRow"
                    required property var modelData
                    Layout.fillWidth: true
                    spacing: 8
                    Text {
                        Layout.fillWidth: true
                        text: parent.modelData.name
                        textFormat: Text.PlainText
                        font: Theme.hvBody
                        color: Theme.label
                        elide: Text.ElideRight
                    }
                    Rectangle {
                        implicitWidth: countText.implicitWidth + 12
                        implicitHeight: countText.implicitHeight + 2
                        radius: height / 2
                        color: Theme.alpha(Theme.label, 0.06)
                        Text {
                            id: countText
                            objectName: "countBadge"
                            anchors.centerIn: parent
                            text: parent.parent.modelData.count
                            font: Theme.monoFont(Theme.hvCaption.pixelSize)
                            color: Theme.secondaryLabel
                        }
                    }
                }
            }
            Text {
                objectName: "moreText"
                visible: card.model.formsMore.length > 0
                text: card.model.formsMore
                font: Theme.hvCaption
                color: Theme.tertiaryLabel
            }
            Item { Layout.fillHeight: true }
        }
    }
}
