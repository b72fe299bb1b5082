import QtQuick

// Disputes that still want an answer.
StripeBadge {
    component: "stripe-dispute-badge"
    label: "Disputes"
    overlayIcon: "exclamationmark.triangle"
}
