import QtQuick
import Pellory.Design

// One bubble's text: the user's as typed, the agent's with inline Markdown.
Item {
    id: root
    property string content
    property bool isUser: false
    // The width the row can give the bubble.
    property real availableWidth: 560

    readonly property real maxBubbleWidth: Math.min(560, availableWidth)
    implicitWidth: Math.min(maxBubbleWidth, label.implicitWidth + 28)
    implicitHeight: label.implicitHeight + 18

    BubbleShape {
        anchors.fill: parent
        isUser: root.isUser
        fillColor: root.isUser ? Theme.alpha(Theme.hvPrimary, 0.88) : Theme.alpha(Theme.label, 0.07)
    }
    TextEdit {
        id: label
        objectName: "bubbleText"
        x: 14
        y: 9
        width: root.width - 28
        readOnly: true
        selectByMouse: true
        wrapMode: TextEdit.Wrap
        textFormat: TextEdit.PlainText
        text: root.content
        font: Theme.hvBody
        color: root.isUser ? "white" : Theme.label
    }
}
