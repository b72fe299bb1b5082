import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Stripe.Screen
import "StripeScreenTones.js" as Tones

// The account's subscriptions under a status filter, below a summary of the
// health score and the active, trialing and past-due counts.
ColumnLayout {
    id: tab
    required property StripeDetailModel detail
    spacing: 12

    Item {
        objectName: "subscriptionSummary"
        Layout.fillWidth: true
        implicitHeight: summaryRow.implicitHeight + 24
        HVGlassCard { anchors.fill: parent; cornerRadius: 12; shadowRadius: 8 }
        RowLayout {
            id: summaryRow
            anchors.fill: parent
            anchors.margins: 12
            spacing: 12
            RowLayout {
                spacing: 8
                Rectangle { width: 10; height: 10; radius: 5; color: Tones.color(Theme, tab.detail.healthTone) }
                Text {
                    objectName: "summaryHealth"
                    text: "Health: " + tab.detail.healthScore + "/100"
                    font: Theme.font(13, Font.Medium)
                    color: Theme.label
                }
                Text { objectName: "summaryHealthLabel"; text: tab.detail.healthLabel; font: Theme.hvCaption; color: Theme.secondaryLabel }
            }
            Item { Layout.fillWidth: true }
            Text { objectName: "summaryActive"; text: tab.detail.activeSubscriptions + " active"; font: Theme.hvCaption; color: Theme.secondaryLabel }
            Text { objectName: "summaryTrialing"; text: tab.detail.trialingSubscriptions + " trialing"; font: Theme.hvCaption; color: Theme.secondaryLabel }
            Text {
                objectName: "summaryPastDue"
                text: tab.detail.pastDueSubscriptions + " past due"
                font: Theme.hvCaption
                color: tab.detail.pastDueSubscriptions < 1 ? Theme.secondaryLabel : Theme.hvWarning
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        StripeFilterChips {
            objectName: "subscriptionChips"
            filters: tab.detail.subStatusFilters
            selected: tab.detail.subStatusFilter
            onPicked: filter => tab.detail.subStatusFilter = filter
        }
        Item { Layout.fillWidth: true }
    }

    HVLoadingState {
        objectName: "subscriptionsLoading"
        Layout.fillWidth: true
        visible: tab.detail.isLoadingSubscriptions
        rows: 4
    }
    ColumnLayout {
        objectName: "subscriptionList"
        Layout.fillWidth: true
        visible: !tab.detail.isLoadingSubscriptions && tab.detail.subscriptionRows.length > 0
        spacing: 8
        Repeater {
            model: tab.detail.subscriptionRows
            delegate: SubscriptionRow {
                required property var modelData
                objectName: "subscriptionRow"
                Layout.fillWidth: true
                content: modelData
            }
        }
    }
    HVEmptyState {
        objectName: "noSubscriptions"
        Layout.fillWidth: true
        visible: !tab.detail.isLoadingSubscriptions && tab.detail.subscriptionRows.length === 0
        iconName: "arrow.triangle.2.circlepath"
        title: "No Subscriptions"
        subtitle: "No subscriptions match the current filter."
    }
}
