import QtQuick
import Pellory.Design

// A capsule label; "filled" (white on the colour) or "subtle" (the colour on a
// 15 % tint, pulled lighter or darker where the colour alone would not read).
Rectangle {
    id: root
    property string text
    property color badgeColor: Theme.hvPrimary
    property string badgeStyle: "filled"

    implicitWidth: label.implicitWidth + 12
    implicitHeight: label.implicitHeight + 4
    radius: height / 2
    color: badgeStyle === "filled" ? badgeColor : Theme.alpha(badgeColor, 0.15)

    Text {
        id: label
        objectName: "badgeLabel"
        anchors.centerIn: parent
        text: root.text
        textFormat: Text.PlainText
        font: Theme.font(11, Font.DemiBold)
        color: root.badgeStyle === "filled" ? "white" : Theme.badgeTextColor(root.badgeColor, Theme.dark)
    }
}
