import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Render

// Every Render service as a row, with counts by type, the number of services
// and a refresh button.
ColumnLayout {
    id: widget
    property var connectionId
    readonly property string mode: !Render.connected ? "notConnected"
        : Render.serviceCount === 0 && Render.isLoadingServices ? "loading"
        : Render.serviceCount === 0 ? "empty" : "list"
    spacing: 12

    RenderLoad { kind: "services" }

    RowLayout {
        Layout.fillWidth: true
        HVIcon { name: "server.rack"; size: 15; color: Render.teal }
        Text {
            text: "Render Services"
            font: Theme.hvHeadline
            color: Theme.label
        }
        Item { Layout.fillWidth: true }
        HVSpinner {
            visible: Render.connected && Render.isLoadingServices
            Layout.preferredWidth: 12; Layout.preferredHeight: 12
        }
        HVIconButton {
            objectName: "refresh"
            visible: Render.connected && !Render.isLoadingServices
            symbol: "arrow.clockwise"; symbolSize: 11; symbolColor: Theme.secondaryLabel
            onClicked: Render.refreshServices()
        }
        Text {
            objectName: "serviceCount"
            visible: Render.connected
            text: String(Render.serviceCount)
            font: Theme.hvCaption
            color: Theme.secondaryLabel
        }
    }

    ColumnLayout {
        visible: widget.mode === "notConnected"
        Layout.fillWidth: true
        spacing: 8
        HVEmptyState {
            Layout.fillWidth: true
            iconName: "cloud.fill"
            title: "Render Not Connected"
            subtitle: "Connect your Render account to view services"
        }
        HVButton {
            objectName: "connectRender"
            Layout.alignment: Qt.AlignHCenter
            title: "Connect Render"; iconName: "cloud.fill"; variant: "primary"
            onActivated: Render.connectRender()
        }
    }
    HVLoadingState { visible: widget.mode === "loading"; Layout.fillWidth: true; rows: 4 }
    ColumnLayout {
        visible: widget.mode === "empty"
        Layout.fillWidth: true
        spacing: 8
        HVEmptyState {
            Layout.fillWidth: true
            iconName: "server.rack"
            title: "No Services"
            subtitle: "No services found in your Render account"
        }
        HVButton {
            Layout.alignment: Qt.AlignHCenter
            title: "Refresh"; iconName: "arrow.clockwise"; variant: "secondary"
            onActivated: Render.refreshServices()
        }
    }
    Row {
        visible: widget.mode === "list"
        spacing: 8
        Repeater {
            model: widget.mode === "list" ? Render.chips : []
            RenderTypeChip { required property var modelData; icon: modelData.icon; label: modelData.label; count: modelData.count }
        }
    }
    HVDivider { visible: widget.mode === "list"; Layout.fillWidth: true }
    ListView {
        objectName: "serviceList"
        visible: widget.mode === "list"
        Layout.fillWidth: true
        Layout.fillHeight: true
        clip: true
        spacing: 4
        model: widget.mode === "list" ? Render.serviceRows : []
        delegate: RenderServiceRow { required property var modelData; width: ListView.view.width; service: modelData }
    }
    Item { visible: widget.mode !== "list"; Layout.fillHeight: true }
}
