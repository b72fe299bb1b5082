import QtQuick
import Pellory.Design
import Pellory.Integrations.PostHog

// The events of the last hour, "1.2K/hr".
Item {
    id: badge
    property var connectionId
    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    PostHogCardModel {
        id: cardModel
        component: "posthog-event-badge"
        active: badge.visible
    }

    Row {
        id: row
        spacing: 4
        Rectangle {
            objectName: "dot"
            anchors.verticalCenter: parent.verticalCenter
            width: 6
            height: 6
            radius: 3
            color: cardModel.connected && cardModel.eventHourlyCount > 0 ? Theme.hvSuccess : Qt.rgba(0.5, 0.5, 0.5, 0.4)
        }
        Text {
            objectName: "figure"
            anchors.verticalCenter: parent.verticalCenter
            text: cardModel.connected ? cardModel.eventHourlyText : "Events"
            font: Theme.font(11, Font.Medium)
            color: cardModel.connected ? Theme.label : Theme.secondaryLabel
        }
    }
    NotConnectedOverlay {
        objectName: "frameOverlay"
        anchors.fill: parent
        visible: !cardModel.connected
        integrationName: "PostHog"
        icon: "waveform.path.ecg"
        size: "small"
    }
}
