import QtQuick
import QtQuick.Layouts
import Pellory.Design

// The available balance of the registry's Stripe summary, pending below.
StripeStatCard {
    id: card
    property bool readOnly: false
    component: "stripe-balance-card"
    symbol: "creditcard.fill"
    title: "Balance"
    valueSize: 22
    dashSize: 22
    shrinks: true
    detail: RowLayout {
        spacing: 3
        Text {
            objectName: "pending"
            text: card.model.pendingText
            font: Theme.font(11, Font.Medium)
            color: Theme.secondaryLabel
        }
        Text { text: "pending"; font: Theme.font(11); color: Theme.secondaryLabel }
    }
}
