import QtQuick
import QtQuick.Layouts
import Pellory.Design

// The top of a vault sheet: the title, an optional monospaced subtitle and "Cancel".
RowLayout {
    id: root
    property string title
    property string subtitle
    signal cancelled()

    spacing: 8
    ColumnLayout {
        spacing: 2
        Text {
            text: root.title
            font: Theme.font(22, Font.Bold)
            color: Theme.label
        }
        Text {
            visible: root.subtitle.length > 0
            text: root.subtitle
            textFormat: Text.PlainText
            font: Theme.monoFont(13, Font.Medium)
            color: Theme.hvPrimary
        }
    }
    Item { Layout.fillWidth: true }
    HVButton {
        title: "Cancel"
        variant: "ghost"
        onActivated: root.cancelled()
    }
}
