import QtQuick
import QtQuick.Controls
import Pellory.Design
import Pellory.App

// The main window's menu bar: the app menu and the Navigation menu, whose
// actions carry the window's shortcuts.
HVMenuBar {
    id: root
    objectName: "menuBar"
    required property PelloryApp app

    HVMenu {
        objectName: "appMenu"
        title: "Pellory"
        Action { text: "About Pellory"; onTriggered: root.app.showAbout() }
        Action { text: "Check for Updates…"; onTriggered: root.app.checkForUpdates() }
        HVMenuSeparator {}
        Action { text: "Settings…"; shortcut: "Ctrl+,"; onTriggered: root.app.showSettings() }
        HVMenuSeparator {}
        Action { text: "Quit"; shortcut: StandardKey.Quit; onTriggered: root.app.requestQuit() }
    }
    HVMenu {
        id: navigationMenu
        objectName: "navigationMenu"
        title: "Navigation"
        Instantiator {
            model: root.app.navigationCommands
            delegate: HVMenuItem {
                required property var modelData
                action: Action {
                    text: modelData.title
                    shortcut: modelData.shortcut
                    onTriggered: root.app.selectSection(modelData.section)
                }
            }
            onObjectAdded: (index, object) => navigationMenu.insertItem(index, object)
            onObjectRemoved: (index, object) => navigationMenu.removeItem(object)
        }
        HVMenuSeparator {}
        Action { text: "Quick Launcher"; shortcut: "Ctrl+K"; onTriggered: root.app.requestQuickLauncher() }
    }
}
