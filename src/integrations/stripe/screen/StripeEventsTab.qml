import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Stripe.Screen

// The account's recent events under a type filter, with a refresh.
ColumnLayout {
    id: tab
    required property StripeDetailModel detail
    spacing: 12

    RowLayout {
        Layout.fillWidth: true
        StripeFilterChips {
            objectName: "eventChips"
            filters: tab.detail.eventTypeFilters
            selected: tab.detail.eventTypeFilter
            onPicked: filter => tab.detail.eventTypeFilter = filter
        }
        Item { Layout.fillWidth: true }
        HVButton {
            objectName: "refreshEvents"
            title: "Refresh"
            iconName: "arrow.clockwise"
            variant: "ghost"
            onActivated: tab.detail.refreshEvents()
        }
    }

    HVLoadingState {
        objectName: "eventsLoading"
        Layout.fillWidth: true
        visible: tab.detail.isLoadingEvents
        rows: 4
    }
    ColumnLayout {
        objectName: "eventList"
        Layout.fillWidth: true
        visible: !tab.detail.isLoadingEvents && tab.detail.eventRows.length > 0
        spacing: 8
        Repeater {
            model: tab.detail.eventRows
            delegate: EventRow {
                required property var modelData
                objectName: "eventRow"
                Layout.fillWidth: true
                content: modelData
            }
        }
    }
    HVEmptyState {
        objectName: "noEvents"
        Layout.fillWidth: true
        visible: !tab.detail.isLoadingEvents && tab.detail.eventRows.length === 0
        iconName: "bolt.fill"
        title: "No Events"
        subtitle: "Events from your Stripe account will appear here in real time."
    }
}
