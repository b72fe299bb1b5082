import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design

// One file in the browser's grid: a tinted icon tile with the star badge,
// the name (or the rename field) and the last change. A double click opens it.
Item {
    id: root
    required property var file
    required property var browser
    readonly property bool isHovered: hover.hovered
    readonly property bool isRenaming: browser.renamingId === file.id
    DriveTone { id: tone }

    objectName: "driveCard_" + file.id
    implicitHeight: column.implicitHeight + 16

    Rectangle {
        anchors.fill: parent
        radius: 10
        color: root.isHovered ? Theme.alpha(Theme.secondaryLabel, 0.08) : "transparent"
        border.width: 1
        border.color: root.isHovered ? Theme.alpha(Theme.secondaryLabel, 0.2) : "transparent"
    }
    HoverHandler { id: hover }
    TapHandler {
        onDoubleTapped: root.browser.openFile(root.file.id)
    }
    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: root.browser.showMenu(root.file, false, root)
    }

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 8
        spacing: 8
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 80
            radius: 8
            color: Theme.alpha(tone.color(root.file.iconColor), 0.08)
            HVIcon { anchors.centerIn: parent; name: root.file.iconName; size: 34; color: tone.color(root.file.iconColor) }
            HVIcon {
                objectName: "starBadge"
                visible: root.file.starred
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.margins: 6
                name: "star.fill"
                size: 10
                color: Theme.hvWarning
            }
        }
        Text {
            Layout.fillWidth: true
            visible: !root.isRenaming
            text: root.file.name
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font: Theme.font(11, Font.Medium)
            color: Theme.label
        }
        TextField {
            objectName: "renameField"
            Layout.fillWidth: true
            visible: root.isRenaming
            text: root.browser.renameText
            font: Theme.font(11)
            onTextEdited: root.browser.renameText = text
            onAccepted: root.browser.submitRename(root.file)
            Keys.onEscapePressed: root.browser.cancelRename()
            onVisibleChanged: if (visible) forceActiveFocus()
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            text: root.file.modifiedText
            font: Theme.font(10)
            color: Theme.secondaryLabel
        }
    }
}
