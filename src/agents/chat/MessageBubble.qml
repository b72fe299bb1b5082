import QtQuick
import QtQuick.Layouts
import Pellory.Design

// One message row: the user's on the right, everyone else's on the left,
// with at least 60 free on the far side.
Item {
    id: root
    property string content
    property bool isUser: false

    implicitHeight: bubble.implicitHeight + 12

    BubbleContent {
        id: bubble
        objectName: "messageBubble"
        content: root.content
        isUser: root.isUser
        availableWidth: root.width - 24 - 60
        width: implicitWidth
        height: implicitHeight
        y: 6
        x: root.isUser ? root.width - 12 - width : 12
    }
}
