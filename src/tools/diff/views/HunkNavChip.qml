import QtQuick
import QtQuick.Controls
import Pellory.Design
import "DiffRowStyle.js" as Style

// A capsule shortcut to one hunk of the comparison.
Rectangle {
    id: root
    property var hunk: ({})
    property int index: 0
    property bool isActive: false
    property var onTap: null
    readonly property string label: Style.chipLabel(hunk.header || "", index)

    implicitWidth: labelText.implicitWidth + 16
    implicitHeight: labelText.implicitHeight + 8
    radius: height / 2
    color: isActive ? Theme.alpha(Theme.hvPrimary, 0.12) : Theme.alpha(Theme.label, 0.06)
    border.width: 1
    border.color: isActive ? Theme.alpha(Theme.hvPrimary, 0.3) : "transparent"

    Text {
        id: labelText
        objectName: "label"
        anchors.centerIn: parent
        text: root.label
        textFormat: Text.PlainText
        font: Theme.hvCaption
        color: root.isActive ? Theme.hvPrimary : Theme.secondaryLabel
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: if (root.onTap) root.onTap()
    }
    HVToolTip { visible: area.containsMouse; text: root.hunk.header || "" }
}
