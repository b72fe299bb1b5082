import QtQuick
import QtQuick.Controls
import Pellory.Design

// One row of an HVMenu: its title and, at the trailing edge, its action's
// shortcut; the row under the pointer fills with the accent colour.
MenuItem {
    id: root
    readonly property string shortcutText: action ? Design.shortcutText(action.shortcut) : ""
    readonly property color foreground: !enabled ? Theme.tertiaryLabel : highlighted ? "white" : Theme.label

    implicitHeight: 26
    hoverEnabled: true
    leftPadding: 10
    rightPadding: 10
    topPadding: 0
    bottomPadding: 0

    indicator: HVIcon {
        x: root.width - width - root.rightPadding
        anchors.verticalCenter: parent.verticalCenter
        visible: root.checkable && root.checked
        name: "checkmark"
        size: 13
        color: root.foreground
    }
    arrow: HVIcon {
        x: root.width - width - root.rightPadding
        anchors.verticalCenter: parent.verticalCenter
        visible: root.subMenu !== null
        name: "chevron.right"
        size: 13
        color: root.foreground
    }

    contentItem: Item {
        implicitWidth: title.implicitWidth + (shortcut.text !== "" ? shortcut.implicitWidth + 32 : 0)
        implicitHeight: Math.max(title.implicitHeight, shortcut.implicitHeight)
        Text {
            id: title
            objectName: "menuItemTitle"
            anchors.left: parent.left
            anchors.right: shortcut.left
            anchors.rightMargin: shortcut.text !== "" ? 24 : 0
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            textFormat: Text.PlainText
            font: root.font
            color: root.foreground
            elide: Text.ElideRight
        }
        Text {
            id: shortcut
            objectName: "menuItemShortcut"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: root.shortcutText
            textFormat: Text.PlainText
            font: root.font
            color: root.highlighted ? Qt.rgba(1, 1, 1, 0.8) : Theme.secondaryLabel
        }
    }

    background: Rectangle {
        objectName: "menuItemBackground"
        implicitWidth: 210
        radius: 5
        color: root.highlighted && root.enabled ? Theme.hvPrimary : "transparent"
    }
}
