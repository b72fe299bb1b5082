import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.PostHog

// Today's session recordings: how many, how long on average, how many with errors.
Item {
    id: card
    property var connectionId
    implicitWidth: 280
    implicitHeight: Math.max(column.implicitHeight + 24, cardModel.connected ? 0 : 140)

    PostHogCardModel {
        id: cardModel
        component: "posthog-session-card"
        active: card.visible
    }

    component FigureRow: RowLayout {
        id: figureRow
        property string icon
        property string label
        property string value
        property string valueName
        property bool danger: false
        Layout.fillWidth: true
        spacing: 6
        Item {
            implicitWidth: 16
            implicitHeight: 14
            HVIcon { anchors.centerIn: parent; name: figureRow.icon; size: 12; color: Theme.secondaryLabel }
        }
        Text { text: figureRow.label; font: Theme.font(11); color: Theme.secondaryLabel }
        Item { Layout.fillWidth: true }
        Text {
            objectName: figureRow.valueName
            text: figureRow.value
            font: Theme.font(11, Font.Medium)
            color: figureRow.danger ? Theme.hvDanger : Theme.secondaryLabel
        }
    }

    HVGlassCard { anchors.fill: parent }
    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8
        RowLayout {
            spacing: 4
            HVIcon { name: "clock"; size: 13; color: cardModel.connected ? Theme.hvPrimary : Theme.secondaryLabel }
            Text {
                text: "Sessions"
                font: Theme.font(13, Font.DemiBold)
                color: cardModel.connected ? Theme.label : Theme.secondaryLabel
            }
        }
        HVLoadingState {
            objectName: "loading"
            Layout.fillWidth: true
            visible: cardModel.connected && cardModel.isLoadingRecordings && !cardModel.hasRecordings
            rows: 4
        }
        ColumnLayout {
            objectName: "figures"
            Layout.fillWidth: true
            visible: cardModel.connected && !(cardModel.isLoadingRecordings && !cardModel.hasRecordings)
            spacing: 4
            FigureRow { icon: "play.circle"; label: "Today"; value: cardModel.sessionsTodayText; valueName: "valueToday" }
            FigureRow { icon: "timer"; label: "Avg duration"; value: cardModel.avgSessionDurationText; valueName: "valueAvgDuration" }
            FigureRow {
                icon: "exclamationmark.triangle"
                label: "With errors"
                value: String(cardModel.sessionErrorCount)
                valueName: "valueWithErrors"
                danger: cardModel.sessionErrorCount > 0
            }
        }
        Item { Layout.fillHeight: true }
    }
    NotConnectedOverlay {
        objectName: "frameOverlay"
        anchors.fill: parent
        anchors.margins: 12
        visible: !cardModel.connected
        integrationName: "PostHog"
        icon: "clock"
        size: "medium"
    }
}
