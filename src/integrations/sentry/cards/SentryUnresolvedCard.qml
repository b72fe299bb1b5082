import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Sentry.Cards

// The unresolved issues and their split over fatal, error, warning and info.
Item {
    id: card
    property var connectionId
    implicitWidth: 320
    implicitHeight: column.implicitHeight + 24

    SentryCardModel {
        id: cardModel
        component: "sentry-unresolved-card"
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
            symbol: "exclamationmark.circle"
            symbolColor: Theme.hvWarning
            title: "Unresolved Issues"
            Text {
                objectName: "count"
                visible: cardModel.connected && cardModel.issueCount > 0
                text: cardModel.unresolvedText
                font: Theme.font(18, Font.Bold)
                color: tone.of(cardModel.unresolvedTone)
            }
        }
        SentryNotConnected {
            objectName: "notConnected"
            Layout.fillWidth: true
            visible: !cardModel.connected
            model: cardModel
            symbol: "exclamationmark.circle"
            subtitle: "Connect Sentry to track unresolved issues"
        }
        HVLoadingState {
            objectName: "loading"
            Layout.fillWidth: true
            visible: cardModel.connected && cardModel.isLoadingIssues && cardModel.issueCount === 0
            rows: 4
        }
        ColumnLayout {
            objectName: "empty"
            Layout.fillWidth: true
            visible: cardModel.connected && !cardModel.isLoadingIssues && cardModel.issueCount === 0
            spacing: 8
            HVEmptyState {
                Layout.fillWidth: true
                iconName: "checkmark.circle"
                title: "No Unresolved Issues"
                subtitle: "Your project has no open issues"
            }
            HVButton {
                objectName: "refresh"
                Layout.alignment: Qt.AlignHCenter
                title: "Refresh"
                iconName: "arrow.clockwise"
                variant: "secondary"
                onActivated: cardModel.refreshIssues()
            }
        }
        ColumnLayout {
            objectName: "bars"
            Layout.fillWidth: true
            visible: cardModel.connected && cardModel.issueCount > 0
            spacing: 4
            Repeater {
                model: cardModel.levelBars
                delegate: SentryLevelBar {
                    required property var modelData
                    objectName: "bar"
                    Layout.fillWidth: true
                    level: modelData
                }
            }
        }
        Item { Layout.fillHeight: true }
    }
}
