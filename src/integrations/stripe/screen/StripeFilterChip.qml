import QtQuick
import QtQuick.Controls
import Pellory.Design

// One filter of a tab's chip row: the filter's text, tinted while selected.
AbstractButton {
    id: root
    property bool selected: false
    hoverEnabled: true
    leftPadding: 12
    rightPadding: 12
    topPadding: 4
    bottomPadding: 4
    Accessible.name: text
    contentItem: Text {
        text: root.text
        font: Theme.font(11, root.selected ? Font.DemiBold : Font.Normal)
        color: root.selected ? Theme.hvPrimary : Theme.secondaryLabel
    }
    background: Rectangle {
        radius: height / 2
        color: root.selected ? Theme.alpha(Theme.hvPrimary, 0.15)
                             : root.hovered ? Theme.overlay(0.05) : "transparent"
    }
}
