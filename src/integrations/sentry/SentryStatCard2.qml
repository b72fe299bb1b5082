import QtQuick
import QtQuick.Layouts
import Pellory.Design

// A small statistic on a glass card: symbol and label over the value.
HVGlassCard {
    id: card
    property string label
    property string value
    property string icon
    property color tint: Theme.hvPrimary
    implicitHeight: column.implicitHeight + 24
    implicitWidth: column.implicitWidth + 24
    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 12
        spacing: 4
        RowLayout {
            spacing: 4
            HVIcon { name: card.icon; size: 11; color: card.tint }
            Text { text: card.label; font: Theme.hvCaption; color: Theme.secondaryLabel }
        }
        Text {
            objectName: "statValue"
            text: card.value
            font: Theme.font(18, Font.Bold)
            color: card.tint
        }
    }
}
