import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.PostHog

// Today's daily active users over the two-week series.
Item {
    id: card
    property var connectionId
    readonly property color accent: Qt.rgba(0.9, 0.5, 0.1, 1)
    implicitWidth: 280
    implicitHeight: column.implicitHeight + 24

    PostHogCardModel {
        id: cardModel
        component: "posthog-active-users-card"
        active: card.visible
    }

    readonly property bool hasPoints: cardModel.dauPoints.length > 0

    HVGlassCard { anchors.fill: parent }
    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8
        RowLayout {
            Layout.fillWidth: true
            spacing: 4
            HVIcon { name: "person.2"; size: 13; color: card.accent }
            Text { text: "Active Users"; font: Theme.font(13, Font.DemiBold); color: Theme.label }
            Item { Layout.fillWidth: true }
            Text { text: "14-day DAU"; font: Theme.hvCaption; color: Theme.secondaryLabel }
        }
        PostHogNotConnected {
            objectName: "notConnected"
            Layout.fillWidth: true
            visible: !cardModel.connected
            model: cardModel
            symbol: "person.2"
            subtitle: "Connect PostHog to track active users"
        }
        ColumnLayout {
            objectName: "figures"
            Layout.fillWidth: true
            visible: cardModel.connected && card.hasPoints
            spacing: 4
            Text {
                objectName: "figure"
                text: String(cardModel.dauToday)
                font: Theme.font(28, Font.Bold)
                color: Theme.label
            }
            PostHogDAUChart {
                objectName: "chart"
                Layout.fillWidth: true
                Layout.preferredHeight: 60
                points: cardModel.dauPoints
                ceiling: cardModel.dauAxisMarks.length > 0 ? cardModel.dauAxisMarks[cardModel.dauAxisMarks.length - 1].value : 1
                accent: card.accent
                fillTopOpacity: 0.4
                fillBottomOpacity: 0.05
            }
        }
        HVLoadingState {
            objectName: "loading"
            Layout.fillWidth: true
            visible: cardModel.connected && !card.hasPoints && cardModel.isLoadingAnalytics
            rows: 4
        }
        HVEmptyState {
            objectName: "noData"
            Layout.fillWidth: true
            visible: cardModel.connected && !card.hasPoints && !cardModel.isLoadingAnalytics
            iconName: "chart.line.uptrend.xyaxis"
            title: "No DAU Data"
            subtitle: "Data will appear after sync"
        }
        HVButton {
            objectName: "sync"
            Layout.alignment: Qt.AlignHCenter
            visible: cardModel.connected && !card.hasPoints && !cardModel.isLoadingAnalytics
            title: "Sync"
            iconName: "arrow.clockwise"
            variant: "ghost"
            onActivated: cardModel.syncAnalytics()
        }
        Item { Layout.fillHeight: true }
    }
}
