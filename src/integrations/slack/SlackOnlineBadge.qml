import QtQuick
import Pellory.Design
import Pellory.Integrations.Slack

// A status dot with the workspace's name, or its channel count before a
// name is known; "Slack" while not connected.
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
            Rectangle {
                objectName: "statusDot"
                anchors.verticalCenter: parent.verticalCenter
                width: 6; height: 6; radius: 3
                color: badge.viewModel.connected ? Theme.hvSuccess : Theme.secondaryLabel
            }
            Text {
                objectName: "badgeText"
                anchors.verticalCenter: parent.verticalCenter
                text: badge.viewModel.onlineText
                textFormat: Text.PlainText
                font: Theme.font(11, Font.Medium)
                color: badge.viewModel.connected ? Theme.hvSuccess : Theme.secondaryLabel
            }
            SlackSampleLabel { anchors.verticalCenter: parent.verticalCenter; shown: badge.viewModel.connected && badge.viewModel.isSample }
        }
    }
}
