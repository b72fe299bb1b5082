import QtQuick
import Pellory.Design
import Pellory.Agents

// One bubble's text: the user's as typed, the agent's with inline Markdown.
Item {
    id: root
    property string content
    property bool isUser: false
    // The width the row can give the bubble.
    property real availableWidth: 560

    readonly property real maxBubbleWidth: Math.min(560, availableWidth)
    implicitWidth: Math.min(maxBubbleWidth, naturalTextWidth + 28)
    implicitHeight: (root.isUser ? label.implicitHeight : rich.implicitHeight) + 18

    BubbleShape {
        anchors.fill: parent
        isUser: root.isUser
        fillColor: root.isUser ? Theme.alpha(Theme.hvPrimary, 0.88) : Theme.alpha(Theme.label, 0.07)
    }
    TextEdit {
        id: label
        objectName: "bubbleText"
        visible: root.isUser
        x: 14
        y: 9
        width: root.width - 28
        readOnly: true
        selectByMouse: true
        wrapMode: TextEdit.Wrap
        textFormat: TextEdit.PlainText
        text: root.isUser ? root.content : ""
        font: Theme.hvBody
        color: "white"
    }
    HVMarkdownText {
        id: rich
        objectName: "bubbleMarkdown"
        visible: !root.isUser
        x: 14
        y: 9
        width: root.width - 28
        baseFontSize: Theme.hvBody.pixelSize
        text: root.isUser ? "" : ChatText.html(root.content, Theme.hvPrimary)
    }
    // The bubble hugs its text up to its widest.
    readonly property real naturalTextWidth: root.isUser ? label.implicitWidth : rich.implicitWidth
}
