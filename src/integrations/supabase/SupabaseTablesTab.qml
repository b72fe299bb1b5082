import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Supabase

// The Supabase screen's tables tab: the project's tables on the left, the
// chosen table's schema or the database overview on the right. A choice is
// a copy of the row as it was tapped; rows are marked by name.
Item {
    id: tab
    property var selectedTable: null
    readonly property bool showsList: Supabase.tables.length > 0 || Supabase.isLoadingTables

    // Shown with no table held, the tab asks for them.
    SupabaseLoad { kind: "tables"; when: false; Component.onCompleted: when = Supabase.tables.length === 0 }

    SplitView {
        anchors.fill: parent
        orientation: Qt.Horizontal
        // A hairline with a few points on each side to take hold of.
        handle: Item {
            objectName: "splitHandle"
            implicitWidth: 7
            Rectangle { x: 3; width: 1; height: parent.height; color: Theme.separator }
        }

        Rectangle {
            objectName: "listPane"
            SplitView.minimumWidth: 180
            SplitView.preferredWidth: 200
            SplitView.maximumWidth: 220
            color: Theme.ultraThinMaterial

            ColumnLayout {
                anchors.fill: parent
                spacing: 0
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: header.implicitHeight + 16
                    color: Theme.ultraThinMaterial
                    RowLayout {
                        id: header
                        anchors.fill: parent
                        anchors.leftMargin: 12
                        anchors.rightMargin: 12
                        anchors.topMargin: 8
                        anchors.bottomMargin: 8
                        Text {
                            text: "DATABASE TABLES"
                            font: Theme.font(10, Font.DemiBold)
                            color: Theme.secondaryLabel
                        }
                        Item { Layout.fillWidth: true; implicitHeight: 20 }
                        HVSpinner { objectName: "spinner"; visible: Supabase.isLoadingTables }
                        SupabaseRefreshButton {
                            visible: !Supabase.isLoadingTables
                            implicitHeight: 20
                            onActivated: Supabase.refresh("tables")
                        }
                    }
                }
                HVDivider { Layout.fillWidth: true }
                Flickable {
                    objectName: "tableList"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    visible: tab.showsList
                    contentWidth: width
                    contentHeight: rows.implicitHeight + 8
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    ScrollBar.vertical: ScrollBar {}
                    Column {
                        id: rows
                        y: 4
                        width: parent.width
                        Repeater {
                            model: Supabase.tables
                            Column {
                                width: rows.width
                                SupabaseTableRow {
                                    width: parent.width
                                    table: modelData
                                    isSelected: tab.selectedTable !== null && tab.selectedTable.name === modelData.name
                                    onTapped: tab.selectedTable = modelData
                                }
                                HVDivider { objectName: "rowDivider"; width: parent.width; strength: 0.08 }
                            }
                        }
                    }
                }
                HVEmptyState {
                    objectName: "emptyState"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    visible: !tab.showsList
                    iconName: "cylinder.split.1x2"
                    title: "No Tables Found"
                    subtitle: "Schema will load on connection"
                }
            }
        }

        Item {
            objectName: "detailPane"
            SplitView.fillWidth: true
            SupabaseDBOverview {
                objectName: "overview"
                anchors.fill: parent
                visible: tab.selectedTable === null
            }
            Loader {
                anchors.fill: parent
                active: tab.selectedTable !== null
                sourceComponent: SupabaseTableSchemaPanel {
                    objectName: "schemaPanel"
                    table: tab.selectedTable
                    // Looked up afresh whenever the service publishes.
                    schema: {
                        Supabase.revision
                        return tab.selectedTable ? Supabase.schemaFor(tab.selectedTable.name) : null
                    }
                }
            }
        }
    }
}
