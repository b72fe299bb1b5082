import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design

// A value typed masked or in the clear, with its "Show"/"Hide" button.
Rectangle {
    id: root
    property alias text: field.text
    property string placeholder
    property bool revealed: false
    signal edited(string text)

    implicitHeight: row.implicitHeight + 24
    radius: 8
    color: Theme.alpha(Theme.hvSecondary, 0.08)
    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8
        TextField {
            id: field
            Layout.fillWidth: true
            placeholderText: root.placeholder
            echoMode: root.revealed ? TextInput.Normal : TextInput.Password
            font: Theme.hvMonoCaption
            color: Theme.label
            placeholderTextColor: Theme.tertiaryLabel
            background: null
            padding: 0
            onTextEdited: root.edited(text)
        }
        HVButton {
            title: root.revealed ? "Hide" : "Show"
            iconName: root.revealed ? "eye.slash" : "eye"
            variant: "ghost"
            onActivated: root.revealed = !root.revealed
        }
    }
}
