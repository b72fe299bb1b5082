import QtQuick
import Pellory.Design
import Pellory.Agents

// The reply as it streams in: an agent bubble whose finished pieces stay as
// they are while its open last piece follows the text.
Item {
    id: root
    // Rows of finished pieces (role "html").
    property var pieces
    property string openPiece
    readonly property string linkStyle: "<style>a { color: " + Theme.hvPrimary + "; }</style>"
    readonly property real maxBubbleWidth: Math.min(560, width - 24 - 60)

    objectName: "streamingBubble"
    implicitHeight: bubble.height + 12

    Item {
        id: bubble
        x: 12
        y: 6
        width: Math.min(root.maxBubbleWidth, column.widest + 28)
        height: column.implicitHeight + 18

        BubbleShape {
            anchors.fill: parent
            isUser: false
            fillColor: Theme.alpha(Theme.label, 0.07)
        }
        Column {
            id: column
            x: 14
            y: 9
            width: bubble.width - 28
            property real widest: 0
            function measure() {
                let w = 0
                for (let i = 0; i < children.length; ++i)
                    w = Math.max(w, children[i].implicitWidth)
                widest = w
            }
            Repeater {
                model: root.pieces
                HVMarkdownText {
                    required property string html
                    width: column.width
                    baseFontSize: Theme.hvBody.pixelSize
                    text: root.linkStyle + html
                    onImplicitWidthChanged: column.measure()
                }
            }
            HVMarkdownText {
                objectName: "streamingOpenPiece"
                width: column.width
                visible: root.openPiece !== ""
                baseFontSize: Theme.hvBody.pixelSize
                text: root.openPiece === "" ? "" : root.linkStyle + root.openPiece
                onImplicitWidthChanged: column.measure()
            }
        }
    }
}
