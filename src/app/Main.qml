import QtQuick
import QtQuick.Controls

ApplicationWindow {
    id: window
    title: "Pellory"
    width: 1280
    height: 800
    minimumWidth: 900
    minimumHeight: 600
    visible: true
    color: "#1c1c1e"

    Label {
        anchors.centerIn: parent
        text: window.title
        color: "#8e8e93"
        font.pixelSize: 28
    }
}
