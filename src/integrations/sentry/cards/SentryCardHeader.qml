import QtQuick
import QtQuick.Layouts
import Pellory.Design

// A Sentry card's first row: its symbol and title; further items follow.
RowLayout {
    property string symbol
    property color symbolColor: Theme.secondaryLabel
    property string title
    default property alias trailing: tail.data
    spacing: 4
    Layout.fillWidth: true

    HVIcon { name: parent.symbol; size: 13; color: parent.symbolColor }
    Text {
        text: parent.title
        textFormat: Text.PlainText
        font: Theme.font(13, Font.DemiBold)
        color: Theme.label
    }
    Item { Layout.fillWidth: true }
    RowLayout { id: tail; spacing: 6 }
}
