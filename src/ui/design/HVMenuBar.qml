import QtQuick
import QtQuick.Controls
import Pellory.Design

// The window's menu bar in the theme's type and colours; its menus are HVMenus.
MenuBar {
    id: root

    font: Theme.hvCallout
    leftPadding: 6
    spacing: 2

    delegate: MenuBarItem {
        id: item
        objectName: "menuBarItem:" + text
        font: root.font
        hoverEnabled: true
        leftPadding: 10
        rightPadding: 10
        topPadding: 4
        bottomPadding: 4
        contentItem: Text {
            text: item.text
            textFormat: Text.PlainText
            font: item.font
            color: Theme.label
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            implicitHeight: 22
            y: (item.height - height) / 2
            height: item.height - 6
            radius: 5
            // Marked while its menu is open, not merely under the pointer.
            color: item.down || (item.highlighted && item.menu && item.menu.visible) ? Theme.overlay(0.1) : "transparent"
        }
    }

    background: Rectangle {
        objectName: "menuBarSurface"
        implicitHeight: 30
        color: Theme.railBackground
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 1
            color: Theme.separator
        }
    }
}
