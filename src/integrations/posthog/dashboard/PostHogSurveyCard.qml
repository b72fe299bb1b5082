import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.PostHog

// The running surveys, each with its type and when it started.
Item {
    id: card
    property var connectionId
    implicitWidth: 320
    implicitHeight: Math.max(column.implicitHeight + 24, cardModel.connected ? 0 : 140)

    PostHogCardModel {
        id: cardModel
        component: "posthog-survey-card"
        active: card.visible
    }

    readonly property bool hasActive: cardModel.surveyRows.length > 0
    readonly property bool loading: cardModel.isLoadingSurveys && !cardModel.hasSurveys

    HVGlassCard { anchors.fill: parent }
    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8
        RowLayout {
            Layout.fillWidth: true
            spacing: 4
            HVIcon { name: "questionmark.bubble"; size: 13; color: cardModel.connected ? Theme.hvPrimary : Theme.secondaryLabel }
            Text {
                text: "Surveys"
                font: Theme.font(13, Font.DemiBold)
                color: cardModel.connected ? Theme.label : Theme.secondaryLabel
            }
            Item { Layout.fillWidth: true }
            Rectangle {
                objectName: "activeBadge"
                visible: cardModel.connected && card.hasActive
                implicitWidth: activeText.implicitWidth + 12
                implicitHeight: activeText.implicitHeight + 4
                radius: height / 2
                color: Theme.alpha(Theme.hvSuccess, 0.12)
                Text {
                    id: activeText
                    objectName: "activeText"
                    anchors.centerIn: parent
                    text: cardModel.surveyRows.length + " active"
                    font: Theme.font(11, Font.Medium)
                    color: Theme.hvSuccess
                }
            }
        }
        HVLoadingState {
            Layout.fillWidth: true
            visible: cardModel.connected && card.loading
            rows: 4
        }
        HVEmptyState {
            objectName: "noSurveys"
            Layout.fillWidth: true
            visible: cardModel.connected && !card.loading && !card.hasActive
            iconName: "questionmark.bubble"
            title: "No active surveys"
            subtitle: "Create surveys in PostHog to collect user feedback"
        }
        HVButton {
            Layout.alignment: Qt.AlignHCenter
            visible: cardModel.connected && !card.loading && !card.hasActive
            title: "Refresh"
            iconName: "arrow.clockwise"
            variant: "ghost"
            onActivated: cardModel.reloadSurveys()
        }
        Repeater {
            model: cardModel.connected && !card.loading ? cardModel.surveyRows : []
            delegate: RowLayout {
                required property var modelData
                Layout.fillWidth: true
                Layout.topMargin: 2
                Layout.bottomMargin: 2
                spacing: 4
                Rectangle {
                    implicitWidth: 7
                    implicitHeight: 7
                    radius: 3.5
                    color: modelData.active ? Theme.hvSuccess : Theme.secondaryLabel
                }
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
                    RowLayout {
                        spacing: 4
                        Rectangle {
                            implicitWidth: typeText.implicitWidth + 10
                            implicitHeight: typeText.implicitHeight + 2
                            radius: height / 2
                            color: Theme.alpha(Theme.label, 0.06)
                            Text {
                                id: typeText
                                anchors.centerIn: parent
                                text: modelData.typeText
                                textFormat: Text.PlainText
                                font: Theme.font(11)
                                color: Theme.secondaryLabel
                            }
                        }
                        Text {
                            visible: modelData.started !== ""
                            text: modelData.started
                            font: Theme.font(11)
                            color: Theme.tertiaryLabel
                        }
                    }
                }
            }
        }
        Item { Layout.fillHeight: true }
    }
    NotConnectedOverlay {
        objectName: "frameOverlay"
        anchors.fill: parent
        anchors.margins: 12
        visible: !cardModel.connected
        integrationName: "PostHog"
        icon: "questionmark.bubble"
        size: "medium"
    }
}
