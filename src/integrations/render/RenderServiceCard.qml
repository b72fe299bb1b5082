import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Render

// One service in the detail screen's grid.
HVGlassCard {
    id: card
    property var service
    property color tealColor: "teal"
    RenderTone { id: tone }
    cornerRadius: 8
    implicitHeight: column.implicitHeight + 16
    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 8
        spacing: 4
        RowLayout {
            Layout.fillWidth: true
            HVIcon { name: card.service.icon; size: 13; color: card.tealColor }
            Item { Layout.fillWidth: true }
            Rectangle { width: 7; height: 7; radius: 3.5; color: card.service.suspended ? Theme.hvWarning : Theme.hvSuccess }
        }
        Text { Layout.fillWidth: true; text: card.service.name; textFormat: Text.PlainText; elide: Text.ElideRight; font: Theme.font(11, Font.DemiBold); color: Theme.label }
        Row {
            spacing: 4
            Text { text: card.service.typeLabel; font: Theme.font(10); color: Theme.secondaryLabel }
            Text { visible: card.service.region !== ""; text: "\u00B7"; font: Theme.font(10); color: Theme.secondaryLabel }
            Text { visible: card.service.region !== ""; text: card.service.region; textFormat: Text.PlainText; font: Theme.font(10); color: Theme.secondaryLabel }
        }
        Text {
            visible: card.service.url !== ""
            Layout.fillWidth: true
            text: card.service.url
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: Theme.monoFont(9)
            color: Theme.tertiaryLabel
        }
        Text { visible: card.service.plan !== ""; text: card.service.plan; textFormat: Text.PlainText; font: Theme.font(10, Font.Medium); color: tone.of(card.service.planColor) }
    }
}
