import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Sentry.Cards

// Accepted events of the last 30 days per data category, with the total.
Item {
    id: card
    property var connectionId
    implicitWidth: 320
    implicitHeight: column.implicitHeight + 24

    SentryCardModel {
        id: cardModel
        component: "sentry-quota-usage-card"
        active: card.visible
    }

    HVGlassCard { anchors.fill: parent }
    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8
        SentryCardHeader {
            symbol: "tray.full"
            symbolColor: Theme.hvPrimary
            title: "Quota Usage"
            RowLayout {
                objectName: "total"
                visible: cardModel.connected && cardModel.quotaTotalText !== ""
                spacing: 3
                Text {
                    objectName: "totalText"
                    text: cardModel.quotaTotalText
                    font: Theme.font(13, Font.Bold)
                    color: Theme.label
                }
                Text { text: "total"; font: Theme.hvCaption; color: Theme.secondaryLabel }
            }
        }
        SentryNotConnected {
            objectName: "notConnected"
            Layout.fillWidth: true
            visible: !cardModel.connected
            model: cardModel
            symbol: "tray.full"
            subtitle: "Connect Sentry to view quota usage"
        }
        HVLoadingState {
            objectName: "loading"
            Layout.fillWidth: true
            visible: cardModel.connected && cardModel.isLoadingStats && cardModel.quotaCategoryCount === 0
            rows: 4
        }
        HVEmptyState {
            objectName: "empty"
            Layout.fillWidth: true
            visible: cardModel.connected && !cardModel.isLoadingStats && cardModel.quotaCategoryCount === 0
            iconName: "tray"
            title: "No Quota Data"
            subtitle: "No event ingestion data available"
        }
        ColumnLayout {
            objectName: "rows"
            Layout.fillWidth: true
            visible: cardModel.connected && cardModel.quotaCategoryCount > 0
            spacing: 4
            Repeater {
                model: cardModel.quotaRows
                delegate: SentryQuotaBar {
                    required property var modelData
                    objectName: "bar"
                    Layout.fillWidth: true
                    row: modelData
                }
            }
        }
        Item { Layout.fillHeight: true }
    }
}
