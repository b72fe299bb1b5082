import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Slack

// The number of Slack channels and the first four with their member counts.
Item {
    id: card
    property var connectionId
    property SlackViewModel viewModel: SlackViewModel {}
    implicitWidth: 320
    implicitHeight: frame.implicitHeight
    SlackCardFrame {
        id: frame
        anchors.fill: parent
        model: card.viewModel
        RowLayout {
            Layout.fillWidth: true
            HVIcon { name: "message.badge"; size: 14; color: Theme.hvPrimary }
            Text { text: "Channels"; font: Theme.hvSubheadline; color: Theme.label }
            SlackSampleLabel { shown: card.viewModel.connected && card.viewModel.isSample }
            Item { Layout.fillWidth: true }
            Text {
                objectName: "channelCount"
                visible: card.viewModel.connected
                text: card.viewModel.channelCount
                font: Theme.font(Theme.hvCaption.pixelSize, Font.Bold)
                color: Theme.hvPrimary
            }
        }
        NotConnectedOverlay {
            objectName: "notConnected"
            visible: !card.viewModel.connected
            Layout.fillWidth: true
            Layout.preferredHeight: 40
            integrationName: "Slack"
            icon: "message.badge.filled.fill"
            size: "medium"
        }
        HVLoadingState {
            objectName: "loadingState"
            visible: card.viewModel.connected && card.viewModel.isLoading
            Layout.fillWidth: true
            rows: 4
        }
        Text {
            objectName: "noChannels"
            visible: card.viewModel.connected && !card.viewModel.isLoading && card.viewModel.channelCount === 0
            text: "No channels found"
            font: Theme.hvCaption
            color: Theme.secondaryLabel
        }
        Repeater {
            model: card.viewModel.connected && !card.viewModel.isLoading ? card.viewModel.firstFour : []
            RowLayout {
                required property var modelData
                objectName: "channelRow"
                Layout.fillWidth: true
                spacing: 4
                HVIcon { name: parent.modelData.isPrivate ? "lock" : "number"; size: 9; color: Theme.secondaryLabel }
                Text { text: parent.modelData.name; textFormat: Text.PlainText; font: Theme.hvCaption; color: Theme.label }
                Item { Layout.fillWidth: true }
                Text { text: parent.modelData.membersText; font: Theme.font(9); color: Theme.secondaryLabel }
            }
        }
    }
}
