import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Sentry.Cards

// The cron monitors: healthy and unhealthy counts and up to eight cells in two columns.
Item {
    id: card
    property var connectionId
    implicitWidth: 320
    implicitHeight: column.implicitHeight + 24

    SentryCardModel {
        id: cardModel
        component: "sentry-cron-health-card"
        active: card.visible
    }
    SentryCardTone { id: tone }

    HVGlassCard { anchors.fill: parent }
    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8
        SentryCardHeader {
            symbol: "timer"
            symbolColor: tone.of(cardModel.cronHeaderTone)
            title: "Cron Monitors"
            RowLayout {
                objectName: "healthy"
                visible: cardModel.connected && cardModel.monitorCount > 0 && cardModel.cronHealthyCount > 0
                spacing: 2
                HVIcon { name: "checkmark.circle.fill"; size: 11; color: Theme.hvSuccess }
                Text {
                    objectName: "healthyCount"
                    text: String(cardModel.cronHealthyCount)
                    font: Theme.font(11, Font.Medium)
                    color: Theme.hvSuccess
                }
            }
            RowLayout {
                objectName: "unhealthy"
                visible: cardModel.connected && cardModel.monitorCount > 0 && cardModel.cronUnhealthyCount > 0
                spacing: 2
                HVIcon { name: "xmark.circle.fill"; size: 11; color: Theme.hvDanger }
                Text {
                    objectName: "unhealthyCount"
                    text: String(cardModel.cronUnhealthyCount)
                    font: Theme.font(11, Font.Medium)
                    color: Theme.hvDanger
                }
            }
        }
        SentryNotConnected {
            objectName: "notConnected"
            Layout.fillWidth: true
            visible: !cardModel.connected
            model: cardModel
            symbol: "timer"
            subtitle: "Connect Sentry to monitor cron health"
        }
        HVLoadingState {
            objectName: "loading"
            Layout.fillWidth: true
            visible: cardModel.connected && cardModel.isLoadingMonitors && cardModel.monitorCount === 0
            rows: 4
        }
        // A positioner, not a layout: the cells are rebuilt whenever the client changes.
        Grid {
            id: grid
            objectName: "grid"
            Layout.fillWidth: true
            visible: cardModel.connected && cardModel.monitorCount > 0
            columns: 2
            rowSpacing: 6
            columnSpacing: 8
            readonly property real cellWidth: Math.max(10, (width - columnSpacing) / 2)
            Repeater {
                model: cardModel.cronCells
                delegate: SentryCronMonitorCell {
                    required property var modelData
                    objectName: "cell"
                    width: grid.cellWidth
                    monitor: modelData
                }
            }
        }
        Text {
            objectName: "more"
            Layout.fillWidth: true
            visible: cardModel.connected && cardModel.cronMoreText !== ""
            text: cardModel.cronMoreText
            horizontalAlignment: Text.AlignRight
            font: Theme.hvCaption
            color: Theme.tertiaryLabel
        }
        HVEmptyState {
            objectName: "empty"
            Layout.fillWidth: true
            visible: cardModel.connected && !cardModel.isLoadingMonitors && cardModel.monitorCount === 0
            iconName: "timer"
            title: "No Cron Monitors"
            subtitle: "No cron monitors configured in Sentry"
        }
        Item { Layout.fillHeight: true }
    }
}
