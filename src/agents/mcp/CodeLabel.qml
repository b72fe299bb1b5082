import QtQuick
import Pellory.Design

// A piece of command-line text shown as code.
Rectangle {
    id: root
    property string text
    implicitWidth: label.implicitWidth + 16
    implicitHeight: label.implicitHeight + 8
    radius: 6
    color: Theme.alpha(Theme.hvPrimary, 0.06)

    Text {
        id: label
        anchors.centerIn: parent
        text: root.text
        textFormat: Text.PlainText
        font: Theme.monoFont(11)
        color: Theme.label
    }
}
