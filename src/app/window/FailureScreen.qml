import QtQuick
import Pellory.Design
import Pellory.App

// What the window shows instead of the app when its object store could not be
// created: the reason, and a button that quits.
Rectangle {
    id: root
    required property PelloryApp app

    color: Theme.hvBackground
    HVErrorState {
        anchors.fill: parent
        message: root.app.failureMessage
        retryLabel: "Quit Pellory"
        retryIcon: "power"
        retryAction: function() { root.app.quitForReal() }
    }
}
