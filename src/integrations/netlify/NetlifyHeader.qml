import QtQuick
import QtQuick.Layouts
import Pellory.Design

// A Netlify component's header: symbol (primary while connected), title and
// flexible space, then whatever the component puts after it.
RowLayout {
    id: header
    property string symbol
    property string title
    property bool connected: true
    // The title turns secondary too while not connected.
    property bool titleFollows: false
    property bool headline: false
    default property alias trailing: trailingRow.data
    Layout.fillWidth: true
    spacing: 4

    HVIcon { objectName: "headerSymbol"; name: header.symbol; size: 13; color: header.connected ? Theme.hvPrimary : Theme.secondaryLabel }
    Text {
        objectName: "headerTitle"
        text: header.title
        font: Theme.font((header.headline ? Theme.hvHeadline : Theme.hvSubheadline).pixelSize, Font.DemiBold)
        color: header.titleFollows && !header.connected ? Theme.secondaryLabel : Theme.label
    }
    Item { Layout.fillWidth: true }
    Row { id: trailingRow; spacing: 4 }
}
