import QtQuick

// The account's customers, with its active subscriptions below.
StripeStatCard {
    component: "stripe-customers-stat"
    symbol: "person.2.fill"
    title: "Customers"
}
