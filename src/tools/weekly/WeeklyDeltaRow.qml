import QtQuick
import QtQuick.Layouts
import Pellory.Design

// "+3 vs last week" with its arrow, green for a gain (zero included), red for a loss.
RowLayout {
    id: root
    // {text, symbol, isGain}
    property var delta
    property real iconSize: 10
    property font textFont: Theme.hvCaption
    readonly property color tint: root.delta && root.delta.isGain ? Theme.hvSuccess : Theme.hvDanger

    spacing: 2
    HVIcon { name: root.delta ? root.delta.symbol : ""; size: root.iconSize; color: root.tint }
    Text { objectName: "deltaText"; text: root.delta ? root.delta.text : ""; font: root.textFont; color: root.tint }
}
