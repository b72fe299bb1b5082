import QtQuick
import Pellory.Design
import Pellory.Integrations.Slack

// The number of Slack channels, or "Slack" while not connected.
Item {
    id: badge
    property var connectionId
    property SlackViewModel viewModel: SlackViewModel {}
    implicitWidth: frame.implicitWidth
    implicitHeight: frame.implicitHeight
    SlackCardFrame {
        id: frame
        anchors.fill: parent
        model: badge.viewModel
        size: "small"
        Row {
            spacing: 4
            HVIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "message.badge"; size: 10
                color: badge.viewModel.connected ? Theme.hvPrimary : Theme.secondaryLabel
            }
            Text {
                objectName: "badgeText"
                anchors.verticalCenter: parent.verticalCenter
                text: badge.viewModel.unreadBadgeText
                font: Theme.font(11, Font.Medium)
                color: badge.viewModel.connected ? Theme.hvPrimary : Theme.secondaryLabel
            }
            SlackSampleLabel { anchors.verticalCenter: parent.verticalCenter; shown: badge.viewModel.connected && badge.viewModel.isSample }
        }
    }
}
