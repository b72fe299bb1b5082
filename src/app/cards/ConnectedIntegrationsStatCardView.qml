import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.App

// How many kinds of integration are connected out of those the app knows; a
// click anywhere opens the integrations hub.
AbstractButton {
    id: root
    property string connectionId
    property var appState
    property ConnectedIntegrationsStatModel model: ConnectedIntegrationsStatModel { appState: root.appState ?? null }
    readonly property bool anyConnected: model.connectedCount > 0

    padding: 0
    implicitWidth: 160
    implicitHeight: column.implicitHeight + 24
    onClicked: model.openIntegrations()

    background: HVGlassCard { cornerRadius: 12; shadowRadius: 8 }
    contentItem: Item {
        ColumnLayout {
            id: column
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.margins: 12
            spacing: 4
            RowLayout {
                spacing: 4
                HVIcon { name: "link"; size: 11; color: root.anyConnected ? Theme.hvSuccess : Theme.hvSecondary }
                Text { text: "Integrations"; font: Theme.font(11, Font.Medium); color: Theme.secondaryLabel }
            }
            Text {
                objectName: "count"
                text: root.model.connectedCount
                font: Theme.font(26, Font.Bold)
                color: root.anyConnected ? Theme.hvSuccess : Theme.secondaryLabel
            }
            RowLayout {
                spacing: 3
                Rectangle { width: 5; height: 5; radius: 2.5; color: Theme.alpha(Theme.secondaryLabel, 0.4) }
                Text { text: "of " + root.model.totalCount + " available"; font: Theme.font(11); color: Theme.secondaryLabel }
            }
        }
    }
}
