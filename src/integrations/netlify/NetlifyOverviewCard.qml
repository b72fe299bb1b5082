import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Netlify

// The account at a glance: sites, running and queued builds, bandwidth used
// and the newest deploy's state.
Item {
    id: card
    property var connectionId
    property NetlifyCardModel model: NetlifyCardModel { component: "netlify-overview-card" }
    readonly property NetlifyTone tone: NetlifyTone {}
    implicitWidth: 320
    implicitHeight: frame.implicitHeight

    component Figure: ColumnLayout {
        property int value
        property color valueColor: Theme.label
        property string label
        spacing: 2
        Text { objectName: "figureValue"; text: String(parent.value); font: Theme.font(18, Font.Bold); color: parent.valueColor }
        Text { objectName: "figureLabel"; text: parent.label; font: Theme.hvCaption; color: Theme.secondaryLabel }
    }

    IntegrationCardFrame {
        id: frame
        anchors.fill: parent
        connected: card.model.connected
        loaded: card.model.loaded
        integrationName: "Netlify"
        icon: "network"
        size: "medium"
        onLoad: card.model.appear()
        placeholder: ColumnLayout {
            Layout.fillHeight: true
            NetlifyHeader { Layout.margins: 8; symbol: "network"; title: "Netlify Overview"; connected: false; titleFollows: true }
            Item { Layout.fillHeight: true }
        }
        card: ColumnLayout {
            spacing: 10
            NetlifyHeader { symbol: "network"; title: "Netlify Overview"; titleFollows: true }
            RowLayout {
                objectName: "figures"
                spacing: 16
                Figure { objectName: "sitesFigure"; value: card.model.siteCount; label: "Sites" }
                Figure {
                    objectName: "activeFigure"
                    value: card.model.activeCount
                    valueColor: card.model.activeWarning ? Theme.hvWarning : Theme.label
                    label: "Active"
                }
                Figure { objectName: "queuedFigure"; value: card.model.queuedCount; label: "Queued" }
            }
            ColumnLayout {
                objectName: "bandwidthBlock"
                visible: card.model.hasBandwidth
                Layout.fillWidth: true
                spacing: 4
                RowLayout {
                    Layout.fillWidth: true
                    Text { objectName: "usedText"; text: card.model.usedText; font: Theme.hvCaption; color: Theme.label }
                    Item { Layout.fillWidth: true }
                    Text { objectName: "includedText"; text: card.model.includedText; font: Theme.hvCaption; color: Theme.tertiaryLabel }
                }
                Rectangle {
                    id: track
                    Layout.fillWidth: true
                    Layout.preferredHeight: 6
                    radius: 3
                    color: Theme.alpha(Theme.label, 0.08)
                    Rectangle {
                        objectName: "bandwidthFill"
                        width: track.width * card.model.bandwidthFraction
                        height: parent.height
                        radius: 3
                        color: card.tone.color(card.model.bandwidthTone)
                    }
                }
            }
            RowLayout {
                objectName: "latestLine"
                visible: card.model.hasLatest
                spacing: 8
                Rectangle { objectName: "latestDot"; width: 6; height: 6; radius: 3; color: card.tone.color(card.model.latestTone) }
                Text { objectName: "latestText"; text: card.model.latestText; textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.secondaryLabel }
            }
            Item { Layout.fillHeight: true }
        }
    }
}
