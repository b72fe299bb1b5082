import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Linear

// A stat card: header, then the figure and a status line while connected,
// else the placeholder over "Not connected".
Item {
    id: card
    property string symbol
    property color symbolColor
    property string title
    property string figure
    property color figureColor
    property color dotColor
    property string status
    property string placeholder: "--"

    implicitWidth: 180
    implicitHeight: column.implicitHeight + 24

    HVGlassCard { anchors.fill: parent }
    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 12
        spacing: 4
        RowLayout {
            spacing: 4
            HVIcon { name: card.symbol; size: 11; color: card.symbolColor }
            Text { text: card.title; font: Theme.font(11, Font.Medium); color: Theme.secondaryLabel }
        }
        Text {
            objectName: "figure"
            text: Linear.connected ? card.figure : card.placeholder
            font: Theme.font(26, Font.Bold)
            color: Linear.connected ? card.figureColor : Theme.tertiaryLabel
        }
        RowLayout {
            spacing: 3
            Rectangle {
                visible: Linear.connected
                implicitWidth: 5
                implicitHeight: 5
                radius: 2.5
                color: card.dotColor
            }
            Text {
                objectName: "status"
                text: Linear.connected ? card.status : "Not connected"
                font: Theme.font(11)
                color: Linear.connected ? Theme.secondaryLabel : Theme.tertiaryLabel
            }
        }
        Item { Layout.fillHeight: true }
    }
}
