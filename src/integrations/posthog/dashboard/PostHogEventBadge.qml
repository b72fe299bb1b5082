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
        id: model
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
            color: model.connected && model.eventHourlyCount > 0 ? Theme.hvSuccess : Qt.rgba(0.5, 0.5, 0.5, 0.4)
        }
        Text {
            objectName: "figure"
            anchors.verticalCenter: parent.verticalCenter
            text: model.connected ? model.eventHourlyText : "Events"
            font: Theme.font(11, Font.Medium)
            color: model.connected ? Theme.label : Theme.secondaryLabel
        }
    }
    NotConnectedOverlay {
        objectName: "frameOverlay"
        anchors.fill: parent
        visible: !model.connected
        integrationName: "PostHog"
        icon: "waveform.path.ecg"
        size: "small"
    }
}
