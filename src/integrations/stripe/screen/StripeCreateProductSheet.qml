import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Stripe.Screen

// Creates a product with an optional description; the outcome stays on the sheet.
StripeSheet {
    id: sheet
    required property StripeDetailModel detail
    objectName: "createProductSheet"
    width: 400
    shown: detail.showCreateProductSheet
    onDismissed: detail.showCreateProductSheet = false

    Text { text: "New Product"; font: Theme.font(20, Font.Bold); color: Theme.label }
    StripeSheetField {
        objectName: "productName"
        Layout.fillWidth: true
        label: "Name"
        placeholder: "Product name"
        text: sheet.detail.newProductName
        onEdited: text => sheet.detail.newProductName = text
    }
    StripeSheetField {
        objectName: "productDescription"
        Layout.fillWidth: true
        label: "Description (optional)"
        placeholder: "Description"
        text: sheet.detail.newProductDescription
        onEdited: text => sheet.detail.newProductDescription = text
    }
    StripeResultLine { objectName: "productResult"; text: sheet.detail.createProductResult }
    StripeSheetButtons {
        objectName: "product"
        submitTitle: sheet.detail.createProductInProgress ? "Creating..." : "Create Product"
        busy: sheet.detail.createProductInProgress
        onCancelled: sheet.detail.showCreateProductSheet = false
        onSubmitted: sheet.detail.submitProduct()
    }
}
