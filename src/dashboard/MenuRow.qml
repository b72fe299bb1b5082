import QtQuick
import QtQuick.Controls
import Pellory.Design

// One row of the dashboard's layout menu: a title, an optional checkmark or
// submenu chevron, a hover wash.
AbstractButton {
    id: root
    property string title
    property bool checkmark: false
    property bool submenu: false
    property bool isHeader: false

    implicitWidth: Math.max(200, rowContent.implicitWidth + 24)
    implicitHeight: isHeader ? 24 : 26
    hoverEnabled: !isHeader
    enabled: !isHeader
    Accessible.name: title

    background: Rectangle {
        radius: 5
        color: root.hovered ? Theme.alpha(Theme.hvPrimary, 0.8) : "transparent"
    }
    contentItem: Item {
        Row {
            id: rowContent
            anchors.verticalCenter: parent.verticalCenter
            x: 10
            spacing: 6
            Text {
                text: root.title
                textFormat: Text.PlainText
                font: root.isHeader ? Theme.font(11, Font.DemiBold) : Theme.hvBody
                color: root.isHeader ? Theme.tertiaryLabel : (root.hovered ? "white" : Theme.label)
            }
            HVIcon {
                visible: root.checkmark
                name: "checkmark"
                size: 11
                color: root.hovered ? "white" : Theme.label
                anchors.verticalCenter: parent.verticalCenter
            }
        }
        HVIcon {
            visible: root.submenu
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            name: "chevron.right"
            size: 10
            color: root.hovered ? "white" : Theme.secondaryLabel
        }
    }
}
