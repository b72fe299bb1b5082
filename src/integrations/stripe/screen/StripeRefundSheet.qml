import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Stripe.Screen

// Refunds one charge in full or in part, with a reason, after a
// confirmation; the outcome stays on the sheet.
StripeSheet {
    id: sheet
    required property StripeDetailModel detail
    readonly property bool hasTarget: (detail.refundCharge.id ?? "") !== ""
    objectName: "refundSheet"
    width: 440
    shown: detail.showRefundSheet
    onDismissed: detail.showRefundSheet = false

    Text { text: "Issue Refund"; font: Theme.font(20, Font.Bold); color: Theme.label }

    Item {
        objectName: "refundChargeCard"
        visible: sheet.hasTarget
        Layout.fillWidth: true
        implicitHeight: chargeColumn.implicitHeight + 24
        HVGlassCard { anchors.fill: parent; cornerRadius: 12; shadowRadius: 8 }
        ColumnLayout {
            id: chargeColumn
            anchors.fill: parent
            anchors.margins: 12
            spacing: 8
            RowLayout {
                Text { text: "Charge"; font: Theme.hvCaption; color: Theme.secondaryLabel }
                Item { Layout.fillWidth: true }
                Text {
                    objectName: "refundChargeId"
                    text: sheet.detail.refundCharge.id ?? ""
                    textFormat: Text.PlainText
                    font: Theme.monoFont(11)
                    color: Theme.secondaryLabel
                }
            }
            RowLayout {
                Text { text: "Original Amount"; font: Theme.hvCaption; color: Theme.secondaryLabel }
                Item { Layout.fillWidth: true }
                Text {
                    objectName: "refundOriginalAmount"
                    text: sheet.detail.refundCharge.amount ?? ""
                    font: Theme.font(13, Font.DemiBold)
                    color: Theme.label
                }
            }
        }
    }
    StripeSheetField {
        objectName: "refundAmount"
        visible: sheet.hasTarget
        Layout.fillWidth: true
        label: "Refund Amount (cents, leave blank for full)"
        placeholder: "e.g. 4999"
        monospaced: true
        text: sheet.detail.refundAmount
        onEdited: text => sheet.detail.refundAmount = text
    }
    ColumnLayout {
        visible: sheet.hasTarget
        spacing: 8
        Text { text: "Reason"; font: Theme.hvCaption; color: Theme.secondaryLabel }
        HVSegmentedPicker {
            objectName: "refundReason"
            Layout.preferredWidth: 408
            options: sheet.detail.refundReasons
            value: sheet.detail.refundReason
            onPicked: value => sheet.detail.refundReason = value
        }
    }
    StripeResultLine {
        objectName: "refundResult"
        text: sheet.hasTarget ? sheet.detail.refundResult : ""
    }
    StripeSheetButtons {
        objectName: "refund"
        visible: sheet.hasTarget
        submitTitle: sheet.detail.refundInProgress ? "Processing..." : "Issue Refund"
        submitIcon: "arrow.uturn.left"
        busy: sheet.detail.refundInProgress
        onCancelled: sheet.detail.showRefundSheet = false
        onSubmitted: if (sheet.detail.checkRefund()) confirm.open()
    }
    HVConfirmDialog {
        id: confirm
        objectName: "refundConfirm"
        title: "Issue Refund"
        message: sheet.detail.refundConfirmMessage
        confirmTitle: "Refund"
        busy: sheet.detail.refundInProgress
        onConfirmed: sheet.detail.issueRefund()
    }
}
