import QtQuick
import QtQuick.Layouts
import Pellory.Design

// Whether the app reaches the engine, and at which address.
Item {
    id: root
    property string connectionId
    property var appState
    readonly property bool connected: appState ? appState.isEngineConnected : false

    implicitWidth: 360
    implicitHeight: column.implicitHeight + 24

    HVGlassCard { anchors.fill: parent; cornerRadius: 12; shadowRadius: 8 }
    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 12
        spacing: 12
        Text { text: "Engine Status"; font: Theme.font(Theme.hvHeadline.pixelSize, Font.DemiBold); color: Theme.label }
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            Rectangle { width: 12; height: 12; radius: 6; color: root.connected ? Theme.hvSuccess : Theme.hvDanger }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4
                Text {
                    objectName: "stateLine"
                    text: root.connected ? "Engine Running" : "Engine Offline"
                    font: Theme.font(Theme.hvSubheadline.pixelSize, Font.DemiBold)
                    color: root.connected ? Theme.hvSuccess : Theme.hvDanger
                }
                Text {
                    objectName: "detailLine"
                    Layout.fillWidth: true
                    text: root.connected ? "Connected to " + root.appState.engineBaseURL : "Unable to reach engine"
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Theme.hvCaption
                    color: Theme.secondaryLabel
                }
            }
        }
    }
}
