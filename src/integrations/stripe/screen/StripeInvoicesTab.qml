import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Stripe.Screen

// The account's invoices under a status filter, with "Create Invoice".
ColumnLayout {
    id: tab
    required property StripeDetailModel detail
    spacing: 12

    RowLayout {
        Layout.fillWidth: true
        StripeFilterChips {
            objectName: "invoiceChips"
            filters: tab.detail.invoiceStatusFilters
            selected: tab.detail.invoiceStatusFilter
            onPicked: filter => tab.detail.invoiceStatusFilter = filter
        }
        Item { Layout.fillWidth: true }
        HVButton {
            objectName: "createInvoice"
            title: "Create Invoice"
            iconName: "plus"
            variant: "secondary"
            onActivated: tab.detail.newInvoice(true)
        }
    }

    HVLoadingState {
        objectName: "invoicesLoading"
        Layout.fillWidth: true
        visible: tab.detail.isLoadingInvoices
        rows: 4
    }
    ColumnLayout {
        objectName: "invoiceList"
        Layout.fillWidth: true
        visible: !tab.detail.isLoadingInvoices && tab.detail.invoiceRows.length > 0
        spacing: 8
        Repeater {
            model: tab.detail.invoiceRows
            delegate: InvoiceRow {
                required property var modelData
                objectName: "invoiceRow"
                Layout.fillWidth: true
                content: modelData
            }
        }
    }
    ColumnLayout {
        objectName: "noInvoices"
        Layout.fillWidth: true
        visible: !tab.detail.isLoadingInvoices && tab.detail.invoiceRows.length === 0
        spacing: 12
        HVEmptyState {
            Layout.fillWidth: true
            iconName: "doc.text"
            title: "No Invoices"
            subtitle: "No invoices match the current filter."
        }
        HVButton {
            objectName: "emptyCreateInvoice"
            Layout.alignment: Qt.AlignHCenter
            title: "Create Invoice"
            iconName: "plus"
            variant: "primary"
            onActivated: tab.detail.newInvoice(false)
        }
    }
}
