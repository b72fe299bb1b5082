import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Stripe.Screen

// Creates an invoice for a customer; the outcome stays on the sheet.
StripeSheet {
    id: sheet
    required property StripeDetailModel detail
    objectName: "createInvoiceSheet"
    width: 400
    shown: detail.showCreateInvoiceSheet
    onDismissed: detail.showCreateInvoiceSheet = false

    Text { text: "Create Invoice"; font: Theme.font(20, Font.Bold); color: Theme.label }
    StripeSheetField {
        objectName: "invoiceCustomer"
        Layout.fillWidth: true
        label: "Customer ID"
        placeholder: "cus_..."
        monospaced: true
        text: sheet.detail.newInvoiceCustomerId
        onEdited: text => sheet.detail.newInvoiceCustomerId = text
    }
    HVSwitch {
        objectName: "invoiceAutoAdvance"
        label: "Auto-advance (finalize automatically)"
        checked: sheet.detail.newInvoiceAutoAdvance
        onToggled: sheet.detail.newInvoiceAutoAdvance = checked
    }
    StripeResultLine { objectName: "invoiceResult"; text: sheet.detail.createInvoiceResult }
    StripeSheetButtons {
        objectName: "invoice"
        submitTitle: sheet.detail.createInvoiceInProgress ? "Creating..." : "Create"
        busy: sheet.detail.createInvoiceInProgress
        onCancelled: sheet.detail.showCreateInvoiceSheet = false
        onSubmitted: sheet.detail.submitInvoice()
    }
}
