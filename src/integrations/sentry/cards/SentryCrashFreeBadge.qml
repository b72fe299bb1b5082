import QtQuick
import Pellory.Design
import Pellory.Integrations.Sentry.Cards

// The crash-free session rate as a dot and "99.95% crash-free".
Item {
    id: badge
    property var connectionId
    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    SentryCardModel {
        id: cardModel
        component: "sentry-crash-free-badge"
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
            color: tone.of(cardModel.crashFreeBadgeTone)
        }
        Text {
            objectName: "figure"
            anchors.verticalCenter: parent.verticalCenter
            text: cardModel.crashFreeBadgeText
            font: Theme.font(11, Font.Medium)
            color: cardModel.connected ? Theme.label : Theme.secondaryLabel
        }
    }
    NotConnectedOverlay {
        objectName: "frameOverlay"
        anchors.fill: parent
        visible: !cardModel.connected
        integrationName: "Sentry"
        icon: "checkmark.shield"
        size: "small"
        // Only the outline is drawn, as high as the badge's row.
        placeholder: Item { implicitHeight: row.implicitHeight }
    }
}
