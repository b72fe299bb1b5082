import QtQuick
import QtQuick.Layouts
import Pellory.Design

// The customers of the registry's Stripe summary, with active subscriptions
// and, when there are any, failed payments below.
StripeStatCard {
    id: card
    property bool readOnly: false
    component: "stripe-customer-card"
    symbol: "person.2.fill"
    title: "Customers"
    valueSize: 22
    dashSize: 22
    detail: RowLayout {
        spacing: 8
        RowLayout {
            spacing: 3
            HVIcon { name: "arrow.up.right"; size: 9; color: Theme.hvSuccess }
            Text { objectName: "active"; text: card.model.activeText; font: Theme.font(11); color: Theme.hvSuccess }
        }
        RowLayout {
            objectName: "failedPart"
            visible: card.model.failedText.length > 0
            spacing: 3
            HVIcon { name: "exclamationmark.circle"; size: 9; color: Theme.hvWarning }
            Text { objectName: "failed"; text: card.model.failedText; font: Theme.font(11); color: Theme.hvWarning }
        }
    }
}
