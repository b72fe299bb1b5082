import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.PostHog

// Today's events against yesterday's: the count, the signed change and its size.
Item {
    id: card
    property var connectionId
    readonly property color accent: Qt.rgba(0.9, 0.5, 0.1, 1)
    implicitWidth: 280
    implicitHeight: column.implicitHeight + 24

    PostHogCardModel {
        id: cardModel
        component: "posthog-event-count-card"
        active: card.visible
    }

    HVGlassCard { anchors.fill: parent }
    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8
        RowLayout {
            spacing: 4
            HVIcon { name: "waveform.path.ecg"; size: 13; color: card.accent }
            Text { text: "Events Today"; font: Theme.font(13, Font.DemiBold); color: Theme.label }
        }
        PostHogNotConnected {
            objectName: "notConnected"
            Layout.fillWidth: true
            visible: !cardModel.connected
            model: cardModel
            symbol: "waveform.path.ecg"
            subtitle: "Connect PostHog to track events"
        }
        HVLoadingState {
            objectName: "loading"
            Layout.fillWidth: true
            visible: cardModel.connected && cardModel.isLoadingAnalytics && cardModel.eventsToday === 0
            rows: 4
        }
        ColumnLayout {
            objectName: "figures"
            visible: cardModel.connected && !(cardModel.isLoadingAnalytics && cardModel.eventsToday === 0)
            spacing: 4
            Text {
                objectName: "figure"
                text: String(cardModel.eventsToday)
                font: Theme.font(32, Font.Bold)
                color: Theme.label
            }
            RowLayout {
                spacing: 4
                RowLayout {
                    spacing: 2
                    HVIcon {
                        name: cardModel.eventsRising ? "arrow.up" : "arrow.down"
                        size: 10
                        color: cardModel.eventsRising ? Theme.hvSuccess : Theme.hvDanger
                    }
                    Text {
                        objectName: "change"
                        text: cardModel.eventChangeText
                        font: Theme.font(11, Font.DemiBold)
                        color: cardModel.eventsRising ? Theme.hvSuccess : Theme.hvDanger
                    }
                }
                Text { text: "vs yesterday"; font: Theme.font(11); color: Theme.secondaryLabel }
            }
            Text {
                objectName: "percent"
                visible: cardModel.eventPercentText !== ""
                text: cardModel.eventPercentText
                font: Theme.font(11)
                color: Theme.secondaryLabel
            }
        }
        Item { Layout.fillHeight: true }
    }
}
