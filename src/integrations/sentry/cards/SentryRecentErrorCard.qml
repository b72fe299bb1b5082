import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Sentry.Cards

// The five unresolved issues seen most recently.
Item {
    id: card
    property var connectionId
    implicitWidth: 320
    implicitHeight: column.implicitHeight + 24

    SentryCardModel {
        id: cardModel
        component: "sentry-recent-error-card"
        active: card.visible
    }

    HVGlassCard { anchors.fill: parent }
    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8
        SentryCardHeader {
            symbol: "xmark.octagon"
            symbolColor: Theme.hvDanger
            title: "Recent Errors"
            HVIconButton {
                objectName: "refresh"
                visible: cardModel.connected && cardModel.issueCount > 0
                symbol: "arrow.clockwise"
                symbolSize: 11
                symbolColor: Theme.secondaryLabel
                onActivated: cardModel.refreshIssues()
            }
        }
        SentryNotConnected {
            objectName: "notConnected"
            Layout.fillWidth: true
            visible: !cardModel.connected
            model: cardModel
            symbol: "xmark.octagon"
            subtitle: "Connect Sentry to see recent error events"
        }
        HVLoadingState {
            objectName: "loading"
            Layout.fillWidth: true
            visible: cardModel.connected && cardModel.isLoadingIssues && cardModel.issueCount === 0
            rows: 4
        }
        ColumnLayout {
            objectName: "rows"
            Layout.fillWidth: true
            visible: cardModel.connected && !(cardModel.isLoadingIssues && cardModel.issueCount === 0)
                     && cardModel.recentRows.length > 0
            spacing: 6
            Repeater {
                model: cardModel.recentRows
                delegate: SentryCompactIssueRow {
                    required property var modelData
                    objectName: "row"
                    Layout.fillWidth: true
                    issue: modelData
                }
            }
        }
        HVEmptyState {
            objectName: "empty"
            Layout.fillWidth: true
            visible: cardModel.connected && !(cardModel.isLoadingIssues && cardModel.issueCount === 0)
                     && cardModel.recentRows.length === 0
            iconName: "checkmark.circle"
            title: "No Recent Errors"
            subtitle: "No unresolved issues in the last 14 days"
        }
        Item { Layout.fillHeight: true }
    }
}
