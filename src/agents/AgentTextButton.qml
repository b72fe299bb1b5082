import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design

// A plain button of a symbol and a caption-sized title in one colour, with help text.
AbstractButton {
    id: root
    property string title
    property string symbol
    property color tint: Theme.secondaryLabel
    property string help
    property font titleFont: Theme.hvCaption
    signal activated()

    hoverEnabled: true
    padding: 2
    focusPolicy: Qt.TabFocus
    Accessible.name: title
    onClicked: root.activated()
    opacity: pressed ? 0.6 : 1

    HVToolTip {
        visible: root.help !== "" && root.hovered
        delay: 600
        text: root.help
    }

    contentItem: RowLayout {
        spacing: 4
        HVIcon {
            name: root.symbol
            size: root.titleFont.pixelSize
            color: root.tint
        }
        Text {
            text: root.title
            textFormat: Text.PlainText
            font: root.titleFont
            color: root.tint
        }
    }
}
