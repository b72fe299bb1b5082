import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design

// One file in the browser's list: icon, name (or the rename field), shared
// mark, owner, last change and size. A click opens it; a secondary click
// opens the browser's menu.
Rectangle {
    id: root
    required property var file
    required property var browser
    readonly property bool isHovered: hover.hovered
    readonly property bool isRenaming: browser.renamingId === file.id
    DriveTone { id: tone }

    objectName: "driveRow_" + file.id
    implicitHeight: 36
    color: isHovered ? Theme.alpha(Theme.secondaryLabel, 0.06) : "transparent"

    HoverHandler { id: hover }
    TapHandler {
        onTapped: root.browser.openFile(root.file.id)
    }
    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: root.browser.showMenu(root.file, true, root)
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0
        Rectangle {
            Layout.leftMargin: 12
            Layout.rightMargin: 8
            implicitWidth: 28
            implicitHeight: 28
            radius: 5
            color: Theme.alpha(tone.color(root.file.iconColor), 0.10)
            HVIcon { anchors.centerIn: parent; name: root.file.iconName; size: 14; color: tone.color(root.file.iconColor) }
        }
        Text {
            objectName: "rowName"
            Layout.fillWidth: true
            visible: !root.isRenaming
            text: root.file.name
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: Theme.hvBody
            color: Theme.label
            TapHandler {
                onDoubleTapped: root.browser.openFile(root.file.id)
            }
        }
        TextField {
            id: renameField
            objectName: "renameField"
            Layout.fillWidth: true
            visible: root.isRenaming
            text: root.browser.renameText
            font: Theme.hvBody
            color: Theme.label
            background: null
            padding: 0
            onTextEdited: root.browser.renameText = text
            onAccepted: root.browser.submitRename(root.file)
            Keys.onEscapePressed: root.browser.cancelRename()
            onVisibleChanged: if (visible) forceActiveFocus()
        }
        HVIcon {
            Layout.rightMargin: 4
            visible: root.file.shared && !root.file.isFolder
            name: "person.fill"
            size: 9
            color: Theme.secondaryLabel
        }
        Text {
            Layout.preferredWidth: 120
            text: root.file.ownerText
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: Theme.hvCaption
            color: Theme.secondaryLabel
        }
        Text {
            Layout.preferredWidth: 140
            text: root.file.modifiedText
            elide: Text.ElideRight
            font: Theme.hvCaption
            color: Theme.secondaryLabel
        }
        Text {
            Layout.preferredWidth: 70
            horizontalAlignment: Text.AlignRight
            text: root.file.sizeText
            font: Theme.hvCaption
            color: Theme.secondaryLabel
        }
        Item { implicitWidth: 12 }
    }
}
