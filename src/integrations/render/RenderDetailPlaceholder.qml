import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Render

// Placeholder host for the Render detail screen's rows, cards and chart
// sections over the real client, until the detail screen itself arrives; it
// shows each kind of row once per tab and is not the screen's layout.
Rectangle {
    id: host
    property string selectedTab: "Overview"
    color: Theme.sheetBackground
    RenderTone { id: tone }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 12
            spacing: 4
            Repeater {
                model: Render.tabs
                RenderTabButton {
                    required property var modelData
                    icon: modelData.icon
                    title: modelData.title
                    tealColor: Render.teal
                    isSelected: host.selectedTab === modelData.title
                    onActivated: host.selectedTab = modelData.title
                }
            }
            Item { Layout.fillWidth: true }
            Text { text: "Placeholder"; font: Theme.hvCaption; color: Theme.tertiaryLabel }
        }
        HVDivider { Layout.fillWidth: true }
        ScrollView {
            id: scroll
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            clip: true
            Column {
                x: 16
                width: scroll.availableWidth - 32
                spacing: 10
                topPadding: 12
                bottomPadding: 12

                Row {
                    visible: host.selectedTab === "Overview"
                    width: parent.width
                    spacing: 8
                    RenderStatPill { width: (parent.width - 24) / 4; label: "Services"; value: String(Render.serviceCount); tint: Render.teal }
                    RenderStatPill { width: (parent.width - 24) / 4; label: "Live"; value: String(Render.liveServices.length); tint: Theme.hvSuccess }
                    RenderStatPill { width: (parent.width - 24) / 4; label: "Databases"; value: String(Render.postgresRows.length + Render.keyValueRows.length); tint: Theme.hvPrimary }
                    RenderStatPill { width: (parent.width - 24) / 4; label: "Env Groups"; value: String(Render.envGroupCount); tint: Theme.secondaryLabel }
                }
                Flow {
                    visible: host.selectedTab === "Overview"
                    width: parent.width
                    spacing: 8
                    Repeater {
                        model: host.selectedTab === "Overview" ? Render.serviceCards : []
                        RenderServiceCard { required property var modelData; width: (parent.width - 16) / 3; height: implicitHeight; service: modelData; tealColor: Render.teal }
                    }
                }
                Repeater {
                    model: host.selectedTab === "Overview" ? Render.deployRows : []
                    RenderOverviewDeployRow { required property var modelData; width: parent.width; deploy: modelData }
                }

                Repeater {
                    model: host.selectedTab === "Databases" ? Render.postgresRows : []
                    RenderPostgresDetailRow { required property var modelData; width: parent.width; height: implicitHeight; postgres: modelData }
                }
                Repeater {
                    model: host.selectedTab === "Databases" ? Render.keyValueRows : []
                    RenderKVDetailRow { required property var modelData; width: parent.width; height: implicitHeight; keyValue: modelData }
                }
                Repeater {
                    model: host.selectedTab === "Databases" ? Render.envGroupDetailRows : []
                    RenderEnvGroupDetailRow { required property var modelData; width: parent.width; height: implicitHeight; group: modelData }
                }

                Repeater {
                    model: host.selectedTab === "Deploys" ? Render.deployRows : []
                    RenderFullDeployRow { required property var modelData; width: parent.width; deploy: modelData }
                }

                Column {
                    visible: host.selectedTab === "Metrics"
                    width: parent.width
                    spacing: 10
                    RenderDetailChartSection { width: parent.width; height: implicitHeight; title: "CPU"; icon: "cpu"; series: Render.cpuPoints; color: Render.teal; yLabel: "%" }
                    RenderDetailChartSection { width: parent.width; height: implicitHeight; title: "Memory"; icon: "memorychip"; series: Render.memoryPoints; color: Theme.hvPrimary; yLabel: "MB" }
                    RenderDetailChartSection { width: parent.width; height: implicitHeight; title: "HTTP Requests"; icon: "arrow.up.arrow.down"; series: Render.requestPoints; color: Theme.hvSuccess; bars: true }
                    RenderDetailChartSection { width: parent.width; height: implicitHeight; title: "Latency p95"; icon: "timer"; series: Render.latencyP95Points; color: Theme.hvWarning; yLabel: "ms" }
                }
            }
        }
    }
}
