import QtQuick
import QtQuick.Layouts
import Pellory.Design
import "DiffRowStyle.js" as Style

// One line of a unified listing: both line numbers, the sigil and the text.
Rectangle {
    id: root
    property var line: ({})
    readonly property string kind: line.kind || "context"

    color: Style.background(Theme, kind)
    implicitWidth: 400
    implicitHeight: row.implicitHeight + 2

    RowLayout {
        id: row
        anchors.left: parent.left; anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 0
        Text {
            objectName: "oldNumber"
            Layout.preferredWidth: 38; Layout.rightMargin: 4
            horizontalAlignment: Text.AlignRight
            text: root.line.leftNumber || ""
            font: Theme.hvMonoCaption; color: Theme.tertiaryLabel
        }
        Text {
            objectName: "newNumber"
            Layout.preferredWidth: 38; Layout.rightMargin: 4
            horizontalAlignment: Text.AlignRight
            text: root.line.rightNumber || ""
            font: Theme.hvMonoCaption; color: Theme.tertiaryLabel
        }
        Text {
            objectName: "sigil"
            Layout.preferredWidth: 14
            horizontalAlignment: Text.AlignHCenter
            text: root.line.sigil || ""
            textFormat: Text.PlainText
            font: Theme.hvMonoCaption
            color: text === "+" ? Theme.hvSuccess : text === "-" ? Theme.hvDanger : Theme.secondaryLabel
        }
        Text {
            objectName: "content"
            Layout.fillWidth: true; Layout.leftMargin: 4
            text: root.line.content || ""
            textFormat: Text.PlainText
            wrapMode: Text.WrapAnywhere
            font: Theme.hvMonoCaption
            color: Style.contentColor(Theme, root.kind)
        }
    }
}
