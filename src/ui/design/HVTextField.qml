import QtQuick
import QtQuick.Controls
import Pellory.Design

// The rounded-border text field of forms and sheets.
TextField {
    id: root
    signal submitted()
    font: Theme.hvBody
    color: Theme.label
    placeholderTextColor: Theme.tertiaryLabel
    selectionColor: Theme.alpha(Theme.hvPrimary, 0.4)
    selectedTextColor: Theme.label
    selectByMouse: true
    leftPadding: 10
    rightPadding: 10
    topPadding: 7
    bottomPadding: 7
    implicitWidth: 200
    onAccepted: root.submitted()
    background: Rectangle {
        radius: 8
        color: Theme.fieldBackground
        border.width: root.activeFocus ? 1.5 : 0.5
        border.color: root.activeFocus ? Theme.alpha(Theme.hvPrimary, 0.8) : Theme.overlay(0.15)
    }
}
