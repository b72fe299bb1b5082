import QtQuick
import QtQuick.Layouts
import Pellory.Design

// A sheet's labelled text field; `edited` carries each change as typed.
ColumnLayout {
    id: root
    property string label
    property string placeholder
    property string text
    property bool monospaced: false
    property real fieldWidth: -1
    signal edited(string text)
    spacing: 8
    Text { text: root.label; font: Theme.hvCaption; color: Theme.secondaryLabel }
    HVTextField {
        id: field
        objectName: root.objectName + "Field"
        Layout.fillWidth: root.fieldWidth < 0
        Layout.preferredWidth: root.fieldWidth < 0 ? -1 : root.fieldWidth
        placeholderText: root.placeholder
        text: root.text
        font: root.monospaced ? Theme.monoFont(11) : Theme.hvBody
        onTextEdited: root.edited(text)
    }
}
