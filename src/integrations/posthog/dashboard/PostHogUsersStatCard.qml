import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.PostHog

// Today's daily active users, with the change from yesterday or the
// connection status underneath.
Item {
    id: card
    property var connectionId
    implicitWidth: 180
    implicitHeight: column.implicitHeight + 24

    PostHogCardModel {
        id: cardModel
        component: "posthog-users-stat"
        active: card.visible
    }

    HVGlassCard { anchors.fill: parent }
    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 12
        spacing: 4
        RowLayout {
            spacing: 4
            HVIcon { name: "person.fill.checkmark"; size: 11; color: Theme.hvPrimary }
            Text { text: "DAU"; font: Theme.font(11, Font.Medium); color: Theme.secondaryLabel }
        }
        Text {
            objectName: "figure"
            text: cardModel.connected ? String(cardModel.dauToday) : "\u2014"
            font: Theme.font(26, Font.Bold)
            color: cardModel.connected ? Theme.label : Theme.tertiaryLabel
        }
        RowLayout {
            objectName: "change"
            visible: cardModel.connected && cardModel.dauTrend !== 0
            spacing: 3
            HVIcon {
                name: cardModel.dauTrend > 0 ? "arrow.up" : "arrow.down"
                size: 9
                color: cardModel.dauTrend > 0 ? Theme.hvSuccess : Theme.hvDanger
            }
            Text {
                objectName: "changeText"
                text: cardModel.dauChangeText
                font: Theme.font(11)
                color: cardModel.dauTrend > 0 ? Theme.hvSuccess : Theme.hvDanger
            }
        }
        RowLayout {
            visible: !(cardModel.connected && cardModel.dauTrend !== 0)
            spacing: 3
            Rectangle {
                implicitWidth: 5
                implicitHeight: 5
                radius: 2.5
                color: cardModel.connected ? Theme.hvPrimary : Qt.rgba(0.5, 0.5, 0.5, 0.4)
            }
            Text {
                objectName: "status"
                text: cardModel.connected ? "posthog" : "not connected"
                font: Theme.font(11)
                color: Theme.secondaryLabel
            }
        }
        Item { Layout.fillHeight: true }
    }
}
