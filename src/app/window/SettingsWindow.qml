import QtQuick
import QtQuick.Window
import Pellory.Design
import Pellory.Placeholders

// The Settings window: the app settings in a window of their own. Closing
// only hides it; the next "Settings…" shows the same window again.
Window {
    id: window
    objectName: "settingsWindow"
    property SettingsViewModel vm
    property var appState

    title: "Settings"
    width: 720
    height: 520
    minimumWidth: 560
    minimumHeight: 400
    color: Theme.hvBackground

    onClosing: (close) => {
        close.accepted = false
        window.hide()
    }

    SettingsView {
        objectName: "settingsView"
        anchors.fill: parent
        vm: window.vm
        appState: window.appState
    }
}
