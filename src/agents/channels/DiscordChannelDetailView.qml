import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design

// The Discord channel's own sheet; for now its title and Close. It emits
// `update` when it has changed the channel, so the list reloads.
Popup {
    id: root
    property var channel: ({})
    signal update()
    modal: true
    anchors.centerIn: Overlay.overlay
    padding: 20
    closePolicy: Popup.CloseOnEscape
    background: Rectangle {
        radius: 12
        color: Theme.sheetBackground
        border.width: 0.5
        border.color: Theme.hairline
    }
    contentItem: ColumnLayout {
        spacing: 16
        Text {
            text: "Discord channel details"
            font: Theme.hvHeadline
            color: Theme.label
        }
        HVButton {
            objectName: "discordSheetClose"
            Layout.alignment: Qt.AlignRight
            title: "Close"
            variant: "secondary"
            onActivated: root.close()
        }
    }
}
