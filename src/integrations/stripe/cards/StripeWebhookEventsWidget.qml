import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Stripe.Cards

// "Events": the account's events, 25 to a page, each with its icon, type and age.
StripeEmptyStateFrame {
    id: root
    property var connectionId: null
    property bool readOnly: false
    property StripeWebhookEventsModel model: StripeWebhookEventsModel {}

    function colourOf(name) { return name === "secondary" ? Theme.secondaryLabel : Theme[name] }

    gate: model
    symbol: "bolt.fill"
    title: "Events"
    headline: true
    keepsHeaderColours: true
    notConnectedSubtitle: "Connect Stripe to view webhook events"
    implicitWidth: 420
    minimumHeight: 240
    accessory: Component {
        HVIconButton {
            objectName: "refresh"
            symbol: "arrow.clockwise"
            symbolColor: Theme.hvPrimary
            enabled: !root.model.isLoading
            onActivated: root.model.refresh()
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
        objectName: "empty"
        visible: !root.model.isLoading && !root.model.hasEvents
        Layout.fillWidth: true
        spacing: 8
        HVEmptyState {
            Layout.fillWidth: true
            iconName: "bolt.fill"
            title: "No Events"
            subtitle: "Stripe events will appear here as they occur"
        }
        HVButton {
            Layout.alignment: Qt.AlignHCenter
            title: "Refresh"
            iconName: "arrow.clockwise"
            variant: "secondary"
            onActivated: root.model.refresh()
        }
    }
    ColumnLayout {
        objectName: "rows"
        visible: root.model.hasEvents
        Layout.fillWidth: true
        spacing: 4
        Repeater {
            model: root.model.rows
            delegate: RowLayout {
                required property var modelData
                objectName: "row"
                Layout.fillWidth: true
                Layout.topMargin: 2
                Layout.bottomMargin: 2
                spacing: 8
                HVIcon {
                    objectName: "icon"
                    Layout.preferredWidth: 16
                    name: modelData.icon
                    size: 12
                    color: root.colourOf(modelData.tone)
                }
                Text {
                    objectName: "type"
                    Layout.fillWidth: true
                    text: modelData.type
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.family: Theme.monoFamily
                    font.pixelSize: 11
                    color: Theme.label
                }
                Rectangle { width: 6; height: 6; radius: 3; color: root.colourOf(modelData.tone) }
                Text { text: modelData.age; font: Theme.font(11); color: Theme.secondaryLabel }
            }
        }
    }
    Rectangle {
        visible: root.model.hasEvents && root.model.totalPages >= 2
        Layout.fillWidth: true
        implicitHeight: 1
        color: Theme.alpha(Theme.label, 0.1)
    }
    RowLayout {
        objectName: "pageBar"
        visible: root.model.hasEvents && root.model.totalPages >= 2
        Layout.fillWidth: true
        Text { objectName: "pageText"; text: root.model.pageText; font: Theme.font(11); color: Theme.secondaryLabel }
        Item { Layout.fillWidth: true }
        HVIconButton {
            objectName: "previous"
            symbol: "chevron.left"
            symbolSize: 11
            symbolColor: root.model.currentPage >= 1 ? Theme.hvPrimary : Theme.alpha(Theme.secondaryLabel, 0.3)
            enabled: root.model.currentPage >= 1
            onActivated: root.model.previousPage()
        }
        HVIconButton {
            objectName: "next"
            symbol: "chevron.right"
            symbolSize: 11
            symbolColor: root.model.currentPage < root.model.totalPages - 1 ? Theme.hvPrimary : Theme.alpha(Theme.secondaryLabel, 0.3)
            enabled: root.model.currentPage < root.model.totalPages - 1
            onActivated: root.model.nextPage()
        }
    }
}
