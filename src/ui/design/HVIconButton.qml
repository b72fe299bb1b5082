import QtQuick
import QtQuick.Controls
import Pellory.Design

// A plain symbol button: no bezel, the whole frame clickable, a faint hover
// wash; disabled buttons draw at a quarter of their colour and ignore clicks.
AbstractButton {
    id: root
    property string symbol
    property real symbolSize: 12
    property color symbolColor: Theme.label
    property string toolTip
    signal activated()

    implicitWidth: 24
    implicitHeight: 24
    hoverEnabled: true
    focusPolicy: Qt.TabFocus
    Accessible.name: toolTip !== "" ? toolTip : symbol
    onClicked: root.activated()

    HVToolTip {
        visible: root.toolTip !== "" && root.hovered
        delay: 600
        text: root.toolTip
    }

    background: Rectangle {
        radius: 6
        color: root.pressed ? Theme.overlay(0.12) : Theme.overlay(0.07)
        visible: root.enabled && (root.hovered || root.pressed)
    }
    contentItem: HVIcon {
        name: root.symbol
        size: root.symbolSize
        color: root.enabled ? root.symbolColor : Theme.alpha(root.symbolColor, root.symbolColor.a * 0.25)
    }
}
