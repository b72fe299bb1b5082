import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Netlify

// Every held deploy, newest first, one row each.
Item {
    id: widget
    property var connectionId
    property NetlifyCardModel model: NetlifyCardModel { component: "netlify-deploy-feed" }
    readonly property string mode: model.deployCount > 0 ? "list" : model.isLoadingDeploys ? "loading" : "empty"
    implicitWidth: 360
    implicitHeight: 320

    IntegrationCardFrame {
        anchors.fill: parent
        connected: widget.model.connected
        loaded: widget.model.loaded
        integrationName: "Netlify"
        icon: "network"
        size: "large"
        onLoad: widget.model.appear()
        placeholder: ColumnLayout {
            Layout.fillHeight: true
            NetlifyHeader { Layout.margins: 8; symbol: "arrow.triangle.2.circlepath"; title: "Deploy Feed"; headline: true; connected: false; titleFollows: true }
            Item { Layout.fillHeight: true }
        }
        card: ColumnLayout {
            spacing: 8
            NetlifyHeader {
                symbol: "arrow.triangle.2.circlepath"; title: "Deploy Feed"; headline: true; titleFollows: true
                Rectangle {
                    objectName: "countPill"
                    visible: widget.model.deployCount > 0
                    implicitWidth: countText.implicitWidth + 16
                    implicitHeight: countText.implicitHeight + 4
                    radius: height / 2
                    color: Theme.alpha(Theme.label, 0.06)
                    Text {
                        id: countText
                        anchors.centerIn: parent
                        text: String(widget.model.deployCount)
                        font: Theme.monoFont(Theme.hvCaption.pixelSize)
                        color: Theme.secondaryLabel
                    }
                }
            }
            HVLoadingState { objectName: "loadingState"; visible: widget.mode === "loading"; Layout.fillWidth: true; rows: 4 }
            HVEmptyState {
                objectName: "emptyState"
                visible: widget.mode === "empty"
                Layout.fillWidth: true
                iconName: "arrow.triangle.2.circlepath"
                title: "No deploys"
                subtitle: "Deploy activity will appear here."
            }
            ListView {
                objectName: "deployList"
                visible: widget.mode === "list"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                model: widget.mode === "list" ? widget.model.deployRows : []
                delegate: Item {
                    required property var modelData
                    width: ListView.view.width
                    height: deployRow.implicitHeight + 17
                    NetlifyDeployRow {
                        id: deployRow
                        deploy: parent.modelData
                        x: 16; y: 8
                        width: parent.width - 32
                    }
                    Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Theme.alpha(Theme.label, 0.08) }
                }
            }
            Item { visible: widget.mode !== "list"; Layout.fillHeight: true }
        }
    }
}
