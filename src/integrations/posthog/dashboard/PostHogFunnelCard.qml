import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.PostHog

// The sign-up funnel: one bar per step, the overall conversion in the header;
// without a funnel the saved insights, else an empty state.
Item {
    id: card
    property var connectionId
    implicitWidth: 320
    implicitHeight: Math.max(column.implicitHeight + 24, cardModel.connected ? 0 : 140)

    PostHogCardModel {
        id: cardModel
        component: "posthog-funnel-card"
        active: card.visible
    }

    readonly property bool hasFunnel: cardModel.funnelRows.length > 0
    readonly property bool hasInsights: cardModel.insightRows.length > 0

    HVGlassCard { anchors.fill: parent }
    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8
        RowLayout {
            Layout.fillWidth: true
            spacing: 4
            HVIcon { name: "chart.bar.fill"; size: 13; color: cardModel.connected ? Theme.hvPrimary : Theme.secondaryLabel }
            Text {
                text: "Conversion Funnel"
                font: Theme.font(13, Font.DemiBold)
                color: cardModel.connected ? Theme.label : Theme.secondaryLabel
            }
            Item { Layout.fillWidth: true }
            Rectangle {
                objectName: "badge"
                visible: cardModel.connected && cardModel.overallConversionText !== ""
                implicitWidth: badgeText.implicitWidth + 8
                implicitHeight: badgeText.implicitHeight + 4
                radius: height / 2
                color: cardModel.overallConversionIsLow ? Theme.hvWarning : Theme.hvSuccess
                Text {
                    id: badgeText
                    anchors.centerIn: parent
                    text: cardModel.overallConversionText
                    font: Theme.font(11, Font.Medium)
                    color: "white"
                }
            }
        }
        ColumnLayout {
            objectName: "funnel"
            Layout.fillWidth: true
            visible: cardModel.connected && card.hasFunnel
            spacing: 4
            Repeater {
                model: cardModel.connected ? cardModel.funnelRows : []
                delegate: ColumnLayout {
                    required property var modelData
                    Layout.fillWidth: true
                    spacing: 2
                    Text {
                        Layout.fillWidth: true
                        text: modelData.name
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: Theme.font(11)
                        color: Theme.secondaryLabel
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 4
                        Item {
                            id: area
                            Layout.fillWidth: true
                            implicitHeight: 20
                            Rectangle {
                                id: bar
                                width: Math.max(4, area.width * modelData.fraction)
                                height: parent.height
                                radius: 4
                                color: Theme.alpha(modelData.weak ? Theme.hvDanger : Theme.hvPrimary, 0.8)
                                Text {
                                    visible: bar.width > 50
                                    anchors.left: parent.left
                                    anchors.leftMargin: 6
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: modelData.countText
                                    font: Theme.monoFont(10, Font.Medium)
                                    color: "white"
                                }
                            }
                        }
                        Text {
                            Layout.preferredWidth: 46
                            horizontalAlignment: Text.AlignRight
                            text: modelData.percentText
                            font: Theme.font(11, Font.Medium)
                            color: modelData.weak ? Theme.hvDanger : Theme.label
                        }
                    }
                }
            }
        }
        Repeater {
            model: cardModel.connected && !card.hasFunnel ? cardModel.insightRows : []
            delegate: RowLayout {
                required property var modelData
                Layout.fillWidth: true
                spacing: 4
                HVIcon {
                    name: modelData.favorited ? "star.fill" : "chart.line.uptrend.xyaxis"
                    size: 11
                    color: modelData.favorited ? Theme.hvWarning : Theme.secondaryLabel
                }
                Text {
                    Layout.fillWidth: true
                    text: modelData.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Theme.font(11)
                    color: Theme.label
                }
                Text {
                    visible: modelData.when !== ""
                    text: modelData.when
                    font: Theme.font(11)
                    color: Theme.tertiaryLabel
                }
            }
        }
        Text {
            visible: cardModel.connected && !card.hasFunnel && card.hasInsights
            text: "View in PostHog \u2192"
            font: Theme.font(11)
            color: Theme.hvPrimary
        }
        HVEmptyState {
            objectName: "noFunnel"
            Layout.fillWidth: true
            visible: cardModel.connected && !card.hasFunnel && !card.hasInsights
            iconName: "chart.bar.fill"
            title: "No funnel data yet"
            subtitle: "Configure a funnel in PostHog to see conversion rates"
        }
        HVButton {
            Layout.alignment: Qt.AlignHCenter
            visible: cardModel.connected && !card.hasFunnel && !card.hasInsights
            title: "Open PostHog"
            iconName: "arrow.up.right"
            variant: "ghost"
            onActivated: cardModel.connectPostHog()
        }
        Item { Layout.fillHeight: true }
    }
    NotConnectedOverlay {
        objectName: "frameOverlay"
        anchors.fill: parent
        anchors.margins: 12
        visible: !cardModel.connected
        integrationName: "PostHog"
        icon: "chart.bar.fill"
        size: "medium"
    }
}
