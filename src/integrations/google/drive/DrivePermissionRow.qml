import QtQuick
import QtQuick.Layouts
import Pellory.Design

// One person's access in the share sheet: avatar, name, and the owner badge
// or the role menu with "Remove access".
HVGlassCard {
    id: root
    required property var row
    required property var sheet
    DriveTone { id: tone }
    readonly property color roleColor: tone.color(row.roleColor)

    objectName: "permission_" + row.id
    cornerRadius: 8
    implicitHeight: line.implicitHeight + 16
    opacity: row.isRemoving ? 0.4 : 1

    RowLayout {
        id: line
        anchors.fill: parent
        anchors.margins: 8
        spacing: 10
        Rectangle {
            implicitWidth: 32
            implicitHeight: 32
            radius: 16
            color: Theme.alpha(root.roleColor, 0.15)
            HVIcon { anchors.centerIn: parent; visible: root.row.isAnyone; name: "globe"; size: 14; color: root.roleColor }
            Text {
                anchors.centerIn: parent
                visible: !root.row.isAnyone
                text: root.row.letter
                textFormat: Text.PlainText
                font: Theme.font(13, Font.DemiBold)
                color: root.roleColor
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 1
            Text {
                Layout.fillWidth: true
                text: root.row.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.font(12, Font.Medium)
                color: Theme.label
            }
            Text {
                Layout.fillWidth: true
                visible: root.row.subtitle !== ""
                text: root.row.subtitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.font(11)
                color: Theme.secondaryLabel
            }
        }
        Rectangle {
            objectName: "ownerBadge"
            visible: root.row.isOwner
            implicitWidth: ownerText.implicitWidth + 12
            implicitHeight: ownerText.implicitHeight + 6
            radius: 4
            color: Theme.alpha(Theme.hvWarning, 0.1)
            Text { id: ownerText; anchors.centerIn: parent; text: "Owner"; font: Theme.font(11); color: Theme.secondaryLabel }
        }
        Rectangle {
            objectName: "roleMenu"
            visible: !root.row.isOwner
            enabled: !root.row.isRemoving
            implicitWidth: roleText.implicitWidth + 30
            implicitHeight: 24
            radius: 5
            color: "transparent"
            border.color: Theme.alpha(Theme.secondaryLabel, 0.3)
            RowLayout {
                anchors.centerIn: parent
                spacing: 4
                Text { id: roleText; text: root.row.roleLabel; font: Theme.font(11); color: Theme.secondaryLabel }
                HVIcon { name: "chevron.down"; size: 9; color: Theme.secondaryLabel }
            }
            TapHandler { onTapped: roleMenu.popup(parent, 0, parent.height + 2) }
            HVMenu {
                id: roleMenu
                Repeater {
                    model: root.sheet.roles
                    delegate: HVMenuItem {
                        required property var modelData
                        text: modelData.title
                        checkable: true
                        checked: modelData.role === root.row.selectedRole
                        onTriggered: root.sheet.changeRole(root.row.id, modelData.role)
                    }
                }
                HVMenuSeparator {}
                HVMenuItem {
                    text: "Remove access"
                    onTriggered: root.sheet.removeAccess(root.row.id)
                }
            }
        }
    }
}
