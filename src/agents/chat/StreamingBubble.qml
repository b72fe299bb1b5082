import QtQuick

// The reply as it streams in: an agent bubble that follows the text.
MessageBubble {
    property string text
    objectName: "streamingBubble"
    content: text
    isUser: false
}
