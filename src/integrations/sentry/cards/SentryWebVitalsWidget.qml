import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Sentry.Cards

// The page loads rated by their median duration: counts per rating and up to eight rows.
SentryWidgetFrame {
    id: widget
    property var connectionId
    model: cardModel
    symbol: "speedometer"
    connectedSymbolColor: Theme.hvPrimary
    title: "Web Vitals"
    overlaySymbol: "speedometer"
    notConnectedSymbol: "speedometer"
    notConnectedSubtitle: "Connect Sentry to view web vitals"

    SentryCardModel {
        id: cardModel
        component: "sentry-web-vitals-widget"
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
        visible: !(cardModel.isLoadingPerformance && cardModel.perfRowCount === 0) && cardModel.vitalsRows.length === 0
        iconName: "speedometer"
        title: "No Performance Data"
        subtitle: "No transaction performance data available"
    }
    ColumnLayout {
        objectName: "vitals"
        Layout.fillWidth: true
        Layout.fillHeight: true
        visible: !(cardModel.isLoadingPerformance && cardModel.perfRowCount === 0) && cardModel.vitalsRows.length > 0
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            Layout.topMargin: 8
            Layout.bottomMargin: 8
            spacing: 16
            Repeater {
                model: cardModel.vitalsPills
                delegate: SentryVitalScorePill {
                    required property var modelData
                    objectName: "pill"
                    label: modelData.label
                    count: modelData.count
                    tone: modelData.tone
                }
            }
            Item { Layout.fillWidth: true }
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
            model: cardModel.vitalsRows
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
            delegate: Column {
                required property var modelData
                width: list.width
                SentryVitalsRow {
                    objectName: "row"
                    x: 12
                    width: parent.width - 24
                    height: implicitHeight + 12
                    vitals: modelData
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
    Item { Layout.fillHeight: true; visible: cardModel.vitalsRows.length === 0 }
}
