import QtQuick
import QtQuick.Layouts
import Pellory.Design

// One release figure: symbol and value over its caption.
ColumnLayout {
    property string value
    property string label
    property string icon
    property color valueColor: Theme.hvPrimary
    spacing: 2
    RowLayout {
        spacing: 3
        HVIcon { name: parent.parent.icon; size: 9; color: Theme.secondaryLabel }
        Text { objectName: "statValue"; text: parent.parent.value; font: Theme.font(13, Font.Bold); color: parent.parent.valueColor }
    }
    Text { text: parent.label; font: Theme.font(10); color: Theme.tertiaryLabel }
}
