import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Render

// The public addresses of the running Render services.
ColumnLayout {
    id: card
    property var connectionId
    readonly property var live: Render.liveServices
    readonly property string mode: !Render.connected ? "notConnected"
        : Render.serviceCount === 0 && Render.isLoadingServices ? "loading"
        : live.length > 0 ? "list" : "empty"
    spacing: 8

    RenderLoad { kind: "services" }

    RowLayout {
        Layout.fillWidth: true
        spacing: 4
        HVIcon { name: "network"; size: 13; color: Render.teal }
        Text { text: "Service URLs"; font: Theme.hvSubheadline; color: Theme.label }
        Item { Layout.fillWidth: true }
        Text {
            objectName: "liveCount"
            visible: card.mode === "list"
            text: card.live.length + " live"
            font: Theme.hvCaption
            color: Theme.hvSuccess
        }
    }
    HVEmptyState {
        visible: card.mode === "notConnected"
        Layout.fillWidth: true
        iconName: "network"; title: "Not Connected"; subtitle: "Connect Render to view service URLs"
    }
    HVLoadingState { visible: card.mode === "loading"; Layout.fillWidth: true; rows: 4 }
    HVEmptyState {
        visible: card.mode === "empty"
        Layout.fillWidth: true
        iconName: "network"; title: "No Live Services"; subtitle: "Live service URLs will appear here"
    }
    Column {
        visible: card.mode === "list"
        Layout.fillWidth: true
        Repeater {
            model: card.mode === "list" ? card.live : []
            Column {
                required property var modelData
                required property int index
                width: parent.width
                RenderServiceURLRow { width: parent.width; service: modelData }
                HVDivider { visible: index < card.live.length - 1; width: parent.width }
            }
        }
    }
    Item { Layout.fillHeight: true }
}
