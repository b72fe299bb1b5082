import QtQuick
import QtQuick.Layouts
import Pellory.Design

// A dot and the word "Engine": green while the app is connected to the engine.
RowLayout {
    id: root
    property string connectionId
    property var appState
    readonly property bool connected: appState ? appState.isEngineConnected : false
    spacing: 4
    Rectangle {
        objectName: "dot"
        width: 6
        height: 6
        radius: 3
        color: root.connected ? Theme.hvSuccess : Theme.hvDanger
    }
    Text { text: "Engine"; font: Theme.font(11, Font.Medium); color: Theme.label }
}
