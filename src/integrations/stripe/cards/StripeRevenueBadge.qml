import QtQuick

// What the account took in today.
StripeBadge {
    component: "stripe-revenue-badge"
    label: "Today"
    overlayIcon: "dollarsign.circle"
}
