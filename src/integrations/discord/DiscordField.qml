import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design

// A borderless text field on the Discord forms' tinted rounded box.
TextField {
    id: root
    property bool mono: true
    property int pixelSize: 13
    Layout.fillWidth: true
    font: mono ? Theme.monoFont(pixelSize) : Theme.font(pixelSize)
    color: Theme.label
    placeholderTextColor: Theme.tertiaryLabel
    selectByMouse: true
    padding: 8
    background: Rectangle { radius: 8; color: Theme.alpha(Theme.label, 0.05) }
}
