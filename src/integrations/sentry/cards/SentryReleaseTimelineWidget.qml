import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Sentry.Cards

// The ten latest releases on a vertical rail, the first marked "latest".
SentryWidgetFrame {
    id: widget
    property var connectionId
    model: cardModel
    symbol: "timeline.selection"
    connectedSymbolColor: Theme.hvPrimary
    title: "Release Timeline"
    overlaySymbol: "timeline.selection"
    notConnectedSymbol: "shippingbox"
    notConnectedSubtitle: "Connect Sentry to view release history"

    SentryCardModel {
        id: cardModel
        component: "sentry-release-timeline-widget"
        active: widget.visible
    }

    headerItems: HVIconButton {
        objectName: "refresh"
        visible: cardModel.connected
        symbol: "arrow.clockwise"
        symbolSize: 11
        symbolColor: Theme.secondaryLabel
        onActivated: cardModel.refreshReleases()
    }

    HVLoadingState {
        objectName: "loading"
        Layout.fillWidth: true
        Layout.margins: 16
        visible: cardModel.isLoadingReleases && cardModel.releaseCount === 0
        rows: 4
    }
    HVEmptyState {
        objectName: "empty"
        Layout.fillWidth: true
        Layout.margins: 16
        visible: !cardModel.isLoadingReleases && cardModel.releaseCount === 0
        iconName: "shippingbox"
        title: "No Releases"
        subtitle: "No releases found for this project"
    }
    ListView {
        id: list
        objectName: "list"
        Layout.fillWidth: true
        Layout.fillHeight: true
        implicitHeight: Math.min(contentHeight, 420)
        visible: cardModel.releaseCount > 0
        clip: true
        bottomMargin: 12
        model: cardModel.timelineRows
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
        delegate: Column {
            required property var modelData
            width: list.width
            SentryReleaseTimelineRow {
                objectName: "row"
                width: parent.width
                release: modelData
            }
            Rectangle {
                objectName: "divider"
                visible: !modelData.last
                width: parent.width
                height: 1
                color: Theme.alpha(Theme.label, 0.08)
            }
        }
    }
    Item { Layout.fillHeight: true; visible: !list.visible }
}
