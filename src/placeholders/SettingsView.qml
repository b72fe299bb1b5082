import QtQuick
import Pellory.Placeholders

// The app's settings: the Settings window's content and the settings section's
// screen, both over the one shared view model.
Item {
    id: root
    property SettingsViewModel vm
    property var appState

    PlaceholderScreen {
        anchors.fill: parent
        title: "Settings"
        iconName: "gearshape"
        screenName: "SettingsView"
    }
}
