import QtQuick
import QtQuick.Layouts
import Pellory.Design
import Pellory.Integrations.Supabase

// Online or offline in one line; while connected it warms every Supabase load.
RowLayout {
    id: badge
    property var connectionId
    spacing: 4

    // Checked once, as the badge comes on screen.
    SupabaseLoad { kind: "all"; when: false; Component.onCompleted: when = Supabase.connected }

    Rectangle {
        implicitWidth: 6
        implicitHeight: 6
        radius: 3
        color: Supabase.connected ? Theme.hvSuccess : Theme.secondaryLabel
    }
    Text {
        objectName: "statusText"
        text: !Supabase.connected ? "Offline" : Supabase.projectName !== "" ? Supabase.projectName : "Connected"
        textFormat: Text.PlainText
        font: Theme.font(11, Font.Medium)
        color: Supabase.connected ? Theme.hvSuccess : Theme.secondaryLabel
    }
}
