import QtQuick
import QtQuick.Layouts
import Pellory.Design

// A form input behind its label; every label sits right-aligned in one 100-pt column.
RowLayout {
    id: root
    property string label
    default property alias content: holder.data
    spacing: 12

    Text {
        Layout.preferredWidth: 100
        horizontalAlignment: Text.AlignRight
        text: root.label
        textFormat: Text.PlainText
        font: Theme.hvCaption
        color: Theme.secondaryLabel
    }
    RowLayout {
        id: holder
        Layout.fillWidth: true
        spacing: 8
    }
}
