import QtQuick
import QtQuick.Controls
import Pellory.Design
import Pellory.Projects

// The "New Project" sheet the board presents. Each opening starts from a
// fresh state; a creation under way goes on after the sheet closes.
Popup {
    id: root
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    anchors.centerIn: Overlay.overlay
    width: 560
    height: 600
    padding: 0
    background: Rectangle { radius: 12; color: Theme.sheetBackground; border.width: 0.5; border.color: Theme.hairline }

    contentItem: Loader {
        active: root.visible
        sourceComponent: NewProjectSheetForm {
            model: NewProjectSheetModel {
                Component.onCompleted: startLoading()
            }
            onCloseRequested: root.close()
        }
    }
}
