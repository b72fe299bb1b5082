import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Stripe.Screen

// The account's charges, searchable; a succeeded charge's row starts a refund.
ColumnLayout {
    id: tab
    required property StripeDetailModel detail
    spacing: 12

    Item {
        Layout.fillWidth: true
        implicitHeight: searchRow.implicitHeight + 24
        HVGlassCard { anchors.fill: parent }
        RowLayout {
            id: searchRow
            anchors.fill: parent
            anchors.margins: 12
            spacing: 8
            HVIcon { name: "magnifyingglass"; size: 13; color: Theme.secondaryLabel }
            TextField {
                id: field
                objectName: "searchField"
                Layout.fillWidth: true
                background: null
                placeholderText: "Search charges (e.g. email:jane@example.com)"
                text: tab.detail ? tab.detail.chargeSearchQuery : ""
                font: Theme.hvBody
                color: Theme.label
                onTextEdited: tab.detail.chargeSearchQuery = text
                onAccepted: tab.detail.submitSearch()
            }
            HVIconButton {
                objectName: "clearSearch"
                visible: tab.detail && tab.detail.chargeSearchQuery !== ""
                symbol: "xmark.circle.fill"
                symbolColor: Theme.tertiaryLabel
                onActivated: tab.detail.clearSearch()
            }
        }
    }
    HVLoadingState {
        objectName: "chargesLoading"
        Layout.fillWidth: true
        visible: tab.detail && tab.detail.isLoadingCharges
        rows: 4
    }
    // A positioner, not a layout: the rows are rebuilt whenever the list
    // changes, and a layout crashed reading a row destroyed mid-arrangement.
    Column {
        objectName: "chargeList"
        Layout.fillWidth: true
        visible: tab.detail && !tab.detail.isLoadingCharges && tab.detail.chargeRows.length > 0
        spacing: 8
        Text {
            objectName: "resultCount"
            visible: tab.detail && tab.detail.searchActive
            text: (tab.detail ? tab.detail.chargeRows.length : 0) + " result(s)"
            font: Theme.hvCaption
            color: Theme.secondaryLabel
        }
        Repeater {
            model: tab.detail ? tab.detail.chargeRows : []
            delegate: ChargeRow {
                required property var modelData
                objectName: "chargeRow"
                width: parent ? parent.width : 0
                content: modelData
                onRefund: tab.detail.startRefund(modelData.id)
            }
        }
    }
    HVEmptyState {
        objectName: "noCharges"
        Layout.fillWidth: true
        visible: tab.detail && !tab.detail.isLoadingCharges && tab.detail.chargeRows.length === 0
        iconName: "creditcard"
        title: "No Charges Found"
        subtitle: tab.detail && tab.detail.searchActive ? "Try a different search query."
                                                        : "Charges will appear here once payments are processed."
    }
}
