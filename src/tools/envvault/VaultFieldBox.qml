import QtQuick
import QtQuick.Controls
import Pellory.Design

// A plain one-line field on the vault sheets' rounded box.
Rectangle {
    id: root
    property alias text: field.text
    property alias placeholder: field.placeholderText
    property bool mono: false
    readonly property alias field: field
    signal edited(string text)
    signal submitted()

    implicitHeight: field.implicitHeight + 24
    radius: 8
    color: Theme.alpha(Theme.hvSecondary, 0.08)
    TextField {
        id: field
        anchors.fill: parent
        anchors.margins: 12
        font: root.mono ? Theme.hvMonoCaption : Theme.hvBody
        color: Theme.label
        placeholderTextColor: Theme.tertiaryLabel
        background: null
        padding: 0
        onTextEdited: root.edited(text)
        onAccepted: root.submitted()
    }
}
