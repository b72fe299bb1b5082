import QtQuick
import Pellory.Design
import Pellory.Integrations.PostHog

// "DAU: <today>" with an arrow for the change against yesterday.
Item {
    id: badge
    property var connectionId
    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    PostHogCardModel {
        id: cardModel
        component: "posthog-dau-badge"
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
            color: cardModel.connected && cardModel.dauToday > 0 ? Theme.hvSuccess : Qt.rgba(0.5, 0.5, 0.5, 0.4)
        }
        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            Text {
                objectName: "figure"
                anchors.verticalCenter: parent.verticalCenter
                text: "DAU: " + cardModel.dauToday
                font: Theme.font(11, Font.Medium)
                color: cardModel.connected ? Theme.label : Theme.secondaryLabel
            }
            HVIcon {
                objectName: "arrow"
                anchors.verticalCenter: parent.verticalCenter
                visible: cardModel.connected && cardModel.dauTrend !== 0
                name: cardModel.dauTrend > 0 ? "arrow.up" : "arrow.down"
                size: 9
                color: cardModel.dauTrend > 0 ? Theme.hvSuccess : Theme.hvDanger
            }
        }
    }
    NotConnectedOverlay {
        objectName: "frameOverlay"
        anchors.fill: parent
        visible: !cardModel.connected
        integrationName: "PostHog"
        icon: "person.2"
        size: "small"
    }
}
