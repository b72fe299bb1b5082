import QtQuick
import QtQuick.Controls
import Pellory.Design
import Pellory.App

// The main window's menu bar: the app menu and the Navigation menu, whose
// actions carry the window's shortcuts. The actions live here, not in the
// menus, so their shortcuts work from the start; a menu's rows are built the
// first time it opens.
HVMenuBar {
    id: root
    objectName: "menuBar"
    required property PelloryApp app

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
        onObjectAdded: (index, object) => { if (navigationMenu.built) navigationMenu.insertAction(index, object) }
        onObjectRemoved: (index, object) => { if (navigationMenu.built) navigationMenu.removeAction(object) }
    }
    Component {
        id: separator
        HVMenuSeparator {}
    }

    HVMenu {
        id: appMenu
        objectName: "appMenu"
        title: "Pellory"
        property bool built: false
        onAboutToShow: {
            if (built)
                return
            built = true
            addAction(aboutAction)
            addAction(updatesAction)
            addItem(separator.createObject(null))
            addAction(settingsAction)
            addItem(separator.createObject(null))
            addAction(quitAction)
        }
    }
    HVMenu {
        id: navigationMenu
        objectName: "navigationMenu"
        title: "Navigation"
        property bool built: false
        onAboutToShow: {
            if (built)
                return
            built = true
            for (let i = 0; i < navigationActions.count; ++i)
                addAction(navigationActions.objectAt(i))
            addItem(separator.createObject(null))
            addAction(launcherAction)
        }
    }
}
