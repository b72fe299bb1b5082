import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.PostHog

// The running A/B tests with their flags, and how many have completed.
Item {
    id: card
    property var connectionId
    implicitWidth: 320
    implicitHeight: Math.max(column.implicitHeight + 24, cardModel.connected ? 0 : 140)

    PostHogCardModel {
        id: cardModel
        component: "posthog-experiment-card"
        active: card.visible
    }

    readonly property bool loading: cardModel.isLoadingExperiments && !cardModel.hasExperiments
    readonly property bool hasRunning: cardModel.runningExperimentCount > 0

    function toneColor(tone) {
        return tone === "success" ? Theme.hvSuccess : tone === "warning" ? Theme.hvWarning : Theme.secondaryLabel
    }

    HVGlassCard { anchors.fill: parent }
    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8
        RowLayout {
            Layout.fillWidth: true
            spacing: 4
            HVIcon { name: "flask"; size: 13; color: cardModel.connected ? Theme.hvPrimary : Theme.secondaryLabel }
            Text {
                text: "A/B Tests"
                font: Theme.font(13, Font.DemiBold)
                color: cardModel.connected ? Theme.label : Theme.secondaryLabel
            }
            Item { Layout.fillWidth: true }
            Rectangle {
                visible: cardModel.connected && card.hasRunning
                implicitWidth: runningText.implicitWidth + 12
                implicitHeight: runningText.implicitHeight + 4
                radius: height / 2
                color: Theme.alpha(Theme.hvWarning, 0.12)
                Text {
                    id: runningText
                    objectName: "runningText"
                    anchors.centerIn: parent
                    text: cardModel.runningExperimentCount + " running"
                    font: Theme.font(11, Font.Medium)
                    color: Theme.hvWarning
                }
            }
        }
        HVLoadingState {
            Layout.fillWidth: true
            visible: cardModel.connected && card.loading
            rows: 4
        }
        Repeater {
            model: cardModel.connected && !card.loading ? cardModel.experimentRows : []
            delegate: RowLayout {
                required property var modelData
                Layout.fillWidth: true
                Layout.topMargin: 2
                Layout.bottomMargin: 2
                spacing: 4
                Rectangle { implicitWidth: 7; implicitHeight: 7; radius: 3.5; color: card.toneColor(modelData.tone) }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 1
                    Text {
                        Layout.fillWidth: true
                        text: modelData.name
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: Theme.font(11, Font.Medium)
                        color: Theme.label
                    }
                    Text {
                        Layout.fillWidth: true
                        text: modelData.flagKey
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: Theme.monoFont(11)
                        color: Theme.secondaryLabel
                    }
                }
                Text { text: modelData.status; font: Theme.font(11); color: card.toneColor(modelData.tone) }
            }
        }
        Text {
            objectName: "summary"
            visible: cardModel.connected && !card.loading && card.hasRunning
            text: cardModel.experimentSummary
            font: Theme.font(11)
            color: Theme.secondaryLabel
        }
        HVEmptyState {
            objectName: "noExperiments"
            Layout.fillWidth: true
            visible: cardModel.connected && !card.loading && !card.hasRunning
            iconName: "flask"
            title: "No experiments"
            subtitle: "Create A/B tests in PostHog"
        }
        HVButton {
            Layout.alignment: Qt.AlignHCenter
            visible: cardModel.connected && !card.loading && !card.hasRunning
            title: "Refresh"
            iconName: "arrow.clockwise"
            variant: "ghost"
            onActivated: cardModel.reloadExperiments()
        }
        Item { Layout.fillHeight: true }
    }
    NotConnectedOverlay {
        objectName: "frameOverlay"
        anchors.fill: parent
        anchors.margins: 12
        visible: !cardModel.connected
        integrationName: "PostHog"
        icon: "flask"
        size: "medium"
    }
}
