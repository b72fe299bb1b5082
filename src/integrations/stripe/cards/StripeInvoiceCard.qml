import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Stripe.Cards

// "Invoices": the open count, then the five latest invoices with number,
// customer, amount due and status; a row opens the invoice's sheet.
Item {
    id: root
    property var connectionId: null
    property bool readOnly: false
    property StripeInvoiceCardModel model: StripeInvoiceCardModel {}
    readonly property bool connected: model.isConnected
    readonly property bool inWindow: Window.window !== null

    function colourOf(name) { return name === "secondary" ? Theme.secondaryLabel : Theme[name] }

    implicitWidth: 360
    implicitHeight: card.implicitHeight
    Component.onCompleted: model.appear()

    HVGlassCard {
        id: card
        anchors.fill: parent
        cornerRadius: 12
        shadowRadius: 8
        implicitHeight: column.implicitHeight + 24

        ColumnLayout {
            id: column
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 12
            spacing: 8
            RowLayout {
                Layout.fillWidth: true
                HVIcon { name: "doc.text"; size: 14; color: root.connected ? Theme.hvPrimary : Theme.secondaryLabel }
                Text {
                    text: "Invoices"
                    font: Theme.font(13, Font.DemiBold)
                    color: root.connected ? Theme.label : Theme.secondaryLabel
                }
                Item { Layout.fillWidth: true }
                Rectangle {
                    objectName: "openBadge"
                    visible: root.model.openText.length > 0
                    implicitWidth: openText.implicitWidth + 12
                    implicitHeight: openText.implicitHeight + 4
                    radius: height / 2
                    color: Theme.alpha(Theme.hvWarning, 0.15)
                    Text {
                        id: openText
                        objectName: "openText"
                        anchors.centerIn: parent
                        text: root.model.openText
                        font: Theme.font(10, Font.Medium)
                        color: Theme.hvWarning
                    }
                }
            }
            HVSpinner {
                objectName: "loading"
                visible: root.connected && root.model.isLoading
                implicitWidth: 16
                implicitHeight: 16
            }
            Text {
                objectName: "empty"
                visible: root.connected && !root.model.isLoading && root.model.rows.length === 0
                text: "No invoices yet"
                font: Theme.hvCaption
                color: Theme.secondaryLabel
            }
            ColumnLayout {
                objectName: "rows"
                visible: root.connected && root.model.rows.length > 0
                Layout.fillWidth: true
                spacing: 4
                Repeater {
                    model: root.connected ? root.model.rows : []
                    delegate: Item {
                        id: row
                        required property var modelData
                        objectName: "row"
                        Layout.fillWidth: true
                        implicitHeight: rowContent.implicitHeight
                        RowLayout {
                            id: rowContent
                            anchors.left: parent.left
                            anchors.right: parent.right
                            spacing: 8
                            Text {
                                objectName: "number"
                                text: row.modelData.number
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                Layout.maximumWidth: 140
                                font: Theme.monoFont(11)
                                color: Theme.label
                            }
                            Item { Layout.fillWidth: true }
                            Text {
                                objectName: "customer"
                                visible: row.modelData.customer.length > 0
                                Layout.maximumWidth: 120
                                text: row.modelData.customer
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font: Theme.hvCaption
                                color: Theme.secondaryLabel
                            }
                            Text {
                                objectName: "amount"
                                text: row.modelData.amount
                                font: Theme.font(11, Font.Medium)
                                color: Theme.label
                            }
                            Rectangle {
                                implicitWidth: status.implicitWidth + 10
                                implicitHeight: status.implicitHeight + 2
                                radius: height / 2
                                color: Theme.alpha(root.colourOf(row.modelData.tone), 0.15)
                                Text {
                                    id: status
                                    objectName: "status"
                                    anchors.centerIn: parent
                                    text: row.modelData.status
                                    textFormat: Text.PlainText
                                    font: Theme.font(10, Font.Medium)
                                    color: root.colourOf(row.modelData.tone)
                                }
                            }
                        }
                        MouseArea {
                            objectName: "press"
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: root.model.select(row.modelData.id)
                        }
                    }
                }
            }
        }
    }
    StripeInvoiceDetailSheet {
        objectName: "sheet"
        content: root.model.sheet
        visible: root.inWindow && root.model.hasSelection
        onCloseRequested: root.model.clearSelection()
        onClosed: root.model.clearSelection()
        onButtonActivated: root.model.openInBrowser()
    }
    NotConnectedOverlay {
        objectName: "overlay"
        visible: !root.connected
        anchors.fill: parent
        integrationName: "Stripe"
        icon: "doc.text"
        size: "medium"
        placeholder: Component { Item {} }
    }
}
