import QtQuick
import QtQuick.Layouts
import QtQuick.Shapes
import Pellory.Design
import Pellory.Integrations.Stripe.Cards

// "Subscriptions": four status counts, the health ring with its verdict and
// the plan distribution of the active subscriptions.
Item {
    id: root
    property var connectionId: null
    property bool readOnly: false
    property StripeSubscriptionWidgetModel model: StripeSubscriptionWidgetModel {}
    readonly property bool connected: model.isConnected

    function colourOf(name) { return name === "secondary" ? Theme.secondaryLabel : Theme[name] }

    implicitWidth: 440
    implicitHeight: card.implicitHeight
    Component.onCompleted: model.appear()

    HVGlassCard {
        id: card
        anchors.fill: parent
        cornerRadius: 12
        shadowRadius: 8
        implicitHeight: Math.max(240, column.implicitHeight + 24)

        ColumnLayout {
            id: column
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 12
            spacing: 12
            RowLayout {
                Layout.fillWidth: true
                HVIcon { name: "arrow.triangle.2.circlepath"; size: 14; color: root.connected ? Theme.hvPrimary : Theme.secondaryLabel }
                Text {
                    text: "Subscriptions"
                    font: Theme.font(15, Font.DemiBold)
                    color: root.connected ? Theme.label : Theme.secondaryLabel
                }
                Item { Layout.fillWidth: true }
                HVIconButton {
                    objectName: "refresh"
                    visible: root.connected
                    symbol: "arrow.clockwise"
                    symbolColor: Theme.hvPrimary
                    enabled: !root.model.isFetching
                    onActivated: root.model.refresh()
                }
            }
            HVLoadingState {
                objectName: "loading"
                visible: root.connected && root.model.isLoading
                Layout.fillWidth: true
                rows: 4
            }
            RowLayout {
                objectName: "pills"
                visible: root.connected && !root.model.isLoading
                spacing: 8
                Repeater {
                    model: root.model.pills
                    delegate: Rectangle {
                        required property var modelData
                        implicitWidth: pillRow.implicitWidth + 16
                        implicitHeight: pillRow.implicitHeight + 8
                        radius: height / 2
                        color: Theme.alpha(Theme[modelData.tone], 0.1)
                        RowLayout {
                            id: pillRow
                            anchors.centerIn: parent
                            spacing: 4
                            Rectangle { width: 6; height: 6; radius: 3; color: Theme[modelData.tone] }
                            Text { text: modelData.count; font: Theme.font(13, Font.Bold); color: Theme.label }
                            Text { text: modelData.label; font: Theme.font(10); color: Theme.secondaryLabel }
                        }
                    }
                }
            }
            RowLayout {
                objectName: "health"
                visible: root.connected && !root.model.isLoading
                Layout.fillWidth: true
                Item { Layout.fillWidth: true }
                Item {
                    implicitWidth: 48
                    implicitHeight: 48
                    Shape {
                        anchors.fill: parent
                        ShapePath {
                            strokeColor: Theme.alpha(Theme.secondaryLabel, 0.15)
                            strokeWidth: 6
                            fillColor: "transparent"
                            PathAngleArc { centerX: 24; centerY: 24; radiusX: 21; radiusY: 21; startAngle: 0; sweepAngle: 360 }
                        }
                        ShapePath {
                            strokeColor: Theme[root.model.verdictTone]
                            strokeWidth: 6
                            fillColor: "transparent"
                            capStyle: ShapePath.RoundCap
                            PathAngleArc {
                                centerX: 24; centerY: 24; radiusX: 21; radiusY: 21
                                startAngle: -90
                                sweepAngle: 360 * Math.max(0, Math.min(1, root.model.overall / 100))
                            }
                        }
                    }
                    Text {
                        objectName: "score"
                        anchors.centerIn: parent
                        text: root.model.overall
                        font: Theme.font(14, Font.Bold)
                        color: Theme.label
                    }
                }
                Text { objectName: "verdict"; text: root.model.verdict; font: Theme.font(13, Font.Medium); color: Theme[root.model.verdictTone] }
                Text { text: "\u2022"; font: Theme.font(11); color: Theme.tertiaryLabel }
                Text { objectName: "churn"; text: root.model.churnText; font: Theme.font(11); color: Theme.secondaryLabel }
                Item { Layout.fillWidth: true }
            }
            ColumnLayout {
                objectName: "plans"
                visible: root.connected && !root.model.isLoading && root.model.plans.length > 0
                Layout.fillWidth: true
                spacing: 4
                Text { text: "Plan Distribution"; font: Theme.font(11, Font.Medium); color: Theme.secondaryLabel }
                Repeater {
                    model: root.model.plans
                    delegate: RowLayout {
                        required property var modelData
                        Layout.fillWidth: true
                        Text {
                            Layout.fillWidth: true
                            text: modelData.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: Theme.font(13)
                            color: Theme.label
                        }
                        Text { text: modelData.count; font: Theme.font(11); color: Theme.secondaryLabel }
                        Text { text: modelData.revenue; font: Theme.font(11, Font.Medium); color: Theme.hvPrimary }
                    }
                }
            }
        }
    }
    NotConnectedOverlay {
        objectName: "overlay"
        visible: !root.connected
        anchors.fill: parent
        integrationName: "Stripe"
        icon: "arrow.triangle.2.circlepath"
        size: "large"
        placeholder: Component { Item {} }
    }
}
