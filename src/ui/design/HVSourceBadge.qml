import QtQuick
import Pellory.Design

// Where an issue comes from: "github", "bitbucket" or "local".
HVBadge {
    property string source: "local"
    text: Design.sourceBadgeText(source)
    badgeColor: source === "github" ? "#6e5494" : source === "bitbucket" ? "#0052CC" : Theme.hvSecondary
    badgeStyle: "subtle"
}
