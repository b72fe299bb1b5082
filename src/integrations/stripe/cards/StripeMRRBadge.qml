import QtQuick

// The monthly recurring revenue, compact.
StripeBadge {
    component: "stripe-mrr-badge"
    label: "MRR"
    overlayIcon: "arrow.triangle.2.circlepath"
}
