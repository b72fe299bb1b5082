import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design

// The board's "New Project" sheet. Creating a project (from a folder or a git
// import) belongs to the project screens; until they land the sheet only
// opens and closes.
Popup {
    id: root
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    anchors.centerIn: Overlay.overlay
    width: 420
    padding: 0

    background: Rectangle { radius: 12; color: Theme.sheetBackground; border.width: 0.5; border.color: Theme.hairline }

    contentItem: ColumnLayout {
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            HVIcon { name: "folder.badge.plus"; size: 18; color: Theme.hvPrimary }
            Text { text: "New Project"; font: Theme.hvHeadline; color: Theme.label }
            Item { Layout.fillWidth: true }
        }
        Rectangle { Layout.fillWidth: true; height: 1; color: Theme.separator }
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            Item { Layout.fillWidth: true }
            HVButton { title: "Cancel"; variant: "ghost"; onClicked: root.close() }
        }
    }
}
