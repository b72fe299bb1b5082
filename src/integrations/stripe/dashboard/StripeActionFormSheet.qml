import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Stripe.Dashboard

// The four write forms of the actions widget, one at a time as the model's
// `openForm` says ("refund", "invoice", "product" or "price"). Typed values
// live in the model, so they survive "Cancel".
Popup {
    id: root
    required property StripeActionsModel model
    property bool inWindow: true
    readonly property string form: model.openForm
    readonly property var titles: ({ refund: "Issue Refund", invoice: "Create Invoice", product: "New Product", price: "New Price" })
    readonly property var icons: ({ refund: "arrow.uturn.left", invoice: "doc.badge.plus", product: "shippingbox", price: "tag" })

    modal: true
    visible: inWindow && form.length > 0
    closePolicy: Popup.CloseOnEscape
    anchors.centerIn: Overlay.overlay
    width: Math.max(400, implicitContentWidth + 32)
    padding: 16
    background: Rectangle { radius: 12; color: Theme.sheetBackground; border.width: 0.5; border.color: Theme.hairline }
    onClosed: if (model.openForm.length > 0) model.openForm = ""

    ColumnLayout {
        width: parent.width
        spacing: 12
        Text {
            objectName: "formTitle"
            text: root.titles[root.form] ?? ""
            font: Theme.font(20, Font.Bold)
            color: Theme.label
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 8
            // Refund
            Text { visible: root.form === "refund"; text: "Charge ID"; font: Theme.hvCaption; color: Theme.secondaryLabel }
            HVTextField {
                objectName: "refundChargeId"
                visible: root.form === "refund"
                Layout.fillWidth: true
                placeholderText: "ch_..."
                text: root.model.refundChargeId
                onTextEdited: root.model.refundChargeId = text
            }
            Text { visible: root.form === "refund"; text: "Amount (cents, optional)"; font: Theme.hvCaption; color: Theme.secondaryLabel }
            HVTextField {
                objectName: "refundAmount"
                visible: root.form === "refund"
                Layout.fillWidth: true
                placeholderText: "Leave blank for full refund"
                text: root.model.refundAmount
                onTextEdited: root.model.refundAmount = text
            }
            // Invoice
            Text { visible: root.form === "invoice"; text: "Customer ID"; font: Theme.hvCaption; color: Theme.secondaryLabel }
            HVTextField {
                visible: root.form === "invoice"
                Layout.fillWidth: true
                placeholderText: "cus_..."
                text: root.model.invoiceCustomerId
                onTextEdited: root.model.invoiceCustomerId = text
            }
            HVSwitch {
                visible: root.form === "invoice"
                label: "Auto-advance (finalize automatically)"
                checked: root.model.invoiceAutoAdvance
                onToggled: root.model.invoiceAutoAdvance = checked
            }
            // Product
            Text { visible: root.form === "product"; text: "Name"; font: Theme.hvCaption; color: Theme.secondaryLabel }
            HVTextField {
                visible: root.form === "product"
                Layout.fillWidth: true
                placeholderText: "Product name"
                text: root.model.productName
                onTextEdited: root.model.productName = text
            }
            Text { visible: root.form === "product"; text: "Description (optional)"; font: Theme.hvCaption; color: Theme.secondaryLabel }
            HVTextField {
                visible: root.form === "product"
                Layout.fillWidth: true
                placeholderText: "Description"
                text: root.model.productDescription
                onTextEdited: root.model.productDescription = text
            }
            // Price
            Text { visible: root.form === "price"; text: "Product"; font: Theme.hvCaption; color: Theme.secondaryLabel }
            HVPopupChoice {
                visible: root.form === "price"
                Layout.fillWidth: true
                model: root.model.productOptions
                textRole: "text"
                valueRole: "value"
                currentIndex: Math.max(0, indexOfValue(root.model.priceProductId))
                onActivated: root.model.priceProductId = currentValue
            }
            Text { visible: root.form === "price"; text: "Amount (cents)"; font: Theme.hvCaption; color: Theme.secondaryLabel }
            RowLayout {
                visible: root.form === "price"
                Layout.fillWidth: true
                spacing: 8
                HVTextField {
                    Layout.fillWidth: true
                    placeholderText: "e.g. 2999 for $29.99"
                    text: root.model.priceAmount
                    onTextEdited: root.model.priceAmount = text
                }
                HVPopupChoice {
                    Layout.preferredWidth: 80
                    model: root.model.currencyOptions.map(code => ({ text: code.toUpperCase(), value: code }))
                    textRole: "text"
                    valueRole: "value"
                    currentIndex: Math.max(0, indexOfValue(root.model.priceCurrency))
                    onActivated: root.model.priceCurrency = currentValue
                }
            }
            Text { visible: root.form === "price"; text: "Recurring interval (optional)"; font: Theme.hvCaption; color: Theme.secondaryLabel }
            HVSegmentedPicker {
                visible: root.form === "price"
                Layout.preferredWidth: 320
                options: [{ label: "One-time", value: "" }, { label: "Monthly", value: "month" },
                          { label: "Yearly", value: "year" }, { label: "Weekly", value: "week" }]
                value: root.model.priceInterval
                onPicked: value => root.model.priceInterval = value
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Item { Layout.fillWidth: true }
            HVButton { title: "Cancel"; variant: "ghost"; onActivated: root.model.openForm = "" }
            HVButton {
                objectName: "primaryButton"
                title: root.form === "refund" ? "Refund" : "Create"
                iconName: root.icons[root.form] ?? ""
                variant: "primary"
                // One press, one request: the button waits for its answer.
                enabled: !root.model.formBusy
                onActivated: {
                    if (root.form === "refund") {
                        if (root.model.checkRefund())
                            confirm.open()
                    } else if (root.form === "invoice") {
                        root.model.submitInvoice()
                    } else if (root.form === "product") {
                        root.model.submitProduct()
                    } else if (root.form === "price") {
                        root.model.submitPrice()
                    }
                }
            }
        }
    }

    HVConfirmDialog {
        id: confirm
        objectName: "refundConfirm"
        title: "Issue Refund?"
        message: root.model.refundConfirmMessage
        confirmTitle: "Refund"
        busy: root.model.formBusy
        onConfirmed: root.model.submitRefund()
    }
}
