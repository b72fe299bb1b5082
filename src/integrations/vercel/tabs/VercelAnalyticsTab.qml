import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtCharts
import Pellory.Design
import Pellory.Charts
import Pellory.Vercel

// One project's web analytics: Core Web Vitals over the chosen period against
// the period before, pageviews, and a chart of recent build times.
Rectangle {
    id: root
    color: Theme.hvBackground
    required property string connectionId
    required property VercelService service
    property VercelAnalyticsTabModel viewModel: VercelAnalyticsTabModel {
        connectionId: root.connectionId
        service: root.service
    }

    function toneColor(tone) {
        return tone === "success" ? Theme.hvSuccess : tone === "danger" ? Theme.hvDanger
             : tone === "warning" ? Theme.hvWarning : tone === "primary" ? Theme.hvPrimary : Theme.secondaryLabel
    }

    Component.onCompleted: viewModel.appear()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 12
            spacing: 8
            HVPopupChoice {
                objectName: "projectPicker"
                Layout.preferredWidth: 200
                model: ["Select Project"].concat(root.viewModel.projects.map(p => p.name))
                currentIndex: {
                    const list = root.viewModel.projects
                    for (let i = 0; i < list.length; ++i)
                        if (list[i].id === root.viewModel.selectedProjectId)
                            return i + 1
                    return 0
                }
                onActivated: function(index) {
                    root.viewModel.selectedProjectId = index === 0 ? "" : root.viewModel.projects[index - 1].id
                }
            }
            HVSegmentedPicker {
                objectName: "rangePicker"
                Layout.preferredWidth: 180
                options: root.viewModel.timeRanges.map(r => ({ label: r, value: r }))
                value: root.viewModel.timeRange
                onPicked: function(value) { root.viewModel.timeRange = value }
            }
            Item { Layout.fillWidth: true }
            HVSpinner { visible: root.viewModel.isLoading }
        }

        HVEmptyState {
            objectName: "selectProject"
            visible: root.viewModel.selectedProjectId === ""
            Layout.fillWidth: true
            Layout.fillHeight: true
            iconName: "chart.line.uptrend.xyaxis"
            title: "Select a Project"
            subtitle: "Choose a project to view analytics."
        }
        Item {
            objectName: "unavailable"
            visible: root.viewModel.selectedProjectId !== "" && root.viewModel.isUnavailable
            Layout.fillWidth: true
            Layout.fillHeight: true
            ColumnLayout {
                anchors.centerIn: parent
                width: Math.min(parent.width - 48, 420)
                spacing: 16
                HVIcon { Layout.alignment: Qt.AlignHCenter; name: "chart.line.uptrend.xyaxis"; size: 36; color: Theme.secondaryLabel }
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: "Web Analytics Not Available"
                    font: Theme.font(Theme.hvHeadline.pixelSize, Font.DemiBold)
                    color: Theme.label
                }
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.maximumWidth: 360
                    Layout.preferredWidth: 360
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: "Web Analytics requires the Vercel Pro plan or higher, and Web Analytics must be enabled for this project."
                    font: Theme.hvBody
                    color: Theme.secondaryLabel
                }
                HVButton {
                    objectName: "upgrade"
                    Layout.alignment: Qt.AlignHCenter
                    title: "Upgrade on Vercel"; iconName: "arrow.up.right.square"; variant: "primary"
                    onActivated: root.viewModel.openPricing()
                }
            }
        }
        HVLoadingState {
            visible: root.viewModel.selectedProjectId !== "" && !root.viewModel.isUnavailable && root.viewModel.showSkeleton
            Layout.fillWidth: true
            Layout.margins: 12
            rows: 4
        }
        ScrollView {
            id: panels
            visible: root.viewModel.selectedProjectId !== "" && !root.viewModel.isUnavailable && !root.viewModel.showSkeleton
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            ColumnLayout {
                x: 12
                width: panels.availableWidth - 24
                spacing: 16
                Item { Layout.preferredHeight: 0 }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 12
                    HVSectionHeader { Layout.fillWidth: true; title: "Core Web Vitals"; subtitle: root.viewModel.vitalsSubtitle }
                    HVEmptyState {
                        objectName: "noData"
                        visible: !root.viewModel.hasSummary
                        Layout.fillWidth: true
                        Layout.preferredHeight: 180
                        iconName: "chart.bar"
                        title: "No Data"
                        subtitle: "Analytics data not yet available for this period."
                    }
                    GridLayout {
                        objectName: "metricGrid"
                        visible: root.viewModel.hasSummary
                        Layout.fillWidth: true
                        columns: 3
                        rowSpacing: 8
                        columnSpacing: 8
                        Repeater {
                            model: root.viewModel.metrics
                            delegate: HVGlassCard {
                                id: cell
                                required property var modelData
                                Layout.fillWidth: true
                                Layout.minimumWidth: 10
                                cornerRadius: 8
                                implicitHeight: cellColumn.implicitHeight + 24
                                ColumnLayout {
                                    id: cellColumn
                                    anchors.fill: parent
                                    anchors.margins: 12
                                    spacing: 4
                                    RowLayout {
                                        Text { text: cell.modelData.label; font: Theme.hvCaption; color: Theme.secondaryLabel }
                                        Item { Layout.fillWidth: true }
                                        Rectangle {
                                            radius: height / 2
                                            color: Theme.alpha(root.toneColor(cell.modelData.tone), 0.15)
                                            implicitWidth: badge.implicitWidth + 10
                                            implicitHeight: badge.implicitHeight + 4
                                            Text {
                                                id: badge
                                                anchors.centerIn: parent
                                                text: cell.modelData.rating
                                                font: Theme.font(9, Font.DemiBold)
                                                color: root.toneColor(cell.modelData.tone)
                                            }
                                        }
                                    }
                                    Row {
                                        spacing: 2
                                        Text {
                                            id: valueText
                                            text: cell.modelData.value
                                            font: Theme.font(22, Font.Bold)
                                            color: cell.modelData.hasValue ? Theme.label : Theme.tertiaryLabel
                                        }
                                        Text {
                                            visible: cell.modelData.hasValue && cell.modelData.unit !== ""
                                            anchors.baseline: valueText.baseline
                                            text: cell.modelData.unit
                                            font: Theme.hvCaption
                                            color: Theme.secondaryLabel
                                        }
                                    }
                                    Row {
                                        visible: cell.modelData.hasChange
                                        spacing: 2
                                        HVIcon {
                                            name: cell.modelData.changeUp ? "arrow.up" : "arrow.down"
                                            size: 9
                                            color: root.toneColor(cell.modelData.changeTone || "")
                                        }
                                        Text {
                                            text: cell.modelData.changeText || ""
                                            font: Theme.font(10)
                                            color: root.toneColor(cell.modelData.changeTone || "")
                                        }
                                    }
                                }
                            }
                        }
                        HVGlassCard {
                            Layout.fillWidth: true
                            Layout.minimumWidth: 10
                            cornerRadius: 8
                            implicitHeight: pageviews.implicitHeight + 24
                            ColumnLayout {
                                id: pageviews
                                anchors.fill: parent
                                anchors.margins: 12
                                spacing: 4
                                Text { text: "Pageviews"; font: Theme.hvCaption; color: Theme.secondaryLabel }
                                Text {
                                    objectName: "pageviews"
                                    text: root.viewModel.pageviewsText
                                    font: Theme.font(22, Font.Bold)
                                    color: Theme.label
                                }
                                Text { text: "total"; font: Theme.hvCaption; color: Theme.tertiaryLabel }
                            }
                        }
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 12
                    HVSectionHeader { Layout.fillWidth: true; title: "Build Times"; subtitle: "Production deployment build durations" }
                    HVEmptyState {
                        objectName: "noBuildData"
                        visible: root.viewModel.buildChartPoints.length === 0
                        Layout.fillWidth: true
                        Layout.preferredHeight: 180
                        iconName: "timer"
                        title: "No Build Data"
                        subtitle: "Build time data will appear as deployments occur."
                    }
                    HVGlassCard {
                        visible: root.viewModel.buildChartPoints.length > 0
                        Layout.fillWidth: true
                        cornerRadius: 8
                        implicitHeight: 160 + 24
                        HVChartView {
                            id: chart
                            objectName: "buildChart"
                            anchors.fill: parent
                            anchors.margins: 12
                            legendPosition: "none"
                            DateTimeAxis {
                                id: xAxis
                                format: "MMM d"
                                tickCount: 5
                                min: new Date(root.viewModel.xMin)
                                max: new Date(root.viewModel.xMax)
                                labelsFont: ChartTheme.valueLabelFont
                                labelsColor: ChartTheme.labelColor
                                gridVisible: false
                                lineVisible: false
                            }
                            CategoryAxis {
                                id: yAxis
                                min: 0
                                max: root.viewModel.yMax
                                labelsPosition: CategoryAxis.AxisLabelsPositionOnValue
                                labelsFont: ChartTheme.valueLabelFont
                                labelsColor: ChartTheme.labelColor
                                gridLineColor: ChartTheme.gridColor
                                lineVisible: false
                            }
                            HVLineSeries {
                                id: line
                                axisX: xAxis
                                axisY: yAxis
                                points: root.viewModel.buildChartPoints
                                lineColor: Theme.hvPrimary
                            }
                            ScatterSeries {
                                id: dots
                                axisX: xAxis
                                axisY: yAxis
                                color: Theme.hvPrimary
                                borderColor: Theme.hvPrimary
                                markerSize: 7
                            }
                            function refill() {
                                for (const label of yAxis.categoriesLabels)
                                    yAxis.remove(label)
                                for (const tick of root.viewModel.yTicks)
                                    yAxis.append(tick.label === "" ? " " : tick.label, tick.value)
                                dots.clear()
                                for (const p of root.viewModel.buildChartPoints)
                                    dots.append(p.x, p.y)
                            }
                            Component.onCompleted: refill()
                            Connections {
                                target: root.viewModel
                                function onStateChanged() { chart.refill() }
                            }
                        }
                    }
                }
                Item { Layout.preferredHeight: 0 }
            }
        }
    }
}
