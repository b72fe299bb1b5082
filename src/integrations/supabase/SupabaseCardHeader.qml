import QtQuick
import QtQuick.Layouts
import Pellory.Design

// A component's title row: a tinted symbol and the title.
RowLayout {
    property string symbol
    property color symbolColor: Theme.hvPrimary
    property string title
    property bool large: false
    spacing: 4
    HVIcon { name: parent.symbol; size: 13; color: parent.symbolColor }
    Text {
        text: parent.title
        textFormat: Text.PlainText
        font: Theme.font(parent.large ? Theme.hvHeadline.pixelSize : Theme.hvSubheadline.pixelSize, Font.DemiBold)
        color: Theme.label
    }
}
