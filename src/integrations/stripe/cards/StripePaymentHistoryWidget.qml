import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Stripe.Cards

// "Payment History": the held charges, ten to a page, with customer, amount
// and status columns and a page bar when there is more than one page.
Item {
    id: root
    property var connectionId: null
    property bool readOnly: false
    property StripePaymentHistoryModel model: StripePaymentHistoryModel {}
    readonly property bool connected: model.isConnected
    readonly property bool showsTable: connected && !model.isLoading && model.hasCharges

    implicitWidth: 520
    implicitHeight: card.implicitHeight
    Component.onCompleted: model.appear()

    HVGlassCard {
        id: card
        anchors.fill: parent
        cornerRadius: 12
        shadowRadius: 8
        implicitHeight: Math.max(240, column.implicitHeight + 24)

        ColumnLayout {
            id: column
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 12
            spacing: 12
            RowLayout {
                Layout.fillWidth: true
                HVIcon { name: "clock.arrow.circlepath"; size: 14; color: root.connected ? Theme.hvPrimary : Theme.secondaryLabel }
                Text {
                    text: "Payment History"
                    font: Theme.font(15, Font.DemiBold)
                    color: root.connected ? Theme.label : Theme.secondaryLabel
                }
                Item { Layout.fillWidth: true }
                HVIconButton {
                    objectName: "refresh"
                    visible: root.connected
                    symbol: "arrow.clockwise"
                    symbolColor: Theme.hvPrimary
                    enabled: !root.model.isFetching
                    onActivated: root.model.refresh()
                }
            }
            HVLoadingState {
                objectName: "loading"
                visible: root.connected && root.model.isLoading
                Layout.fillWidth: true
                rows: 4
            }
            ColumnLayout {
                objectName: "empty"
                visible: root.connected && !root.model.isLoading && !root.model.hasCharges
                Layout.fillWidth: true
                spacing: 8
                HVEmptyState {
                    Layout.fillWidth: true
                    iconName: "clock.arrow.circlepath"
                    title: "No Charges Yet"
                    subtitle: "Charges will appear here once payments are processed"
                }
                HVButton {
                    Layout.alignment: Qt.AlignHCenter
                    title: "Refresh"
                    iconName: "arrow.clockwise"
                    variant: "secondary"
                    onActivated: root.model.refresh()
                }
            }
            RowLayout {
                visible: root.showsTable
                Layout.fillWidth: true
                Layout.leftMargin: 4
                Layout.rightMargin: 4
                spacing: 0
                Text { Layout.fillWidth: true; text: "Customer"; font: Theme.font(10, Font.DemiBold); color: Theme.secondaryLabel }
                Text { Layout.preferredWidth: 100; horizontalAlignment: Text.AlignRight; text: "Amount"; font: Theme.font(10, Font.DemiBold); color: Theme.secondaryLabel }
                Text { Layout.preferredWidth: 90; horizontalAlignment: Text.AlignRight; text: "Status"; font: Theme.font(10, Font.DemiBold); color: Theme.secondaryLabel }
            }
            Rectangle { visible: root.showsTable; Layout.fillWidth: true; implicitHeight: 1; color: Theme.alpha(Theme.label, 0.1) }
            ColumnLayout {
                objectName: "rows"
                visible: root.showsTable
                Layout.fillWidth: true
                spacing: 0
                Repeater {
                    model: root.showsTable ? root.model.rows : []
                    delegate: ColumnLayout {
                        required property var modelData
                        objectName: "row"
                        Layout.fillWidth: true
                        spacing: 0
                        RowLayout {
                            Layout.fillWidth: true
                            Layout.margins: 4
                            spacing: 0
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 1
                                Text {
                                    objectName: "customer"
                                    Layout.fillWidth: true
                                    text: modelData.customer
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    font: Theme.font(13)
                                    color: Theme.label
                                }
                                RowLayout {
                                    spacing: 4
                                    Text { objectName: "card"; visible: modelData.card.length > 0; text: modelData.card; textFormat: Text.PlainText; font: Theme.font(10); color: Theme.tertiaryLabel }
                                    Text { text: modelData.age; font: Theme.font(10); color: Theme.tertiaryLabel }
                                }
                            }
                            Text {
                                objectName: "amount"
                                Layout.preferredWidth: 100
                                horizontalAlignment: Text.AlignRight
                                text: modelData.amount
                                font: Theme.font(13, Font.Medium)
                                color: Theme.label
                            }
                            Item {
                                Layout.preferredWidth: 90
                                implicitHeight: pill.implicitHeight + 4
                                Rectangle {
                                    anchors.right: parent.right
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: pill.implicitWidth + 12
                                    height: pill.implicitHeight + 4
                                    radius: height / 2
                                    color: Theme.alpha(Theme[modelData.tone], 0.15)
                                    Text {
                                        id: pill
                                        anchors.centerIn: parent
                                        text: modelData.status
                                        textFormat: Text.PlainText
                                        font: Theme.font(10, Font.Medium)
                                        color: Theme[modelData.tone]
                                    }
                                }
                            }
                        }
                        Rectangle {
                            objectName: "divider"
                            visible: modelData.divider
                            Layout.fillWidth: true
                            implicitHeight: 1
                            color: Theme.alpha(Theme.label, 0.06)
                        }
                    }
                }
            }
            Rectangle { visible: root.showsTable && root.model.totalPages >= 2; Layout.fillWidth: true; implicitHeight: 1; color: Theme.alpha(Theme.label, 0.1) }
            RowLayout {
                objectName: "pageBar"
                visible: root.showsTable && root.model.totalPages >= 2
                Layout.fillWidth: true
                Text { objectName: "pageText"; text: root.model.pageText; font: Theme.font(11); color: Theme.secondaryLabel }
                Item { Layout.fillWidth: true }
                HVIconButton {
                    objectName: "previous"
                    symbol: "chevron.left"
                    symbolSize: 11
                    symbolColor: root.model.currentPage >= 1 ? Theme.hvPrimary : Theme.alpha(Theme.secondaryLabel, 0.3)
                    enabled: root.model.currentPage >= 1
                    onActivated: root.model.previousPage()
                }
                HVIconButton {
                    objectName: "next"
                    symbol: "chevron.right"
                    symbolSize: 11
                    symbolColor: root.model.currentPage < root.model.totalPages - 1 ? Theme.hvPrimary : Theme.alpha(Theme.secondaryLabel, 0.3)
                    enabled: root.model.currentPage < root.model.totalPages - 1
                    onActivated: root.model.nextPage()
                }
            }
        }
    }
    NotConnectedOverlay {
        objectName: "overlay"
        visible: !root.connected
        anchors.fill: parent
        integrationName: "Stripe"
        icon: "clock.arrow.circlepath"
        size: "large"
        placeholder: Component { Item {} }
    }
}
