import QtQuick
import QtQuick.Layouts
import Pellory.Design
import "DiffRowStyle.js" as Style

// One aligned pair: the old line on the left, the new one on the right
// (leftLine/rightLine: an Item already owns "left" and "right").
Item {
    id: root
    property var leftLine: null
    property var rightLine: null

    implicitWidth: 600
    implicitHeight: Math.max(20, row.implicitHeight) + 2

    component Half: Rectangle {
        id: half
        property var line: null
        property string number
        readonly property bool present: !!line
        readonly property string kind: present ? (line.kind || "context") : ""
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        Layout.fillHeight: true
        implicitHeight: Math.max(20, halfRow.implicitHeight)
        color: present ? Style.background(Theme, kind) : Theme.alpha(Theme.label, 0.02)
        RowLayout {
            id: halfRow
            visible: half.present
            anchors.fill: parent
            spacing: 0
            Text {
                objectName: "number"
                Layout.preferredWidth: 38; Layout.rightMargin: 4
                horizontalAlignment: Text.AlignRight
                text: half.number
                font: Theme.hvMonoCaption; color: Theme.tertiaryLabel
            }
            Text {
                objectName: "content"
                Layout.fillWidth: true; Layout.leftMargin: 4
                text: half.line ? (half.line.content || "") : ""
                textFormat: Text.PlainText
                wrapMode: Text.WrapAnywhere
                font: Theme.hvMonoCaption
                color: Style.contentColor(Theme, half.kind)
            }
        }
        Rectangle {
            objectName: "filler"
            visible: !half.present
            anchors.fill: parent
            color: Theme.alpha(Theme.label, 0.03)
        }
    }

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.topMargin: 1; anchors.bottomMargin: 1
        spacing: 0
        Half { objectName: "leftHalf"; line: root.leftLine; number: root.leftLine ? (root.leftLine.leftNumber || "") : "" }
        Rectangle { Layout.preferredWidth: 1; Layout.fillHeight: true; color: Theme.alpha(Theme.label, 0.08) }
        Half { objectName: "rightHalf"; line: root.rightLine; number: root.rightLine ? (root.rightLine.rightNumber || "") : "" }
    }
}
