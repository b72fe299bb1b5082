import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Supabase

// The rows over all tables and the number of tables.
Item {
    id: card
    property var connectionId
    implicitWidth: 200
    implicitHeight: Supabase.connected ? column.implicitHeight + 24 : 60

    SupabaseLoad { kind: "tables"; when: Supabase.connected }
    SupabaseNotConnected { anchors.fill: parent; visible: !Supabase.connected; size: "small"; areaHeight: 60 }

    HVGlassCard { anchors.fill: parent; visible: Supabase.connected }
    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 12
        visible: Supabase.connected
        spacing: 2
        RowLayout {
            spacing: 4
            HVIcon { name: "list.number"; size: 10; color: Theme.hvSecondary }
            Text { text: "Total Rows"; font: Theme.hvCaption; color: Theme.secondaryLabel }
        }
        RowLayout {
            spacing: 3
            Text {
                objectName: "totalRows"
                text: Supabase.totalRowsText
                font: Theme.font(22, Font.Bold)
                color: Theme.hvPrimary
            }
            HVSpinner { visible: Supabase.isLoadingTables; implicitWidth: 10; implicitHeight: 10 }
        }
        Text { objectName: "tableCount"; text: Supabase.tableCountText; font: Theme.hvCaption; color: Theme.secondaryLabel }
        Item { Layout.fillHeight: true }
    }
}
