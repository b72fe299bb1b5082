import QtQuick
import Pellory.Design
import Pellory.App

// The main window: the app's content under the start-up splash and, on a first
// run, the onboarding; or the failure screen when the object store failed.
// Its first frame holds only what is seen first, the splash (or the failure
// screen); the menu bar, the content under the splash and the onboarding are
// built right after that frame, a slice at a time, while the splash animates.
// Those parts load by address, so nothing of them is compiled before it.
Window {
    id: window
    required property PelloryApp app
    // True once the parts built after the first frame are all there.
    readonly property bool built: firstFrame.shown && menuBar.status === Loader.Ready
                                  && (!window.app.hasModelContainer || content.status === Loader.Ready)
                                  && (!onboarding.active || onboarding.status === Loader.Ready)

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

    FirstFrameWatcher {
        id: firstFrame
        window: window
    }

    Loader {
        id: menuBar
        objectName: "menuBarHost"
        width: parent.width
        asynchronous: true
        active: firstFrame.shown
        onActiveChanged: if (active) setSource(Qt.resolvedUrl("window/MainMenuBar.qml"), { app: window.app })
    }

    Item {
        id: body
        anchors.fill: parent
        // The bar's own height, kept from the first frame on so nothing moves when it arrives.
        anchors.topMargin: menuBar.item ? menuBar.item.height : 30

        Loader {
            id: failure
            objectName: "failureScreen"
            anchors.fill: parent
            active: !window.app.hasModelContainer
            Component.onCompleted: if (active) setSource(Qt.resolvedUrl("window/FailureScreen.qml"), { app: window.app })
        }

        Item {
            id: layers
            objectName: "mainLayers"
            anchors.fill: parent
            visible: window.app.hasModelContainer

            Loader {
                id: content
                objectName: "content"
                anchors.fill: parent
                asynchronous: true
                active: firstFrame.shown && window.app.hasModelContainer
                onActiveChanged: {
                    if (!active)
                        return
                    setSource(Qt.resolvedUrl("window/ContentView.qml"), { appState: window.app.appState })
                    // The start-up belongs to the main content: it starts as the content does.
                    window.app.startStartup()
                }
            }

            Loader {
                id: splash
                objectName: "splash"
                anchors.fill: parent
                z: 50
                active: window.app.hasModelContainer
                visible: opacity > 0
                opacity: window.app.startupCoordinator.isComplete ? 0 : 1
                Behavior on opacity { NumberAnimation { duration: 500; easing.type: Easing.InOutQuad } }
                Component.onCompleted: if (active) setSource(window.app.splashUrl, { coordinator: window.app.startupCoordinator })
                onLoaded: item.retry.connect(function() { window.app.retryStartup() })
            }

            Loader {
                id: onboarding
                objectName: "onboarding"
                anchors.fill: parent
                z: 70
                asynchronous: true
                active: firstFrame.shown && opacity > 0
                opacity: window.app.showOnboarding ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 400; easing.type: Easing.InOutQuad } }
                onActiveChanged: if (active) load()
                function load() {
                    setSource(window.app.onboardingUrl, {
                        step: 0,
                        onComplete: function() { window.app.showOnboarding = false }
                    })
                }
            }
        }
    }
}
