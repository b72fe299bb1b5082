import QtQuick
import QtQuick.Controls
import Pellory.Design

// One filter chip of the management tabs: a capsule, tinted when selected.
AbstractButton {
    id: chip
    property string label
    property bool selected: false

    padding: 0
    implicitWidth: chipText.implicitWidth + 16
    implicitHeight: chipText.implicitHeight + 8
    contentItem: Text {
        id: chipText
        text: chip.label
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font: Theme.font(11, chip.selected ? Font.DemiBold : Font.Normal)
        color: chip.selected ? Theme.hvPrimary : Theme.secondaryLabel
    }
    background: Rectangle {
        radius: height / 2
        color: chip.selected ? Theme.alpha(Theme.hvPrimary, 0.15) : "transparent"
        border.width: 1
        border.color: chip.selected ? Theme.alpha(Theme.hvPrimary, 0.3) : Theme.alpha(Theme.secondaryLabel, 0.2)
    }
}
