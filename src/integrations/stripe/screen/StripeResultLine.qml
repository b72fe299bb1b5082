import QtQuick
import QtQuick.Layouts
import Pellory.Design

// A sheet's outcome: green when it reports success, red otherwise; absent
// while there is none.
Item {
    id: root
    property string text
    visible: text !== ""
    Layout.fillWidth: true
    implicitHeight: visible ? line.implicitHeight + 16 : 0
    HVGlassCard { anchors.fill: parent; cornerRadius: 12; shadowRadius: 8 }
    Text {
        id: line
        objectName: "resultText"
        anchors.fill: parent
        anchors.margins: 8
        text: root.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Theme.hvCaption
        color: root.text.indexOf("Success") >= 0 ? Theme.hvSuccess : Theme.hvDanger
    }
}
