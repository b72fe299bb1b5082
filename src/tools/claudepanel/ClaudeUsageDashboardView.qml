import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtCharts
import Pellory.Design
import Pellory.Charts
import Pellory.ClaudePanel

// The usage tab of one project: four figures, the agent types, 30 days of
// session activity and the ten most used tools.
Rectangle {
    id: root
    property ClaudePanelService service: null
    property string folderName: ""
    readonly property alias usage: usage

    function paletteColor(name) {
        switch (name) {
        case "hvPrimary": return Theme.hvPrimary
        case "hvWarning": return Theme.hvWarning
        case "hvSuccess": return Theme.hvSuccess
        case "hvSecondary": return Theme.hvSecondary
        default: return "#8e8e93"
        }
    }

    color: Theme.ultraThinMaterial

    ClaudeUsageModel {
        id: usage
        service: root.service
        folderName: root.folderName
    }

    component Figure: HVGlassCard {
        id: figure
        property string label
        property string symbol
        property color tint
        property string value
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        implicitHeight: figureColumn.implicitHeight + 24
        ColumnLayout {
            id: figureColumn
            anchors.fill: parent
            anchors.margins: 12
            spacing: 6
            RowLayout {
                spacing: 4
                HVIcon { name: figure.symbol; size: 11; color: figure.tint }
                Text { text: figure.label; font: Theme.hvCaption; color: Theme.secondaryLabel }
            }
            Text {
                objectName: "figureValue"
                text: figure.value
                textFormat: Text.PlainText
                font: Theme.font(22, Font.Bold)
                color: Theme.label
            }
        }
    }

    // Horizontal bars, highest first, each in its own colour, with the count
    // at the bar's end and the names on the vertical axis.
    component BarList: HVChartView {
        id: bars
        property var rows: []
        property real chartHeight: 100
        property var barColor: function(row) { return Theme.hvPrimary }
        readonly property real maxCount: {
            let m = 1
            for (const r of rows) m = Math.max(m, r.count)
            return m
        }
        // Categories run bottom up: the last row sits at the bottom.
        readonly property var ordered: rows.slice().reverse()

        function rebuild() {
            series.clear()
            for (let i = 0; i < ordered.length; ++i) {
                const values = ordered.map((r, j) => j === i ? r.count : 0)
                const set = series.append(ordered[i].name, values)
                set.color = barColor(ordered[i])
                set.borderColor = set.color
                set.borderWidth = 0
            }
        }

        // Room on the left for the longest name, up to 140 points.
        readonly property real nameWidth: {
            let w = 0
            for (const r of rows)
                w = Math.max(w, nameMetrics.advanceWidth(r.name))
            return Math.min(140, Math.ceil(w) + 8)
        }

        implicitHeight: chartHeight
        legendPosition: "none"
        margins.right: 28
        margins.left: nameWidth

        FontMetrics { id: nameMetrics; font: Theme.hvCaption }
        onRowsChanged: rebuild()
        Component.onCompleted: rebuild()

        HorizontalStackedBarSeries {
            id: series
            barWidth: 0.6
            labelsVisible: false
            axisY: BarCategoryAxis {
                categories: bars.ordered.map(r => r.name)
                labelsVisible: false
                gridVisible: false
                lineVisible: false
            }
            axisX: HVValueAxis { visible: false; min: 0; max: bars.maxCount; showGrid: false }
        }
        Repeater {
            model: bars.ordered.length
            Text {
                required property int index
                readonly property real step: bars.plotArea.height / Math.max(1, bars.ordered.length)
                objectName: "barName"
                x: bars.plotArea.x - width - 6
                width: bars.nameWidth - 4
                y: bars.plotArea.y + bars.plotArea.height - step * (index + 0.5) - height / 2
                horizontalAlignment: Text.AlignRight
                elide: Text.ElideRight
                text: bars.ordered[index].name
                textFormat: Text.PlainText
                font: Theme.hvCaption
                color: Theme.secondaryLabel
            }
        }
        Repeater {
            model: bars.ordered.length
            Text {
                required property int index
                readonly property real step: bars.plotArea.height / Math.max(1, bars.ordered.length)
                objectName: "barCount"
                x: bars.plotArea.x + bars.plotArea.width * bars.ordered[index].count / bars.maxCount + 4
                y: bars.plotArea.y + bars.plotArea.height - step * (index + 0.5) - height / 2
                text: bars.ordered[index].count
                font: Theme.hvCaption
                color: Theme.secondaryLabel
            }
        }
    }

    component CardTitle: Text {
        textFormat: Text.PlainText
        font: Theme.font(15, Font.DemiBold)
        color: Theme.label
    }

    component EmptyNote: Text {
        textFormat: Text.PlainText
        font: Theme.hvCaption
        color: Theme.secondaryLabel
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    ScrollView {
        id: scroll
        anchors.fill: parent
        contentWidth: availableWidth
        ScrollBar.vertical.policy: ScrollBar.AlwaysOn

        ColumnLayout {
            width: scroll.availableWidth - 32
            x: 16
            y: 16
            spacing: 16

            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                Figure { objectName: "sessionsFigure"; label: "Sessions"; symbol: "bubble.left.and.bubble.right"; tint: Theme.hvPrimary; value: usage.sessionsText }
                Figure { objectName: "tokensFigure"; label: "Total Tokens"; symbol: "number"; tint: Theme.hvSecondary; value: usage.tokensText }
                Figure { objectName: "costFigure"; label: "Est. Cost"; symbol: "dollarsign.circle"; tint: Theme.hvWarning; value: usage.costText }
                Figure { objectName: "agentsFigure"; label: "Agents"; symbol: "cpu"; tint: Theme.hvSuccess; value: usage.agentsText }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                HVGlassCard {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.alignment: Qt.AlignTop
                    implicitHeight: agentColumn.implicitHeight + 32
                    ColumnLayout {
                        id: agentColumn
                        anchors.fill: parent
                        anchors.margins: 16
                        spacing: 10
                        CardTitle { text: "Agent Types" }
                        BarList {
                            objectName: "agentChart"
                            visible: usage.agentRows.length > 0
                            Layout.fillWidth: true
                            Layout.preferredHeight: chartHeight
                            rows: usage.agentRows
                            chartHeight: usage.agentChartHeight
                            barColor: function(row) { return root.paletteColor(row.color) }
                        }
                        EmptyNote {
                            objectName: "noAgents"
                            visible: usage.agentRows.length === 0
                            Layout.fillWidth: true
                            Layout.preferredHeight: 180
                            text: "No agent data"
                        }
                    }
                }
                HVGlassCard {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.alignment: Qt.AlignTop
                    implicitHeight: activityColumn.implicitHeight + 32
                    ColumnLayout {
                        id: activityColumn
                        anchors.fill: parent
                        anchors.margins: 16
                        spacing: 10
                        CardTitle { text: "Activity (30 days)" }
                        HVChartView {
                            id: activityChart
                            objectName: "activityChart"
                            visible: usage.hasActivity
                            Layout.fillWidth: true
                            Layout.preferredHeight: 180
                            legendPosition: "none"
                            margins.bottom: 16
                            BarSeries {
                                id: activitySeries
                                barWidth: 0.7
                                axisX: BarCategoryAxis {
                                    categories: usage.activity.map(p => p.label)
                                    labelsVisible: false
                                    gridVisible: false
                                    lineVisible: false
                                }
                                axisY: HVValueAxis {
                                    min: 0
                                    max: Math.max(1, usage.activityMax)
                                    tickCount: Math.min(5, Math.max(2, usage.activityMax + 1))
                                    labelFormat: "%d"
                                }
                                BarSet {
                                    label: "Sessions"
                                    values: usage.activity.map(p => p.sessions)
                                    color: Theme.alpha(Theme.hvPrimary, 0.8)
                                    borderColor: Theme.alpha(Theme.hvPrimary, 0.8)
                                    borderWidth: 0
                                }
                            }
                            // A date under every seventh day, with its grid line.
                            Repeater {
                                model: usage.activity.length
                                Item {
                                    required property int index
                                    readonly property real step: activityChart.plotArea.width / Math.max(1, usage.activity.length)
                                    visible: index % 7 === 0
                                    x: activityChart.plotArea.x + step * index
                                    y: activityChart.plotArea.y
                                    width: 1
                                    height: activityChart.plotArea.height
                                    Rectangle { width: 0.5; height: parent.height; color: ChartTheme.gridColor }
                                    Text {
                                        y: parent.height + 3
                                        text: usage.activity[parent.index] ? usage.activity[parent.index].label : ""
                                        font: Theme.font(9)
                                        color: ChartTheme.labelColor
                                    }
                                }
                            }
                        }
                        EmptyNote {
                            objectName: "noActivity"
                            visible: !usage.hasActivity
                            Layout.fillWidth: true
                            Layout.preferredHeight: 180
                            text: "No recent activity"
                        }
                    }
                }
            }

            HVGlassCard {
                Layout.fillWidth: true
                Layout.bottomMargin: 16
                implicitHeight: toolColumn.implicitHeight + 32
                ColumnLayout {
                    id: toolColumn
                    anchors.fill: parent
                    anchors.margins: 16
                    spacing: 10
                    CardTitle { text: "Top Tools" }
                    BarList {
                        objectName: "toolChart"
                        visible: usage.toolRows.length > 0
                        Layout.fillWidth: true
                        Layout.preferredHeight: chartHeight
                        rows: usage.toolRows
                        chartHeight: usage.toolChartHeight
                        barColor: function(row) { return Theme.alpha(Theme.hvSecondary, 0.8) }
                    }
                    EmptyNote {
                        objectName: "noTools"
                        visible: usage.toolRows.length === 0
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignLeft
                        text: "No tool usage data"
                    }
                }
            }
        }
    }
}
