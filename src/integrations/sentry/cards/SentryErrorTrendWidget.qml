import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Sentry.Cards

// Error events per day over the last 14 days: total, busiest day, daily average and the curve.
SentryWidgetFrame {
    id: widget
    property var connectionId
    model: cardModel
    symbol: "chart.line.uptrend.xyaxis"
    title: "Error Trend"
    overlaySymbol: "chart.line.uptrend.xyaxis"
    notConnectedSymbol: "chart.line.uptrend.xyaxis"
    notConnectedSubtitle: "Connect Sentry to view error trends"

    SentryCardModel {
        id: cardModel
        component: "sentry-error-trend-widget"
        active: widget.visible
    }

    titleItems: Text {
        objectName: "period"
        visible: cardModel.connected && cardModel.trendPointCount > 0
        text: "\u2014 14 days"
        font: Theme.hvCaption
        color: Theme.secondaryLabel
    }
    headerItems: HVIconButton {
        objectName: "refresh"
        visible: cardModel.connected
        symbol: "arrow.clockwise"
        symbolSize: 11
        symbolColor: Theme.secondaryLabel
        onActivated: cardModel.refreshTrend()
    }

    HVLoadingState {
        objectName: "loading"
        Layout.fillWidth: true
        Layout.margins: 16
        visible: cardModel.isLoadingTrend && cardModel.trendPointCount === 0
        rows: 4
    }
    HVEmptyState {
        objectName: "empty"
        Layout.fillWidth: true
        Layout.margins: 16
        visible: !cardModel.isLoadingTrend && cardModel.trendPointCount === 0
        iconName: "chart.line.uptrend.xyaxis"
        title: "No Trend Data"
        subtitle: "No error trend data available for this period"
    }
    ColumnLayout {
        objectName: "figures"
        Layout.fillWidth: true
        visible: cardModel.trendPointCount > 0
        spacing: 8
        RowLayout {
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            Layout.topMargin: 8
            spacing: 16
            SentryTrendStat { objectName: "total"; label: "Total"; value: cardModel.trendTotalText; color: Theme.hvDanger }
            SentryTrendStat { objectName: "peak"; label: "Peak/Day"; value: cardModel.trendPeakText; color: Theme.hvWarning }
            SentryTrendStat { objectName: "average"; label: "Avg/Day"; value: cardModel.trendAverageText; color: Theme.secondaryLabel }
            Item { Layout.fillWidth: true }
        }
        SentryErrorTrendChart {
            objectName: "chart"
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            Layout.bottomMargin: 12
            implicitHeight: 120
            points: cardModel.trendPoints
            valueMarks: cardModel.trendValueMarks
            dayMarks: cardModel.trendDayMarks
        }
    }
    Item { Layout.fillHeight: true }
}
