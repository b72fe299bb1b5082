import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Sentry.Cards

// The frame of the Sentry widgets: a header over a divider, then the body
// while connected or the own not-connected texts, and over all of it the
// large not-connected overlay while Sentry is not connected.
Item {
    id: frame
    required property SentryCardModel model
    property string symbol
    property string title
    property color connectedSymbolColor: Theme.hvDanger
    property string overlaySymbol
    property string notConnectedSymbol
    property string notConnectedSubtitle
    // Items right after the title, at the header's trailing end, and between
    // the header and its divider.
    property alias titleItems: accessory.data
    property alias headerItems: tail.data
    property alias underHeader: between.data
    property real headerBottomPadding: 12
    default property alias body: content.data
    implicitWidth: 380
    implicitHeight: Math.max(240, column.implicitHeight)

    HVGlassCard { anchors.fill: parent }
    ColumnLayout {
        id: column
        anchors.fill: parent
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            Layout.topMargin: 12
            Layout.bottomMargin: frame.headerBottomPadding
            spacing: 4
            HVIcon {
                objectName: "headerSymbol"
                name: frame.symbol
                size: 14
                color: frame.model.connected ? frame.connectedSymbolColor : Theme.secondaryLabel
            }
            Text {
                objectName: "headerTitle"
                text: frame.title
                font: Theme.font(14, Font.DemiBold)
                color: frame.model.connected ? Theme.label : Theme.secondaryLabel
            }
            RowLayout { id: accessory; spacing: 4 }
            Item { Layout.fillWidth: true }
            RowLayout { id: tail; spacing: 6 }
        }
        ColumnLayout { id: between; Layout.fillWidth: true; spacing: 0 }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Theme.alpha(Theme.label, 0.12)
        }
        // The overlay centres its prompt on the whole widget: the empty state
        // sits above the middle and the button below it, so it covers neither.
        Item {
            id: notConnectedArea
            objectName: "notConnected"
            Layout.fillWidth: true
            Layout.fillHeight: true
            readonly property real promptGap: 76
            readonly property real middle: frame.height / 2 - y
            implicitWidth: notConnectedState.implicitWidth + 32
            implicitHeight: 2 * Math.max(notConnectedState.implicitHeight, connectButton.implicitHeight) + promptGap + 32
            visible: !frame.model.connected
            HVEmptyState {
                id: notConnectedState
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.margins: 16
                y: Math.max(16, parent.middle - parent.promptGap / 2 - height)
                iconName: frame.notConnectedSymbol
                title: "Sentry Not Connected"
                subtitle: frame.notConnectedSubtitle
            }
            HVButton {
                id: connectButton
                objectName: "connectSentry"
                anchors.horizontalCenter: parent.horizontalCenter
                y: notConnectedState.y + notConnectedState.height + parent.promptGap
                title: "Connect Sentry"
                iconName: "link"
                variant: "secondary"
                onActivated: frame.model.connectSentry()
            }
        }
        ColumnLayout {
            id: content
            objectName: "body"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: frame.model.connected
            spacing: 0
        }
    }
    NotConnectedOverlay {
        objectName: "frameOverlay"
        anchors.fill: parent
        visible: !frame.model.connected
        integrationName: "Sentry"
        icon: frame.overlaySymbol
        size: "large"
    }
}
