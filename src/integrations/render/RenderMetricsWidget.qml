import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Render

// CPU and memory of one web service over the last six hours, with a picker
// of the first three web services.
ColumnLayout {
    id: widget
    property var connectionId
    property string selectedServiceId: ""
    readonly property string mode: !Render.connected ? "notConnected"
        : !Render.hasWebServices && Render.isLoadingServices ? "loading"
        : !Render.hasWebServices ? "empty"
        : selectedServiceId === "" ? "select"
        : Render.isLoadingMetrics ? "loadingMetrics" : "charts"
    spacing: 12

    function choose(id) {
        selectedServiceId = id
        Render.loadMetrics(id)
    }

    RenderLoad { kind: "services" }
    Connections {
        target: Render
        function onServicesChanged() {
            if (widget.selectedServiceId !== "")
                return
            const first = Render.firstWebServiceId()
            if (first !== "")
                widget.choose(first)
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 4
        HVIcon { name: "chart.xyaxis.line"; size: 15; color: Render.teal }
        Text { text: "Metrics"; font: Theme.hvHeadline; color: Theme.label }
        Item { Layout.fillWidth: true }
        HVSpinner { visible: Render.isLoadingMetrics; Layout.preferredWidth: 12; Layout.preferredHeight: 12 }
    }
    HVEmptyState {
        visible: widget.mode === "notConnected"
        Layout.fillWidth: true
        iconName: "chart.xyaxis.line"; title: "Not Connected"; subtitle: "Connect Render to view metrics"
    }
    HVButton {
        visible: widget.mode === "notConnected"
        Layout.alignment: Qt.AlignHCenter
        title: "Connect Render"; iconName: "cloud.fill"; variant: "primary"
        onActivated: Render.connectRender()
    }
    HVLoadingState { visible: widget.mode === "loading" || widget.mode === "loadingMetrics"; Layout.fillWidth: true; rows: 4 }
    HVEmptyState {
        visible: widget.mode === "empty"
        Layout.fillWidth: true
        iconName: "chart.xyaxis.line"; title: "No Web Services"; subtitle: "Metrics are available for web services"
    }
    Flickable {
        visible: widget.mode === "select" || widget.mode === "loadingMetrics" || widget.mode === "charts"
        Layout.fillWidth: true
        Layout.preferredHeight: picker.implicitHeight
        contentWidth: picker.implicitWidth
        flickableDirection: Flickable.HorizontalFlick
        clip: true
        Row {
            id: picker
            spacing: 4
            Repeater {
                model: Render.pickerServices
                Rectangle {
                    required property var modelData
                    readonly property bool selected: widget.selectedServiceId === modelData.id
                    objectName: "chip_" + modelData.id
                    width: chipText.implicitWidth + 20
                    height: chipText.implicitHeight + 8
                    radius: height / 2
                    color: selected ? Theme.alpha(Render.teal, 0.15) : Theme.alpha(Theme.secondaryLabel, 0.08)
                    Text {
                        id: chipText
                        anchors.centerIn: parent
                        text: parent.modelData.name
                        textFormat: Text.PlainText
                        font: Theme.font(11, Font.Medium)
                        color: parent.selected ? Render.teal : Theme.secondaryLabel
                    }
                    MouseArea { anchors.fill: parent; onClicked: widget.choose(parent.modelData.id) }
                }
            }
        }
    }
    HVEmptyState {
        visible: widget.mode === "select"
        Layout.fillWidth: true
        iconName: "arrow.up.left"; title: "Select a Service"; subtitle: "Choose a service above to view its metrics"
    }
    ColumnLayout {
        visible: widget.mode === "charts"
        Layout.fillWidth: true
        spacing: 12
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            Text { text: "CPU Usage (%)"; font: Theme.hvCaption; color: Theme.secondaryLabel }
            RenderLineChart { objectName: "cpuChart"; Layout.fillWidth: true; Layout.preferredHeight: 80; series: Render.cpuPoints; color: Render.teal; yLabel: "%" }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            Text { text: "Memory (MB)"; font: Theme.hvCaption; color: Theme.secondaryLabel }
            RenderLineChart { objectName: "memoryChart"; Layout.fillWidth: true; Layout.preferredHeight: 80; series: Render.memoryPoints; color: Theme.hvPrimary; yLabel: "MB" }
        }
    }
    Item { Layout.fillHeight: true }
}
