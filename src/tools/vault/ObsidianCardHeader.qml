import QtQuick
import QtQuick.Layouts
import Pellory.Design

// A vault card's symbol and title, in the primary colours while connected.
RowLayout {
    id: root
    property string icon
    property string title
    property bool connected: false
    property bool headline: false
    default property alias trailing: tail.data
    spacing: 6
    Layout.fillWidth: true
    HVIcon { name: root.icon; size: root.headline ? 15 : 13; color: root.connected ? Theme.hvPrimary : Theme.secondaryLabel }
    Text {
        objectName: "cardTitle"
        text: root.title
        textFormat: Text.PlainText
        font: Theme.font(root.headline ? Theme.hvHeadline.pixelSize : Theme.hvSubheadline.pixelSize, Font.DemiBold)
        color: root.connected ? Theme.label : Theme.secondaryLabel
    }
    Item { Layout.fillWidth: true }
    RowLayout { id: tail; spacing: 6 }
}
