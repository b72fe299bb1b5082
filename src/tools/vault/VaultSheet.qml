import QtQuick
import QtQuick.Controls
import Pellory.Design
import Pellory.Vault

// A modal sheet over the window: shows `sheet` while `open`; the sheet asks
// to close through its own `dismissRequested` signal.
Popup {
    id: root
    property bool open: false
    property Component sheet
    signal closed()

    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    padding: 0
    closePolicy: Popup.CloseOnEscape
    visible: open
    onAboutToHide: if (root.open) root.closed()
    background: Item {}
    Overlay.modal: Rectangle { color: Theme.alpha("black", 0.35) }

    contentItem: Loader {
        active: root.open
        sourceComponent: root.sheet
        onLoaded: if (item.dismissRequested) item.dismissRequested.connect(root.closed)
    }
}
