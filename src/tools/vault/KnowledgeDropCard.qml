import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Vault

// Where Markdown files will be dropped into the vault's knowledge folder;
// it takes no drops yet.
Rectangle {
    id: root
    implicitHeight: 96
    radius: 12
    color: Theme.alpha(Theme.hvPrimary, 0.04)
    border.width: 1
    border.color: Theme.alpha(Theme.hvPrimary, 0.25)

    RowLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12
        HVIcon {
            name: "tray.and.arrow.down"
            size: 22
            color: Theme.alpha(Theme.hvPrimary, 0.7)
        }
        ColumnLayout {
            spacing: 2
            Layout.fillWidth: true
            Text {
                text: "Knowledge Drop"
                textFormat: Text.PlainText
                font: Theme.hvHeadline
                color: Theme.label
            }
            Text {
                text: "Markdown files for the vault's knowledge folder."
                textFormat: Text.PlainText
                font: Theme.hvCaption
                color: Theme.secondaryLabel
                Layout.fillWidth: true
                elide: Text.ElideRight
            }
        }
    }
}
