import QtQuick
import Pellory.Design

// A memory file's text, selectable, padded 16 on every side.
Item {
    id: root
    property string text
    implicitHeight: body.implicitHeight + 32

    TextEdit {
        id: body
        objectName: "memoryText"
        x: 16
        y: 16
        width: root.width - 32
        readOnly: true
        selectByMouse: true
        textFormat: TextEdit.PlainText
        wrapMode: TextEdit.Wrap
        text: root.text
        font: Theme.font(14)
        color: Theme.label
    }
}
