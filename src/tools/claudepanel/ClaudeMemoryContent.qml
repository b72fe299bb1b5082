import QtQuick
import Pellory.Design

// A memory file rendered as safe Markdown, selectable, padded 16 on every side.
Item {
    id: root
    property string text
    implicitHeight: body.implicitHeight + 32

    HVMarkdownText {
        id: body
        objectName: "memoryText"
        x: 16
        y: 16
        width: root.width - 32
        markdown: root.text
        baseFontSize: 14
    }
}
