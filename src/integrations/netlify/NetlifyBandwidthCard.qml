import QtQuick
import QtQuick.Layouts
import QtQuick.Shapes
import Pellory.Design
import Pellory.Integrations.Netlify

// The period's bandwidth: a ring with the percentage, the amounts and the period.
Item {
    id: card
    property var connectionId
    property NetlifyCardModel model: NetlifyCardModel { component: "netlify-bandwidth-card" }
    readonly property NetlifyTone tone: NetlifyTone {}
    implicitWidth: 320
    implicitHeight: frame.implicitHeight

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
            NetlifyHeader { Layout.margins: 8; symbol: "arrow.up.arrow.down"; title: "Bandwidth"; connected: false }
            Item { Layout.fillHeight: true }
        }
        card: ColumnLayout {
            spacing: 10
            NetlifyHeader { symbol: "arrow.up.arrow.down"; title: "Bandwidth" }
            Text {
                objectName: "noData"
                visible: !card.model.hasBandwidth
                text: "No bandwidth data"
                font: Theme.hvCaption
                color: Theme.tertiaryLabel
            }
            RowLayout {
                objectName: "gaugeRow"
                visible: card.model.hasBandwidth
                spacing: 16
                Item {
                    id: ring
                    objectName: "ring"
                    property real fill: card.model.bandwidthFraction
                    property color ringColor: card.tone.color(card.model.bandwidthTone)
                    implicitWidth: 64; implicitHeight: 64
                    Shape {
                        anchors.fill: parent
                        ShapePath {
                            strokeColor: Theme.alpha(Theme.label, 0.08)
                            strokeWidth: 8
                            fillColor: "transparent"
                            capStyle: ShapePath.FlatCap
                            PathAngleArc { centerX: 32; centerY: 32; radiusX: 28; radiusY: 28; startAngle: 0; sweepAngle: 360 }
                        }
                        ShapePath {
                            strokeColor: ring.fill > 0 ? ring.ringColor : "transparent"
                            strokeWidth: 8
                            fillColor: "transparent"
                            capStyle: ShapePath.RoundCap
                            PathAngleArc { centerX: 32; centerY: 32; radiusX: 28; radiusY: 28; startAngle: -90; sweepAngle: 360 * ring.fill }
                        }
                    }
                    Text {
                        objectName: "percentText"
                        anchors.centerIn: parent
                        text: card.model.percentText
                        font: Theme.font(14, Font.Bold)
                        color: Theme.label
                    }
                }
                ColumnLayout {
                    spacing: 4
                    Text { objectName: "usageLine"; text: card.model.usageLine; font: Theme.monoFont(Theme.hvCaption.pixelSize); color: Theme.label }
                    Text {
                        objectName: "periodLine"
                        visible: card.model.periodLine.length > 0
                        text: card.model.periodLine
                        textFormat: Text.PlainText
                        font: Theme.hvCaption
                        color: Theme.tertiaryLabel
                    }
                }
            }
            Item { Layout.fillHeight: true }
        }
    }
}
