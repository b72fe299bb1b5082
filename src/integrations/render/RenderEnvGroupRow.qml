import QtQuick
import QtQuick.Layouts
import Pellory.Design

// One environment group: name, linked service count and up to three markers.
RowLayout {
    id: row
    property var group
    spacing: 8
    HVIcon { name: "list.bullet.rectangle"; size: 11; color: Theme.secondaryLabel }
    ColumnLayout {
        Layout.fillWidth: true
        Layout.topMargin: 5
        Layout.bottomMargin: 5
        spacing: 1
        Text {
            Layout.fillWidth: true
            text: row.group.name
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: Theme.font(11, Font.Medium)
            color: Theme.label
        }
        Text { text: row.group.countText; font: Theme.font(10); color: Theme.secondaryLabel }
    }
    Row {
        spacing: -6
        Repeater {
            model: row.group.markers
            Rectangle {
                width: 16; height: 16; radius: 8
                color: Theme.alpha(Theme.secondaryLabel, 0.3)
                HVIcon { anchors.centerIn: parent; name: "server.rack"; size: 7; color: Theme.secondaryLabel }
            }
        }
        Rectangle {
            visible: row.group.more !== ""
            width: 16; height: 16; radius: 8
            color: Theme.alpha(Theme.secondaryLabel, 0.2)
            Text { anchors.centerIn: parent; text: row.group.more; font: Theme.font(7, Font.Bold); color: Theme.secondaryLabel }
        }
    }
}
