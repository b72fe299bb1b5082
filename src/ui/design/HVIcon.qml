import QtQuick
import Pellory.Design

// One symbol of the icon font, looked up by its symbol name; unknown names
// draw a neutral ring.
Text {
    id: root
    property string name
    property real size: 16

    text: Symbols.glyph(name)
    font.family: Theme.iconFamily
    font.pixelSize: Math.round(size * 1.15)
    color: Theme.secondaryLabel
    textFormat: Text.PlainText
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    renderType: Text.QtRendering
}
