import QtQuick

// The monthly recurring revenue of the registry's Stripe summary.
StripeStatCard {
    component: "stripe-mrr-stat"
    symbol: "chart.line.uptrend.xyaxis"
    title: "MRR"
    headerTone: "hvSuccess"
    valueSize: 22
    shrinks: true
}
