import QtQuick

// The loaded charges that failed.
StripeStatCard {
    component: "stripe-failed-payments-stat"
    symbol: "exclamationmark.circle"
    title: "Failed Payments"
    valueTinted: true
}
