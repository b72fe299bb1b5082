import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Sentry.Cards

// The metric alert rules: their count, a critical header, the first five rows.
Item {
    id: card
    property var connectionId
    implicitWidth: 320
    implicitHeight: column.implicitHeight + 24

    SentryCardModel {
        id: cardModel
        component: "sentry-alert-status-card"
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
            objectName: "header"
            symbol: "bell.badge"
            symbolColor: tone.of(cardModel.alertHeaderTone)
            title: "Alert Rules"
            Text {
                objectName: "count"
                visible: cardModel.connected && cardModel.alertRuleCount > 0
                text: String(cardModel.alertRuleCount)
                font: Theme.font(13, Font.Bold)
                color: Theme.secondaryLabel
            }
        }
        SentryNotConnected {
            objectName: "notConnected"
            Layout.fillWidth: true
            visible: !cardModel.connected
            model: cardModel
            symbol: "bell.badge"
            subtitle: "Connect Sentry to monitor alert rules"
        }
        HVLoadingState {
            objectName: "loading"
            Layout.fillWidth: true
            visible: cardModel.connected && cardModel.isLoadingAlerts && cardModel.alertRuleCount === 0
            rows: 4
        }
        ColumnLayout {
            objectName: "rows"
            Layout.fillWidth: true
            visible: cardModel.connected && cardModel.alertRuleCount > 0
            spacing: 6
            Repeater {
                model: cardModel.alertRows
                delegate: SentryAlertRuleRow {
                    required property var modelData
                    Layout.fillWidth: true
                    rule: modelData
                }
            }
            Text {
                objectName: "more"
                Layout.fillWidth: true
                visible: cardModel.alertMoreText !== ""
                text: cardModel.alertMoreText
                horizontalAlignment: Text.AlignRight
                font: Theme.hvCaption
                color: Theme.tertiaryLabel
            }
        }
        HVEmptyState {
            objectName: "empty"
            Layout.fillWidth: true
            visible: cardModel.connected && !cardModel.isLoadingAlerts && cardModel.alertRuleCount === 0
            iconName: "bell.slash"
            title: "No Alert Rules"
            subtitle: "No metric alert rules configured"
        }
        Item { Layout.fillHeight: true }
    }
}
