import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design

// The frame of the screen's sheets: shown while `shown` (once the screen has
// a window), its children stacked 16 apart inside 16 of padding. Escape
// dismisses it; the screen's flag then goes back through `dismissed`.
Popup {
    id: root
    property bool shown: false
    property bool inWindow: true
    signal dismissed()
    default property alias body: column.data

    modal: true
    focus: true
    visible: shown && inWindow
    closePolicy: Popup.CloseOnEscape
    anchors.centerIn: Overlay.overlay
    padding: 16
    background: Rectangle { radius: 12; color: Theme.sheetBackground; border.width: 0.5; border.color: Theme.hairline }
    onClosed: if (shown) dismissed()

    contentItem: ColumnLayout {
        id: column
        spacing: 16
    }
}
