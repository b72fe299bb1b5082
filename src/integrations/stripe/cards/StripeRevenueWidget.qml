import QtQuick
import QtQuick.Layouts
import QtCharts
import Pellory.Design
import Pellory.Charts
import Pellory.Integrations.Stripe.Cards

// "Revenue": six figures of the account and the net revenue of each of the
// last 30 days, with a mark every week.
StripeEmptyStateFrame {
    id: root
    property var connectionId: null
    property bool readOnly: false
    property StripeRevenueWidgetModel model: StripeRevenueWidgetModel {}

    gate: model
    symbol: "chart.line.uptrend.xyaxis"
    title: "Revenue"
    headline: true
    keepsHeaderColours: true
    notConnectedSubtitle: "Connect Stripe to view revenue trends and breakdown"
    implicitWidth: 520
    minimumHeight: 240
    accessory: Component {
        Text {
            objectName: "syncText"
            visible: text.length > 0
            text: root.model.syncText
            font: Theme.hvCaption
            color: Theme.tertiaryLabel
        }
    }
    Component.onCompleted: model.appear()

    HVLoadingState {
        objectName: "loading"
        visible: root.model.isLoading
        Layout.fillWidth: true
        rows: 4
    }
    ColumnLayout {
        objectName: "loaded"
        visible: !root.model.isLoading
        Layout.fillWidth: true
        spacing: 12
        Repeater {
            model: 2
            delegate: RowLayout {
                id: tileRow
                required property int index
                Layout.fillWidth: true
                spacing: 16
                Repeater {
                    model: root.model.tiles.slice(tileRow.index * 3, tileRow.index * 3 + 3)
                    delegate: Rectangle {
                        required property var modelData
                        objectName: "tile"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 10
                        implicitHeight: tile.implicitHeight + 16
                        radius: 8
                        color: Theme.alpha(Theme.secondaryLabel, 0.07)
                        ColumnLayout {
                            id: tile
                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.top: parent.top
                            anchors.margins: 8
                            spacing: 2
                            Text {
                                objectName: "tileValue"
                                text: modelData.value
                                font: Theme.font(18, Font.Bold)
                                color: Theme.label
                            }
                            Text { objectName: "tileLabel"; text: modelData.label; font: Theme.hvCaption; color: Theme.secondaryLabel }
                        }
                    }
                }
            }
        }
        HVChartView {
            id: chart
            objectName: "chart"
            visible: root.model.hasChart
            Layout.fillWidth: true
            Layout.preferredHeight: 160
            legendPosition: "none"

            // Marks sit where the model says, so the axes name them one by one.
            function refill() {
                areaTop.clear()
                for (const point of root.model.curve)
                    areaTop.append(point.x, point.y)
                for (const label of days.categoriesLabels)
                    days.remove(label)
                for (const tick of root.model.xTicks)
                    days.append(tick.label, tick.value)
                for (const label of dollars.categoriesLabels)
                    dollars.remove(label)
                for (const tick of root.model.yTicks)
                    dollars.append(tick.label, tick.value)
            }
            Component.onCompleted: refill()
            Connections {
                target: root.model
                function onChanged() { chart.refill() }
            }

            CategoryAxis {
                id: days
                min: root.model.xMin
                max: root.model.xMax
                startValue: root.model.xMin
                labelsPosition: CategoryAxis.AxisLabelsPositionOnValue
                labelsFont: ChartTheme.valueLabelFont
                labelsColor: ChartTheme.labelColor
                gridLineColor: ChartTheme.gridColor
                lineVisible: false
            }
            CategoryAxis {
                id: dollars
                min: root.model.yMin
                max: root.model.yMax
                startValue: root.model.yMin
                labelsPosition: CategoryAxis.AxisLabelsPositionOnValue
                labelsFont: Theme.font(9)
                labelsColor: ChartTheme.labelColor
                gridLineColor: ChartTheme.gridColor
                lineVisible: false
            }
            AreaSeries {
                axisX: days
                axisY: dollars
                borderWidth: 0
                borderColor: "transparent"
                color: Theme.alpha(Theme.hvPrimary, 0.15)
                upperSeries: LineSeries { id: areaTop }
            }
            HVLineSeries {
                objectName: "line"
                axisX: days
                axisY: dollars
                lineColor: Theme.hvPrimary
                lineWidth: 2
                points: root.model.curve
            }
        }
    }
}
