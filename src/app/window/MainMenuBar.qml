import QtQuick
import QtQuick.Controls
import Pellory.Design
import Pellory.App

// The main window's menu bar: the app menu and the Navigation menu, whose
// actions carry the window's shortcuts. The actions live here, not in the
// menus, so their shortcuts work from the start; the menus' rows are built the
// first time one of them opens.
HVMenuBar {
    id: root
    objectName: "menuBar"
    required property PelloryApp app
    // True once the menus have their rows (the first time one of them opens).
    property bool built: false

    Action { id: aboutAction; text: "About Pellory"; onTriggered: root.app.showAbout() }
    Action { id: updatesAction; text: "Check for Updates…"; onTriggered: root.app.checkForUpdates() }
    Action { id: settingsAction; text: "Settings…"; shortcut: "Ctrl+,"; onTriggered: root.app.showSettings() }
    Action { id: quitAction; text: "Quit"; shortcut: StandardKey.Quit; onTriggered: root.app.requestQuit() }
    Action {
        id: launcherAction
        text: "Quick Launcher"
        shortcut: "Ctrl+K"
        onTriggered: root.app.requestQuickLauncher()
    }
    Instantiator {
        id: navigationActions
        model: root.app.navigationCommands
        delegate: Action {
            required property var modelData
            text: modelData.title
            shortcut: modelData.shortcut
            onTriggered: root.app.selectSection(modelData.section)
        }
        onObjectAdded: (index, object) => { if (root.built) navigationMenu.insertAction(index, object) }
        onObjectRemoved: (index, object) => { if (root.built) navigationMenu.removeAction(object) }
    }
    Component {
        id: separator
        HVMenuSeparator {}
    }

    // Both menus' rows at once: the arrow keys move from the open menu to the
    // other, which then has its rows before it shows.
    function buildMenus() {
        if (built)
            return
        built = true
        appMenu.addAction(aboutAction)
        appMenu.addAction(updatesAction)
        appMenu.addItem(separator.createObject(null))
        appMenu.addAction(settingsAction)
        appMenu.addItem(separator.createObject(null))
        appMenu.addAction(quitAction)
        for (let i = 0; i < navigationActions.count; ++i)
            navigationMenu.addAction(navigationActions.objectAt(i))
        navigationMenu.addItem(separator.createObject(null))
        navigationMenu.addAction(launcherAction)
    }

    HVMenu {
        id: appMenu
        objectName: "appMenu"
        title: "Pellory"
        onAboutToShow: root.buildMenus()
    }
    HVMenu {
        id: navigationMenu
        objectName: "navigationMenu"
        title: "Navigation"
        onAboutToShow: root.buildMenus()
    }
}
