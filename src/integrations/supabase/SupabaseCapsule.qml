import QtQuick
import Pellory.Design

// A small text on a capsule.
Rectangle {
    id: capsule
    property string text
    property color textColor: Theme.secondaryLabel
    property color fill: Theme.alpha(Theme.secondaryLabel, 0.1)
    property font textFont: Theme.font(10, Font.DemiBold)
    property real horizontalPadding: 6
    property real verticalPadding: 2

    implicitWidth: label.implicitWidth + 2 * horizontalPadding
    implicitHeight: label.implicitHeight + 2 * verticalPadding
    radius: height / 2
    color: fill
    Text {
        id: label
        anchors.centerIn: parent
        text: capsule.text
        textFormat: Text.PlainText
        font: capsule.textFont
        color: capsule.textColor
    }
}
