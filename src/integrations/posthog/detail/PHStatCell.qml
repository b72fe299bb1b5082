import QtQuick
import QtQuick.Layouts
import Pellory.Design

// One figure of the detail screen: its symbol, the value as given, a label.
Item {
    id: cell
    property string label
    property string value
    property string icon
    property color color: Theme.hvPrimary
    implicitWidth: column.implicitWidth + 24
    implicitHeight: column.implicitHeight + 24

    HVGlassCard { anchors.fill: parent; cornerRadius: 12; shadowRadius: 8 }
    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 12
        spacing: 4
        HVIcon { name: cell.icon; size: 14; color: cell.color }
        Text {
            objectName: "statValue"
            text: cell.value
            textFormat: Text.PlainText
            font: Theme.font(18, Font.Bold)
            color: cell.color
        }
        Text {
            objectName: "statLabel"
            text: cell.label
            textFormat: Text.PlainText
            font: Theme.hvCaption
            color: Theme.secondaryLabel
        }
    }
}
