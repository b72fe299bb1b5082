import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.PostHog

// The week's most frequent events, each with a bar against the first.
Item {
    id: card
    property var connectionId
    implicitWidth: 320
    implicitHeight: column.implicitHeight + 24

    PostHogCardModel {
        id: cardModel
        component: "posthog-top-events-card"
        active: card.visible
    }

    readonly property bool hasRows: cardModel.topEventRows.length > 0

    HVGlassCard { anchors.fill: parent }
    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8
        RowLayout {
            spacing: 4
            HVIcon { name: "chart.bar"; size: 13; color: Theme.hvPrimary }
            Text { text: "Top Events (7d)"; font: Theme.font(13, Font.DemiBold); color: Theme.label }
        }
        PostHogNotConnected {
            objectName: "notConnected"
            Layout.fillWidth: true
            visible: !cardModel.connected
            model: cardModel
            symbol: "chart.bar"
            subtitle: "Connect PostHog to see top events"
        }
        HVLoadingState {
            objectName: "loading"
            Layout.fillWidth: true
            visible: cardModel.connected && cardModel.isLoadingAnalytics && !card.hasRows
            rows: 4
        }
        Repeater {
            objectName: "rows"
            model: cardModel.connected ? cardModel.topEventRows : []
            delegate: RowLayout {
                required property var modelData
                Layout.fillWidth: true
                Layout.topMargin: 2
                Layout.bottomMargin: 2
                spacing: 4
                Text {
                    Layout.preferredWidth: 14
                    horizontalAlignment: Text.AlignRight
                    text: modelData.place
                    font: Theme.font(11)
                    color: Theme.tertiaryLabel
                }
                Text {
                    Layout.minimumWidth: 60
                    text: modelData.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Theme.monoFont(11)
                    color: Theme.label
                }
                Item {
                    id: bar
                    Layout.fillWidth: true
                    implicitHeight: 8
                    Rectangle { anchors.fill: parent; radius: 3; color: Theme.alpha(Theme.label, 0.06) }
                    Rectangle {
                        width: bar.width * modelData.fraction
                        height: parent.height
                        radius: 3
                        color: Theme.alpha(Theme.hvPrimary, 0.6)
                    }
                }
                Text {
                    Layout.preferredWidth: 44
                    horizontalAlignment: Text.AlignRight
                    text: modelData.countText
                    font: Theme.font(11)
                    color: Theme.secondaryLabel
                }
            }
        }
        HVEmptyState {
            objectName: "noData"
            Layout.fillWidth: true
            visible: cardModel.connected && !cardModel.isLoadingAnalytics && !card.hasRows
            iconName: "chart.bar"
            title: "No event data"
            subtitle: "Sync to load top events"
        }
        HVButton {
            objectName: "sync"
            Layout.alignment: Qt.AlignHCenter
            visible: cardModel.connected && !cardModel.isLoadingAnalytics && !card.hasRows
            title: "Sync"
            iconName: "arrow.clockwise"
            variant: "ghost"
            onActivated: cardModel.syncAnalytics()
        }
    }
}
