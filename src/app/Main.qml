import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Shell
import Pellory.App

// The main window: the app's content under the start-up splash and, on a first
// run, the onboarding; or the failure screen when the object store failed.
ApplicationWindow {
    id: window
    required property PelloryApp app

    title: "Pellory"
    width: 1280
    height: 800
    minimumWidth: 900
    minimumHeight: 600
    visible: true
    color: Theme.hvBackground

    // Closing only hides the window; the app and its engine keep running.
    onClosing: (close) => {
        close.accepted = false
        window.hide()
    }

    menuBar: HVMenuBar {
        objectName: "menuBar"
        HVMenu {
            objectName: "appMenu"
            title: "Pellory"
            Action { text: "About Pellory"; onTriggered: window.app.showAbout() }
            Action { text: "Check for Updates…"; onTriggered: window.app.checkForUpdates() }
            HVMenuSeparator {}
            Action { text: "Settings…"; shortcut: "Ctrl+,"; onTriggered: window.app.showSettings() }
            HVMenuSeparator {}
            Action { text: "Quit"; shortcut: StandardKey.Quit; onTriggered: window.app.requestQuit() }
        }
        HVMenu {
            id: navigationMenu
            objectName: "navigationMenu"
            title: "Navigation"
            Instantiator {
                model: window.app.navigationCommands
                delegate: HVMenuItem {
                    required property var modelData
                    action: Action {
                        text: modelData.title
                        shortcut: modelData.shortcut
                        onTriggered: window.app.selectSection(modelData.section)
                    }
                }
                onObjectAdded: (index, object) => navigationMenu.insertItem(index, object)
                onObjectRemoved: (index, object) => navigationMenu.removeItem(object)
            }
            HVMenuSeparator {}
            Action { text: "Quick Launcher"; shortcut: "Ctrl+K"; onTriggered: window.app.requestQuickLauncher() }
        }
    }

    Loader {
        id: failure
        objectName: "failureScreen"
        anchors.fill: parent
        active: !window.app.hasModelContainer
        sourceComponent: Rectangle {
            color: Theme.hvBackground
            HVErrorState {
                anchors.fill: parent
                message: window.app.failureMessage
                retryLabel: "Quit Pellory"
                retryIcon: "power"
                retryAction: function() { window.app.quitForReal() }
            }
        }
    }

    Item {
        id: layers
        objectName: "mainLayers"
        anchors.fill: parent
        visible: window.app.hasModelContainer

        ContentView {
            id: content
            objectName: "content"
            anchors.fill: parent
            appState: window.app.appState
            Component.onCompleted: if (window.app.hasModelContainer) window.app.startStartup()
        }

        Loader {
            id: splash
            objectName: "splash"
            anchors.fill: parent
            z: 50
            visible: opacity > 0
            opacity: window.app.startupCoordinator.isComplete ? 0 : 1
            Behavior on opacity { NumberAnimation { duration: 500; easing.type: Easing.InOutQuad } }
            Component.onCompleted: setSource(window.app.splashUrl, { coordinator: window.app.startupCoordinator })
            onLoaded: item.retry.connect(function() { window.app.retryStartup() })
        }

        Loader {
            id: onboarding
            objectName: "onboarding"
            anchors.fill: parent
            z: 70
            active: opacity > 0
            opacity: window.app.showOnboarding ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 400; easing.type: Easing.InOutQuad } }
            onActiveChanged: if (active) load()
            Component.onCompleted: if (active) load()
            function load() {
                setSource(window.app.onboardingUrl, {
                    step: 0,
                    onComplete: function() { window.app.showOnboarding = false }
                })
            }
        }
    }
}
