import QtQuick

// The reply as it streams in: an agent bubble that follows the text.
MessageBubble {
    property string text
    property string textHtml
    objectName: "streamingBubble"
    content: text
    html: textHtml
    isUser: false
}
