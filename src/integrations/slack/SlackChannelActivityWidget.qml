import QtQuick
import QtQuick.Layouts
import QtCharts
import Pellory.Design
import Pellory.Charts
import Pellory.Integrations.Slack

// Every Slack channel as a bar of its members and a tile in a two-column
// grid; channels chosen for notifications stand out in the success colour.
Item {
    id: card
    property var connectionId
    property SlackViewModel viewModel: SlackViewModel {}
    implicitWidth: 480
    implicitHeight: frame.implicitHeight
    readonly property var rows: card.viewModel.channels

    SlackCardFrame {
        id: frame
        anchors.fill: parent
        model: card.viewModel
        size: "large"
        HVEmptyState {
            objectName: "notConnected"
            visible: !card.viewModel.connected
            Layout.fillWidth: true
            iconName: "number"
            title: "Slack not connected"
            subtitle: "Connect in Integrations to view channel activity"
        }
        HVLoadingState {
            objectName: "loadingState"
            visible: card.viewModel.connected && card.viewModel.isLoading
            Layout.fillWidth: true
            rows: 4
        }
        RowLayout {
            objectName: "activityHeader"
            visible: card.viewModel.connected && !card.viewModel.isLoading
            Layout.fillWidth: true
            HVIcon { name: "number"; size: 14; color: Theme.hvPrimary }
            Text { text: "Channel Activity"; font: Theme.hvHeadline; color: Theme.label }
            SlackSampleLabel { shown: card.viewModel.isSample }
            Item { Layout.fillWidth: true }
            Text {
                objectName: "teamName"
                visible: card.viewModel.teamName.length > 0
                text: card.viewModel.teamName
                textFormat: Text.PlainText
                font: Theme.hvCaption
                color: Theme.secondaryLabel
            }
        }
        Text {
            objectName: "noChannels"
            visible: card.viewModel.connected && !card.viewModel.isLoading && card.rows.length === 0
            Layout.fillWidth: true
            topPadding: 12; bottomPadding: 12
            horizontalAlignment: Text.AlignHCenter
            text: "No channels found"
            font: Theme.hvBody
            color: Theme.secondaryLabel
        }
        ColumnLayout {
            objectName: "activityBody"
            visible: card.viewModel.connected && !card.viewModel.isLoading && card.rows.length > 0
            Layout.fillWidth: true
            spacing: 8
            HVChartView {
                objectName: "membersChart"
                Layout.fillWidth: true
                Layout.preferredHeight: 120
                legendPosition: "none"
                // Two stacked sets, each holding a channel's members only in
                // its own colour, so that every bar has the colour of its flag.
                StackedBarSeries {
                    id: bars
                    barWidth: 0.6
                    axisX: BarCategoryAxis {
                        categories: card.rows.map(r => r.name)
                        gridVisible: false
                        labelsFont: ChartTheme.valueLabelFont
                        labelsColor: ChartTheme.labelColor
                        titleText: ""
                    }
                    axisY: HVValueAxis {
                        min: 0
                        max: Math.max(1, ...card.rows.map(r => r.memberCount))
                        titleText: "Members"
                        titleFont: ChartTheme.valueLabelFont
                        titleBrush: ChartTheme.labelColor
                    }
                    BarSet {
                        label: "Members"
                        color: Theme.hvSuccess
                        borderWidth: 0
                        values: card.rows.map(r => r.selected ? r.memberCount : 0)
                    }
                    BarSet {
                        label: "Channel"
                        color: Theme.alpha(Theme.hvPrimary, 0.6)
                        borderWidth: 0
                        values: card.rows.map(r => r.selected ? 0 : r.memberCount)
                    }
                }
            }
            HVDivider { Layout.fillWidth: true }
            GridLayout {
                objectName: "tileGrid"
                Layout.fillWidth: true
                columns: 2
                rowSpacing: 8
                columnSpacing: 8
                Repeater {
                    model: card.rows
                    Rectangle {
                        id: tile
                        required property var modelData
                        objectName: "tile"
                        Layout.fillWidth: true
                        Layout.minimumWidth: 10
                        Layout.preferredWidth: 1
                        implicitHeight: tileRow.implicitHeight + 8
                        radius: 6
                        color: Theme.alpha(Theme.secondaryLabel, 0.05)
                        RowLayout {
                            id: tileRow
                            x: 4; y: 4
                            width: parent.width - 8
                            spacing: 4
                            HVIcon {
                                name: tile.modelData.isPrivate ? "lock" : "number"
                                size: 10
                                color: tile.modelData.selected ? Theme.hvSuccess : Theme.secondaryLabel
                            }
                            ColumnLayout {
                                spacing: 1
                                Layout.fillWidth: true
                                Text {
                                    Layout.fillWidth: true
                                    text: tile.modelData.name
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                    font: Theme.font(Theme.hvCaption.pixelSize, Font.Medium)
                                    color: Theme.label
                                }
                                Text { text: tile.modelData.membersText; font: Theme.font(9); color: Theme.secondaryLabel }
                            }
                            HVIcon {
                                objectName: "bell"
                                visible: tile.modelData.selected
                                name: "bell.fill"; size: 8; color: Theme.hvSuccess
                            }
                        }
                    }
                }
            }
        }
    }
}
