import QtQuick
import QtQuick.Controls
import Pellory.Design

// The plain field of the MCP sheets: borderless on a faint rounded tint.
TextField {
    id: root
    property bool mono: false
    font: mono ? Theme.monoFont(11) : Theme.hvBody
    color: Theme.label
    placeholderTextColor: Theme.tertiaryLabel
    selectByMouse: true
    padding: 8
    // Long keys and values show their start.
    Component.onCompleted: cursorPosition = 0
    background: Rectangle {
        radius: 6
        color: Theme.overlay(0.05)
        border.width: root.activeFocus ? 1 : 0
        border.color: Theme.alpha(Theme.hvPrimary, 0.6)
    }
}
