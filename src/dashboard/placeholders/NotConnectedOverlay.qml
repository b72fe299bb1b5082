import QtQuick
import Pellory.Design

// PLACEHOLDER until the design system's integration card frame and its
// not-connected overlay land: marks a card whose integration is not
// connected, over the card's own content. `size` takes the raw values of
// ComponentSize; the corner radius, symbol size and prompt follow its table.
Item {
    id: root
    property string integrationName
    property string icon
    property string size: "medium" // "small", "stat", "medium", "large"

    Rectangle {
        anchors.fill: parent
        radius: root.size === "small" ? 6 : 12
        color: "transparent"
        border.width: 1
        border.color: Theme.alpha(Theme.hvWarning, 0.4)
    }
    Column {
        anchors.centerIn: parent
        visible: root.size !== "small"
        spacing: 4
        HVIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: root.icon
            size: root.size === "large" ? 24 : 16
            color: Theme.alpha(Theme.hvWarning, 0.6)
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Connect " + root.integrationName
            textFormat: Text.PlainText
            font: Theme.font(10, Font.Medium)
            color: Theme.alpha(Theme.hvWarning, 0.8)
        }
    }
}
