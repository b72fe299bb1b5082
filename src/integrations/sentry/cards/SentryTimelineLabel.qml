import QtQuick
import Pellory.Design

// A symbol before a caption; drawn only when it has a text.
Row {
    property string icon
    property string text
    property color color: Theme.secondaryLabel
    visible: text !== ""
    spacing: 3
    HVIcon { anchors.verticalCenter: parent.verticalCenter; name: parent.icon; size: 9; color: parent.color }
    Text {
        objectName: "labelText"
        anchors.verticalCenter: parent.verticalCenter
        text: parent.text
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font: Theme.hvCaption
        color: parent.color
    }
}
