import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Sentry.Cards

// The transactions of the last 24 hours: events, p50, p95 and failure rate.
SentryWidgetFrame {
    id: widget
    property var connectionId
    model: cardModel
    symbol: "gauge.with.dots.needle.67percent"
    connectedSymbolColor: Theme.hvPrimary
    title: "Performance"
    overlaySymbol: "gauge.with.dots.needle.67percent"
    notConnectedSymbol: "gauge.with.dots.needle.67percent"
    notConnectedSubtitle: "Connect Sentry to monitor transaction performance"

    SentryCardModel {
        id: cardModel
        component: "sentry-performance-widget"
        active: widget.visible
    }

    headerItems: HVIconButton {
        objectName: "refresh"
        visible: cardModel.connected
        symbol: "arrow.clockwise"
        symbolSize: 11
        symbolColor: Theme.secondaryLabel
        onActivated: cardModel.refreshPerformance()
    }

    HVLoadingState {
        objectName: "loading"
        Layout.fillWidth: true
        Layout.margins: 16
        visible: cardModel.isLoadingPerformance && cardModel.perfRowCount === 0
        rows: 4
    }
    HVEmptyState {
        objectName: "empty"
        Layout.fillWidth: true
        Layout.margins: 16
        visible: !cardModel.isLoadingPerformance && cardModel.perfRowCount === 0
        iconName: "gauge.with.dots.needle.67percent"
        title: "No Transaction Data"
        subtitle: "No performance data available for this project"
    }
    ColumnLayout {
        objectName: "table"
        Layout.fillWidth: true
        Layout.fillHeight: true
        visible: cardModel.perfRowCount > 0
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            Layout.topMargin: 4
            Layout.bottomMargin: 4
            spacing: 6
            component Heading: Text { font: Theme.font(10, Font.Medium); color: Theme.tertiaryLabel; horizontalAlignment: Text.AlignRight }
            Heading { Layout.fillWidth: true; text: "Transaction"; horizontalAlignment: Text.AlignLeft }
            Heading { Layout.preferredWidth: 50; text: "Count" }
            Heading { Layout.preferredWidth: 54; text: "p50" }
            Heading { Layout.preferredWidth: 54; text: "p95" }
            Heading { Layout.preferredWidth: 40; text: "Fail%" }
        }
        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.alpha(Theme.label, 0.08) }
        ListView {
            id: list
            objectName: "list"
            Layout.fillWidth: true
            Layout.fillHeight: true
            implicitHeight: Math.min(contentHeight, 360)
            clip: true
            bottomMargin: 12
            model: cardModel.perfRows
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
            delegate: Column {
                required property var modelData
                width: list.width
                SentryPerfRowView {
                    objectName: "row"
                    x: 12
                    width: parent.width - 24
                    height: implicitHeight + 12
                    perf: modelData
                }
                Rectangle {
                    objectName: "divider"
                    visible: !modelData.last
                    width: parent.width
                    height: 1
                    color: Theme.alpha(Theme.label, 0.06)
                }
            }
        }
    }
    Item { Layout.fillHeight: true; visible: !list.visible || cardModel.perfRowCount === 0 }
}
