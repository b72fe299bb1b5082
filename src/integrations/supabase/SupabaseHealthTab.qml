import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Supabase

// The detail screen's service health tab: a verdict banner over a two-column
// grid of services. A running load shows as a spinner in the header.
Item {
    id: tab
    readonly property bool hasToken: Supabase.hasManagementToken

    SupabaseLoad { kind: "health"; when: tab.hasToken }

    Loader {
        anchors.fill: parent
        sourceComponent: tab.hasToken ? content : tokenNotice
    }
    Component {
        id: tokenNotice
        HVEmptyState {
            objectName: "tokenNotice"
            iconName: "key.horizontal"
            title: "Management API Token Required"
            subtitle: "Add a Management API Token to monitor service health."
        }
    }
    Component {
        id: content
        Flickable {
            objectName: "healthContent"
            contentHeight: column.implicitHeight + 32
            clip: true
            ScrollBar.vertical: ScrollBar {}
            ColumnLayout {
                id: column
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 16
                RowLayout {
                    Layout.fillWidth: true
                    HVSectionHeader { objectName: "header"; title: "SERVICE HEALTH" }
                    Item { Layout.fillWidth: true }
                    HVSpinner { objectName: "spinner"; visible: Supabase.isLoadingHealth }
                    SupabaseRefreshButton {
                        visible: !Supabase.isLoadingHealth
                        onActivated: Supabase.refresh("health")
                    }
                }
                Item {
                    objectName: "banner"
                    Layout.fillWidth: true
                    visible: Supabase.health.length > 0
                    implicitHeight: bannerRow.implicitHeight + 24
                    readonly property color tint: Supabase.allHealthy ? Theme.hvSuccess : Theme.hvDanger
                    HVGlassCard { anchors.fill: parent }
                    RowLayout {
                        id: bannerRow
                        anchors.fill: parent
                        anchors.margins: 12
                        spacing: 8
                        HVIcon {
                            name: Supabase.allHealthy ? "checkmark.shield.fill" : "exclamationmark.shield.fill"
                            size: 16
                            color: parent.parent.tint
                        }
                        Text {
                            objectName: "bannerText"
                            text: Supabase.allHealthy ? "All systems operational" : "One or more services degraded"
                            font: Theme.hvBody
                            color: parent.parent.tint
                        }
                        Item { Layout.fillWidth: true }
                    }
                }
                GridLayout {
                    objectName: "grid"
                    Layout.fillWidth: true
                    visible: Supabase.health.length > 0
                    columns: 2
                    rowSpacing: 12
                    columnSpacing: 8
                    Repeater {
                        model: Supabase.health
                        ServiceHealthCard {
                            Layout.fillWidth: true
                            Layout.preferredWidth: 10
                            Layout.minimumWidth: 10
                            service: modelData
                        }
                    }
                }
                HVEmptyState {
                    objectName: "emptyState"
                    Layout.fillWidth: true
                    visible: Supabase.health.length === 0 && !Supabase.isLoadingHealth
                    iconName: "network.slash"
                    title: "No Health Data"
                    subtitle: "Could not fetch service health from Management API"
                }
            }
        }
    }
}
