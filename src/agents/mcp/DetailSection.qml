import QtQuick
import QtQuick.Layouts
import Pellory.Design

// One topic of the server detail under an upper-case heading.
ColumnLayout {
    id: root
    property string title
    default property alias content: holder.data
    spacing: 8

    Text {
        text: root.title.toUpperCase()
        textFormat: Text.PlainText
        font: Theme.hvCaption
        color: Theme.secondaryLabel
    }
    ColumnLayout {
        id: holder
        Layout.fillWidth: true
        spacing: 4
    }
}
