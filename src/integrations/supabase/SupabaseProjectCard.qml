import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Supabase

// The Supabase connection, its label and table count; warms every Supabase load.
Item {
    id: card
    property var connectionId
    implicitWidth: 280
    implicitHeight: Supabase.connected ? column.implicitHeight + 24 : 160

    SupabaseLoad { kind: "all"; when: Supabase.connected }

    HVEmptyState {
        objectName: "notConnected"
        anchors.fill: parent
        visible: !Supabase.connected
        iconName: "cylinder.split.1x2"
        title: "Supabase not connected"
        subtitle: "Connect in Integrations"
    }
    HVGlassCard { anchors.fill: parent; visible: Supabase.connected }
    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 12
        visible: Supabase.connected
        spacing: 8
        SupabaseCardHeader { symbol: "cylinder.split.1x2"; symbolColor: Theme.hvSuccess; title: "Supabase Project" }
        RowLayout {
            spacing: 4
            Rectangle { implicitWidth: 8; implicitHeight: 8; radius: 4; color: Theme.hvSuccess }
            Text { text: "Connected"; font: Theme.hvCaption; color: Theme.hvSuccess }
        }
        Text {
            objectName: "projectLabel"
            text: Supabase.revision >= 0 ? Supabase.projectLabel(card.connectionId) : ""
            textFormat: Text.PlainText
            font: Theme.hvBody
            color: Theme.label
        }
        RowLayout {
            objectName: "tableRow"
            visible: Supabase.tables.length > 0
            spacing: 4
            HVIcon { name: "tablecells"; size: 10; color: Theme.secondaryLabel }
            Text { text: Supabase.tableCountText; font: Theme.hvCaption; color: Theme.secondaryLabel }
        }
        Item { Layout.fillHeight: true }
    }
}
