import QtQuick
import QtQuick.Layouts
import QtQuick.Shapes
import QtCharts
import Pellory.Charts
import Pellory.Design
import Pellory.Integrations.Stripe.Screen
import "StripeScreenTones.js" as Tones

// The account at a glance: headline figures, 30 days of net revenue, the
// subscription health score with its risk counters, and the balances.
ColumnLayout {
    id: tab
    required property StripeDetailModel detail
    spacing: 16

    component Headline: RevenueStatCard {
        property int index
        readonly property var figure: tab.detail ? tab.detail.headlineCards[index] : ({})
        Layout.fillWidth: true
        Layout.minimumWidth: 10
        Layout.preferredWidth: 1
        label: figure.label ?? ""
        value: figure.value ?? ""
        icon: figure.icon ?? ""
        color: figure.tone === "hvSecondary" ? Theme.hvSecondary : Tones.color(Theme, figure.tone ?? "")
    }
    component Counter: SmallStatCard {
        property int index
        readonly property var figure: tab.detail ? tab.detail.riskCounters[index] : ({})
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        label: figure.label ?? ""
        value: figure.value ?? ""
        icon: figure.icon ?? ""
        color: Tones.color(Theme, figure.tone ?? "")
    }
    component Balance: Item {
        property int index
        readonly property var figure: tab.detail ? tab.detail.balanceCards[index] : ({})
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        implicitHeight: balanceColumn.implicitHeight + 24
        HVGlassCard { anchors.fill: parent }
        ColumnLayout {
            id: balanceColumn
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.margins: 12
            spacing: 4
            Text { text: parent.parent.figure.label ?? ""; font: Theme.hvCaption; color: Theme.secondaryLabel }
            Text {
                objectName: "balanceValue"
                text: parent.parent.figure.value ?? ""
                font: Theme.font(20, Font.Bold)
                color: Tones.color(Theme, parent.parent.figure.tone ?? "")
            }
        }
    }

    RowLayout {
        objectName: "headlines"
        Layout.fillWidth: true
        spacing: 12
        Headline { index: 0 }
        Headline { index: 1 }
        Headline { index: 2 }
        Headline { index: 3 }
    }

    Item {
        objectName: "revenue"
        Layout.fillWidth: true
        implicitHeight: revenueColumn.implicitHeight + 32
        HVGlassCard { anchors.fill: parent }
        ColumnLayout {
            id: revenueColumn
            anchors.fill: parent
            anchors.margins: 16
            spacing: 8
            HVSectionHeader { Layout.fillWidth: true; title: "Revenue"; subtitle: "Last 30 Days" }
            Item {
                Layout.fillWidth: true
                implicitHeight: 160
                visible: tab.detail.revenuePoints.length === 0
                Text {
                    objectName: "noRevenue"
                    anchors.centerIn: parent
                    text: "No revenue data yet"
                    font: Theme.hvCaption
                    color: Theme.tertiaryLabel
                }
            }
            HVChartView {
                id: chart
                objectName: "revenueChart"
                Layout.fillWidth: true
                implicitHeight: 160
                visible: tab.detail.revenuePoints.length > 0
                legendPosition: "none"
                readonly property var points: tab.detail ? tab.detail.revenuePoints : []
                readonly property real low: {
                    let least = 0
                    for (const p of points) least = Math.min(least, p.y)
                    return least
                }
                // Four whole-dollar steps from low to high, so the "$%.0f" labels
                // never repeat (an all-zero series once read "$0 $0 $0 $1 $1").
                readonly property real high: {
                    let most = 0
                    for (const p of points) most = Math.max(most, p.y)
                    return low + Math.max(4, Math.ceil((most * 1.1 - low) / 4) * 4)
                }
                function refill() {
                    areaTop.clear()
                    for (const point of ChartKit.sample(points, "catmullRom", 12))
                        areaTop.append(point.x, point.y)
                }
                onPointsChanged: refill()
                Component.onCompleted: refill()
                DateTimeAxis {
                    id: days
                    min: new Date(chart.points.length > 0 ? chart.points[0].x : 0)
                    max: new Date(chart.points.length > 1 ? chart.points[chart.points.length - 1].x : 86400000)
                    format: "MMM d"
                    tickCount: Math.max(2, Math.floor((chart.points.length - 1) / 7) + 1)
                    labelsFont: Theme.hvCaption
                    labelsColor: Theme.secondaryLabel
                    gridLineColor: Theme.alpha(Theme.label, 0.06)
                    lineVisible: false
                }
                HVValueAxis {
                    id: dollars
                    min: chart.low
                    max: chart.high
                    labelFormat: "$%.0f"
                    truncateLabels: false
                    labelsFont: Theme.hvCaption
                }
                AreaSeries {
                    axisX: days
                    axisY: dollars
                    borderWidth: 0
                    borderColor: "transparent"
                    color: Theme.alpha(Theme.hvPrimary, 0.2)
                    upperSeries: LineSeries { id: areaTop }
                }
                HVLineSeries {
                    axisX: days
                    axisY: dollars
                    interpolation: "catmullRom"
                    lineColor: Theme.hvPrimary
                    lineWidth: 2
                    points: chart.points
                }
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 16
        Item {
            id: healthCard
            objectName: "health"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignTop
            implicitHeight: healthColumn.implicitHeight + 24
            readonly property color tone: Tones.color(Theme, tab.detail.healthTone)
            HVGlassCard { anchors.fill: parent }
            ColumnLayout {
                id: healthColumn
                anchors.centerIn: parent
                spacing: 8
                Item {
                    Layout.alignment: Qt.AlignHCenter
                    implicitWidth: 100
                    implicitHeight: 100
                    Shape {
                        anchors.fill: parent
                        antialiasing: true
                        layer.enabled: true
                        layer.samples: 4
                        ShapePath {
                            strokeColor: Theme.alpha(Theme.label, 0.1)
                            strokeWidth: 8
                            fillColor: "transparent"
                            capStyle: ShapePath.FlatCap
                            PathAngleArc { centerX: 50; centerY: 50; radiusX: 46; radiusY: 46; startAngle: 0; sweepAngle: 360 }
                        }
                        ShapePath {
                            strokeColor: tab.detail.healthScore > 0 ? healthCard.tone : "transparent"
                            strokeWidth: 8
                            fillColor: "transparent"
                            capStyle: ShapePath.RoundCap
                            PathAngleArc {
                                centerX: 50; centerY: 50; radiusX: 46; radiusY: 46
                                startAngle: -90
                                sweepAngle: 360 * Math.max(0, Math.min(1, tab.detail.healthScore / 100))
                            }
                        }
                    }
                    Column {
                        anchors.centerIn: parent
                        spacing: 2
                        Text {
                            objectName: "healthScore"
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: String(tab.detail.healthScore)
                            font: Theme.font(28, Font.Bold)
                            color: Theme.label
                        }
                        Text {
                            objectName: "healthLabel"
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: tab.detail.healthLabel
                            font: Theme.hvCaption
                            color: Theme.secondaryLabel
                        }
                    }
                }
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: "Health Score"
                    font: Theme.hvCaption
                    color: Theme.secondaryLabel
                }
            }
        }
        ColumnLayout {
            objectName: "counters"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            spacing: 12
            RowLayout {
                spacing: 12
                Counter { index: 0 }
                Counter { index: 1 }
            }
            RowLayout {
                spacing: 12
                Counter { index: 2 }
                Counter { index: 3 }
            }
        }
    }

    RowLayout {
        objectName: "balances"
        Layout.fillWidth: true
        spacing: 16
        Balance { index: 0 }
        Balance { index: 1 }
        Balance { index: 2 }
    }
}
