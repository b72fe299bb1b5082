import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.PostHog

// The saved insights, favourites first, under the daily active users chart.
Item {
    id: card
    property var connectionId
    readonly property color accent: Qt.rgba(0.9, 0.5, 0.1, 1)
    implicitWidth: 360
    implicitHeight: Math.max(240, column.implicitHeight) + 24

    PostHogCardModel {
        id: cardModel
        component: "posthog-insight-widget"
        active: card.visible
    }

    readonly property bool hasInsights: cardModel.insightCount > 0
    readonly property bool hasPoints: cardModel.dauPoints.length > 0

    HVGlassCard { anchors.fill: parent }
    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.margins: 12
        height: Math.max(implicitHeight, parent.height - 24)
        spacing: 12
        RowLayout {
            Layout.fillWidth: true
            spacing: 4
            HVIcon { name: "chart.xyaxis.line"; size: 14; color: card.accent }
            Text { text: "Saved Insights"; font: Theme.font(14, Font.DemiBold); color: Theme.label }
            Item { Layout.fillWidth: true }
            Rectangle {
                objectName: "countBadge"
                visible: card.hasInsights
                implicitWidth: countText.implicitWidth + 14
                implicitHeight: countText.implicitHeight + 6
                radius: height / 2
                color: Theme.alpha(Theme.label, 0.06)
                Text {
                    id: countText
                    objectName: "countText"
                    anchors.centerIn: parent
                    text: String(cardModel.insightCount)
                    font: Theme.font(11, Font.Medium)
                    color: Theme.secondaryLabel
                }
            }
        }
        PostHogNotConnected {
            objectName: "notConnected"
            Layout.fillWidth: true
            visible: !cardModel.connected
            model: cardModel
            symbol: "chart.xyaxis.line"
            subtitle: "Connect PostHog to view insight charts and trend analytics"
        }
        PostHogDAUChart {
            objectName: "chart"
            Layout.fillWidth: true
            Layout.preferredHeight: 80
            visible: cardModel.connected && card.hasPoints
            points: visible ? cardModel.dauPoints : []
            marks: visible ? cardModel.dauAxisMarks : []
            ceiling: marks.length > 0 ? marks[marks.length - 1].value : 1
            accent: card.accent
            fillTopOpacity: 0.35
            fillBottomOpacity: 0.03
        }
        Item { Layout.fillHeight: true; visible: cardModel.connected && !card.hasInsights }
        HVEmptyState {
            objectName: "noInsights"
            Layout.fillWidth: true
            visible: cardModel.connected && !card.hasInsights
            iconName: "chart.xyaxis.line"
            title: "No saved insights"
            subtitle: "Create funnels, trends and retention analyses in PostHog"
        }
        HVButton {
            objectName: "openPostHog"
            Layout.alignment: Qt.AlignHCenter
            visible: cardModel.connected && !card.hasInsights
            title: "Open PostHog"
            iconName: "arrow.up.right"
            variant: "secondary"
            onActivated: cardModel.connectPostHog()
        }
        Item { Layout.fillHeight: true; visible: cardModel.connected && !card.hasInsights }
        ColumnLayout {
            objectName: "list"
            Layout.fillWidth: true
            visible: cardModel.connected && card.hasInsights
            spacing: 4
            Repeater {
                id: rows
                objectName: "rows"
                model: cardModel.connected ? cardModel.savedInsightRows : []
                delegate: ColumnLayout {
                    id: entry
                    required property var modelData
                    required property int index
                    Layout.fillWidth: true
                    spacing: 4
                    RowLayout {
                        Layout.fillWidth: true
                        Layout.topMargin: 3
                        Layout.bottomMargin: 3
                        spacing: 4
                        HVIcon {
                            Layout.preferredWidth: 16
                            name: entry.modelData.favorited ? "star.fill" : "chart.line.uptrend.xyaxis"
                            size: 12
                            color: entry.modelData.favorited ? Theme.hvWarning : Theme.secondaryLabel
                        }
                        Text {
                            objectName: "insightName"
                            Layout.fillWidth: true
                            text: entry.modelData.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font: Theme.hvBody
                            color: Theme.label
                        }
                        Text {
                            objectName: "insightWhen"
                            visible: entry.modelData.when !== ""
                            text: entry.modelData.when
                            textFormat: Text.PlainText
                            font: Theme.hvCaption
                            color: Theme.tertiaryLabel
                        }
                    }
                    HVDivider {
                        objectName: "insightDivider"
                        Layout.fillWidth: true
                        visible: entry.index < rows.count - 1
                        strength: 0.08
                    }
                }
            }
        }
        Item { Layout.fillHeight: true; visible: !cardModel.connected || card.hasInsights }
    }
}
