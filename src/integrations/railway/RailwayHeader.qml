import QtQuick
import QtQuick.Layouts
import Pellory.Design

// A Railway component's first row: symbol, title, space, then any trailing items.
RowLayout {
    property string symbol
    property color symbolColor: Theme.secondaryLabel
    property string title
    property color titleColor: Theme.label
    property font titleFont: Theme.font(13, Font.DemiBold)
    default property alias trailing: tail.data
    spacing: 8
    Layout.fillWidth: true

    HVIcon { name: parent.symbol; size: 13; color: parent.symbolColor }
    Text {
        objectName: "headerTitle"
        text: parent.title
        textFormat: Text.PlainText
        font: parent.titleFont
        color: parent.titleColor
    }
    Item { Layout.fillWidth: true }
    RowLayout { id: tail; spacing: 6 }
}
