import QtQuick
import QtQuick.Layouts
import Pellory.Design

// A dot and the word "Engine": green while the app is connected to the engine.
// Drawn on a card like the badges beside it, the row centred in its cell.
HVGlassCard {
    id: root
    property string connectionId
    property var appState
    readonly property bool connected: appState ? appState.isEngineConnected : false

    implicitWidth: row.implicitWidth + 32
    implicitHeight: 64

    RowLayout {
        id: row
        objectName: "engineBadgeRow"
        anchors.centerIn: parent
        spacing: 4
        Rectangle {
            objectName: "dot"
            Layout.alignment: Qt.AlignVCenter
            implicitWidth: 6
            implicitHeight: 6
            radius: 3
            color: root.connected ? Theme.hvSuccess : Theme.hvDanger
        }
        Text {
            Layout.alignment: Qt.AlignVCenter
            text: "Engine"
            font: Theme.font(11, Font.Medium)
            color: Theme.label
        }
    }
}
