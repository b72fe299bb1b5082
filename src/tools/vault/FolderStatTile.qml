import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Vault

// A folder of the overview's grid with its note count.
AbstractButton {
    id: root
    property var folder: ({})
    signal tapped()

    function toneColor(tone) {
        switch (tone) {
        case "primary": return Theme.hvPrimary
        case "success": return Theme.hvSuccess
        case "warning": return Theme.hvWarning
        case "danger": return Theme.hvDanger
        case "purple": return Qt.rgba(0.5, 0.3, 0.8, 1)
        default: return Theme.secondaryLabel
        }
    }

    padding: 8
    implicitWidth: 160
    hoverEnabled: true
    onClicked: root.tapped()
    background: Rectangle {
        radius: 8
        color: Theme.alpha(Theme.label, root.hovered ? 0.07 : 0.04)
        border.width: 1
        border.color: Theme.alpha(Theme.label, 0.06)
    }
    contentItem: RowLayout {
        id: row
        spacing: 8
        HVIcon {
            name: root.folder.icon ?? "folder"
            size: 14
            color: root.toneColor(root.folder.tone)
            Layout.preferredWidth: 18
        }
        ColumnLayout {
            spacing: 1
            Layout.fillWidth: true
            Text {
                text: root.folder.name ?? ""
                textFormat: Text.PlainText
                font: Theme.font(11, Font.Medium)
                color: Theme.label
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
            Text {
                text: root.folder.countText ?? ""
                textFormat: Text.PlainText
                font: Theme.font(10)
                color: Theme.secondaryLabel
            }
        }
    }
}
