import QtQuick
import Pellory.Design
import Pellory.Integrations.Sentry.Cards

// The cron monitors as a dot and "<healthy>/<all> crons OK".
Item {
    id: badge
    property var connectionId
    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    SentryCardModel {
        id: cardModel
        component: "sentry-cron-badge"
        active: badge.visible
    }
    SentryCardTone { id: tone }

    Row {
        id: row
        spacing: 4
        Rectangle {
            objectName: "dot"
            anchors.verticalCenter: parent.verticalCenter
            width: 6
            height: 6
            radius: 3
            color: tone.of(cardModel.cronBadgeTone)
        }
        Text {
            objectName: "figure"
            anchors.verticalCenter: parent.verticalCenter
            text: cardModel.cronBadgeText
            font: Theme.font(11, Font.Medium)
            color: cardModel.connected ? Theme.label : Theme.secondaryLabel
        }
    }
    NotConnectedOverlay {
        objectName: "frameOverlay"
        anchors.fill: parent
        visible: !cardModel.connected
        integrationName: "Sentry"
        icon: "timer"
        size: "small"
        // Only the outline is drawn, as high as the badge's row.
        placeholder: Item { implicitHeight: row.implicitHeight }
    }
}
