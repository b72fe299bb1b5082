import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Supabase

// The summed size of the project's tables, tagged "DB".
RowLayout {
    id: badge
    property var connectionId
    spacing: 4

    // Shown connected with no tables held, the badge asks for them once.
    SupabaseLoad {
        kind: "tables"
        when: false
        Component.onCompleted: when = Supabase.connected && Supabase.tables.length === 0
    }

    HVIcon { name: "internaldrive"; size: 10; color: Supabase.connected ? Theme.hvPrimary : Theme.secondaryLabel }
    Text {
        objectName: "sizeText"
        text: Supabase.connected ? Supabase.databaseSizeText : "Supabase"
        font: Theme.font(11, Font.Medium)
        color: Supabase.connected ? Theme.hvPrimary : Theme.secondaryLabel
    }
    Text {
        objectName: "dbTag"
        visible: Supabase.connected
        text: "DB"
        font: Theme.font(10)
        color: Theme.secondaryLabel
    }
}
