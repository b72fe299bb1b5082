import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Render
import Pellory.Integrations.Render.Detail

// The Render screen: Overview, Databases, Deploys and Metrics tabs with Sync.
Rectangle {
    id: screen
    property var connection
    readonly property alias model: vm
    color: Theme.sheetBackground
    RenderTone { id: tone }

    RenderDetailModel { id: vm; connection: screen.connection }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: bar.implicitHeight + 16
            color: Theme.alpha(Theme.secondaryLabel, 0.05)
            RowLayout {
                id: bar
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 12
                anchors.topMargin: 8
                anchors.bottomMargin: 8
                spacing: 2
                Repeater {
                    model: Render.tabs
                    RenderTabButton {
                        required property var modelData
                        objectName: "tab" + modelData.title
                        icon: modelData.icon
                        title: modelData.title
                        tealColor: Render.teal
                        isSelected: vm.selectedTab === modelData.title
                        onActivated: vm.selectTab(modelData.title)
                    }
                }
                Item { Layout.fillWidth: true }
                Item {
                    objectName: "sync"
                    implicitWidth: syncLabel.implicitWidth + 20
                    implicitHeight: syncLabel.implicitHeight + 10
                    Row {
                        id: syncLabel
                        anchors.centerIn: parent
                        spacing: 4
                        HVSpinner { objectName: "syncProgress"; visible: vm.syncing; width: 10; height: 10; anchors.verticalCenter: parent.verticalCenter }
                        HVIcon { objectName: "syncArrow"; visible: !vm.syncing; name: "arrow.clockwise"; size: 11; color: Theme.secondaryLabel; anchors.verticalCenter: parent.verticalCenter }
                        Text { text: "Sync"; font: Theme.font(11, Font.Medium); color: Theme.secondaryLabel }
                    }
                    MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: vm.refresh() }
                }
            }
        }
        HVDivider { Layout.fillWidth: true }

        ScrollView {
            id: scroll
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            clip: true

            Item {
                width: scroll.availableWidth
                implicitHeight: content.implicitHeight + 24
                Loader {
                    id: content
                    x: 12
                    y: 12
                    width: parent.width - 24
                    sourceComponent: vm.selectedTab === "Databases" ? databasesTab
                        : vm.selectedTab === "Deploys" ? deploysTab
                        : vm.selectedTab === "Metrics" ? metricsTab : overviewTab
                }
            }
        }
    }

    Component {
        id: overviewTab
        ColumnLayout {
            spacing: 16
            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                Repeater {
                    model: vm.pills
                    RenderStatPill {
                        required property var modelData
                        objectName: "pill"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        label: modelData.label
                        value: modelData.value
                        tint: modelData.color === "label" ? Theme.label : tone.of(modelData.color)
                    }
                }
            }
            HVSectionHeader {
                objectName: "servicesHeader"
                visible: vm.servicesState === "grid"
                Layout.fillWidth: true
                title: "Services"
                subtitle: vm.servicesSubtitle
            }
            GridLayout {
                visible: vm.servicesState === "grid"
                Layout.fillWidth: true
                columns: 2
                rowSpacing: 8
                columnSpacing: 8
                Repeater {
                    model: vm.servicesState === "grid" ? Render.serviceCards : []
                    RenderServiceCard {
                        required property var modelData
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        Layout.minimumWidth: 10
                        service: modelData
                        tealColor: Render.teal
                    }
                }
            }
            HVLoadingState { visible: vm.servicesState === "loading"; Layout.fillWidth: true; rows: 4 }
            HVSectionHeader {
                objectName: "recentHeader"
                visible: vm.recentRows.length > 0
                Layout.fillWidth: true
                title: "Recent Deploys"
                subtitle: "Last 10 across services"
            }
            HVGlassCard {
                visible: vm.recentRows.length > 0
                Layout.fillWidth: true
                implicitHeight: recent.implicitHeight
                cornerRadius: 12
                shadowRadius: 8
                Column {
                    id: recent
                    width: parent.width
                    Repeater {
                        model: vm.recentRows
                        Column {
                            id: entry
                            required property var modelData
                            required property int index
                            width: recent.width
                            RenderOverviewDeployRow { objectName: "recentRow"; width: parent.width; deploy: entry.modelData }
                            HVDivider { objectName: "recentDivider"; visible: entry.index < vm.recentRows.length - 1; x: 24; width: parent.width - 24 }
                        }
                    }
                }
            }
        }
    }

    Component {
        id: databasesTab
        ColumnLayout {
            spacing: 16
            HVLoadingState { visible: vm.databasesLoading; Layout.fillWidth: true; rows: 4 }
            ColumnLayout {
                visible: !vm.databasesLoading
                Layout.fillWidth: true
                spacing: 16
                RenderDetailSection {
                    objectName: "postgresSection"
                    title: "PostgreSQL"; subtitle: vm.postgresSubtitle
                    rows: Render.postgresRows
                    emptyIcon: "cylinder"; emptyTitle: "No PostgreSQL Instances"; emptySubtitle: "Create a PostgreSQL database in Render"
                    delegate: RenderPostgresDetailRow { required property var modelData; width: parent.width; height: implicitHeight; postgres: modelData }
                }
                HVDivider { objectName: "databaseDivider"; Layout.fillWidth: true }
                RenderDetailSection {
                    objectName: "keyValueSection"
                    title: "Key-Value"; subtitle: vm.keyValueSubtitle
                    rows: Render.keyValueRows
                    emptyIcon: "memorychip"; emptyTitle: "No Key-Value Stores"; emptySubtitle: "Create a Redis-compatible KV store in Render"
                    delegate: RenderKVDetailRow { required property var modelData; width: parent.width; height: implicitHeight; keyValue: modelData }
                }
                HVDivider { objectName: "databaseDivider"; Layout.fillWidth: true }
                RenderDetailSection {
                    objectName: "envGroupSection"
                    title: "Environment Groups"; subtitle: vm.envGroupsSubtitle
                    rows: Render.envGroupDetailRows
                    emptyIcon: "list.bullet.rectangle"; emptyTitle: "No Env Groups"; emptySubtitle: "Env groups link environment variables to multiple services"
                    delegate: RenderEnvGroupDetailRow { required property var modelData; width: parent.width; height: implicitHeight; group: modelData }
                }
            }
        }
    }

    Component {
        id: deploysTab
        ColumnLayout {
            spacing: 12
            Flickable {
                visible: Render.serviceCount > 0
                Layout.fillWidth: true
                Layout.preferredHeight: deployChipRow.implicitHeight
                contentWidth: deployChipRow.implicitWidth
                flickableDirection: Flickable.HorizontalFlick
                clip: true
                Row {
                    id: deployChipRow
                    spacing: 4
                    Repeater {
                        model: vm.deployChips
                        RenderDetailChip {
                            required property var modelData
                            objectName: "deployChip"
                            icon: modelData.icon; name: modelData.name; selected: modelData.selected
                            onActivated: vm.selectDeployService(modelData.id)
                        }
                    }
                }
            }
            HVEmptyState {
                visible: vm.historyState === "select"
                Layout.fillWidth: true
                iconName: "arrow.up.circle"; title: "Select a Service"; subtitle: "Choose a service above to view its deploy history"
            }
            HVLoadingState { visible: vm.historyState === "loading"; Layout.fillWidth: true; rows: 4 }
            HVEmptyState {
                visible: vm.historyState === "empty"
                Layout.fillWidth: true
                iconName: "arrow.up.circle"; title: "No Deploys"; subtitle: "No deploy history for this service"
            }
            HVGlassCard {
                visible: vm.historyState === "list"
                Layout.fillWidth: true
                implicitHeight: history.implicitHeight
                cornerRadius: 12
                shadowRadius: 8
                Column {
                    id: history
                    width: parent.width
                    Repeater {
                        model: vm.historyState === "list" ? vm.historyRows : []
                        Column {
                            id: entry
                            required property var modelData
                            required property int index
                            width: history.width
                            RenderFullDeployRow { objectName: "historyRow"; width: parent.width; deploy: entry.modelData }
                            HVDivider { objectName: "historyDivider"; visible: entry.index < vm.historyRows.length - 1; x: 10; width: parent.width - 10 }
                        }
                    }
                }
            }
        }
    }

    Component {
        id: metricsTab
        ColumnLayout {
            spacing: 12
            Flickable {
                visible: vm.metricsChips.length > 0
                Layout.fillWidth: true
                Layout.preferredHeight: metricsChipRow.implicitHeight
                contentWidth: metricsChipRow.implicitWidth
                flickableDirection: Flickable.HorizontalFlick
                clip: true
                Row {
                    id: metricsChipRow
                    spacing: 4
                    Repeater {
                        model: vm.metricsChips
                        RenderDetailChip {
                            required property var modelData
                            objectName: "metricsChip"
                            name: modelData.name; selected: modelData.selected
                            onActivated: vm.selectMetricsService(modelData.id)
                        }
                    }
                }
            }
            HVEmptyState {
                visible: vm.metricsState === "select"
                Layout.fillWidth: true
                iconName: "chart.xyaxis.line"; title: "Select a Service"; subtitle: "Choose a web service above to view its metrics"
            }
            HVLoadingState { visible: vm.metricsState === "loading"; Layout.fillWidth: true; rows: 4 }
            ColumnLayout {
                visible: vm.metricsState === "charts"
                Layout.fillWidth: true
                spacing: 16
                RenderDetailChartSection { objectName: "cpuChart"; Layout.fillWidth: true; title: "CPU Usage (%)"; icon: "cpu"; series: Render.cpuPoints; color: Render.teal; yLabel: "%" }
                RenderDetailChartSection { Layout.fillWidth: true; title: "Memory (MB)"; icon: "memorychip"; series: Render.memoryPoints; color: Theme.hvPrimary; yLabel: "MB" }
                RenderDetailChartSection { Layout.fillWidth: true; title: "HTTP Requests"; icon: "network"; series: Render.requestPoints; color: Theme.hvSecondary; bars: true }
            }
        }
    }
}
