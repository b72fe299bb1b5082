import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design

// Stands in for the Discord setup wizard until it is built: its title, a
// "Done" that runs the completion action, and Close.
Popup {
    id: root
    property var channel: ({})
    signal completed()
    modal: true
    anchors.centerIn: Overlay.overlay
    padding: 20
    closePolicy: Popup.CloseOnEscape
    background: Rectangle { radius: 12; color: Theme.sheetBackground; border.width: 0.5; border.color: Theme.hairline }
    contentItem: ColumnLayout {
        spacing: 16
        Text { text: "Set up Discord"; font: Theme.hvHeadline; color: Theme.label }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            HVButton { title: "Close"; variant: "secondary"; onActivated: root.close() }
            HVButton {
                objectName: "wizardDone"
                title: "Done"
                variant: "primary"
                onActivated: { root.completed(); root.close() }
            }
        }
    }
}
