import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Linear

// A card's header: symbol, title, and the count only while Linear is connected.
RowLayout {
    id: header
    property string symbol
    property color symbolColor: Theme.hvPrimary
    property string title
    property bool headline: false
    property string countText
    property color countColor: Theme.hvPrimary
    property bool countBold: true
    property bool showCount: true
    spacing: 6

    HVIcon {
        visible: header.symbol !== ""
        name: header.symbol
        size: 14
        color: header.symbolColor
    }
    Text {
        text: header.title
        font: header.headline ? Theme.font(15, Font.DemiBold) : Theme.font(13, Font.DemiBold)
        color: Theme.label
    }
    Item { Layout.fillWidth: true }
    Text {
        objectName: "headerCount"
        visible: header.showCount && Linear.connected
        text: header.countText
        font: Theme.font(11, header.countBold ? Font.Bold : Font.Normal)
        color: header.countColor
    }
}
