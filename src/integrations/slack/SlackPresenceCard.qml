import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Slack

// The workspace and three figures: channels, monitored channels, members.
Item {
    id: card
    property var connectionId
    property SlackViewModel viewModel: SlackViewModel {}
    implicitWidth: 320
    implicitHeight: frame.implicitHeight

    component Figure: ColumnLayout {
        property string value
        property color tone
        property string label
        spacing: 2
        Text { objectName: "figureValue"; text: parent.value; font: Theme.font(Theme.hvHeadline.pixelSize, Font.Bold); color: parent.tone }
        Text { text: parent.label; font: Theme.hvCaption; color: Theme.secondaryLabel }
    }

    SlackCardFrame {
        id: frame
        anchors.fill: parent
        model: card.viewModel
        RowLayout {
            Layout.fillWidth: true
            HVIcon { name: "person.2"; size: 14; color: Theme.hvPrimary }
            Text { text: "Team Presence"; font: Theme.hvSubheadline; color: Theme.label }
            SlackSampleLabel { shown: card.viewModel.connected && card.viewModel.isSample }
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
        RowLayout {
            objectName: "teamRow"
            visible: card.viewModel.connected && !card.viewModel.isLoading && card.viewModel.teamName.length > 0
            spacing: 4
            Rectangle { width: 8; height: 8; radius: 4; color: Theme.hvSuccess }
            Text { text: card.viewModel.teamName; textFormat: Text.PlainText; font: Theme.font(Theme.hvBody.pixelSize, Font.Medium); color: Theme.label }
        }
        RowLayout {
            objectName: "figures"
            visible: card.viewModel.connected && !card.viewModel.isLoading
            spacing: 12
            Figure { objectName: "channelsFigure"; value: card.viewModel.channelCount; tone: Theme.hvPrimary; label: "Channels" }
            Figure { objectName: "monitoredFigure"; value: card.viewModel.monitoredCount; tone: Theme.hvSuccess; label: "Monitored" }
            Figure { objectName: "membersFigure"; value: card.viewModel.memberTotal; tone: Theme.secondaryLabel; label: "Members" }
        }
    }
}
