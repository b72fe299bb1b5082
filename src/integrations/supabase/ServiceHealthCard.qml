import QtQuick
import QtQuick.Layouts
import Pellory.Design

// One service of the health grid: its symbol on a tinted square, its name and
// status in the status colour.
Item {
    id: card
    property var service: ({})
    readonly property color tint: Theme[card.service.color || "secondaryLabel"]

    implicitWidth: 200
    implicitHeight: row.implicitHeight + 24

    HVGlassCard { anchors.fill: parent }
    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8
        Rectangle {
            implicitWidth: 34
            implicitHeight: 34
            radius: 8
            color: Theme.alpha(card.tint, 0.12)
            HVIcon { anchors.centerIn: parent; name: card.service.icon || "circle"; size: 18; color: card.tint }
        }
        ColumnLayout {
            spacing: 2
            Text {
                text: card.service.label || ""
                textFormat: Text.PlainText
                font: Theme.font(Theme.hvSubheadline.pixelSize, Font.DemiBold)
                color: Theme.label
            }
            RowLayout {
                spacing: 4
                Rectangle { implicitWidth: 6; implicitHeight: 6; radius: 3; color: card.tint }
                Text {
                    objectName: "statusText"
                    text: card.service.statusText || ""
                    textFormat: Text.PlainText
                    font: Theme.hvCaption
                    color: card.tint
                }
            }
        }
        Item { Layout.fillWidth: true }
    }
}
