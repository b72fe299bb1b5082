import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Supabase

// The project's auth user total as a compact number.
RowLayout {
    id: badge
    property var connectionId
    readonly property bool counting: Supabase.connected && Supabase.hasServiceRoleKey
    spacing: 4

    // Only a badge shown connected loads; connecting later starts nothing.
    SupabaseLoad { id: load; kind: "userCount"; when: false; Component.onCompleted: when = Supabase.connected }

    HVIcon { name: "person.2"; size: 10; color: Supabase.connected ? Theme.hvPrimary : Theme.secondaryLabel }
    Text {
        objectName: "countText"
        text: !Supabase.connected ? "Supabase" : !Supabase.hasServiceRoleKey ? "Connected"
            : Supabase.userCount < 1 ? "0 users" : Supabase.userCountText
        font: Theme.font(11, Font.Medium)
        color: !Supabase.connected ? Theme.secondaryLabel : !Supabase.hasServiceRoleKey ? Theme.hvSuccess
             : Supabase.userCount < 1 ? Theme.secondaryLabel : Theme.hvPrimary
    }
    Text {
        objectName: "usersWord"
        visible: badge.counting && Supabase.userCount >= 1
        text: "users"
        font: Theme.font(10)
        color: Theme.secondaryLabel
    }
}
