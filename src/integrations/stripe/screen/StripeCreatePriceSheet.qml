import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Stripe.Screen

// Creates a recurring price for a product; the outcome stays on the sheet.
StripeSheet {
    id: sheet
    required property StripeDetailModel detail
    objectName: "createPriceSheet"
    width: 440
    shown: detail.showCreatePriceSheet
    onDismissed: detail.showCreatePriceSheet = false

    Text { text: "New Price"; font: Theme.font(20, Font.Bold); color: Theme.label }
    Item {
        objectName: "priceProductCard"
        visible: sheet.detail.hasPriceTarget
        Layout.fillWidth: true
        implicitHeight: productRow.implicitHeight + 24
        HVGlassCard { anchors.fill: parent; cornerRadius: 12; shadowRadius: 8 }
        RowLayout {
            id: productRow
            anchors.fill: parent
            anchors.margins: 12
            Text { text: "Product"; font: Theme.hvCaption; color: Theme.secondaryLabel }
            Item { Layout.fillWidth: true }
            Text {
                objectName: "priceProductName"
                text: sheet.detail.priceTargetName
                textFormat: Text.PlainText
                font: Theme.font(13, Font.Medium)
                color: Theme.label
            }
        }
    }
    StripeSheetField {
        objectName: "priceAmount"
        Layout.fillWidth: true
        label: "Amount (cents)"
        placeholder: "e.g. 1999"
        monospaced: true
        text: sheet.detail.newPriceAmount
        onEdited: text => sheet.detail.newPriceAmount = text
    }
    RowLayout {
        spacing: 16
        StripeSheetField {
            objectName: "priceCurrency"
            Layout.alignment: Qt.AlignTop
            label: "Currency"
            placeholder: "usd"
            monospaced: true
            fieldWidth: 80
            text: sheet.detail.newPriceCurrency
            onEdited: text => sheet.detail.newPriceCurrency = text
        }
        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            spacing: 8
            Text { text: "Billing Interval"; font: Theme.hvCaption; color: Theme.secondaryLabel }
            HVSegmentedPicker {
                objectName: "priceInterval"
                Layout.preferredWidth: 240
                options: sheet.detail.priceIntervals
                value: sheet.detail.newPriceInterval
                onPicked: value => sheet.detail.newPriceInterval = value
            }
        }
    }
    StripeResultLine { objectName: "priceResult"; text: sheet.detail.createPriceResult }
    StripeSheetButtons {
        objectName: "price"
        submitTitle: sheet.detail.createPriceInProgress ? "Creating..." : "Create Price"
        busy: sheet.detail.createPriceInProgress
        onCancelled: sheet.detail.showCreatePriceSheet = false
        onSubmitted: sheet.detail.submitPrice()
    }
}
