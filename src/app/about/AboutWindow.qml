import QtQuick
import QtQuick.Window
import Pellory.App

// The About window: fixed size, its own dark look.
Window {
    id: window
    title: "About Pellory"
    color: "#1C1C1E"
    width: 380
    height: view.implicitHeight
    minimumWidth: width
    maximumWidth: width
    minimumHeight: height
    maximumHeight: height
    flags: Qt.Dialog

    AboutView {
        id: view
        anchors.fill: parent
    }
}
