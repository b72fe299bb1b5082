import QtQuick
import Pellory.Design

// A short text on a capsule of its own colour.
Rectangle {
    id: root
    property alias text: label.text
    property color tint: Theme.hvPrimary
    property real horizontalPadding: 8
    property real verticalPadding: 2
    property real fillOpacity: 0.15
    property int pixelSize: 10
    property int weight: Font.Medium

    width: label.implicitWidth + 2 * horizontalPadding
    height: label.implicitHeight + 2 * verticalPadding
    radius: height / 2
    color: Theme.alpha(tint, fillOpacity)
    Text {
        id: label
        anchors.centerIn: parent
        textFormat: Text.PlainText
        font: Theme.font(root.pixelSize, root.weight)
        color: root.tint
    }
}
