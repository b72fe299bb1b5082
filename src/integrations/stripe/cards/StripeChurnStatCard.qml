import QtQuick

// The share of subscriptions cancelled in the last 30 days.
StripeStatCard {
    component: "stripe-churn-stat"
    symbol: "person.badge.minus"
    title: "Churn Rate"
    valueSize: 22
    shrinks: true
    valueTinted: true
}
