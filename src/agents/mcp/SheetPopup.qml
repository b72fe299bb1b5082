import QtQuick
import QtQuick.Controls

// Presents one sheet modally over the window; `sheetModel` is the sheet's
// C++ model, let go of when the popup closes.
Popup {
    id: root
    required property var screenModel
    property var sheetModel: null
    property Component sheet

    modal: true
    focus: true
    padding: 0
    anchors.centerIn: Overlay.overlay
    closePolicy: Popup.CloseOnEscape
    background: Item {}

    function present(model) {
        sheetModel = model
        open()
    }

    contentItem: Loader {
        active: root.opened || root.visible
        sourceComponent: root.sheet
    }
    onClosed: {
        if (sheetModel)
            screenModel.discardSheet(sheetModel)
        sheetModel = null
    }
}
