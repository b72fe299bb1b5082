import QtQuick
import QtQuick.Layouts
import Pellory.Design

// A label with an optional hint after a middle dot, above its control.
ColumnLayout {
    id: root
    property string label
    property string hint
    property bool hintBelow: false
    default property alias control: holder.data
    spacing: 3
    Layout.fillWidth: true
    RowLayout {
        spacing: 4
        Text { text: root.label; textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.secondaryLabel }
        Text {
            visible: root.hint !== "" && !root.hintBelow
            text: "· " + root.hint
            textFormat: Text.PlainText
            font: Theme.font(10)
            color: Theme.tertiaryLabel
        }
    }
    Text {
        visible: root.hint !== "" && root.hintBelow
        text: root.hint
        textFormat: Text.PlainText
        font: Theme.font(10)
        color: Theme.tertiaryLabel
    }
    ColumnLayout {
        id: holder
        spacing: 0
        Layout.fillWidth: true
    }
}
