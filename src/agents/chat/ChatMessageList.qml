import QtQuick
import QtQuick.Controls
import Pellory.Design
import Pellory.Agents

// The conversation, then the typing indicator or the streaming reply, kept
// scrolled to the newest row.
Item {
    id: root
    property ChatViewModel vm

    ListView {
        id: list
        objectName: "messageListView"
        anchors.fill: parent
        topMargin: 8
        bottomMargin: 8
        spacing: 2
        clip: true
        model: root.vm.messages
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        delegate: MessageBubble {
            required property var model
            objectName: "message_" + model.messageId
            content: model.content
            isUser: model.isUser
            width: ListView.view.width
        }

        footer: Item {
            width: list.width
            implicitHeight: activity.implicitHeight + 1
            height: implicitHeight
            Item {
                id: activity
                width: parent.width
                implicitHeight: typing.visible ? typing.implicitHeight + 8
                               : streaming.visible ? streaming.implicitHeight : 0
                TypingIndicator {
                    id: typing
                    objectName: "typingIndicator"
                    visible: root.vm.isTyping
                    x: 12
                    y: 4
                }
                StreamingBubble {
                    id: streaming
                    visible: !root.vm.isTyping && root.vm.isStreaming && root.vm.hasStreamingText
                    width: parent.width
                    pieces: root.vm.streamingPieceRows
                    openPiece: root.vm.streamingOpenPiece
                }
            }
        }

        function scrollToEnd() { Qt.callLater(list.positionViewAtEnd) }
    }

    Connections {
        target: root.vm.messages
        function onCountChanged() { list.scrollToEnd() }
    }
    Connections {
        target: root.vm
        // The streaming bubble changes when its text is rendered, once a frame.
        function onStreamingRendered() { list.scrollToEnd() }
        function onIsTypingChanged() { list.scrollToEnd() }
    }
}
