import QtQuick
import QtQuick.Layouts
import Pellory.Design

// A figure with its label beside a tinted symbol, on the glass card.
Item {
    id: tile
    property string value
    property string label
    property string icon
    property color color: Theme.hvPrimary

    implicitWidth: row.implicitWidth + 16
    implicitHeight: row.implicitHeight + 16

    HVGlassCard { anchors.fill: parent }
    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 8
        spacing: 8
        Rectangle {
            implicitWidth: 28
            implicitHeight: 28
            radius: 6
            color: Theme.alpha(tile.color, 0.12)
            HVIcon { anchors.centerIn: parent; name: tile.icon; size: 14; color: tile.color }
        }
        ColumnLayout {
            spacing: 1
            Text {
                objectName: "tileValue"
                text: tile.value
                textFormat: Text.PlainText
                font: Theme.font(15, Font.Bold)
                color: Theme.label
            }
            Text {
                text: tile.label
                textFormat: Text.PlainText
                font: Theme.hvCaption
                color: Theme.secondaryLabel
            }
        }
        Item { Layout.fillWidth: true }
    }
}
