import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Stripe.Cards

// "Recent Charges": the five latest charges with status dot, customer,
// amount and age; a row opens the charge's sheet.
Item {
    id: root
    property var connectionId: null
    property bool readOnly: false
    property StripeRecentChargesModel model: StripeRecentChargesModel {}
    readonly property bool connected: model.isConnected
    readonly property bool inWindow: Window.window !== null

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
                HVIcon { name: "list.bullet.rectangle"; size: 14; color: root.connected ? Theme.hvPrimary : Theme.secondaryLabel }
                Text {
                    text: "Recent Charges"
                    font: Theme.font(13, Font.DemiBold)
                    color: root.connected ? Theme.label : Theme.secondaryLabel
                }
                Item { Layout.fillWidth: true }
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
                text: "No charges yet"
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
                            Rectangle {
                                objectName: "dot"
                                width: 6
                                height: 6
                                radius: 3
                                color: Theme[row.modelData.tone]
                            }
                            Text {
                                objectName: "customer"
                                Layout.fillWidth: true
                                text: row.modelData.customer
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font: Theme.hvCaption
                                color: Theme.label
                            }
                            Text {
                                objectName: "amount"
                                text: row.modelData.amount
                                font: Theme.font(11, Font.Medium)
                                color: Theme.label
                            }
                            Text {
                                objectName: "age"
                                text: row.modelData.age
                                font: Theme.font(10)
                                color: Theme.tertiaryLabel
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
    StripeChargeDetailSheet {
        objectName: "sheet"
        content: root.model.sheet
        visible: root.inWindow && root.model.hasSelection
        onCloseRequested: root.model.clearSelection()
        onClosed: root.model.clearSelection()
        onButtonActivated: root.model.viewReceipt()
    }
    NotConnectedOverlay {
        objectName: "overlay"
        visible: !root.connected
        anchors.fill: parent
        integrationName: "Stripe"
        icon: "list.bullet.rectangle"
        size: "medium"
        placeholder: Component { Item {} }
    }
}
