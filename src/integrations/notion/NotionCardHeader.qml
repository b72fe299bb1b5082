import QtQuick
import QtQuick.Layouts
import Pellory.Design

// A Notion component's symbol, title and optional count pill.
RowLayout {
    id: root
    property string icon
    property string title
    property bool connected: false
    property string count
    Layout.fillWidth: true
    HVIcon { name: root.icon; size: 13; color: root.connected ? Theme.hvPrimary : Theme.secondaryLabel }
    Text {
        text: root.title
        textFormat: Text.PlainText
        font: Theme.font(Theme.hvSubheadline.pixelSize, Font.DemiBold)
        color: root.connected ? Theme.label : Theme.secondaryLabel
    }
    Item { Layout.fillWidth: true }
    Rectangle {
        objectName: "countPill"
        visible: root.count !== ""
        implicitWidth: countText.implicitWidth + 12
        implicitHeight: countText.implicitHeight + 4
        radius: height / 2
        color: Theme.alpha(Theme.label, 0.08)
        Text { id: countText; anchors.centerIn: parent; text: root.count; font: Theme.hvCaption; color: Theme.secondaryLabel }
    }
}
